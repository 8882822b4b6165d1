#include "datawindow/grid/grid_cursor.h"

#include <algorithm>

#include "datawindow/grid/grid.h"
#include "datawindow/grid/grid_scroller.h"

namespace zorvane {

// False when it is the current row already, which is then brought into view, since paging may have
// scrolled it away.
bool GridCursor::EnterRow(int row, bool moveAnchor) {
  grid_.Editor().EndCellEdit();
  row = grid_.NearestRow(row);
  if (row == grid_.currentRow) {
    if (row > 0) grid_.firstRow = grid_.Scroller().Layout().FirstRowShowing(row);
    return false;
  }
  grid_.currentRow = row;
  grid_.rowEditState = RowEditState::Browsing;
  if (moveAnchor) grid_.anchorRow = row;
  grid_.Editor().Close();
  grid_.firstRow = grid_.Scroller().Layout().FirstRowShowing(row);
  return true;
}

void GridCursor::EnterCell(int column, OpenMode open) {
  grid_.Editor().Close();
  if (grid_.currentRow > 0 && !grid_.columns.empty()) {
    grid_.currentColumn = std::clamp(column, 1, grid_.ColumnCount());
    grid_.firstColumn = grid_.Scroller().Layout().FirstColumnShowing(grid_.currentColumn);
    if (grid_.Editor().Open(open)) return;
  }
  grid_.Refresh();
}

void GridCursor::SetCurrentRow(int row, bool moveAnchor) {
  if (!grid_.Editor().Leave()) return;
  const bool moved = EnterRow(row, moveAnchor);
  grid_.Refresh();
  if (moved) grid_.NotifyCurrentRecord();
}

void GridCursor::Move(RowMove move) {
  switch (move) {
    case RowMove::First:
      return SetCurrentRow(1);
    case RowMove::Previous:
      return SetCurrentRow(grid_.currentRow - 1);
    case RowMove::Next:
      return SetCurrentRow(grid_.currentRow + 1);
    case RowMove::Last:
      return SetCurrentRow(grid_.rowCount);
  }
}

void GridCursor::StepRow(int step, bool mark) {
  if (!grid_.Editor().Leave()) return;
  const int row = grid_.NearestRow(grid_.currentRow + step);
  if (mark) grid_.MarkRows(row, MarkMode::Range);
  SetCurrentRow(row, !mark);
}

// Looks on in the direction of the move, and then back; 0 when every column is hidden.
int GridCursor::VisibleColumnNear(int column) const {
  const int onward = column > grid_.currentColumn ? 1 : -1;
  for (const int step : {onward, -onward}) {
    for (int index = column; grid_.GetColumn(index); index += step) {
      if (grid_.GetColumn(index)->visible) return index;
    }
  }
  return 0;
}

void GridCursor::SetCurrentColumn(int column) {
  if (!grid_.Editor().Leave()) return;
  if (grid_.columns.empty() || grid_.currentRow < 1 || grid_.cellEditState != CellEditState::None) return;
  grid_.firstRow = grid_.Scroller().Layout().FirstRowShowing(grid_.currentRow);
  const int visible = VisibleColumnNear(std::clamp(column, 1, grid_.ColumnCount()));
  if (visible == 0) return grid_.Refresh();
  EnterCell(visible, OpenMode::Closed);
}

void GridCursor::StepColumn(int step) {
  if (!grid_.Editor().Leave()) return;
  grid_.Editor().Close();
  SetCurrentColumn(grid_.currentColumn > 0 ? grid_.currentColumn + step : 1);
}

void GridCursor::SetCurrentCell(int row, int column, OpenMode open, bool moveAnchor) {
  if (!grid_.Editor().Leave()) return;
  const bool moved = EnterRow(row, moveAnchor);
  EnterCell(column, open);
  if (moved) grid_.NotifyCurrentRecord();
}

void GridCursor::RestartAt(int row, OpenMode open, RowEditState state) {
  grid_.Editor().Close();
  grid_.rowCount = grid_.dataSet.table.GetRowCount();
  grid_.markedKeys.clear();
  grid_.currentRow = 0;
  if (EnterRow(row, true)) {
    grid_.rowEditState = state;
  } else {
    grid_.ResetView();
  }
  EnterCell(grid_.currentColumn, open);
  grid_.NotifyCurrentRecord();
}

void GridCursor::FollowRecord(std::string_view key) {
  grid_.rowCount = grid_.dataSet.table.GetRowCount();
  const int row = grid_.dataSet.table.FindRowNumber(key);
  grid_.anchorRow = grid_.currentRow = grid_.NearestRow(row);
  if (row > 0) {
    grid_.firstRow = grid_.Scroller().Layout().FirstRowShowing(row);
  } else {
    grid_.rowEditState = RowEditState::Browsing;
    grid_.Editor().Close();
  }
}

}  // namespace zorvane
