#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "database/odbc/connection.h"
#include "database/statement.h"

namespace zorvane {

// The lower-case names of a table's integer columns; none when the server does not tell.
using IntegerColumnFinder = std::function<std::optional<std::set<std::string>>(const std::string& table)>;

// Turns a statement's values into parameters. A value stored into an integer column is read as the embedded
// engine reads it, and an empty one becomes NULL. None for an empty or malformed statement.
std::optional<BoundStatement> BindStatement(const Statement& statement,
                                            const IntegerColumnFinder& findIntegerColumns);

// The lower-case name of the table that an insert, update or delete writes to; empty for any other
// statement.
std::string WrittenTable(const Statement& statement);

}  // namespace zorvane
