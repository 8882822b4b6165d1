#pragma once

#include <functional>
#include <optional>

#include "ui/window.h"

namespace zorvane {

// The gap between two children, and how far it can be moved.
struct Splitter {
  ui::Axis axis = ui::Axis::Horizontal;  // The one along which it moves.
  ui::Rect bar;
  int roomBefore = 0;
  int roomAfter = 0;
  std::function<void(int offset)> move;

  // The bar's right and bottom edges count, and a bar that cannot move is never hit.
  bool IsHitBy(ui::Point point) const;
};

// Follows the mouse for a window with splitters: shows the cursor and the tracker, and moves the splitter
// when the drag ends. `under` is the splitter under the pointer.
class SplitterDrag {
 public:
  explicit SplitterDrag(ui::Window& window) : window_(window) {}

  void Press(ui::Point point, std::optional<Splitter> under);
  void Move(ui::Point point, const std::optional<Splitter>& under);
  void Finish();

 private:
  void ShowCursorFor(const std::optional<Splitter>& splitter);

  ui::Window& window_;
  std::optional<Splitter> dragged_;
  ui::Point pressPoint_;
  int offset_ = 0;
};

}  // namespace zorvane
