#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/color.h"
#include "ui/events.h"
#include "ui/geometry.h"

namespace zorvane::ui {

class Canvas;
class Peer;
struct Menu;

// A private message's two parameters and its answer. Each can hold an address.
using WParam = std::uintptr_t;
using LParam = std::intptr_t;
using LResult = std::intptr_t;

// A worker's way to a window. Take it on the UI thread; copy it anywhere; it may outlive the window.
class Poster {
 public:
  Poster() = default;

  // Runs `work` on the UI thread, unless the window has been destroyed by then. Never blocks.
  void Post(std::function<void()> work) const;
  // The same, but while work runs away from the windows `work` does not wait for it, and so may come before
  // what was posted earlier. Only for what the work cannot be holding, such as bringing the window forward.
  void PostThroughWork(std::function<void()> work) const;
  // For the UI thread: whether the window has survived a call that could have destroyed or deleted it.
  bool IsAlive() const { return !life_.expired(); }

 private:
  friend class Window;
  explicit Poster(std::weak_ptr<void> life) : life_(std::move(life)) {}

  std::weak_ptr<void> life_;
};

struct ChildStyle {
  bool visible = true;
  bool border = false;   // A one-pixel line around the client area.
  bool tabStop = false;  // Tab comes here. A click does not give the focus: call SetFocus.
};

struct FrameStyle {
  bool resizable = false;  // With a maximise box.
  bool minimizable = false;
  // In pixels. On a screen with less room than the window's least size, the frame may go down to this size
  // in either direction, and OnSize lays the contents out in it; only a screen smaller still pans them.
  // Empty: the contents are never laid out smaller than the least size.
  Size cramped;
};

// The base of everything on the screen. The object belongs to whoever made it; what it shows exists between
// `Create...` and `Destroy`, which can be repeated. While it does not exist, changes are ignored and
// questions get empty answers. Destroying a window destroys the windows, not the objects, of its children.
// A window may be destroyed, or even deleted, from inside one of its handlers. UI thread only. The bodies are
// in qt/window.cpp, and SetMenuBar in qt/menu.cpp.
class Window {
 public:
  Window();
  // Destroys the window without calling its own OnDestroy; a class that needs it calls Destroy first.
  virtual ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Each is true at once when the window exists, and false when the parent does not or OnCreate refuses.
  // A child starts with an empty rectangle, above its siblings.
  bool Create(Window* parent, ChildStyle style = {});
  // Hidden and frameless. Once shown it gets all keys, and a click outside it calls OnClose.
  bool CreatePopup(Window* owner);
  // Hidden, with a title bar. It stays above its owner, if it has one.
  bool CreateTopLevel(Window* owner, FrameStyle style = {});
  // Calls OnDestroy here and then in the children. None of them is told that it loses the focus.
  void Destroy();
  bool Exists() const { return peer_ != nullptr; }

  // The parent of a child, the owner of a popup or top-level window.
  Window* Parent() const;
  void SetParent(Window& parent);
  // Children and owned windows, in order of creation.
  std::vector<Window*> Children() const;
  // Whether `other` is this window or lies below it.
  bool Contains(const Window* other) const;
  int Id() const { return id_; }
  void SetId(int id) { id_ = id; }

  // In the parent's client area; on the screen, without the title bar, for the other kinds.
  Rect Bounds() const;
  // OnSize has run when this returns.
  void SetBounds(const Rect& bounds);
  // Starts at 0,0 and leaves out border, scroll bars and menu bar.
  Rect ClientRect() const;
  Rect ScreenBounds() const;
  Point ToScreen(Point client) const;
  Point FromScreen(Point screen) const;
  // Where the pointer was at the last mouse event, in this client area.
  Point PointerPosition() const;
  // Above its siblings; a top-level window is also restored and activated.
  void BringToFront();

  // When a window that holds the focus is hidden, its parent gets the focus.
  void Show(bool show = true);
  void Hide() { Show(false); }
  // The window's own setting, whatever its parents'.
  bool IsVisible() const;
  void Enable(bool enable = true);
  bool IsEnabled() const;

  // Tab visits the children that take it from top to bottom and, on one line, from left to right. Until
  // then it visits them in the order of their creation.
  void OrderTabStopsByPlace();

  // A hidden window gets the focus only once it is shown.
  void SetFocus();
  bool HasFocus() const;
  static Window* Focused();

  // The title of a top-level window, the text of a stock control. Never taken as markup.
  virtual std::string Text() const;
  virtual void SetText(std::string_view text);

