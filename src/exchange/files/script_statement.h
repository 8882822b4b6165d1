#pragma once

#include <optional>
#include <string_view>

#include "database/statement.h"

namespace zorvane {

class CTableSchema;

// A line of a script file as WriteSqlScript writes it for one table.
struct ScriptStatement {
  enum class Kind { CreateTable, Insert };
  Kind kind;
  Statement insert{};  // Built from the line's names and values, never its text.
};

// None for anything but "create table" of `table` and an insert into its columns with one quoted value for
// each. Keywords may have any case and blanks may stand between the parts, as in a script edited by hand.
std::optional<ScriptStatement> ReadScriptStatement(std::string_view line, const CTableSchema& table);

}  // namespace zorvane
