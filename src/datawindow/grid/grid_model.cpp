/*
 * Answers questions about columns, marks and the current cell, and changes them, with no window
 * involved. Rows are reached through the table in dataSet. Marks are held as row keys, not row
 * numbers, so they stay with their records when a sort or deletion renumbers the rows. Columns are
 * numbered from 1 in the order they were added, and the numbered lookup relies on that.
 */
#include "datawindow/grid/grid_model.h"

#include <algorithm>
#include <utility>

#include "foundation/esxml.h"
#include "platform/text.h"

namespace zorvane {
namespace {

void SetMarks(GridModel& grid, int from, int to, bool marked) {
  const auto [first, last] = std::minmax(from, to);
  // The ends may come in either order. If one lies outside the rows, for instance an anchor of 0,
  // no mark changes at all.
  if (first < 1 || last > grid.rowCount) return;
  for (int row = first; row <= last; ++row) {
    const std::string key = grid.dataSet.table.GetRowKey(row).value_or("");
    if (!marked) {
      grid.markedKeys.erase(key);
    } else if (!key.empty()) {
      grid.markedKeys.insert(key);
    }
  }
}

std::vector<const CDataColumn*> ColumnsOf(const std::deque<CGridColumn>& columns) {
  std::vector<const CDataColumn*> pointers;
  for (const CGridColumn& column : columns) pointers.push_back(&column);
  return pointers;
}

}  // namespace

CGridColumn& GridModel::AddColumn(CGridColumn column) {
  column.ordinal = ColumnCount() + 1;
  for (std::string* text : {&column.name, &column.tableName, &column.sourceName})
    *text = std::string(Trim(*text));
  // Adding at the end of a deque leaves references and pointers to earlier columns valid, which a
  // vector would not.
  return columns.emplace_back(std::move(column));
}

const CGridColumn* GridModel::GetColumn(int index, std::optional<std::string_view> name) const {
  if (index < 1 || index > ColumnCount()) return nullptr;
  const CGridColumn& column = columns[index - 1];
  return !name || column.name == *name ? &column : nullptr;
}

CGridColumn* GridModel::GetColumn(int index, std::optional<std::string_view> name) {
  return const_cast<CGridColumn*>(std::as_const(*this).GetColumn(index, name));
}

bool GridModel::SaveColumnWidths(EsXmlNode& document, std::string_view tableName) const {
  document.Children().clear();
  if (tableName.empty() || columns.empty()) return false;
  EsXmlNode& widths = document.AppendChild("table").SetAttribute("name", tableName).AppendChild("colwidth");
  for (const CGridColumn& column : columns) {
    if (!column.notStored) widths.SetAttribute(column.sourceName, column.width);
  }
  return true;
}

void GridModel::SetLargeRows(bool large) {
  largeRows = large;
  rowHeight = large ? 30 : 20;
  textTop = large ? 7 : 2;
}

bool GridModel::HasListButton() const {
  const CGridColumn* column = GetColumn(currentColumn);
  return currentRow > 0 && cellEditState != CellEditState::None && column && column->hasValueList &&
         IsWritable(*column);
}

// The upper limit is applied last so that it wins without rows: row 5 of 0 gives max 5, then min
// 0. std::clamp would not allow a lower limit of 1 above an upper one of 0.
int GridModel::NearestRow(int row) const { return std::min(std::max(row, 1), rowCount); }

std::string GridModel::CurrentKey() const { return dataSet.table.GetRowKey(currentRow).value_or(""); }

std::string GridModel::CurrentValue(std::string_view columnName) const {
  return dataSet.table.GetCellByName(currentRow, columnName).value_or("");
}

bool GridModel::SortTable(bool useAll) { return dataSet.table.SortRows(ColumnsOf(columns), useAll); }

std::vector<SortKey> GridModel::SortKeys() const { return ChooseSortKeys(ColumnsOf(columns), false); }

void GridModel::MarkRows(int row, MarkMode mode) {
  switch (mode) {
    case MarkMode::Toggle:
      // A row without a key counts as unmarked here, and SetMarks then declines to mark it.
      return SetMarks(*this, row, row, !markedKeys.contains(dataSet.table.GetRowKey(row).value_or("")));
    case MarkMode::Add:
    case MarkMode::Remove:
      return SetMarks(*this, row, row, mode == MarkMode::Add);
    case MarkMode::RemoveAll:
      return markedKeys.clear();
    case MarkMode::Range:
      if (row == currentRow && !markedKeys.empty()) return;
      // With the anchor at 3 and the current row at 6, a range to 4 unmarks 3 to 6 and then marks
      // 3 and 4. This needs currentRow to be still the old one.
      SetMarks(*this, anchorRow, currentRow, false);
      SetMarks(*this, anchorRow, row, true);
  }
}

std::vector<CDataRow> GridModel::MarkedOrAllRows() const {
  std::vector<CDataRow> rows = dataSet.table.CopyRows();
  if (!markedKeys.empty()) {
    std::erase_if(rows, [this](const CDataRow& row) { return !markedKeys.contains(row.key); });
  }
  return rows;
}

}  // namespace zorvane
