/*
 * Turns toolkit events into calls on the window that a peer stands for. HandleEvent deals with
 * painting, resizing and closing itself; the rest goes to HandleInput and, for the client of a
 * self-painting window, on to HandleClientEvent. The window's handlers may destroy it while an
 * event is being handled, so code that goes on after such a call looks at `window` again. Mouse
 * capture and the last pointer position are shared by all peers.
 */
#include <QApplication>
#include <QKeyEvent>
#include <QToolTip>
#include <QWidget>

#include "platform/gbk.h"
#include "ui/qt/peer.h"

namespace zorvane::ui {
namespace {

// The window in which the held mouse button went down.
std::weak_ptr<Peer> captured;
// In screen coordinates. Moves over stock controls do not reach HandleMouse and so leave it as it
// was.
Point lastPointer;

// A move carries no button of its own, so it gives None, as extra buttons do.
MouseButton ButtonOf(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton:
      return MouseButton::Left;
    case Qt::RightButton:
      return MouseButton::Right;
    case Qt::MiddleButton:
      return MouseButton::Middle;
    default:
      return MouseButton::None;
  }
}

// The toolkit offers a key that nobody used to each parent in turn; we want it once.
bool IsFirstReceiver(const QWidget& target) {
  // Without a focus widget there is nothing to compare with, so whoever is offered the key counts
  // as first.
  const QWidget* focus = target.window()->focusWidget();
  return !focus || focus == &target;
}

// The event must be a FocusIn or FocusOut. An opening menu borrows the focus, and the window hears
// neither of the loss nor of the return.
bool IsMenuFocusChange(const QEvent& event) {
  const auto reason = static_cast<const QFocusEvent&>(event).reason();
  return reason == Qt::PopupFocusReason || reason == Qt::MenuBarFocusReason;
}

}  // namespace

void Peer::CancelCapture() {
  // Emptied before the call, so that a handler which cancels again finds nothing to cancel.
  const auto peer = std::exchange(captured, {}).lock();
  if (peer && peer->window) peer->window->OnCaptureLost();
}

Point Peer::LastPointer() { return lastPointer; }

bool Peer::HandleEvent(QWidget& target, QEvent& event) {
  switch (event.type()) {
    case QEvent::Paint:
      if (IsStock() || (&target != frame && &target != client)) return false;
      Paint(target, FromQt(static_cast<QPaintEvent&>(event).rect()));
      return true;
    case QEvent::Resize:
      if (&target == frame && !detaching_) LayOut();
      return false;
    case QEvent::Close: {
      // An ignored close leaves the widget on the screen; whether the window goes is up to
      // OnClose.
      event.ignore();
      const auto self = shared_from_this();  // OnClose may detach the peer.
      // A count, since OnClose may run an event loop in which another close arrives; the inner one
      // must not end the outer one's mark.
      ++closing_;
      window->OnClose();
      --closing_;
      return true;
    }
    default:
      return teardownDepth_ == 0 && !detaching_ && HandleInput(target, event);
  }
}

void Peer::Paint(QWidget& target, const Rect& area) {
  PaintWidget(target, area, [&](Canvas& canvas) {
    canvas.FillRect(area, &target == client ? window->background_ : kButtonFace);
    if (&target == client) {
      window->OnPaint(canvas);
    } else if (hasBorder) {
      canvas.DrawRect(FromQt(frame->rect()), kBorderColor);
    }
  });
}

// For every window, stock controls included.
bool Peer::HandleInput(QWidget& target, QEvent& event) {
  switch (event.type()) {
    case QEvent::KeyPress:
      return IsFirstReceiver(target) && HandleKey(static_cast<QKeyEvent&>(event));
    case QEvent::Wheel:
      // A wheel turn on the frame itself, outside the client, pans the contents instead of going
      // to the window.
      if (&target == frame && !IsStock()) return PanByWheel(static_cast<QWheelEvent&>(event));
      if (!HandleWheel(static_cast<QWheelEvent&>(event))) return false;
      event.accept();
      return true;
    case QEvent::FocusIn:
      if (&target == client && !IsMenuFocusChange(event)) window->OnSetFocus();
      return false;
    case QEvent::FocusOut:
      if (&target == client && !IsMenuFocusChange(event)) window->OnKillFocus();
      return false;
    case QEvent::ToolTip:
      // An event left unaccepted lets the toolkit ask the parent for a tip.
      event.setAccepted(&target == client && ShowToolTip(FromQt(static_cast<QHelpEvent&>(event).pos())));
      return event.isAccepted();
    default:
      return &target == client && !IsStock() && HandleClientEvent(event);
  }
}

