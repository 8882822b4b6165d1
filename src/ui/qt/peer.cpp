/*
 * Ties a Window to its Qt widgets from creation to teardown and arranges what lies in its frame.
 * Attach builds the widgets, starts the listener and runs OnCreate; Detach undoes this in an order
 * that handlers can call back into. The listener passes events and timers on while the peer still
 * has its window. Changes to scroll bars, pan bars or the menu end in LayOut, which places the
 * parts and reports a new client size to the window.
 */
#include "ui/qt/peer.h"

#include <QApplication>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimerEvent>
#include <QWheelEvent>
#include <QWidget>

namespace zorvane::ui {
namespace {

constexpr char kPeerProperty[] = "zorvanePeer";

// Watches a peer's widgets and runs its timers.
class Listener : public QObject {
 public:
  // The frame owns the listener and the listener shares the peer, so the peer lasts at least until
  // the frame is deleted.
  Listener(std::shared_ptr<Peer> peer, QObject* owner) : QObject(owner), peer_(std::move(peer)) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    // A copy on the stack, because a handler may bring about the end of this listener and with it
    // the member.
    const auto peer = peer_;
    return peer->window && peer->HandleEvent(*static_cast<QWidget*>(watched), *event);
  }

 protected:
  void timerEvent(QTimerEvent* event) override {
    const auto peer = peer_;
    if (!peer->window || GetOverrides().holdTimers) return;
    // The map leads from the window's id to the toolkit's, so the way back is a search. The loop
    // is left as soon as a timer has fired, since the handler may have changed the map.
    for (const auto& entry : peer->timers) {
      // Plain names: the lambda below captures them, which clang before 16 refuses for a structured binding.
      const int id = entry.first, toolkitId = entry.second;
      if (toolkitId != event->timerId()) continue;
      if (!IsWorkAway() || IsOpenedByStep(*peer->frame)) return peer->FireTimer(id);
      // Fired later only while the window still runs the same timer.
      return HoldTimer(this, id, [life = std::weak_ptr(peer), id, toolkitId] {
        const auto held = life.lock();
        if (!held || !held->IsLive()) return;
        const auto timer = held->timers.find(id);
        if (timer != held->timers.end() && timer->second == toolkitId) held->FireTimer(id);
      });
    }
  }

 private:
  std::shared_ptr<Peer> peer_;
};

ScrollAction ActionOf(int sliderAction) {
  switch (sliderAction) {
    case QScrollBar::SliderSingleStepSub:
      return ScrollAction::LineBack;
    case QScrollBar::SliderSingleStepAdd:
      return ScrollAction::LineForward;
    case QScrollBar::SliderPageStepSub:
      return ScrollAction::PageBack;
    case QScrollBar::SliderPageStepAdd:
      return ScrollAction::PageForward;
    case QScrollBar::SliderToMinimum:
      return ScrollAction::ToStart;
    case QScrollBar::SliderToMaximum:
      return ScrollAction::ToEnd;
    default:
      return ScrollAction::Thumb;
  }
}

}  // namespace

// Climbs from the widget to its parents until one carries a peer, but not past a top-level widget:
// a dialog without a peer is no part of the window that owns it. Gives null for a null widget, and
// also when the peer found has already lost its window.
Window* Peer::WindowOf(const QWidget* widget) {
  for (; widget; widget = widget->isWindow() ? nullptr : widget->parentWidget()) {
    if (void* peer = widget->property(kPeerProperty).value<void*>()) return static_cast<Peer*>(peer)->window;
  }
  return nullptr;
}

std::vector<Window*>& Peer::Roots() {
  static std::vector<Window*> roots;
  return roots;
}

Window* Peer::ModalOwner(Window* owner) {
  // Candidates in order: the given owner, the active modal window, the active window, the first
  // visible root. The one found is then followed up to a top-level window, so a child control may
  // be passed as the owner.
  if (!owner || !owner->Exists()) owner = WindowOf(QApplication::activeModalWidget());
  if (!owner) owner = WindowOf(QApplication::activeWindow());
  for (Window* root : Roots()) {
    if (!owner && root->IsVisible()) owner = root;
  }
  while (owner && Of(*owner)->role != Role::TopLevel) owner = owner->Parent();
  return owner;
}

