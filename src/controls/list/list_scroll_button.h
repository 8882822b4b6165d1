#pragma once

#include "ui/canvas.h"

namespace zorvane {

// The arrow at one end of a simple list that is wider than its window.
struct CListScrollButton {
  enum class State { Normal, Hot, Pressed };

  int direction;    // -1 points left and 1 right.
  ui::Rect area{};  // Empty while the list fits.

  void Draw(ui::Canvas& canvas, State state) const;
};

}  // namespace zorvane
