#include "exchange/records/value_format.h"

namespace zorvane {

std::string NormalizeColumnValue(std::string_view value, const CDataTableColumn& column) {
  return NormalForm(value, column.valueClass);
}

std::string FormatColumnValue(std::string_view value, const CDataTableColumn& column, bool keysOnly) {
  const bool needsWidth = column.valueClass == ValueClass::Text || column.valueClass == ValueClass::Integer;
  if ((keysOnly && !column.isKey) || (needsWidth && column.keyWidth <= 0)) return {};
  return KeyPart(value, column.valueClass, column.keyWidth);
}

std::optional<std::string> FormatValueByColumnName(const CDataTable& table, std::string_view value,
                                                   std::string_view columnName, bool keysOnly) {
  for (const CDataTableColumn& column : table.Columns()) {
    if (!columnName.empty() && column.name == columnName) return FormatColumnValue(value, column, keysOnly);
  }
  return std::nullopt;
}

}  // namespace zorvane
