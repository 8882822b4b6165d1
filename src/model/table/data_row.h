#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zorvane {

// One row of texts, a plain value. The table that takes it fills in the key and the row number.
struct CDataRow {
  CDataRow() = default;
  explicit CDataRow(std::vector<std::string> cells) : values(std::move(cells)) {}

  int GetValueCount() const { return static_cast<int>(values.size()); }

  // Columns count from 1; one that the row lacks reads as the empty text.
  const std::string& GetValue(int column) const {
    static const std::string kAbsent;
    return column >= 1 && column <= GetValueCount() ? values[column - 1] : kAbsent;
  }

  // Replaces a cell, or appends one when `column` is the one after the last. False for any other column.
  bool SetValue(int column, std::string_view text) {
    if (column < 1 || column > GetValueCount() + 1) return false;
    if (column > GetValueCount()) {
      values.emplace_back(text);
    } else {
      values[column - 1] = text;
    }
    return true;
  }

  std::string key;
  int rowNumber = 0;  // 0 for a row outside any table.
  std::vector<std::string> values;
};

}  // namespace zorvane
