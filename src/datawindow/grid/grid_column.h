#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "model/schema/table_schema.h"
#include "model/table/data_set.h"

namespace zorvane {

// A column of a grid. Column i of the grid shows column i of its table.
struct CGridColumn : CDataColumn {
  static constexpr int kMinWidth = 26;
  static constexpr int kMaxWidth = 6144;

  CGridColumn() = default;
  // That field of that SQL table, with the field's width and display attribute.
  CGridColumn(const CFieldSchema& field, std::string_view sqlTable);

  // The room that it takes: none while hidden.
  int ShownWidth() const;
  // The text that the lookup has for a stored value.
  std::optional<std::string> LookUp(std::string_view value) const;

  int width = 120;
  std::unique_ptr<CDataSet> lookup;  // Rows of a stored value, which is their key, and the text shown for it.
  std::optional<CColumnDisplayAttr> displayAttr;
  bool horzLine = true;
  bool vertLine = true;
  bool headerDown = false;  // The pointer holds the header pressed.
};

// An empty lookup that loads `valueList`: a select, which `source` answers, or pairs such as 0='a',1='b'.
std::unique_ptr<CDataSet> MakeLookup(std::string_view valueList, RowSource* source);

}  // namespace zorvane
