/*
 * Turns the grid's keys and mouse events into cursor moves, row marks, cell edits, sorts and
 * column widths. Keys act at once, but a left press on a header, a column border or the list
 * button starts a gesture, which Drag follows on each mouse move and which OnLButtonUp or
 * OnCaptureChanged ends. The pressed look of a header or button lives in the column and the grid,
 * not in the gesture, so CancelGesture has to reset both.
 */
#include "datawindow/grid/grid_input.h"

#include <algorithm>

#include "datawindow/grid/grid.h"
#include "datawindow/grid/grid_cursor.h"
#include "datawindow/grid/grid_scroller.h"

namespace zorvane {
namespace {

// Goes round in a circle: the first click on a header sorts ascending, the second descending, the
// third takes the column out of the sort.
SortDirection NextDirection(SortDirection direction) {
  if (direction == SortDirection::None) return SortDirection::Ascending;
  return direction == SortDirection::Ascending ? SortDirection::Descending : SortDirection::None;
}

}  // namespace

bool GridInput::OnKeyDown(const ui::KeyEvent& event) {
  GridCursor& cursor = grid_.Cursor();
  switch (event.key) {
    case ui::Key::PageUp:
      grid_.Scroller().OnVScroll(ui::ScrollAction::PageBack);
      break;
    case ui::Key::PageDown:
      grid_.Scroller().OnVScroll(ui::ScrollAction::PageForward);
      break;
    case ui::Key::Up:
      cursor.StepRow(-1, event.shift);
      break;
    case ui::Key::Down:
      cursor.StepRow(1, event.shift);
      break;
    case ui::Key::Left:
      OnLeftKey();
      break;
    case ui::Key::Right:
      cursor.StepColumn(1);
      break;
    case ui::Key::Tab:
      event.shift ? OnLeftKey() : cursor.StepColumn(1);
      break;
    case ui::Key::Home:
      event.control ? cursor.Move(RowMove::First) : cursor.SetCurrentColumn(1);
      break;
    case ui::Key::End:
      event.control ? cursor.Move(RowMove::Last) : cursor.SetCurrentColumn(grid_.ColumnCount());
      break;
    case ui::Key::Enter:
      OnEnterKey();
      break;
    default:
      return false;
  }
  return true;
}

// From the list button the way back leads into the same cell's text.
void GridInput::OnLeftKey() {
  if (grid_.cellEditState != CellEditState::Chooser) return grid_.Cursor().StepColumn(-1);
  // Setting the same cell again, now with an open mode, is what takes the edit state from the
  // button back to the text.
  grid_.Cursor().SetCurrentCell(grid_.currentRow, grid_.currentColumn, OpenMode::AllSelected);
}

// Repeated Enter depends on the edit state: it opens the text on a closed cell, goes to the editor
// as its own key while the text is open, and drops the list when the button is current.
void GridInput::OnEnterKey() {
  switch (grid_.cellEditState) {
    case CellEditState::None:
      grid_.Editor().Open(OpenMode::AllSelected);
      break;
    case CellEditState::Text:
      grid_.Editor().OnEditorKey(ui::Key::Enter, false);
      break;
    case CellEditState::Chooser:
      grid_.Editor().OpenValueChooser();
      break;
  }
}

void GridInput::OnLButtonDown(const ui::MouseEvent& event) {
  CancelGesture();
  grid_.SetFocus();
  const std::optional<GridHit> hit = grid_.Scroller().Layout().HitTest(event.position);
  if (!hit) return;
  switch (hit->part) {
    case GridPart::RowHead:
    case GridPart::Cell:
      return PressRow(*hit, event);
    case GridPart::EditedCell:
      // HitTest reports this part only while the edit state is not None, so past this line the
      // list button is current and the click leads back into the text.
      if (grid_.cellEditState == CellEditState::Text) return grid_.Editor().cellEditor.SetFocus();
      return grid_.Cursor().SetCurrentCell(hit->row, hit->column, OpenMode::CaretAtEnd);
    case GridPart::ListButton:
      grid_.cellEditState = CellEditState::Chooser;
      grid_.Refresh();
      [[fallthrough]];
    case GridPart::HeaderBorder:
    case GridPart::Header:
      // The gesture must be stored before Drag, which reads it. Calling Drag right away shows the
      // header or button pressed without waiting for a mouse move.
      gesture_ = Gesture{*hit, event.position.x};
      Drag(event.position);
  }
}

void GridInput::PressRow(const GridHit& hit, const ui::MouseEvent& event) {
  const bool plain = !event.control && !event.shift;
  // Only shift without control leaves the anchor where it is. With both keys down control wins:
  // the row is toggled and the anchor moves.
  const bool moveAnchor = event.control || !event.shift;
  grid_.MarkRows(hit.row, plain ? MarkMode::RemoveAll : event.control ? MarkMode::Toggle : MarkMode::Range);
  if (hit.part == GridPart::Cell) {
    grid_.Cursor().SetCurrentCell(hit.row, hit.column, plain ? OpenMode::CaretAtEnd : OpenMode::Closed,
                                  moveAnchor);
  } else {
    // RemoveAll above has cleared the marks, so a plain click on the row head leaves this row
    // marked, while a plain click on a cell adds no mark.
    if (plain) grid_.MarkRows(hit.row, MarkMode::Add);
    grid_.Cursor().SetCurrentRow(hit.row, moveAnchor);
  }
  msg::kRowsChanged.SendToParent(grid_);
}

void GridInput::OnRButtonDown(ui::Point point) {
  if (gesture_) return;
  grid_.SetFocus();
  const std::optional<GridHit> hit = grid_.Scroller().Layout().HitTest(point);
  if (!hit) return;
  if (hit->part == GridPart::RowHead) grid_.Cursor().SetCurrentRow(hit->row);
  if (hit->part == GridPart::Cell) grid_.Cursor().SetCurrentCell(hit->row, hit->column, OpenMode::Closed);
  // The grid has just taken the focus, so an open text editor must get it back.
  if (hit->part == GridPart::EditedCell && grid_.cellEditState == CellEditState::Text) {
    grid_.Editor().cellEditor.SetFocus();
  }
}

void GridInput::OnMouseMove(ui::Point point) {
  if (!grid_.Editor().cellEditor.HasFocus() && !grid_.Editor().valueChooser.Exists()) grid_.SetFocus();
  if (gesture_) return Drag(point);
  const std::optional<GridHit> hit = grid_.Scroller().Layout().HitTest(point);
  grid_.SetCursor(hit && hit->part == GridPart::HeaderBorder ? ui::Cursor::SizeWestEast : ui::Cursor::Arrow);
}

void GridInput::Drag(ui::Point point) {
  const GridHit& hit = gesture_->hit;
  CGridColumn* column = grid_.GetColumn(hit.column);
  if (!column) return CancelGesture();
  if (hit.part == GridPart::HeaderBorder) {
    // Stops the line where the column would fall below its minimum. If the shown width is 80 and
    // the minimum were 10, a pull of -100 would count as -70. The column itself keeps its width
    // until EndColumnResize.
    gesture_->widthChange =
        std::max(point.x - gesture_->pressX, CGridColumn::kMinWidth - column->ShownWidth());
    return grid_.ShowTracker(hit.area.Moved(gesture_->widthChange, 0));
  }
  // True only while the pointer is inside, so moving off before the release calls the sort off,
  // and moving back restores it. The list button below works the same way.
  column->headerDown = hit.part == GridPart::Header && hit.area.StrictlyContains(point);
  grid_.listButtonDown =
      hit.part == GridPart::ListButton && GridLayout::ListButtonRect(hit.area).StrictlyContains(point);
  grid_.Invalidate(hit.area);
}

void GridInput::OnLButtonUp() {
  CGridColumn* column = gesture_ ? grid_.GetColumn(gesture_->hit.column) : nullptr;
  // Both flags are read before OnCaptureChanged, which clears them through CancelGesture. The
  // column pointer is fetched early for the same reason, as the gesture is gone afterwards.
  const bool sort = column && column->headerDown;
  const bool choose = grid_.listButtonDown;
  OnCaptureChanged();
  if (sort) {
    column->sortDirection = NextDirection(column->sortDirection);
    grid_.ResortRows();
  }
  if (choose) grid_.Editor().OpenValueChooser();
}

void GridInput::OnCaptureChanged() {
  // Must come first, because CancelGesture drops the width change.
  EndColumnResize();
  CancelGesture();
}

void GridInput::EndColumnResize() {
  CGridColumn* column = gesture_ ? grid_.GetColumn(gesture_->hit.column) : nullptr;
  // Drag sets a width change only for a border, so header and button gestures, and a border
  // released where it was pressed, end here.
  if (!column || gesture_->widthChange == 0) return;
  // The upper limit applies only now, so the tracker may have been drawn further right than the
  // column will reach.
  column->width = std::clamp(column->ShownWidth() + gesture_->widthChange, CGridColumn::kMinWidth,
                             CGridColumn::kMaxWidth);
  grid_.Refresh();
}

void GridInput::CancelGesture() {
  if (!gesture_) return;
  if (CGridColumn* column = grid_.GetColumn(gesture_->hit.column)) column->headerDown = false;
  gesture_.reset();
  grid_.listButtonDown = false;
  grid_.HideTracker();
  grid_.SetCursor(ui::Cursor::Arrow);
  grid_.Invalidate();
}

}  // namespace zorvane
