#pragma once

#include <type_traits>

#include "ui/window.h"

namespace zorvane {

// The answer to a message that found no window to go to.
inline constexpr ui::LResult kNoReceiver = 1;

// A private message with a typed payload. A number or an enum travels in the first parameter; anything else
// is lent by its address for the length of the call, and a reference is for the receiver to fill.
//
//   msg::kMoveRow.SendToParent(*this, RowMove::Next);
//   case msg::kMoveRow: Move(msg::kMoveRow.From(wParam, lParam));
template <class Payload = void>
struct PrivateMessage {
  static constexpr bool kByValue = std::is_integral_v<Payload> || std::is_enum_v<Payload>;
  using Argument = std::conditional_t<kByValue, Payload, const Payload&>;

  constexpr operator unsigned() const { return number; }

  ui::LResult SendTo(ui::Window& receiver, Argument payload) const {
    if constexpr (kByValue) {
      return receiver.Send(number, static_cast<ui::WParam>(payload));
    } else {
      return receiver.Send(number, 0, reinterpret_cast<ui::LParam>(&payload));
    }
  }
  ui::LResult SendToParent(const ui::Window& sender, Argument payload) const {
    return sender.Parent() ? SendTo(*sender.Parent(), payload) : kNoReceiver;
  }
  static Argument From([[maybe_unused]] ui::WParam wParam, [[maybe_unused]] ui::LParam lParam) {
    if constexpr (kByValue) {
      return static_cast<Payload>(wParam);
    } else {
      return *reinterpret_cast<std::remove_reference_t<Argument>*>(lParam);
    }
  }

  unsigned number;
};

template <>
struct PrivateMessage<void> {
  constexpr operator unsigned() const { return number; }

  ui::LResult SendTo(ui::Window& receiver) const { return receiver.Send(number); }
  ui::LResult SendToParent(ui::Window& sender) const {
    return sender.SendToParent(number).value_or(kNoReceiver);
  }

  unsigned number;
};

}  // namespace zorvane
