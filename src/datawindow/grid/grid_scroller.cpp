/*
 * Turns scroll actions and wheel turns into a new firstRow or firstColumn, and sets both scroll
 * bars from those two fields. Rows scroll by number and columns by width, and both are scaled to
 * the fixed range of the bars. The scroll handlers change the position first and then refresh the
 * grid. The holdBars_ flag keeps UpdateScrollBars from running inside itself or while a thumb is
 * dragged.
 */
#include "datawindow/grid/grid_scroller.h"

#include <algorithm>
#include <cstdint>

#include "datawindow/grid/grid.h"

namespace zorvane {
namespace {

using ui::Axis;
using ui::ScrollAction;

constexpr int kRange = GridScroller::kScrollRange;

// Multiplies in 64 bits, as a large row number times the range may not fit an int. The fraction is
// dropped: Scale(1, 3, 100) is 33. `from` must not be 0.
int Scale(std::int64_t value, int from, int to) { return static_cast<int>(value * to / from); }

// None when everything fits.
std::optional<ui::ScrollRange> BarFor(int total, int page, int position) {
  if (total <= page) return std::nullopt;
  // The page is at least 1, however small its share of the total.
  return ui::ScrollRange{kRange, std::max(Scale(page, total, kRange), 1), Scale(position, total, kRange)};
}

}  // namespace

GridLayout GridScroller::Layout() const { return {grid_, grid_.ClientRect().Extent()}; }

// A bar that comes or goes changes the room for the other, hence the second round.
void GridScroller::UpdateScrollBars() {
  if (holdBars_ || grid_.ClientRect().IsEmpty()) return;
  holdBars_ = true;
  for (int round = 0; round < 2; ++round) {
    UpdateVerticalBar();
    UpdateHorizontalBar();
  }
  holdBars_ = false;
  // Waits until both bars are settled, because they decide how many rows fit.
  grid_.firstRow = Layout().FirstRowInRange(grid_.firstRow);
}

void GridScroller::UpdateVerticalBar() {
  const int page = Layout().FullRows();
  // With 100 rows, a page of 10 and firstRow 95, the position is min(94, 90) = 90. The outer max
  // gives 0 when there are fewer rows than a page.
  const int position = std::max(std::min(grid_.firstRow - 1, grid_.rowCount - page), 0);
  grid_.SetScrollBar(Axis::Vertical, BarFor(grid_.rowCount, page, position));
}

void GridScroller::UpdateHorizontalBar() {
  const GridLayout layout = Layout();
  grid_.firstColumn = layout.FirstColumnInRange(grid_.firstColumn);
  grid_.SetScrollBar(Axis::Horizontal, BarFor(layout.WidthOf(1, grid_.ColumnCount()), layout.ScrollWidth(),
                                              layout.WidthOf(1, grid_.firstColumn - 1)));
}

void GridScroller::OnVScroll(ScrollAction action, int thumb) {
  grid_.SetFocus();
  // At least 1, so that paging still moves when not even one row fits completely.
  const int page = std::max(Layout().FullRows(), 1);
  int first = grid_.firstRow;
  switch (action) {
    case ScrollAction::LineBack:
      --first;
      break;
    case ScrollAction::LineForward:
      ++first;
      break;
    case ScrollAction::PageBack:
      first -= page;
      break;
    case ScrollAction::PageForward:
      first += page;
      break;
    case ScrollAction::ToStart:
      first = 1;
      break;
    case ScrollAction::ToEnd:
      first = grid_.rowCount;
      break;
    case ScrollAction::Thumb:
      first = 1 + Scale(std::clamp(thumb, 0, kRange), kRange, grid_.rowCount);
      break;
  }
  // Stops at the last full page: row 91 for 100 rows and a page of 10. NearestRow raises the
  // result to 1 when the rows do not fill a page.
  grid_.firstRow = grid_.NearestRow(std::min(first, grid_.rowCount - page + 1));
  ShowScrolled(Axis::Vertical, action, thumb);
}

void GridScroller::OnMouseWheel(int delta) {
  const int notches = delta / ui::kWheelNotch;
  // A turn of less than a notch divides to 0 and then moves one row in its direction. A positive
  // delta goes towards the first row.
  grid_.firstRow = grid_.NearestRow(grid_.firstRow - (notches != 0 ? notches : std::clamp(delta, -1, 1)));
  grid_.Refresh();
}

void GridScroller::OnHScroll(ScrollAction action, int thumb) {
  grid_.SetFocus();
  grid_.firstColumn = Layout().FirstColumnInRange(FirstColumnAfter(action, thumb));
  ShowScrolled(Axis::Horizontal, action, thumb);
}

int GridScroller::FirstColumnAfter(ScrollAction action, int thumb) const {
  const GridLayout layout = Layout();
  switch (action) {
    case ScrollAction::LineBack:
      return ColumnsBack(0);
    case ScrollAction::LineForward:
      return ColumnsForward(0);
    case ScrollAction::PageBack:
      return ColumnsBack(layout.ScrollWidth());
    case ScrollAction::PageForward:
      return ColumnsForward(layout.ScrollWidth());
    case ScrollAction::ToStart:
      return 1;
    case ScrollAction::ToEnd:
      return grid_.ColumnCount();
    case ScrollAction::Thumb:
      break;
  }
  int first = 1;
  // Turns the thumb into a distance and passes columns until it is used up; one reached only in
  // part is passed too. With widths of 100 and a distance of 150, the result is column 3.
  for (int left = Scale(std::clamp(thumb, 0, kRange), kRange, layout.WidthOf(1, grid_.ColumnCount()));
       left > 0; ++first) {
    left -= layout.WidthOf(first, first);
  }
  return first;
}

// Both pass the visible columns that fit into `room` together, and at least one.
int GridScroller::ColumnsBack(int room) const {
  const GridLayout layout = Layout();
  int first = grid_.firstColumn;
  for (int passed = 0; first > 1; --first) {
    const int width = layout.WidthOf(first - 1, first - 1);
    // Going back over widths 80, 50 and 60 with a room of 150 passes two columns, as 130 fits and
    // 190 does not. A room of 0 passes just one visible column.
    if (passed > 0 && passed + width > room) break;
    passed += width;
  }
  return first;
}

int GridScroller::ColumnsForward(int room) const {
  const GridLayout layout = Layout();
  // What lies beyond the right edge. Once that much has been passed the last column is in view and
  // the loop stops; if nothing is hidden, it does not move.
  const int hiddenWidth = layout.WidthOf(grid_.firstColumn, grid_.ColumnCount()) - layout.ScrollWidth();
  int first = grid_.firstColumn;
  for (int passed = 0; passed < hiddenWidth; ++first) {
    const int width = layout.WidthOf(first, first);
    if (passed > 0 && passed + width > room) break;
    passed += width;
  }
  return first;
}

// A dragged thumb stays where the user holds it, between two rows or columns as well.
void GridScroller::ShowScrolled(Axis axis, ScrollAction action, int thumb) {
  // Held through the refresh, so that UpdateScrollBars cannot move the thumb to the start of a row
  // or column.
  holdBars_ = action == ScrollAction::Thumb;
  if (holdBars_) grid_.SetScrollPosition(axis, thumb);
  grid_.Refresh();
  holdBars_ = false;
}

}  // namespace zorvane
