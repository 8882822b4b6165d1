#pragma once

#include "ui/geometry.h"

namespace zorvane::ui {

enum class MouseButton { None, Left, Right, Middle };

struct MouseEvent {
  Point position;  // In the client area; outside it while a held button drags beyond the window.
  MouseButton button = MouseButton::None;  // The one that went down or up; none for a move.
  bool shift = false;
  bool control = false;
};

inline constexpr int kWheelNotch = 120;

struct WheelEvent {
  Point position;
  int delta = 0;  // Whole notches times kWheelNotch; positive away from the user.
  bool shift = false;
  bool control = false;

  int Notches() const { return delta / kWheelNotch; }
};

// The values travel in private messages. A letter or digit key has the code of its capital: `Key{'A'}`.
enum class Key {
  Other = 0,
  Backspace = 8,
  Tab = 9,
  Enter = 13,
  Escape = 27,
  Space = 32,
  PageUp = 33,
  PageDown = 34,
  End = 35,
  Home = 36,
  Left = 37,
  Up = 38,
  Right = 39,
  Down = 40,
  Insert = 45,
  Delete = 46,
  F1 = 112,
  F2 = 113,
};

// One for each press and each automatic repeat.
struct KeyEvent {
  Key key = Key::Other;
  bool shift = false;
  bool control = false;
  bool alt = false;
};

enum class Axis { Horizontal, Vertical };
enum class ScrollAction { LineBack, LineForward, PageBack, PageForward, ToStart, ToEnd, Thumb };

// `page` of `total` units are in view, from `position` on, which is kept within 0 .. total - page.
struct ScrollRange {
  int total = 0;
  int page = 0;
  int position = 0;

  friend bool operator==(const ScrollRange&, const ScrollRange&) = default;
};

enum class Cursor { Arrow, Text, Hand, SizeWestEast, SizeNorthSouth };

}  // namespace zorvane::ui
