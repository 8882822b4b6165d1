#pragma once

#include "ui/window.h"

namespace zorvane {

// What a tree list or a simple list sends its parent. `lParam` is the node or item concerned, or null.
inline constexpr unsigned kControlMessage = 0xA38C;

enum class ControlEvent { Selection = 0, DoubleClick = 0x10000, RightClick = 0x20000 };

// The message's `wParam`.
struct ControlNotice {
  int controlId = 0;
  ControlEvent event = ControlEvent::Selection;

  static constexpr ControlNotice From(ui::WParam code) {
    return {static_cast<int>(code & kIdMask), static_cast<ControlEvent>(code & ~kIdMask)};
  }
  constexpr ui::WParam Code() const { return (controlId & kIdMask) | static_cast<ui::WParam>(event); }

  void SendFrom(ui::Window& control, const void* subject) const {
    control.SendToParent(kControlMessage, Code(), reinterpret_cast<ui::LParam>(subject));
  }

  static constexpr ui::WParam kIdMask = 0xFFFF;
};

}  // namespace zorvane