bool Peer::Attach(Window& window, Window* parent, Role role, const std::function<void(Peer&)>& prepare) {
  if (window.Exists()) return true;
  // A given parent must exist. Without one a pop-up or top-level window is still possible, but a
  // child is not.
  if (parent ? !parent->Exists() : role == Role::Child) return false;

  const auto peer = window.peer_ = std::make_shared<Peer>();
  peer->window = &window;
  peer->role = role;
  if (parent) peer->parent = parent->peer_;
  // Comes after the parent is set, because Siblings() picks the list by it.
  peer->Siblings().push_back(&window);
  window.BuildWidgets(*peer);
  peer->frame->hide();
  peer->frame->setGeometry(0, 0, 0, 0);
  prepare(*peer);
  // After `prepare`, so that events caused by the setup do not reach the window's handlers.
  peer->Listen();

  // A refusal tears everything down again, which clears `window` and makes the result false. The
  // same holds when OnCreate destroyed the window itself.
  if (!window.OnCreate()) peer->Detach();
  return peer->window != nullptr;
}

void Peer::Detach() {
  // The window's reference is dropped below, and the members are still used after that.
  const auto self = shared_from_this();
  // Handlers run during the teardown may ask for it again; the second call returns here.
  if (std::exchange(detaching_, true)) return;
  std::erase(Siblings(), window);
  // Asked before the frame is hidden, since hiding moves the focus away.
  const bool heldFocus = frame->isAncestorOf(frame->window()->focusWidget());

  ++teardownDepth_;
  if (heldFocus && role == Role::Child && parent->window) parent->client->setFocus();
  --teardownDepth_;
  // Runs while the children still exist, so the handler can read from them. They are destroyed
  // afterwards, and each takes itself off the list, which ends the loop.
  if (window) window->OnDestroy();

  ++teardownDepth_;
  frame->hide();
  --teardownDepth_;
  while (!children.empty()) children.front()->Destroy();

  for (const auto& [id, toolkitId] : timers) listener->killTimer(toolkitId);
  // `window` is cleared before the Window lets go of its peer, so slots and events that still
  // arrive find it null and do nothing.
  if (Window* owner = std::exchange(window, nullptr)) {
    owner->peer_.reset();
    owner->life_ = std::make_shared<bool>();
  }
  parent.reset();
  frame->deleteLater();
  // Comes last, so that whoever waits for the end, such as a modal loop, goes on after the
  // teardown is complete.
  Notify(std::exchange(onGone, nullptr));
}

void Peer::MoveUnder(Window* newParent) {
  // Changing the parent hides a widget and moves it, so both are noted here and restored below.
  // isHidden() tells whether the frame itself was hidden; isVisible() would also be false under a
  // hidden parent.
  const bool visible = !frame->isHidden();
  const QRect place = frame->geometry();
  // Siblings() depends on `parent`: the window must leave the old list before the parent changes
  // and join the new one after.
  std::erase(Siblings(), window);
  parent = newParent->peer_;
  Siblings().push_back(window);
  frame->setParent(ParentWidget());
  frame->setGeometry(place);
  frame->setVisible(visible);
}

QWidget* Peer::ParentWidget() const { return parent ? parent->client : nullptr; }

std::vector<Window*>& Peer::Siblings() { return parent ? parent->children : Roots(); }

void Peer::BuildPaintedWidgets() {
  frame = MakeOwned<QWidget>(ParentWidget());
  client = MakeOwned<QWidget>(frame);
  client->setGeometry(0, 0, 0, 0);
  client->setMouseTracking(true);
  client->setCursor(Qt::ArrowCursor);
  // The toolkit then does not clear the background first, so painting has to cover the whole area.
  for (QWidget* widget : {frame, client}) widget->setAttribute(Qt::WA_OpaquePaintEvent);
}

void Peer::Listen() {
  listener = MakeOwned<Listener>(shared_from_this(), frame);
  frame->setProperty(kPeerProperty, QVariant::fromValue<void*>(this));
  frame->installEventFilter(listener);
  // In a stock control frame and client are one widget; installing the same filter twice still
  // leaves it there once.
  client->installEventFilter(listener);
}

