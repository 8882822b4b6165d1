#pragma once

#include <deque>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "datawindow/grid/grid_column.h"
#include "model/table/data_set.h"

namespace zorvane {

class EsXmlNode;

enum class RowEditState { Browsing = 0, Edited = 1, New = 2, NewEdited = 3 };
enum class CellEditState { None = 0, Text = 1, Chooser = 2 };
enum class MarkMode { Range = 0, Toggle = 1, Add = 2, Remove = 3, RemoveAll = 4 };

// Where the user is in a grid. Rows and columns count from 1, and 0 is none.
struct GridView {
  int rowCount = 0;  // The table's, as of the last look at it.
  int firstRow = 0;
  int firstColumn = 0;
  int currentRow = 0;
  int currentColumn = 0;
  int anchorRow = 0;  // Where a range of marks starts.
  RowEditState rowEditState = RowEditState::Browsing;
  CellEditState cellEditState = CellEditState::None;
  bool listButtonDown = false;
  std::set<std::string> markedKeys;
};

// All that a grid shows, without its window. After changing a field, call the grid's Refresh.
struct GridModel : GridView {
  explicit GridModel(DataTableOptions options = {}) : dataSet(std::move(options)) {}

  // Numbers the column and trims its three names. A column stays at its address.
  CGridColumn& AddColumn(CGridColumn column);
  int ColumnCount() const { return static_cast<int>(columns.size()); }
  // Null out of range, and when a name is given that is not the column's.
  CGridColumn* GetColumn(int index, std::optional<std::string_view> name = std::nullopt);
  const CGridColumn* GetColumn(int index, std::optional<std::string_view> name = std::nullopt) const;
  // Replaces the document's children by a "table" element with a "colwidth" child. False, leaving it empty,
  // without a name or columns.
  bool SaveColumnWidths(EsXmlNode& document, std::string_view tableName) const;

  // Sets `largeRows` and the row height and text offset that go with it.
  void SetLargeRows(bool large);

  bool IsWritable(const CGridColumn& column) const { return dataSet.schema.canUpdate && column.editable; }
  // Whether the current cell shows the button that drops its value list down.
  bool HasListButton() const;
  // The nearest row that exists; 0 without rows.
  int NearestRow(int row) const;
  // Empty without a current row or key columns.
  std::string CurrentKey() const;
  // The current row's value in the column of that name; empty without either.
  std::string CurrentValue(std::string_view columnName) const;

  // By the columns' directions; `useAll` sorts by all columns when none has one. False when refused.
  bool SortTable(bool useAll);
  // What SortTable(false) would sort by now.
  std::vector<SortKey> SortKeys() const;

  // Only rows with keys can be marked. A range runs from the anchor to `row`, in place of the one that ran
  // to the current row.
  void MarkRows(int row, MarkMode mode);
  // Copies of the marked rows, or of all when none is marked, in row order.
  std::vector<CDataRow> MarkedOrAllRows() const;

  CDataSet dataSet;  // Its schema's name is the grid's select statement.
  std::deque<CGridColumn> columns;

  int markColumnWidth = 12;
  int rowHeaderWidth = 50;  // 0 for no row numbers.
  int headerHeight = 20;
  int rowHeight = 26;
  int textTop = 5;
  bool largeRows = true;
  bool editableOnly = false;  // Otherwise the editor opens on any cell, so that its text can be copied.
};

}  // namespace zorvane
