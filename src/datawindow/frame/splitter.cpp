/*
 * Carries one splitter drag from press to release. A press stores the splitter, moves only shift
 * the tracker bar, and the splitter's own callback runs at the end. Nothing is laid out here: a
 * true result from Finish tells the window to do that.
 */
#include "datawindow/frame/splitter.h"

#include <utility>

namespace zorvane {

bool Splitter::IsHitBy(ui::Point point) const {
  return (roomBefore > 0 || roomAfter > 0) && point.x >= bar.left && point.x <= bar.right &&
         point.y >= bar.top && point.y <= bar.bottom;
}

void SplitterDrag::Press(ui::Point point, std::optional<Splitter> under) {
  if (dragged_ || !under) return;
  dragged_ = std::move(under);
  pressPoint_ = point;
  offset_ = 0;
  ShowCursorFor(dragged_);
  window_.ShowTracker(dragged_->bar);
}

void SplitterDrag::Move(ui::Point point, const std::optional<Splitter>& under) {
  if (!dragged_) return ShowCursorFor(under);
  const bool sideways = dragged_->axis == ui::Axis::Horizontal;
  const ui::Point moved = point - pressPoint_;
  // With room for 40 before and 100 after, a pull of -60 stops at -40. Negative room counts as 0,
  // which keeps the lower bound from passing the upper.
  offset_ = std::clamp(sideways ? moved.x : moved.y, -std::max(dragged_->roomBefore, 0),
                       std::max(dragged_->roomAfter, 0));
  window_.ShowTracker(sideways ? dragged_->bar.Moved(offset_, 0) : dragged_->bar.Moved(0, offset_));
}

bool SplitterDrag::Finish() {
  // Emptied first, so that a lost capture after the button's release finds no drag and moves
  // nothing twice.
  const auto splitter = std::exchange(dragged_, std::nullopt);
  if (!splitter) return false;
  window_.HideTracker();
  ShowCursorFor(std::nullopt);
  if (offset_ != 0) splitter->move(offset_);
  return offset_ != 0;
}

void SplitterDrag::Leave() {
  if (!dragged_) ShowCursorFor(std::nullopt);
}

void SplitterDrag::ShowCursorFor(const std::optional<Splitter>& splitter) {
  if (!splitter) return window_.SetCursor(ui::Cursor::Arrow);
  const bool sideways = splitter->axis == ui::Axis::Horizontal;
  window_.SetCursor(sideways ? ui::Cursor::SizeWestEast : ui::Cursor::SizeNorthSouth);
}

}  // namespace zorvane
