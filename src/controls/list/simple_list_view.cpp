/*
 * Lays out, paints and drives a sideways-scrolling row of cells. The model holds the scroll
 * offset, viewport, focus item, selection and insert mark, while the view adds the hot button and
 * the current press. A left press fixes what is hot; later moves only update the pointer, timer
 * ticks keep scrolling, and the release drops a dragged cell before the press is cleared. Scroll
 * requests pass through ScrollTo, which stores a raw offset and leaves the clamping to
 * RecalcLayout.
 */
#include "controls/list/simple_list_view.h"

#include <algorithm>

namespace zorvane {
namespace {

constexpr int kButtonWidth = 24;

// A held press scrolls again after 600 ms and from then on every 100 ms.
constexpr int kTickMilliseconds = 10;
constexpr int kTicksToFirstRepeat = 60;
constexpr int kTicksBetweenRepeats = 10;

}  // namespace

CSimpleListView::CSimpleListView(int controlId) : controlId_(controlId) {
  SetBackground(ui::kWhite);
  model_.onSelectionChanged = [this](CSimpleListItem* item) {
    Invalidate();
    if (controlId_ != 0) ControlNotice{controlId_, ControlEvent::Selection}.SendFrom(*this, item);
  };
}

bool CSimpleListView::Create(ui::Window* parent) {
  return Window::Create(parent, {.border = true, .tabStop = true});
}

void CSimpleListView::Refresh() {
  RecalcLayout();
  Invalidate();
}

bool CSimpleListView::EnsureVisible(const CSimpleListItem* item) {
  // Positions count from 1, so 0 means that the item is not in the list.
  if (model_.PositionOf(item) == 0) return false;
  // The cell and the view below must be measured after a layout with the current content and
  // client size.
  Refresh();
  const ui::Rect cell = model_.CellRect(*item);
  const ui::Rect view = model_.GetViewport();
  if (view.IsEmpty()) return true;
  // Scrolls by just the part that sticks out: a cell ending at 350 in a view ending at 324 moves
  // the row by 26.
  if (cell.right > view.right) {
    ScrollBy(cell.right - view.right);
  } else if (cell.left < view.left) {
    ScrollBy(cell.left - view.left);
  }
  return true;
}

void CSimpleListView::RecalcLayout() {
  const ui::Rect client = ClientRect();
  const ui::Size content = model_.GetExtent();
  // A row wider than the client gives up 24 pixels at each side, so a client 300 wide leaves a
  // view from 24 to 276. Otherwise both button areas have no width.
  const ui::Rect view = client.Inset(content.width > client.Width() ? kButtonWidth : 0, 0);
  leftButton_.area = {0, 0, view.left, client.bottom};
  rightButton_.area = {view.right, 0, client.right, client.bottom};
  model_.SetViewport(view);
  // Must follow SetViewport, since LastScrollPos reads the width of the view. The clamp pulls the
  // row back after the content shrank or the view grew; y centres the row.
  model_.SetScrollOffset(
      {-std::clamp(GetScrollPos(), 0, LastScrollPos()), (client.Height() - content.height) / 2});
}

// Rounds up so that the end of the row can be reached: an overflow of 148 with cells 50 wide gives
// 150. The cell width is the divisor and must not be 0.
int CSimpleListView::LastScrollPos() const {
  const int overflow = std::max(0, model_.GetExtent().width - model_.GetViewport().Width());
  return (overflow + GetStep() - 1) / GetStep() * GetStep();
}

bool CSimpleListView::CanScroll(int direction) const {
  return direction < 0 ? GetScrollPos() > 0 : GetScrollPos() < LastScrollPos();
}

// Accepts a position out of range, because Refresh clamps it and also replaces the y of 0 with the
// centred one.
void CSimpleListView::ScrollTo(int position) {
  model_.SetScrollOffset({-position, 0});
  Refresh();
}

void CSimpleListView::OnSize(ui::Size) { Refresh(); }

void CSimpleListView::OnPaint(ui::Canvas& canvas) {
  RecalcLayout();
  leftButton_.Draw(canvas, StateOf(leftButton_));
  rightButton_.Draw(canvas, StateOf(rightButton_));
  model_.Paint(canvas);
}

const CListScrollButton* CSimpleListView::ButtonAt(ui::Point point) const {
  if (leftButton_.area.Contains(point)) return &leftButton_;
  return rightButton_.area.Contains(point) ? &rightButton_ : nullptr;
}

CListScrollButton::State CSimpleListView::StateOf(const CListScrollButton& button) const {
  using enum CListScrollButton::State;
  // A button that can scroll no further looks normal even under the pointer.
  if (&button != hotButton_ || !CanScroll(button.direction)) return Normal;
  if (!press_) return Hot;
  return button.area.Contains(press_->pointer) ? Pressed : Normal;
}

void CSimpleListView::SetHot(const CListScrollButton* button, CSimpleListItem* item) {
  if (button == hotButton_ && item == model_.GetFocusItem()) return;
  hotButton_ = button;
  model_.SetFocusItem(item);
  Invalidate();
}

void CSimpleListView::Hover(ui::Point point) { SetHot(ButtonAt(point), model_.HitTest(point)); }

void CSimpleListView::OnMouseMove(const ui::MouseEvent& event) {
  // During a press nothing new becomes hot, so the pressed button or dragged cell stays the same
  // wherever the pointer goes.
  if (!press_) return Hover(event.position);
  press_->pointer = event.position;
  if (dragReorder) FollowDrag();
  Invalidate();
}

void CSimpleListView::OnMouseDown(const ui::MouseEvent& event) {
  if (event.button != ui::MouseButton::Left) return;
  SetFocus();
  Hover(event.position);
  CSimpleListItem* item = model_.GetFocusItem();
  if (!hotButton_ && !item) return;

  press_ = Press{event.position, kTicksToFirstRepeat};
  // A pressed cell needs ticks only to scroll during a drag, which takes a row that overflows.
  if (hotButton_ || (dragReorder && LastScrollPos() > 0)) SetTimer(kRepeatTimer, kTickMilliseconds);
  if (hotButton_) {
    ScrollBy(hotButton_->direction * GetStep());
  } else {
    OnSelect(item, event.shift, event.control);
  }
}

void CSimpleListView::OnMouseUp(const ui::MouseEvent& event) {
  if (event.button != ui::MouseButton::Left || !press_) return;
  // Has to come before EndPress, which clears the insert mark that Drop reads.
  Drop();
  EndPress();
  if (hotButton_ || !ClientRect().Contains(event.position)) Hover(event.position);
}

void CSimpleListView::OnDoubleClick(const ui::MouseEvent& event) {
  if (event.button != ui::MouseButton::Left) return;
  // The second of two quick clicks on a button arrives as a double click and has to scroll like
  // the first.
  if (ButtonAt(event.position)) return OnMouseDown(event);
  ControlNotice{controlId_, ControlEvent::DoubleClick}.SendFrom(*this, model_.HitTest(event.position));
}

void CSimpleListView::OnMouseLeave() {
  if (!press_) SetHot(nullptr, nullptr);
}

// Ends the press without calling Drop, so a drag that loses the capture moves nothing.
void CSimpleListView::OnCaptureLost() {
  EndPress();
  SetHot(nullptr, nullptr);
}

void CSimpleListView::OnDestroy() { OnCaptureLost(); }

void CSimpleListView::EndPress() {
  press_.reset();
  KillTimer(kRepeatTimer);
  model_.SetInsertMark({});
  Invalidate();
}

void CSimpleListView::FollowDrag() {
  CSimpleListItem* dragged = model_.GetFocusItem();
  if (!dragged || model_.HitTest(press_->pointer) == dragged) return;
  ListGap gap = model_.HitTestGap(press_->pointer).value_or(ListGap());
  // A gap beside the dragged cell would leave it in its place, so the mark is cleared there.
  if (gap.before == dragged || gap.after == dragged) gap = {};
  if (gap == model_.GetInsertMark()) return;
  model_.SetInsertMark(gap);
  // Stays set until the press ends, even when the mark is cleared again, and makes the arrow keys
  // scroll by a whole view.
  press_->markMoved = true;
}

void CSimpleListView::Drop() {
  if (!model_.MoveItem(model_.GetFocusItem(), ListGap(model_.GetInsertMark()))) return;
  CSimpleListItem* moved = model_.GetFocusItem();
  if (EnsureVisible(moved) && multiSelect && moved->IsSelected()) model_.SetAnchor(moved);
}

// Needs a press. A button counts only while the pointer is over it. For a cell the comparisons
// give 1 - 0 right of the view, 0 - 1 left of it and 0 inside.
int CSimpleListView::RepeatDirection() const {
  if (hotButton_) return hotButton_->area.Contains(press_->pointer) ? hotButton_->direction : 0;
  const ui::Rect& view = model_.GetViewport();
  return (press_->pointer.x >= view.right) - (press_->pointer.x < view.left);
}

void CSimpleListView::OnTimer(int) {
  const bool held =
      press_ && (hotButton_ ? CanScroll(hotButton_->direction) : model_.GetFocusItem() != nullptr);
  if (!held) return KillTimer(kRepeatTimer);
  const int direction = RepeatDirection();
  // The count falls only while there is a direction, so sliding off the button pauses it without a
  // restart. Starting from 60, the sixtieth such tick scrolls, then every tenth.
  if (direction == 0 || --press_->ticksToRepeat > 0) return;
  press_->ticksToRepeat = kTicksBetweenRepeats;
  ScrollBy(direction * GetStep());
}

// Needs an item. Control is tested before Shift, so both together act as Control alone. Taking a
// cell out also drops the anchor, and the next Shift click then starts a new range.
void CSimpleListView::OnSelect(CSimpleListItem* item, bool shift, bool control) {
  const int position = model_.PositionOf(item);
  if (!multiSelect) {
    model_.SelectRange(position, position);
  } else if (control && item->IsSelected()) {
    model_.SetAnchor(nullptr);
    model_.Deselect(item);
  } else if (control) {
    model_.SetAnchor(item);
    model_.Select(item);
  } else {
    if (!shift || !model_.GetAnchor()) model_.SetAnchor(item);
    model_.SelectRange(model_.PositionOf(model_.GetAnchor()), position);
  }
}

void CSimpleListView::OnArrowKey(int direction, bool shift) {
  if (press_ && press_->markMoved) return ScrollBy(direction * model_.GetViewport().Width());
  if (press_ || hotButton_) return;

  const int hot = model_.PositionOf(model_.GetFocusItem());
  // A hot cell moves by one and stops at either end of the row. Without one, moving left starts at
  // the last visible cell and moving right at the first.
  CSimpleListItem* target = hot != 0        ? model_.GetAt(std::clamp(hot + direction, 1, model_.GetCount()))
                            : direction < 0 ? model_.GetLastVisibleItem()
                                            : model_.GetFirstVisibleItem();
  SetHot(nullptr, target);
  EnsureVisible(target);
  // Arrows alone move the hot cell without selecting it; Shift extends the range if there is an
  // anchor and a cell was hot before.
  if (hot != 0 && multiSelect && shift && model_.GetAnchor()) OnSelect(target, true, false);
}

bool CSimpleListView::OnKeyDown(const ui::KeyEvent& event) {
  using enum ui::Key;
  const ui::Key key = event.key;
  if (key == Left || key == Up || key == Right || key == Down) {
    OnArrowKey(key == Left || key == Up ? -1 : 1, event.shift);
  } else if (key == PageUp || key == PageDown) {
    ScrollBy((key == PageUp ? -1 : 1) * model_.GetViewport().Width());
  } else if (key == Home || key == End) {
    ScrollTo(key == Home ? 0 : LastScrollPos());
  } else if (key == Space) {
    if (!press_ && model_.GetFocusItem()) OnSelect(model_.GetFocusItem(), event.shift, event.control);
  } else {
    return false;
  }
  return true;
}

}  // namespace zorvane