// For the client area of a window that paints itself.
bool Peer::HandleClientEvent(QEvent& event) {
  switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
      event.accept();
      HandleMouse(static_cast<QMouseEvent&>(event));
      return true;
    case QEvent::Leave:
      window->OnMouseLeave();
      return false;
    case QEvent::Hide:
    case QEvent::WindowDeactivate:
      // The release may never arrive after this, but a capture held by another window is not this
      // one's to cancel.
      if (captured.lock().get() == this) CancelCapture();
      return false;
    case QEvent::InputMethod:
      HandleText(static_cast<QInputMethodEvent&>(event).commitString());
      return true;
    case QEvent::InputMethodQuery: {
      auto& query = static_cast<QInputMethodQueryEvent&>(event);
      query.setValue(Qt::ImEnabled, textCaret.has_value());
      query.setValue(Qt::ImCursorRectangle, ToQt(textCaret.value_or(Rect{})));
      query.accept();
      return true;
    }
    default:
      return false;
  }
}

void Peer::HandleMouse(const QMouseEvent& event) {
  lastPointer = FromQt(event.globalPosition().toPoint());
  const MouseEvent mouse{.position = FromQt(event.position().toPoint()),
                         .button = ButtonOf(event.button()),
                         .shift = event.modifiers().testFlag(Qt::ShiftModifier),
                         .control = event.modifiers().testFlag(Qt::ControlModifier)};
  // The buttons still down after the event: with left and right held, releasing right leaves left,
  // so the capture stays.
  const bool held = event.buttons() != Qt::NoButton;
  if (event.type() == QEvent::MouseMove) {
    // A move with no button down means that the release was missed. OnCaptureLost may destroy this
    // window, hence the test below.
    if (!held) CancelCapture();
    if (window) window->OnMouseMove(mouse);
  } else if (event.type() == QEvent::MouseButtonRelease) {
    // An ordinary release is no loss, so OnCaptureLost is not called.
    if (!held) captured.reset();
    window->OnMouseUp(mouse);
  } else {
    // Set before the handler runs, so that a popup it shows can cancel the capture again.
    captured = weak_from_this();
    event.type() == QEvent::MouseButtonPress ? window->OnMouseDown(mouse) : window->OnDoubleClick(mouse);
  }
}

// A touchpad reports small fractions of a notch, which are added up.
bool Peer::HandleWheel(const QWheelEvent& event) {
  const int delta = event.angleDelta().y();
  if (delta == 0) return false;
  if ((delta < 0) != (wheelRest_ < 0)) wheelRest_ = 0;
  const int sum = wheelRest_ + delta;
  // With a notch of 120, three reports of 50 leave 50, then 100, then 150 % 120 = 30, and the
  // third passes on 120. The remainder keeps its sign, so turning the other way works alike.
  wheelRest_ = sum % kWheelNotch;
  if (sum == wheelRest_) return false;
  return window->OnWheel({.position = window->FromScreen(FromQt(event.globalPosition().toPoint())),
                          .delta = sum - wheelRest_,
                          .shift = event.modifiers().testFlag(Qt::ShiftModifier),
                          .control = event.modifiers().testFlag(Qt::ControlModifier)});
}

bool Peer::HandleKey(const QKeyEvent& event) {
  const KeyEvent key = FromQt(event);
  // Climbs from this window through its child roles to the popup or top-level window that holds
  // it, offering each the key for preview, innermost first.
  auto outermost = shared_from_this();
  for (;; outermost = outermost->parent) {
    if (outermost->window->OnPreviewKey(key) || !window) return true;
    if (outermost->role != Role::Child) break;
  }
  if (window->OnKeyDown(key) || !window) return true;

  // Keys the window did not use itself serve the dialog. With `wantsEnter` set, Enter stays with
  // the control.
  if (key.key == Key::Escape || (key.key == Key::Enter && !wantsEnter)) {
    if (outermost->role == Role::Popup && key.key == Key::Escape) {
      outermost->window->OnClose();
    } else {
      outermost->window->OnDialogKey(key.key);
    }
    return true;
  }
  // Stock controls do their own typing, and Tab is left for the toolkit to move the focus.
  if (IsStock() || key.key == Key::Tab) return false;
  if (!key.control && !key.alt) HandleText(event.text());
  return true;
}

void Peer::HandleText(const QString& text) {
  std::string typed;
  for (const QChar c : text) {
    // Control characters and characters without a GBK form are dropped one by one; the rest of the
    // text still arrives.
    if (c.isPrint()) typed += Utf8ToGbkExact(QString(c).toStdString()).value_or("");
  }
  if (!typed.empty()) window->OnText(typed);
}

bool Peer::ShowToolTip(Point position) {
  const Rect area = toolTipArea.value_or(window->ClientRect());
  if (toolTip.empty() || !area.Contains(position)) return false;
  // Escaped and preformatted, so that angle brackets and line breaks in the text show as they are.
  const QString plain = "<p style='white-space:pre'>" + ToQt(toolTip).toHtmlEscaped() + "</p>";
  QToolTip::showText(client->mapToGlobal(ToQt(position)), plain, client, ToQt(area));
  return true;
}

}  // namespace zorvane::ui