// A stock control fills its frame, so only its size is reported. Otherwise border, menu, pan bars
// and scroll bars take their room in that order and the client gets the rest: a bordered frame 300
// wide with a vertical bar has its client from 1 to 283 and the bar from 283 to 299.
void Peer::LayOut() {
  Rect area = FromQt(frame->rect());
  if (!IsStock()) {
    if (hasBorder) area = area.Inset(1);
    if (menuBar) {
      const int height = menuBar->sizeHint().height();
      menuBar->setGeometry(area.left, area.top, area.Width(), height);
      area.top += height;
    }
    area = PanOver(area);
    const Rect outer = area;
    const Bar& vertical = BarOf(Axis::Vertical);
    const Bar& horizontal = BarOf(Axis::Horizontal);
    if (vertical.range) area.right -= kScrollBarThickness;
    if (horizontal.range) area.bottom -= kScrollBarThickness;
    if (vertical.range)
      vertical.widget->setGeometry(ToQt(Rect{area.right, area.top, outer.right, area.bottom}));
    if (horizontal.range) {
      horizontal.widget->setGeometry(ToQt(Rect{area.left, area.bottom, area.right, outer.bottom}));
    }
    client->setGeometry(ToQt(area));
  }
  const Size size{client->width(), client->height()};
  // The new size is stored before the call, so a LayOut from within OnSize does not report it
  // again. Nothing may follow the call, as the handler may destroy the window.
  if (std::exchange(reportedSize_, size) != size) window->OnSize(size);
}

// Where the frame is smaller than `leastFrame`, the contents keep their least size in place of `shown`,
// moved by the pan bars, which take the frame's edges.
Rect Peer::PanOver(const Rect& shown) {
  // Zero or less means that there is enough room. With a least frame of 400 by 300 and a frame of
  // 390 by 300, 10 are lacking across; that bar takes 16 of the height, so a bar down is needed
  // too.
  const Size lacking{leastFrame.width - frame->width(), leastFrame.height - frame->height()};
  bool across = lacking.width > 0;
  bool down = lacking.height > 0;
  // A bar takes room that the other direction may then lack.
  down = down || (across && lacking.height + kScrollBarThickness > 0);
  across = across || (down && lacking.width + kScrollBarThickness > 0);
  Rect seen = shown;
  if (down) seen.right -= kScrollBarThickness;
  if (across) seen.bottom -= kScrollBarThickness;
  // In that example, without border or menu, 374 by 284 stay in sight, the contents are laid out
  // at 400 by 300, and the bars can move them by 26 and 16.
  const Size laid{std::max(seen.Width(), shown.Width() + lacking.width),
                  std::max(seen.Height(), shown.Height() + lacking.height)};
  const Rect places[2] = {{shown.left, seen.bottom, seen.right, shown.bottom},
                          {seen.right, shown.top, shown.right, seen.bottom}};
  const bool needed[2] = {across, down};
  const int spare[2] = {laid.width - seen.Width(), laid.height - seen.Height()};
  const int page[2] = {seen.Width(), seen.Height()};
  int offset[2] = {};
  for (int axis = 0; axis < 2; ++axis) {
    QScrollBar*& bar = panBars_[axis];
    if (!needed[axis]) {
      if (bar) bar->hide();
      continue;
    }
    if (!bar) {
      // Bars are hidden but not deleted once made, so this connects a single time, with the first
      // of them.
      if (!panBars_[0] && !panBars_[1]) {
        QObject::connect(qApp, &QApplication::focusChanged, frame,
                         Guarded<QWidget*, QWidget*>([this](QWidget*, QWidget* now) { PanToFocus(now); }));
      }
      bar = MakeOwned<QScrollBar>(axis ? Qt::Vertical : Qt::Horizontal, frame);
      bar->setContextMenuPolicy(Qt::NoContextMenu);
      QObject::connect(bar, &QScrollBar::valueChanged, Guarded<int>([this](int) { LayOut(); }));
    }
    {
      // A smaller range can change the value, and its signal would call LayOut again from inside
      // LayOut. The value is read below, once it fits the range.
      const QSignalBlocker quiet(bar);
      bar->setRange(0, spare[axis]);
      bar->setPageStep(page[axis]);
      bar->setSingleStep(kScrollBarThickness);
    }
    bar->setGeometry(ToQt(places[axis]));
    bar->show();
    bar->raise();
    offset[axis] = bar->value();
  }
  return Rect::At({shown.left - offset[0], shown.top - offset[1]}, laid);
}

