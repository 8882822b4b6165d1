// Work that runs away from the windows while the UI thread waits for it in an event loop of its own.

#include "ui/wait.h"

#include <QApplication>
#include <QEventLoop>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "ui/qt/bridge.h"
#include "ui/qt/peer.h"

namespace zorvane::ui {
namespace {

constexpr int kQuietMilliseconds = 200;           // Work that ends sooner shows nothing.
constexpr int kProgressMilliseconds = 150;        // After that, how often `progress` is called.
constexpr int kKeptCloseRetryMilliseconds = 100;  // How often a kept close looks whether a box has gone.

bool IsInput(const QEvent& event) {
  switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::ContextMenu:
    case QEvent::Close:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
      return true;
    default:
      return false;
  }
}

// One call of RunAwayFromWindow, while its work runs.
class Absence {
 public:
  // For the worker.
  void RunStep(const std::function<void()>& step) {
    std::exception_ptr thrown;
    bool done = false;
    QMetaObject::invokeMethod(
        &loop, [&] { Answer(step, thrown, done); }, Qt::QueuedConnection);
    std::unique_lock lock(mutex_);
    stepEnded_.wait(lock, [&] { return done; });
    if (thrown) std::rethrow_exception(thrown);
  }

  bool InStep() const { return steps_ > 0; }

  QEventLoop loop;

 private:
  void Answer(const std::function<void()>& step, std::exception_ptr& thrown, bool& done) {
    const bool busy = QApplication::overrideCursor() != nullptr && steps_ == 0;
    if (busy) QApplication::restoreOverrideCursor();
    ++steps_;
    try {
      step();
    } catch (...) {
      thrown = std::current_exception();
    }
    --steps_;
    if (busy) QApplication::setOverrideCursor(Qt::BusyCursor);
    const std::lock_guard lock(mutex_);
    done = true;
    stepEnded_.notify_all();
  }

  std::mutex mutex_;
  std::condition_variable stepEnded_;
  int steps_ = 0;
};

thread_local Absence* running = nullptr;  // On a worker: the call whose work it runs.
std::vector<Absence*> absences;           // On the UI thread: the calls waiting, innermost last.

// Windows whose close was asked for while work ran, to be closed once it has ended: unlike other input, a
// close is the user's last word. One that comes while the window's own close runs the work is left to that
// close, which goes on once the work ends.
std::vector<QPointer<QWidget>> keptCloses;

bool IsClosing(const QWidget& frame) {
  const Window* window = Peer::WindowOf(&frame);
  return window && Peer::Of(*window) && Peer::Of(*window)->IsClosing();
}

void KeepClose(QWidget& frame) {
  const auto kept = [&frame](const QPointer<QWidget>& one) { return one == &frame; };
  if (!IsClosing(frame) && std::ranges::none_of(keptCloses, kept)) keptCloses.emplace_back(&frame);
}

// Once the caller of the work is back in the event loop. A box that the caller opened after the work, such as
// one that tells how it went, is answered first, so that the close does not pull the window away under it.
void CloseKept(const QPointer<QWidget>& frame) {
  if (!frame || !frame->isVisible() || IsClosing(*frame)) return;
  if (IsWorkAway()) return KeepClose(*frame);
  if (const QWidget* modal = QApplication::activeModalWidget(); modal && modal != frame)
    return QTimer::singleShot(kKeptCloseRetryMilliseconds, qApp, [frame] { CloseKept(frame); });
  frame->close();
}

struct HeldTimer {
  const void* owner;
  int id;
  std::function<void()> fire;
};
std::vector<HeldTimer> heldTimers;

class InputGate : public QObject {
 public:
  using QObject::QObject;

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (absences.empty() || !IsInput(*event)) return false;
    // The toolkit's own windows hand their input on to the widgets, where it is stopped, except a close
    // that comes while the widget is closing already, as when its close runs the work: that one the
    // toolkit's window takes itself, and it would take the window off the screen.
    const QWidget* widget = watched->isWidgetType() ? static_cast<QWidget*>(watched) : nullptr;
    if (!widget && event->type() == QEvent::Close && watched->isWindowType())
      widget = WidgetOf(static_cast<const QWindow&>(*watched));
    if (!widget || IsOpenedByStep(*widget)) return false;
    // A close that is not accepted keeps the window; any other event that is accepted goes no further.
    event->setAccepted(event->type() != QEvent::Close);
    if (event->type() == QEvent::Close) KeepClose(*widget->window());
    return true;
  }

