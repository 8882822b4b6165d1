#pragma once

#include <optional>

#include "datawindow/grid/grid_layout.h"
#include "ui/events.h"

namespace zorvane {

class CIDataWindowCntCore;

// Turns keys and mouse gestures into moves, marks, edits, sorting and column widths.
class GridInput {
 public:
  // A part of `grid`, which owns it.
  explicit GridInput(CIDataWindowCntCore& grid) : grid_(grid) {}

  // False for a key that the grid has no use for.
  bool OnKeyDown(const ui::KeyEvent& event);

  void OnLButtonDown(const ui::MouseEvent& event);
  void OnRButtonDown(ui::Point point);
  void OnMouseMove(ui::Point point);
  void OnLButtonUp();
  // A new width is kept, but nothing is sorted or opened.
  void OnCaptureChanged();
  // Leaves everything as it was before the press.
  void CancelGesture();

 private:
  // What the left button went down on.
  struct Gesture {
    GridHit hit;
    int pressX;
    int widthChange = 0;
  };

  void OnLeftKey();
  void OnEnterKey();
  void PressRow(const GridHit& hit, const ui::MouseEvent& event);
  void Drag(ui::Point point);
  void EndColumnResize();

  CIDataWindowCntCore& grid_;
  std::optional<Gesture> gesture_;
};

}  // namespace zorvane
