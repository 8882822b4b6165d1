/*
 * Carries out the calls on a window through its Peer, which holds an outer widget, the frame, and
 * an inner one, the client. A Create call attaches the peer as child, popup or top-level window,
 * and Destroy detaches it; without a peer, getters return empty or neutral values and setters do
 * not touch the screen. Calls that can set off handlers hold a copy of the peer pointer and look
 * at `peer->window` before going on. Top-level windows are fitted to their screen, and contents
 * that no longer fit are reached with pan bars.
 */
#include "ui/window.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <QApplication>
#include <QInputMethod>
#include <QScreen>
#include <QWidget>

#include "ui/application.h"
#include "ui/qt/peer.h"

namespace zorvane::ui {
namespace {

// Until a window has been shown nobody knows how thick its decoration is.
constexpr QMargins kUsualDecoration(2, 28, 2, 4);
constexpr QRgb kTrackerShade = qRgba(0, 0, 0, 110);

// Each cursor of ours with the shape that shows it.
constexpr std::pair<Cursor, Qt::CursorShape> kCursorShapes[] = {{Cursor::Arrow, Qt::ArrowCursor},
                                                                {Cursor::Text, Qt::IBeamCursor},
                                                                {Cursor::Hand, Qt::PointingHandCursor},
                                                                {Cursor::SizeWestEast, Qt::SizeHorCursor},
                                                                {Cursor::SizeNorthSouth, Qt::SizeVerCursor}};

Qt::CursorShape ShapeOf(Cursor cursor) { return static_cast<Qt::CursorShape>(ToQt(cursor)); }

Qt::WindowFlags FlagsOf(FrameStyle style, bool owned) {
  // Only a window that has an owner and a fixed size is a dialog to the toolkit.
  Qt::WindowFlags flags = owned && !style.resizable ? Qt::Dialog : Qt::Window;
  // CustomizeWindowHint turns the default decoration off, so the title bar has just the parts
  // named here and below.
  flags |=
      Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (style.resizable) flags |= Qt::WindowMaximizeButtonHint;
  if (style.minimizable) flags |= Qt::WindowMinimizeButtonHint;
  return flags;
}

// No larger than the room, and inside it as far as it goes.
Rect FitInto(const Rect& bounds, const Rect& room) {
  // The size is cut first, which keeps the upper bound of each clamp from falling below the lower
  // one. In a room from 0 to 1000, a left edge of 900 with a width of 300 moves to 700; a width of
  // 1200 becomes 1000 at 0.
  const Size size{std::min(bounds.Width(), room.Width()), std::min(bounds.Height(), room.Height())};
  return Rect::At({std::clamp(bounds.left, room.left, room.right - size.width),
                   std::clamp(bounds.top, room.top, room.bottom - size.height)},
                  size);
}

// A frame that the room cuts in one direction shows a pan bar along the other, which gets room for it where
// the screen has that.
Size WithPanBar(Size size, Size least, const Rect& room) {
  const bool across = size.width < least.width;
  const bool down = size.height < least.height;
  // A frame of 800 by 600 whose least size is 1000 by 500 is cut across only, so it gets higher by
  // the bar. Cut both ways, it keeps its size.
  if (across && !down) size.height = std::min(size.height + kScrollBarThickness, room.Height());
  if (down && !across) size.width = std::min(size.width + kScrollBarThickness, room.Width());
  return size;
}

// The least size that the contents of a frame whose least size is `least` are laid out in.
Size LeastContents(const Peer& peer, Size least) {
  // An empty `crampedFrame` sets no limit. Otherwise the smaller value counts in each direction:
  // 900 by 700 with a cramped size of 800 by 750 gives 800 by 700.
  const Size cramped = peer.crampedFrame;
  if (cramped.IsEmpty()) return least;
  return {std::min(least.width, cramped.width), std::min(least.height, cramped.height)};
}

}  // namespace

// The area that a frame's geometry may take. Geometry leaves out the decoration, so that is taken
// off the screen's free area here.
Rect ScreenRoom(const Peer& peer) {
  const QWidget* owner = peer.parent ? peer.parent->frame : nullptr;
  // The owner's screen comes first, so that a dialog is fitted to the screen its owner is on.
  const QScreen* screen = (owner ? owner : peer.frame)->screen();
  if (!screen) screen = QApplication::primaryScreen();
  const QWidget& frame = *peer.frame;
  // Equal rectangles mean that the decoration's thickness is not known yet, even if the window is
  // visible.
  const bool decorated = frame.isVisible() && frame.frameGeometry() != frame.geometry();
  const QMargins decoration = decorated ? QMargins(frame.geometry().left() - frame.frameGeometry().left(),
                                                   frame.geometry().top() - frame.frameGeometry().top(),
                                                   frame.frameGeometry().right() - frame.geometry().right(),
                                                   frame.frameGeometry().bottom() - frame.geometry().bottom())
                                        : kUsualDecoration;
  // With the usual decoration, a free area of 1920 by 1040 leaves 1916 by 1008.
  return FromQt(screen->availableGeometry().marginsRemoved(decoration));
}

int ToQt(Cursor cursor) {
  const auto found = std::ranges::find(kCursorShapes, cursor, &std::pair<Cursor, Qt::CursorShape>::first);
  // A cursor missing from the table shows as an arrow; CursorFromQt falls back the same way.
  return found == std::end(kCursorShapes) ? Qt::ArrowCursor : found->second;
}

Cursor CursorFromQt(int shape) {
  const auto found = std::ranges::find(kCursorShapes, shape, &std::pair<Cursor, Qt::CursorShape>::second);
  return found == std::end(kCursorShapes) ? Cursor::Arrow : found->first;
}

void Poster::Post(std::function<void()> work) const {
  PostToUiThread([life = life_, work = std::move(work)] {
    // Tested when the work's turn comes, not when it is posted, since the window may go in
    // between.
    if (!life.expired()) work();
  });
}

void Poster::PostThroughWork(std::function<void()> work) const {
  PostPastHeldWork([life = life_, work = std::move(work)] {
    if (!life.expired()) work();
  });
}

// Only the lifetime of this object matters, not its value: posters test whether it has expired.
Window::Window() : life_(std::make_shared<bool>()) {}

Window::~Window() {
  // Keeps the peer alive past Destroy. The derived parts of the object are gone by now, so virtual
  // calls made from here on reach Window's own versions.
  const auto peer = peer_;
  Destroy();
  if (peer) peer->window = nullptr;  // Still set when OnDestroy is what deletes the object.
}

void Window::BuildWidgets(Peer& peer) { peer.BuildPaintedWidgets(); }

bool Window::Create(Window* parent, ChildStyle style) {
  return Peer::Attach(*this, parent, Peer::Role::Child, [style](Peer& peer) {
    peer.hasBorder = style.border;
    // OrderTabStopsByPlace finds its stops by this focus policy.
    if (style.tabStop && !peer.IsStock()) peer.client->setFocusPolicy(Qt::TabFocus);
    peer.frame->setVisible(style.visible);
  });
}

bool Window::CreatePopup(Window* owner) {
  return Peer::Attach(*this, owner, Peer::Role::Popup, [](Peer& peer) {
    peer.frame->setWindowFlags(Qt::Popup);
    // Lets keys go to the popup as soon as it is shown.
    peer.client->setFocus();
  });
}

bool Window::CreateTopLevel(Window* owner, FrameStyle style) {
  return Peer::Attach(*this, owner, Peer::Role::TopLevel, [=](Peer& peer) {
    peer.frame->setWindowFlags(FlagsOf(style, owner != nullptr));
    // Only recorded here; SetBounds fixes the size once it is known.
    peer.hasFixedSize = !style.resizable;
    peer.crampedFrame = style.cramped;
  });
}

void Window::Destroy() {
  if (peer_) peer_->Detach();
}

Window* Window::Parent() const { return peer_ && peer_->parent ? peer_->parent->window : nullptr; }

void Window::SetParent(Window& parent) {
  // The last test keeps the tree free of loops: a window can go neither under itself nor under one
  // of its descendants.
  if (peer_ && parent.Exists() && &parent != Parent() && !Contains(&parent)) peer_->MoveUnder(&parent);
}

std::vector<Window*> Window::Children() const { return peer_ ? peer_->children : std::vector<Window*>{}; }

bool Window::Contains(const Window* other) const {
  while (other && other != this) other = other->Parent();
  // A window contains itself. The climb follows owners as well as parents.
  return other != nullptr;
}

// Without the decoration. Relative to the parent for a child, and on the screen for a top-level
// window.
Rect Window::Bounds() const { return peer_ ? FromQt(peer_->frame->geometry()) : Rect{}; }

void Window::SetBounds(const Rect& bounds) {
  // Moving and resizing can run handlers that destroy the window, so the peer is held until the
  // end.
  const auto peer = peer_;
  if (!peer) return;
  // A top-level window never opens larger than its screen, or partly off it.
  QRect place = ToQt(bounds);
  if (peer->role == Peer::Role::TopLevel) {
    const Rect room = ScreenRoom(*peer);
    // Must come before WithPanBar, which compares with it. For a fixed size, the size asked for is
    // also the least one.
    if (peer->hasFixedSize) peer->leastFrame = LeastContents(*peer, bounds.Extent());
    // Cut to the room first, then widened for a pan bar, then placed. A fixed 1000 by 900 in a
    // room 800 high becomes 800 high and wider by the bar, and the next line moves it inside
    // again.
    const Size fitted = WithPanBar(FitInto(bounds, room).Extent(), peer->leastFrame, room);
    place = ToQt(FitInto(Rect::At(bounds.TopLeft(), fitted), room));
  }
  // Must precede setGeometry, which would otherwise be held to the size fixed before.
  if (peer->hasFixedSize) peer->frame->setFixedSize(place.size());
  peer->frame->setGeometry(place);
  if (peer->window) peer->LayOut();  // The toolkit does not report the size of a hidden widget.
}

Rect Window::ClientRect() const { return peer_ ? FromQt(peer_->client->rect()) : Rect{}; }

Rect Window::ScreenBounds() const {
  return peer_ ? Rect::At(FromQt(peer_->frame->mapToGlobal(QPoint())), Bounds().Extent()) : Rect{};
}

Point Window::ToScreen(Point client) const {
  return peer_ ? FromQt(peer_->client->mapToGlobal(ToQt(client))) : client;
}

// With the client's corner at (100, 50) on the screen, (130, 70) becomes (30, 20). Without a peer
// the point comes back unchanged.
Point Window::FromScreen(Point screen) const { return screen - ToScreen({}); }

Point Window::PointerPosition() const { return FromScreen(Peer::LastPointer()); }

void Window::BringToFront() {
  if (!peer_) return;
  QWidget& frame = *peer_->frame;
  frame.raise();
  if (peer_->role != Peer::Role::TopLevel) return;
  // Clears only the minimized state, so a maximized window comes back maximized.
  frame.setWindowState(frame.windowState() & ~Qt::WindowMinimized);
  frame.activateWindow();
}

void Window::Show(bool show) {
  const auto peer = peer_;
  // Showing a shown window or hiding a hidden one ends here, before any side effect.
  if (!peer || show == IsVisible()) return;
  QWidget& frame = *peer->frame;
  // The popup takes the mouse, so the window under it would miss the release of a held button.
  if (show && peer->role == Peer::Role::Popup) Peer::CancelCapture();
  // The focus goes to the parent before the child is hidden; otherwise the toolkit would pick the
  // next widget in tab order.
  if (!show && peer->role == Peer::Role::Child && frame.isAncestorOf(frame.window()->focusWidget())) {
    peer->parent->client->setFocus();
  }
  if (peer->window) frame.setVisible(show);
  // Taken out before it is called, so it runs once even if the handler hides the window again.
  if (!show) Notify(std::exchange(peer->onGone, nullptr));
}

// What was asked of this window itself: it may be true while a parent is hidden.
bool Window::IsVisible() const { return peer_ && !peer_->frame->isHidden(); }

void Window::Enable(bool enable) {
  if (peer_) peer_->frame->setEnabled(enable);
}

// Also the window's own setting; a disabled parent does not make it false.
bool Window::IsEnabled() const { return peer_ && !peer_->frame->testAttribute(Qt::WA_ForceDisabled); }

// Sorts the direct children that take Tab into reading order. With tops at 10, 14 and 40 and the
// first ending at 30, the first two form a line and go by their left edges, and the third begins
// the next line.
void Window::OrderTabStopsByPlace() {
  std::vector<std::pair<Rect, QWidget*>> stops;
  for (const Window* child : Children()) {
    const Peer* peer = child->peer_.get();
    if (peer && peer->role == Peer::Role::Child && (peer->client->focusPolicy() & Qt::TabFocus)) {
      stops.emplace_back(child->Bounds(), peer->client);
    }
  }
  std::ranges::stable_sort(stops, {}, [](const auto& stop) { return stop.first.top; });
  // A line holds the stops that begin above the bottom of its first one.
  for (auto line = stops.begin(); line != stops.end();) {
    const auto end = std::find_if(line, stops.end(),
                                  [&](const auto& stop) { return stop.first.top >= line->first.bottom; });
    std::stable_sort(line, end, [](const auto& a, const auto& b) { return a.first.left < b.first.left; });
    line = end;
  }
  // Each call puts a stop right behind the one before it, so the pairs must be linked from first
  // to last.
  for (std::size_t next = 1; next < stops.size(); ++next) {
    QWidget::setTabOrder(stops[next - 1].second, stops[next].second);
  }
}

void Window::SetFocus() {
  if (peer_) peer_->client->setFocus();
}

bool Window::HasFocus() const { return Focused() == this; }

Window* Window::Focused() { return Peer::WindowOf(QApplication::focusWidget()); }

std::string Window::Text() const { return peer_ ? FromQt(peer_->frame->windowTitle()) : std::string(); }

void Window::SetText(std::string_view text) {
  if (peer_) peer_->frame->setWindowTitle(ToQt(text));
}

void Window::Invalidate() { Invalidate(ClientRect()); }

void Window::Invalidate(const Rect& area) {
  if (peer_) peer_->client->update(ToQt(area));
}

void Window::InvalidateWithChildren() {
  Invalidate();
  for (Window* child : Children()) child->InvalidateWithChildren();
}

void Window::SetBackground(Color color) {
  // Kept even without a peer; painting reads it each time.
  background_ = color;
  Invalidate();
}

void Window::SetCursor(Cursor cursor) {
  if (peer_ && peer_->client->cursor().shape() != ShapeOf(cursor)) peer_->client->setCursor(ShapeOf(cursor));
}

void Window::SetToolTip(std::string_view text, std::optional<Rect> area) {
  if (!peer_) return;
  peer_->toolTip = text;
  peer_->toolTipArea = area;
}

void Window::ShowTracker(const Rect& area) {
  if (!peer_) return;
  // A reference to the peer's own pointer, so that the widget made on first use is found again by
  // later calls and by HideTracker.
  QWidget*& tracker = peer_->tracker;
  if (!tracker) {
    tracker = MakeOwned<QWidget>(peer_->client);
    QPalette shade;
    shade.setColor(QPalette::Window, QColor::fromRgba(kTrackerShade));
    tracker->setPalette(shade);
    // The shade in the palette is painted only with this set.
    tracker->setAutoFillBackground(true);
    // Lets the mouse through to the client below, so a drag that moves the tracker goes on.
    tracker->setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  tracker->setGeometry(ToQt(area));
  tracker->raise();
  tracker->show();
}

void Window::HideTracker() {
  if (peer_ && peer_->tracker) peer_->tracker->hide();
}

void Window::SetScrollBar(Axis axis, std::optional<ScrollRange> range) {
  if (!peer_ || peer_->BarOf(axis).range == range) return;
  peer_->BarOf(axis).range = range;
  peer_->UpdateBar(axis);
}

void Window::SetScrollPosition(Axis axis, int position) {
  // Without a scroll bar there is no range to move in, and the call does nothing.
  if (const auto range = ScrollBar(axis))
    SetScrollBar(axis, ScrollRange{range->total, range->page, position});
}

std::optional<ScrollRange> Window::ScrollBar(Axis axis) const {
  return peer_ ? peer_->BarOf(axis).range : std::nullopt;
}

void Window::EnableTextInput(const Rect& caret) {
  // The new caret is stored either way. The first call finds no caret and so goes on; later ones
  // go on only if it has moved.
  if (!peer_ || std::exchange(peer_->textCaret, caret) == caret) return;
  peer_->client->setAttribute(Qt::WA_InputMethodEnabled);
  if (HasFocus()) QApplication::inputMethod()->update(Qt::ImCursorRectangle);
}

void Window::SetTimer(int id, int milliseconds) {
  // An id has one timer at most, so setting it again restarts it with the new interval.
  KillTimer(id);
  if (peer_) peer_->timers[id] = peer_->listener->startTimer(milliseconds);
}

void Window::KillTimer(int id) {
  // Extracting removes the entry and yields the toolkit's own id for the timer. HasTimer makes
  // sure that there is an entry.
  if (HasTimer(id)) peer_->listener->killTimer(peer_->timers.extract(id).mapped());
}

bool Window::HasTimer(int id) const { return peer_ && peer_->timers.contains(id); }

LResult Window::Send(unsigned message, WParam wParam, LParam lParam) {
  // A direct call, so the answer is there on return.
  return peer_ ? OnMessage(message, wParam, lParam) : 0;
}

std::optional<LResult> Window::SendToParent(unsigned message, WParam wParam, LParam lParam) {
  Window* parent = Parent();
  // An empty result means no parent, which is not the same as a parent that answers 0.
  return parent ? std::optional(parent->Send(message, wParam, lParam)) : std::nullopt;
}

void Window::SetMinimumSize(Size size) {
  if (!peer_) return;
  QWidget& frame = *peer_->frame;
  if (peer_->role != Peer::Role::TopLevel) return frame.setMinimumSize(size.width, size.height);
  // May exceed the room: contents are laid out in this size, while the frame's own minimum below
  // stops at the room. For 1200 by 900 in a room 800 high, the frame may shrink to 800 and the
  // rest is reached by panning.
  peer_->leastFrame = LeastContents(*peer_, size);
  const Rect room = ScreenRoom(*peer_);
  frame.setMinimumSize(std::min(size.width, room.Width()), std::min(size.height, room.Height()));
  const Size shown = WithPanBar({frame.width(), frame.height()}, peer_->leastFrame, room);
  // Moves the frame only if it has to grow for a pan bar.
  if (shown != Size{frame.width(), frame.height()}) {
    frame.setGeometry(ToQt(FitInto(Rect::At(FromQt(frame.pos()), shown), room)));
  }
}

void Window::MoveToScreenCorner() {
  if (!peer_) return;
  const Rect room = ScreenRoom(*peer_);
  const Size size = Bounds().Extent();
  // The room leaves out the decoration, so it is the decorated edge that meets the corner.
  SetBounds(Rect::At({room.right - size.width, room.bottom - size.height}, size));
}

}  // namespace zorvane::ui
