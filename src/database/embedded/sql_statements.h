#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "database/embedded/micro_table.h"
#include "model/table/condition_table.h"

// The statements of the embedded engine's dialect, parsed. Names are in lower case and not yet looked up.
namespace zorvane {

enum class StatementKind {
  Detect = 0,
  Insert = 1,
  Delete = 2,
  Update = 3,
  CreateTable = 1001,
  DropTable = 1002,
  TruncateTable = 1003,
};

// Any statement but a select. Each kind fills the fields that it has.
struct ChangeStatement {
  StatementKind kind = StatementKind::Detect;
  CMicroTable table{""};  // Has columns in a "create table" only.
  CMicroValueList values;
  CConditionTable where;
};

struct SelectItem {
  std::string name;  // Of a literal: its position and the byte 1.
  std::optional<std::string> literal;
};

struct OrderItem {
  std::string name;
  bool descending = false;
};

struct SelectStatement {
  std::vector<SelectItem> items;
  std::string table;
  CConditionTable where;
  std::vector<OrderItem> order;
};

// None unless the whole text is one such statement.
std::optional<ChangeStatement> ParseChange(std::string_view text);
std::optional<SelectStatement> ParseSelect(std::string_view text);

}  // namespace zorvane
