#pragma once

#include "datawindow/grid/grid_layout.h"
#include "ui/events.h"

namespace zorvane {

class CIDataWindowCntCore;

// Moves a grid's view by whole rows and columns, and keeps its scroll bars.
class GridScroller {
 public:
  // Of both bars, whatever the number of rows or the width of the columns.
  static constexpr int kScrollRange = 16384;

  // A part of `grid`, which owns it.
  explicit GridScroller(CIDataWindowCntCore& grid) : grid_(grid) {}

  GridLayout Layout() const;
  // Also brings the first row and column into range.
  void UpdateScrollBars();

  void OnVScroll(ui::ScrollAction action, int thumb = 0);
  void OnHScroll(ui::ScrollAction action, int thumb = 0);
  void OnMouseWheel(int delta);

 private:
  void UpdateVerticalBar();
  void UpdateHorizontalBar();
  int FirstColumnAfter(ui::ScrollAction action, int thumb) const;
  int ColumnsBack(int room) const;
  int ColumnsForward(int room) const;
  void ShowScrolled(ui::Axis axis, ui::ScrollAction action, int thumb);

  CIDataWindowCntCore& grid_;
  bool holdBars_ = false;  // While they are being set, or follow the user's thumb.
};

}  // namespace zorvane