// Brings a control that takes the focus in a panned frame into sight.
void Peer::PanToFocus(QWidget* focused) {
  if (!focused || !client->isAncestorOf(focused)) return;
  QRect seen = frame->rect();
  // The right and bottom of a QRect belong to it, hence the 1 less than where the bar starts.
  if (panBars_[1] && panBars_[1]->isVisible()) seen.setRight(panBars_[1]->x() - 1);
  if (panBars_[0] && panBars_[0]->isVisible()) seen.setBottom(panBars_[0]->y() - 1);
  const QRect place(focused->mapTo(frame, QPoint()), focused->size());
  // Far enough for its far edge to show, never so far that its near edge goes.
  const auto move = [](int low, int high, int seenLow, int seenHigh) {
    // With 0 to 283 in sight, a control from 250 to 330 moves by 47. One from 20 to 400 is too
    // large and moves by 20, which brings its near edge to 0. One from -30 to 10 moves by -30.
    return high > seenHigh ? std::min(high - seenHigh, low - seenLow) : std::min(low - seenLow, 0);
  };
  const int moves[2] = {move(place.left(), place.right(), seen.left(), seen.right()),
                        move(place.top(), place.bottom(), seen.top(), seen.bottom())};
  for (int axis = 0; axis < 2; ++axis) {
    QScrollBar* bar = panBars_[axis];
    if (bar && bar->isVisible() && moves[axis] != 0) bar->setValue(bar->value() + moves[axis]);
  }
}

// Prefers the vertical bar and falls back to the horizontal one. The event counts as handled even
// when the bar is at its end and nothing moves.
bool Peer::PanByWheel(QWheelEvent& event) {
  QScrollBar* bar = panBars_[1] && panBars_[1]->isVisible() ? panBars_[1] : panBars_[0];
  if (!bar || !bar->isVisible()) return false;
  QApplication::sendEvent(bar, &event);
  return true;
}

void Peer::MakeBar(Axis axis) {
  auto* widget = MakeOwned<QScrollBar>(axis == Axis::Vertical ? Qt::Vertical : Qt::Horizontal, frame);
  BarOf(axis).widget = widget;
  widget->hide();
  widget->setContextMenuPolicy(Qt::NoContextMenu);
  widget->installEventFilter(listener);
  // The signal comes before the bar takes on its new value, so the position asked for is read from
  // sliderPosition(). Only user actions raise it; values set by UpdateBar do not come back as
  // OnScroll.
  QObject::connect(widget, &QScrollBar::actionTriggered, Guarded<int>([=, this](int action) {
                     window->OnScroll(axis, ActionOf(action), widget->sliderPosition());
                     if (window) UpdateBar(axis);
                   }));
  // While the thumb was held UpdateBar left it alone; now it goes to the position that the window
  // has settled on.
  QObject::connect(widget, &QScrollBar::sliderReleased, Guarded([=, this] { UpdateBar(axis); }));
}

void Peer::UpdateBar(Axis axis) {
  Bar& bar = BarOf(axis);
  if (!bar.widget && !bar.range) return;
  if (!bar.widget) MakeBar(axis);
  if (auto& range = bar.range) {
    // The last position still shows a full page: a total of 100 with a page of 30 ends at 70, so a
    // position of 90 becomes 70. A page larger than the total gives 0. The corrected position is
    // written back to the range.
    const int last = std::max(range->total - range->page, 0);
    range->position = std::clamp(range->position, 0, last);
    bar.widget->setRange(0, last);
    bar.widget->setPageStep(range->page);
    // A thumb that is held follows the pointer, not the rounded positions that the window sets.
    if (!bar.widget->isSliderDown()) bar.widget->setValue(range->position);
  }
  // Equal means that the bar's state is wrong: hidden with a range, or shown without one.
  // isHidden() is asked because isVisible() is also false while the frame is still hidden.
  if (bar.widget->isHidden() == bar.range.has_value()) bar.widget->setVisible(bar.range.has_value());
  LayOut();
}

}  // namespace zorvane::ui
