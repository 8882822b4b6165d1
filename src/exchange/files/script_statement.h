#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "database/sql_builders.h"
#include "database/statement.h"

namespace zorvane {

class CTableSchema;

// A line of a script file as WriteSqlScript writes it for one table.
struct ScriptStatement {
  enum class Kind { CreateTable, Insert };

  // The insert's columns with their values, good while the statement is.
  std::vector<ColumnValue> Values() const;

  Kind kind;
  Statement insert{};  // Built from the line's names and values, never its text.
  std::vector<std::pair<std::string, std::string>> values{};
};

// None for anything but "create table" of `table` and an insert into its columns with one quoted value for
// each. Keywords may have any case and blanks may stand between the parts, as in a script edited by hand. An
// insert that leaves out a key column which the table fills with a unique key gets a new one, as a row made
// in a grid does; one that gives a key column an empty value is none.
std::optional<ScriptStatement> ReadScriptStatement(std::string_view line, const CTableSchema& table);

}  // namespace zorvane
