#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/qt/bridge.h"
#include "ui/window.h"

class QEvent;
class QMouseEvent;
class QObject;
class QScrollBar;
class QWheelEvent;

namespace zorvane::ui {

inline constexpr int kScrollBarThickness = 16;

// The toolkit's side of an existing Window: its widgets, and the road from their events to its handlers.
// The widgets are deleted only after the event in hand, and keep the peer until then, with `window` null.
// The road from the events is in peer_events.cpp, the rest in peer.cpp; the functions below it are in
// window.cpp and modal.cpp.
class Peer : public std::enable_shared_from_this<Peer> {
 public:
  enum class Role { Child, Popup, TopLevel };

  struct Bar {
    QScrollBar* widget = nullptr;
    std::optional<ScrollRange> range;
  };

  static Peer* Of(const Window& window) { return window.peer_.get(); }
  // The window that the widget is, or is a part of.
  static Window* WindowOf(const QWidget* widget);
  // The existing windows that have neither parent nor owner.
  static std::vector<Window*>& Roots();
  // Where a modal window belongs: the top-level window around `owner`, or else the foremost one.
  static Window* ModalOwner(Window* owner);
  // Call before something opens that takes the mouse.
  static void CancelCapture();
  static Point LastPointer();

  // Gives `window` its peer and widgets, still hidden, and runs OnCreate.
  static bool Attach(Window& window, Window* parent, Role role, const std::function<void(Peer&)>& prepare);
  void Detach();
  void MoveUnder(Window* newParent);

  // What BuildWidgets calls, one or the other.
  void BuildPaintedWidgets();
  template <typename Widget, typename... Arguments>
  Widget& BuildStockWidget(Arguments&&... arguments) {
    auto* widget = MakeOwned<Widget>(std::forward<Arguments>(arguments)..., ParentWidget());
    frame = client = widget;
    return *widget;
  }

  // A slot that does nothing once the window is gone.
  template <typename... Arguments, typename Slot>
  auto Guarded(Slot slot) {
    return [self = shared_from_this(), slot](Arguments... arguments) {
      if (self->IsLive()) slot(arguments...);
    };
  }

  // Places bars and client area in the frame, and reports a new client size.
  void LayOut();
  Bar& BarOf(Axis axis) { return bars_[axis == Axis::Vertical]; }
  void UpdateBar(Axis axis);
  // True when the event needs no further handling.
  bool HandleEvent(QWidget& target, QEvent& event);
  void FireTimer(int id) { window->OnTimer(id); }
  bool IsStock() const { return frame == client; }
  // While the window's OnClose runs for a close of its frame.
  bool IsClosing() const { return closing_ > 0; }
  // False from the start of the teardown, when the derived object may be gone already.
  bool IsLive() const { return window && !detaching_; }

  Window* window = nullptr;
  Role role = Role::Child;
  std::shared_ptr<Peer> parent;
  std::vector<Window*> children;
  std::function<void()> onGone;  // Called once, when the window is hidden or destroyed.

  QWidget* frame = nullptr;
  QWidget* client = nullptr;
  QWidget* menuBar = nullptr;
  QWidget* tracker = nullptr;
  QObject* listener = nullptr;

  bool hasBorder = false;
  bool hasFixedSize = false;
  // The frame size that a top-level window's contents are laid out for at the least. A frame that the
  // screen keeps smaller shows them at that size, and scroll bars of its own move them.
  Size leastFrame;
  Size crampedFrame;  // FrameStyle::cramped.
  bool wantsEnter = false;
  std::map<int, int> timers;  // The toolkit's id for each of the window's.
  std::string toolTip;
  std::optional<Rect> toolTipArea;
  std::optional<Rect> textCaret;

 private:
  QWidget* ParentWidget() const;
  std::vector<Window*>& Siblings();
  void Listen();
  void MakeBar(Axis axis);
  Rect PanOver(const Rect& shown);
  void PanToFocus(QWidget* focused);
  // A turn of the wheel that no window inside the frame took moves its contents, where they are panned.
  bool PanByWheel(QWheelEvent& event);
  void Paint(QWidget& target, const Rect& area);
  bool HandleInput(QWidget& target, QEvent& event);
  bool HandleClientEvent(QEvent& event);
  void HandleMouse(const QMouseEvent& event);
  bool HandleWheel(const QWheelEvent& event);
  bool HandleKey(const QKeyEvent& event);
  void HandleText(const QString& text);
  bool ShowToolTip(Point position);

  // While windows are torn down their parents may be half destructed, so nobody is told of input.
  static inline int teardownDepth_ = 0;

  Bar bars_[2];
  QScrollBar* panBars_[2] = {};  // Across, down.
  Size reportedSize_;
  int wheelRest_ = 0;
  bool detaching_ = false;
  int closing_ = 0;
};

// Where a top-level window's frame may lie: the free area of the screen that it opens on, which is its
// owner's, less the decoration around the frame.
Rect ScreenRoom(const Peer& peer);
// Puts a top-level window of that size in the middle of its owner, or of the screen.
void PlaceCentered(Window& window, Size size);
// Gives that control; null when there is none or the window has given the focus to something already.
Window* FocusFirstTabStop(Window& window);
// Shows the window and blocks the others, until it is hidden or destroyed.
void RunModal(Window& window);

// The widget of a stock control; null while the control does not exist.
template <typename Widget>
Widget* WidgetOf(const Window& window) {
  const Peer* peer = Peer::Of(window);
  return peer ? static_cast<Widget*>(peer->client) : nullptr;
}

// Calls a copy, because a handler may replace itself or delete its control.
template <typename Function, typename... Arguments>
void Notify(Function handler, Arguments... arguments) {
  if (handler) handler(arguments...);
}

}  // namespace zorvane::ui
