#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/table/data_table.h"

// How a value is written in a column of a data table. Any thread may call these.
namespace zorvane {

// The value as the column's class writes it: "2024-2-3" becomes "2024-02-03", and "12abc" becomes "12".
std::string NormalizeColumnValue(std::string_view value, const CDataTableColumn& column);

// The value's share of a row key. With `keysOnly` it is empty for a column that is no part of the key.
std::string FormatColumnValue(std::string_view value, const CDataTableColumn& column, bool keysOnly = false);
// None when the table has no such column.
std::optional<std::string> FormatValueByColumnName(const CDataTable& table, std::string_view value,
                                                   std::string_view columnName, bool keysOnly = false);

}  // namespace zorvane