  void Invalidate();
  void Invalidate(const Rect& area);
  void InvalidateWithChildren();
  // What the client area is filled with before OnPaint; kButtonFace at first. May be set before creation.
  void SetBackground(Color color);
  void SetCursor(Cursor cursor);
  // Shown while the pointer rests in `area`, or anywhere without one. An empty text removes it.
  void SetToolTip(std::string_view text, std::optional<Rect> area = std::nullopt);
  // A shaded bar above the client area and its children, for dragging a splitter or a column border.
  void ShowTracker(const Rect& area);
  void HideTracker();

  // Shows the bar, or hides it for none. When that changes the client area, OnSize has run on return.
  void SetScrollBar(Axis axis, std::optional<ScrollRange> range);
  void SetScrollPosition(Axis axis, int position);
  std::optional<ScrollRange> ScrollBar(Axis axis) const;

  // Lets an input method compose text for OnText, with its candidate list next to `caret`.
  void EnableTextInput(const Rect& caret);

  // Calls OnTimer again and again; setting a running timer restarts it. Timers end with the window.
  void SetTimer(int id, int milliseconds);
  void KillTimer(int id);
  bool HasTimer(int id) const;

  // Calls OnMessage and gives its answer; 0 when the window does not exist.
  LResult Send(unsigned message, WParam wParam = 0, LParam lParam = 0);
  // None without a parent.
  std::optional<LResult> SendToParent(unsigned message, WParam wParam = 0, LParam lParam = 0);
  Poster GetPoster() const { return Poster(life_); }

  // For top-level windows. To change the menu bar, set it again; a menu's own action may do that.
  void SetMenuBar(const std::vector<Menu>& menus);
  void SetMinimumSize(Size size);
  // Moves the window, title bar included, into the bottom-right corner of the screen.
  void MoveToScreenCorner();

 protected:
  // False makes the creation fail.
  virtual bool OnCreate() { return true; }
  virtual void OnDestroy() {}
  // The close box, or a click outside a popup.
  virtual void OnClose() { Destroy(); }
  // The client area has a new size. Children are placed here, never while painting.
  virtual void OnSize(Size /*client*/) {}
  // The canvas is buffered, and clipped to what needs painting.
  virtual void OnPaint(Canvas& /*canvas*/) {}

  // From a press to its release the window has the mouse captured: it gets every move, inside or not.
  virtual void OnMouseDown(const MouseEvent& /*event*/) {}
  virtual void OnMouseUp(const MouseEvent& /*event*/) {}
  virtual void OnMouseMove(const MouseEvent& /*event*/) {}
  // Comes in place of the second press.
  virtual void OnDoubleClick(const MouseEvent& event) { OnMouseDown(event); }
  virtual void OnMouseLeave() {}
  // The release of a held button will not come, because another window has taken over.
  virtual void OnCaptureLost() {}
  // True when used; otherwise the parent is asked. Stock controls are asked too.
  virtual bool OnWheel(const WheelEvent& /*event*/) { return false; }
  // The bar stays where it is until the handler sets its position. `thumb` is where the user has put it.
  virtual void OnScroll(Axis /*axis*/, ScrollAction /*action*/, int /*thumb*/) {}

  // A key goes to OnPreviewKey of the focused window and of each parent, then to OnKeyDown of the focused
  // window, stock controls included, until one answers true. After that a character goes to OnText or into
  // the stock control, Tab moves the focus, and Enter and Esc go to the top-level window's OnDialogKey.
  virtual bool OnPreviewKey(const KeyEvent& /*event*/) { return false; }
  virtual bool OnKeyDown(const KeyEvent& /*event*/) { return false; }
  virtual void OnDialogKey(Key /*enterOrEscape*/) {}
  // Whole GBK characters, typed or composed; never control characters.
  virtual void OnText(std::string_view /*text*/) {}
  virtual void OnSetFocus() {}
  // Focused() tells where it went. A menu or popup that opens does not count.
  virtual void OnKillFocus() {}

  virtual void OnTimer(int /*id*/) {}
  virtual LResult OnMessage(unsigned /*message*/, WParam /*wParam*/, LParam /*lParam*/) { return 0; }

 private:
  friend class Peer;

  // Stock controls put the toolkit's widget in place of the painted client area.
  virtual void BuildWidgets(Peer& peer);

  std::shared_ptr<Peer> peer_;
  std::shared_ptr<void> life_;
  Color background_ = kButtonFace;
  int id_ = 0;
};

}  // namespace zorvane::ui