 private:
  static const QWidget* WidgetOf(const QWindow& window) {
    const QWidgetList windows = QApplication::topLevelWidgets();
    const auto found = std::ranges::find_if(
        windows, [&](const QWidget* widget) { return widget->windowHandle() == &window; });
    return found != windows.end() ? *found : nullptr;
  }
};

// What began while the UI thread waited comes once it is back in the event loop, unless other work has begun
// to run away from the windows by then, as the writing of a save does right after its check: then it waits
// for that work too.
void DeliverHeld() {
  for (HeldTimer& timer : std::exchange(heldTimers, {})) {
    QMetaObject::invokeMethod(
        qApp,
        [timer = std::move(timer)]() mutable {
          if (!IsWorkAway()) return timer.fire();
          HoldTimer(timer.owner, timer.id, std::move(timer.fire));
        },
        Qt::QueuedConnection);
  }
  ReleaseHeldPosts();
  // After what the work held, since the close may ask about what those bring.
  for (QPointer<QWidget>& frame : std::exchange(keptCloses, {}))
    QMetaObject::invokeMethod(
        qApp, [frame = std::move(frame)] { CloseKept(frame); }, Qt::QueuedConnection);
}

void WaitFor(Absence& absence, Window& owner, const std::function<void()>& work,
             const std::function<void()>& progress) {
  // The application owns the gate, and a program may make one application after another.
  static QPointer<InputGate> gate;
  if (!gate) gate = MakeOwned<InputGate>(qApp);
  if (absences.empty()) qApp->installEventFilter(gate);
  absences.push_back(&absence);
  Peer::CancelCapture();  // The release of a button held now would come to nobody.

  std::exception_ptr thrown;
  bool ended = false;
  std::jthread worker([&] {
    running = &absence;
    try {
      work();
    } catch (...) {
      thrown = std::current_exception();
    }
    QMetaObject::invokeMethod(
        &absence.loop,
        [&] {
          ended = true;
          absence.loop.quit();
        },
        Qt::QueuedConnection);
  });

  bool busy = false;
  const Poster life = owner.GetPoster();
  QTimer ticks;
  QObject::connect(&ticks, &QTimer::timeout, &absence.loop, [&] {
    ticks.setInterval(kProgressMilliseconds);
    if (absence.InStep()) return;
    if (!std::exchange(busy, true)) QApplication::setOverrideCursor(Qt::BusyCursor);
    if (progress && life.IsAlive() && owner.Exists()) progress();
  });
  ticks.start(kQuietMilliseconds);
  while (!ended) absence.loop.exec();
  ticks.stop();
  worker.join();

  if (busy && QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
  absences.pop_back();
  if (absences.empty()) {
    qApp->removeEventFilter(gate);
    DeliverHeld();
  }
  if (thrown) std::rethrow_exception(thrown);
}

}  // namespace

bool IsWorkAway() { return !absences.empty(); }

// A modal window that a step of the innermost work opened, and what it holds, such as its drop-downs.
bool IsOpenedByStep(const QWidget& widget) {
  if (absences.empty() || !absences.back()->InStep()) return false;
  const QWidget* modal = QApplication::activeModalWidget();
  for (const QWidget* window = widget.window(); window && modal;
       window = window->parentWidget() ? window->parentWidget()->window() : nullptr) {
    if (window == modal) return true;
  }
  return false;
}

void HoldTimer(const void* owner, int id, std::function<void()> fire) {
  const auto held = std::ranges::find_if(
      heldTimers, [&](const HeldTimer& timer) { return timer.owner == owner && timer.id == id; });
  if (held == heldTimers.end()) heldTimers.push_back({owner, id, std::move(fire)});
}

void RunAwayFromWindow(Window& owner, const std::function<void()>& work,
                       const std::function<void()>& progress) {
  if (!qApp || QThread::currentThread() != qApp->thread()) return work();
  Absence absence;
  WaitFor(absence, owner, work, progress);
}

void RunOnUiThread(const std::function<void()>& step) {
  if (running) return running->RunStep(step);
  step();
}

}  // namespace zorvane::ui
