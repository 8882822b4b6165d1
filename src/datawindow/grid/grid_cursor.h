#pragma once

#include <string_view>

#include "datawindow/frame/messages.h"
#include "datawindow/grid/grid_editor.h"
#include "datawindow/grid/grid_model.h"

namespace zorvane {

class CIDataWindowCntCore;

// Moves a grid's current row and cell and keeps them in view. Every move first stores what has been typed,
// and takes the nearest row or column when the one asked for does not exist. A move stays undone while the
// editor holds a text that it would not write (the user has been told). The grid owns it, and so
// outlives it.
class GridCursor {
 public:
  explicit GridCursor(CIDataWindowCntCore& grid) : grid_(grid) {}

  void SetCurrentRow(int row, bool moveAnchor = true);
  void Move(RowMove move);
  // Up or down; with `mark` the range from the anchor follows.
  void StepRow(int step, bool mark);
  // Passes over hidden columns. Ignored while a cell is being edited.
  void SetCurrentColumn(int column);
  // Ends the editing, and goes left or right.
  void StepColumn(int step);
  void SetCurrentCell(int row, int column, OpenMode open, bool moveAnchor = true);

  // These two are for after the table's rows have changed, when the old row number means nothing.
  // Drops the marks and starts over in the current column of that row.
  void RestartAt(int row, OpenMode open, RowEditState state = RowEditState::Browsing);
  // Stays with the record that has this key, and goes to the first row when there is none.
  void FollowRecord(std::string_view key);

 private:
  bool EnterRow(int row, bool moveAnchor);
  void EnterCell(int column, OpenMode open);
  int VisibleColumnNear(int column) const;

  CIDataWindowCntCore& grid_;
};

}  // namespace zorvane
