/*
 * Keeps a table's columns and uses them to build rows, fill in values and turn a row into its key
 * and back. Positions count from 1, so one is added or subtracted wherever they meet an index of
 * columns_. AddColumn and SetKey both keep totalKeyLength_ as the sum of the key widths, which
 * MakeRowKey and the guard's checks of file names rely on.
 */
#include "database/embedded/micro_table.h"

#include <algorithm>

#include "platform/text.h"

namespace zorvane {

bool CMicroTable::AddColumn(CMicroColumn column) {
  if (column.name.empty() || FindColumn(column.name)) return false;
  totalKeyLength_ += column.KeyWidth();
  columns_.push_back(std::move(column));
  return true;
}

bool CMicroTable::SetKey(std::string_view name) {
  const auto position = FindColumn(name);
  if (!position) return false;
  CMicroColumn& column = columns_[*position - 1];
  // Adds the width only if the column was no key before, so naming it twice does not count it
  // twice.
  if (!std::exchange(column.key, true)) totalKeyLength_ += column.KeyWidth();
  return true;
}

std::optional<int> CMicroTable::FindColumn(std::string_view name) const {
  const auto found = std::ranges::find(columns_, name, &CMicroColumn::name);
  if (found == columns_.end()) return std::nullopt;
  return static_cast<int>(found - columns_.begin()) + 1;
}

int CMicroTable::GetKeyColumnCount() const {
  return static_cast<int>(std::ranges::count_if(columns_, &CMicroColumn::key));
}

CDataRow CMicroTable::NewRow() const {
  CDataRow row;
  row.values.reserve(columns_.size());
  for (const CMicroColumn& column : columns_) row.values.push_back(column.defaultText.value_or(""));
  return row;
}

// Stops at the first item that fails; values set before it stay in the row.
bool CMicroTable::Assign(CDataRow& row, const CMicroValueList& values) const {
  return std::ranges::all_of(values, [&](const CMicroValueItem& item) {
    const auto position = FindColumn(item.name);
    return position && row.SetValue(*position, item.value);
  });
}

std::optional<std::string> CMicroTable::MakeRowKey(const CDataRow& row) const {
  if (totalKeyLength_ > kMaxNameLength) return std::nullopt;
  std::string key;
  for (int position = 1; position <= GetColumnCount(); ++position) {
    const auto part = GetColumnAt(position).EncodeKeyPart(row.GetValue(position));
    if (!part) return std::nullopt;
    key += *part;
  }
  // Also refuses an empty key, which could not name a file.
  if (!IsStorableName(key)) return std::nullopt;
  return key;
}

void CMicroTable::RowFromKey(CDataRow& row, std::string_view key) const {
  // With key widths 4, 0 and 3, a key of seven characters gives four to column 1, skips column 2
  // and gives three to column 3. A longer key would run past the last column, where GetColumnAt
  // throws.
  for (int position = 1; !key.empty(); ++position) {
    const CMicroColumn& column = GetColumnAt(position);
    const int width = column.KeyWidth();
    if (width == 0) continue;
    row.SetValue(position, column.DecodeKeyPart(key.substr(0, width)));
    key.remove_prefix(width);
  }
}

bool CMicroTable::PrepareConditions(CConditionTable& conditions) const {
  return conditions.Prepare([this](std::string_view name) -> std::optional<ColumnBinding> {
    const auto position = FindColumn(name);
    if (!position) return std::nullopt;
    return ColumnBinding{*position, GetColumnAt(*position).valueClass};
  });
}

bool IsStorableName(std::string_view name) {
  return !name.empty() && name.size() <= CMicroTable::kMaxNameLength && Trim(name).size() == name.size() &&
         name != "." && name != ".." && FindText(name, "\\") == name.npos && name.find('\0') == name.npos;
}

}  // namespace zorvane
