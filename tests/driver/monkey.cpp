// The random player.

#include "driver/monkey.h"

#include <cxxabi.h>

#include <QApplication>
#include <QFileDialog>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QWindow>
#include <QtTest/QTest>
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <typeinfo>
#include <utility>
#include <vector>

#include "driver/driver.h"
#include "driver/hands.h"
#include "ui/qt/peer.h"

namespace zorvane::ui::driver {
namespace {

using Random = std::mt19937_64;

// Out of a thousand steps: how often a window that is up gets closed rather than used. A modal one is
// closed often enough that a run never stays long in one; the main window seldom, for it ends the program.
constexpr int kPerMille = 1000;
// Chance draws against this only when the window picked is the shown one itself: 15 in 1000 closes
// it about once in 67 such steps.
constexpr int kCloseModal = 15;
constexpr int kCloseMain = 1;
constexpr int kWatchdogRounds = 5;  // Checks within one patience.

// Uniform over 0 to bound - 1. A bound of zero or less gives 0 without drawing, so it does not
// move the random sequence on. The picks in this file go through here, which is what ties a run to
// its seed.
int Below(Random& random, int bound) {
  return bound <= 0 ? 0 : static_cast<int>(std::uniform_int_distribution<int>(0, bound - 1)(random));
}

bool Chance(Random& random, int perMille) { return Below(random, kPerMille) < perMille; }

// Returns a reference into the array, so the array must outlive the use, and N must not be zero:
// index 0 would then be out of range.
template <typename T, std::size_t N>
const T& OneOf(Random& random, const std::array<T, N>& choices) {
  return choices[static_cast<std::size_t>(Below(random, static_cast<int>(N)))];
}

// Used for ordinary top-level windows only; a popup or modal window is picked without this test.
// An empty window has no point to aim at.
bool IsTarget(const QWidget& widget) {
  const Qt::WindowType type = widget.windowType();
  return widget.isVisible() && type != Qt::ToolTip && type != Qt::SplashScreen && !widget.size().isEmpty();
}

// What input goes to now: an open popup, else the modal window on top, else any top-level window.
QWidget* PickWindow(Random& random) {
  // The popup comes first because a menu opened from a modal dialog lies above that dialog and
  // takes the input.
  if (QWidget* popup = QApplication::activePopupWidget()) return popup;
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  std::vector<QWidget*> windows;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (IsTarget(*widget)) windows.push_back(widget);
  }
  // A null result tells PlayWhileShown that nothing is left to play on, and it then closes the
  // window it was given.
  return windows.empty() ? nullptr : windows[static_cast<std::size_t>(Below(random, int(windows.size())))];
}

// A widget of the window, the window itself included, that is on the screen.
QWidget* PickWidget(Random& random, QWidget& window) {
  // Starting with the window keeps the list from being empty, so the index below is valid and Step
  // can dereference the result.
  std::vector<QWidget*> widgets{&window};
  for (QWidget* child : window.findChildren<QWidget*>()) {
    // findChildren goes down through all descendants, including dialogs that have this window as
    // parent. The window() test drops those, since their widgets belong to another window.
    if (child->isVisible() && child->window() == &window && !child->size().isEmpty())
      widgets.push_back(child);
  }
  return widgets[static_cast<std::size_t>(Below(random, static_cast<int>(widgets.size())))];
}

// The braces matter: they fix the order of the two draws, x before y, so a seed gives the same
// point whichever compiler is used. A width of 100 gives x from 0 to 99.
QPoint PickPoint(Random& random, const QWidget& widget) {
  return {Below(random, widget.width()), Below(random, widget.height())};
}

struct Target {
  // Becomes null when the window is destroyed, so the later strokes of a click or drag are dropped
  // instead of reaching a dead window.
  QPointer<QWindow> window;
  QPoint position;
  std::string name;
};

// The program's class behind a widget, or else the toolkit's.
std::string NameOf(QWidget& widget) {
  Window* window = Peer::WindowOf(&widget);
  if (!window) return widget.metaObject()->className();
  int status = 0;
  // The demangled name is allocated with malloc, hence std::free below. On failure the pointer is
  // null, the raw type name is used, and freeing null does nothing.
  char* name = abi::__cxa_demangle(typeid(*window).name(), nullptr, nullptr, &status);
  std::string readable = status == 0 ? name : typeid(*window).name();
  std::free(name);
  return readable;
}

std::string KeyName(int code, Qt::KeyboardModifiers keys) {
  return QKeySequence(QKeyCombination(keys, static_cast<Qt::Key>(code))).toString().toStdString();
}

// Turns a point of the widget into one of its top-level window and describes it. The text is built
// before any input is sent, since the widget may be gone afterwards.
Target Aim(QWidget& widget, QPoint point) {
  // A child can reach beyond its window; only the window's own area takes input.
  const QSize room = widget.window()->size();
  QPoint position = widget.mapTo(widget.window(), point);
  // In a window 200 wide, an x of 250 becomes 199. std::clamp needs its bounds in order, so the
  // window must be at least one pixel each way.
  position = {std::clamp(position.x(), 0, room.width() - 1), std::clamp(position.y(), 0, room.height() - 1)};
  if (position.isNull()) position.setX(1);  // The toolkit's test functions take 0,0 for the middle.
  const std::string name = NameOf(widget) + " in " + NameOf(*widget.window()) + " \"" +
                           widget.window()->windowTitle().toStdString() + "\" at " +
                           std::to_string(position.x()) + "," + std::to_string(position.y());
  return {widget.window()->windowHandle(), position, name};
}

// A null position stands for the target's own; a drag passes others for its later strokes.
void Mouse(const Target& target, QTest::MouseAction action, Qt::MouseButton button,
           Qt::KeyboardModifiers keys = {}, QPoint position = {}) {
  if (!target.window) return;
  QTest::mouseEvent(action, target.window.data(), button, keys,
                    position.isNull() ? target.position : position);
  Settle();
}

void Wheel(const Target& target, int delta) {
  if (!target.window) return;
  QWheelEvent event(target.position, target.window->mapToGlobal(target.position), {}, {0, delta},
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  // Marks the event as coming from the window system, as real wheel input would be.
  QSpontaneKeyEvent::setSpontaneous(&event);
  qApp->notify(target.window, &event);
  Settle();
}

// An open popup goes before the focus window, which may still be the window beneath it. The
// fallback serves when no window of the program has the focus.
QWindow* KeyboardWindow(QWidget& fallback) {
  if (const QWidget* popup = QApplication::activePopupWidget()) return popup->windowHandle();
  if (QWindow* focus = QApplication::focusWindow()) return focus;
  return fallback.windowHandle();
}

void Key(QWidget& fallback, int code, const QString& text, Qt::KeyboardModifiers keys) {
  // The press may open a modal window, or close this one, before it returns; so each goes alone, and the
  // modifiers come as the state of the key rather than as keys of their own.
  const QPointer<QWindow> window = KeyboardWindow(fallback);
  for (const bool press : {true, false}) {
    // The pointer is tested again for the release: if the press destroyed the window, the release
    // is dropped.
    if (window) QTest::simulateEvent(window.data(), press, code, keys, text, false);
  }
  Settle();
}

// Commits the text as an input method does, without key events. With no focus object nothing is
// sent, though the step has been counted.
void Compose(QWidget& fallback, const QString& text) {
  QWindow* window = KeyboardWindow(fallback);
  QObject* target = window ? window->focusObject() : nullptr;
  if (!target) return;
  QInputMethodEvent commit;
  commit.setCommitString(text);
  QApplication::sendEvent(target, &commit);
  Settle();
}

constexpr std::array kKeys{
    Qt::Key_Return,   Qt::Key_Escape, Qt::Key_Tab,       Qt::Key_Backtab, Qt::Key_Space, Qt::Key_Left,
    Qt::Key_Right,    Qt::Key_Up,     Qt::Key_Down,      Qt::Key_Home,    Qt::Key_End,   Qt::Key_PageUp,
    Qt::Key_PageDown, Qt::Key_Delete, Qt::Key_Backspace, Qt::Key_Insert,  Qt::Key_F1,    Qt::Key_F2,
    Qt::Key_F3,       Qt::Key_F4,     Qt::Key_F5,        Qt::Key_F6,      Qt::Key_F7,    Qt::Key_F8,
    Qt::Key_F9,       Qt::Key_F10,    Qt::Key_F11,       Qt::Key_F12,     Qt::Key_Enter, Qt::Key_Menu};
// Printable keys, with those that the grids and editors give a meaning to coming more often.
constexpr std::string_view kCharacters =
    "0123456789012345678901234567890123456789 -+*/=<>()[],.;:'\"%&|!abcdefghijklmnopqrstuvwxyzACDNSVXZ";
constexpr std::array kChinese{u"红", u"蓝", u"奇", u"偶", u"大", u"小", u"和值", u"号码", u"第一区"};
// Capitals, because these serve directly as key codes: Qt::Key_A has the value of 'A'.
constexpr std::array kShortcutLetters{'A', 'C', 'V', 'X', 'Z', 'Y', 'S', 'F',
                                      'N', 'O', 'P', 'D', 'R', 'E', 'H'};
// Bare names without a folder part, so that joining them to the scratch folder cannot lead out of
// it.
constexpr std::array kFileNames{"a.txt", "b.csv", "c.xls", "d.htm",   "e",
                                "f.zip", "g.dat", "h.xml", "中文.txt"};

// What a user does with a file dialog, kept within the scratch folder.
void AnswerFileDialog(Random& random, QFileDialog& box, const std::filesystem::path& scratch) {
  // With no scratch folder the dialog is always cancelled, and no number is drawn; otherwise one
  // in three is.
  if (scratch.empty() || Below(random, 3) == 0) return box.reject();
  const QString file =
      QFile::decodeName(scratch.c_str()) + "/" + QString::fromUtf8(OneOf(random, kFileNames));
  // This is the object name of the field in Qt's own file dialog, so the box must be that one and
  // not a native dialog.
  box.findChild<QLineEdit*>("fileNameEdit")->setText(file);
  // QFileDialog makes accept() protected while QDialog has it public. The call is virtual, so the
  // file dialog's own version still runs.
  static_cast<QDialog&>(box).accept();
  Settle();
}

}  // namespace

Monkey::Monkey(MonkeyPlan plan) : plan_(std::move(plan)), random_(plan_.seed) {
  std::fprintf(stderr, "Random input: seed %llu, %ld events\n", static_cast<unsigned long long>(plan_.seed),
               plan_.events);
  // Set before the thread starts; otherwise the watchdog would measure from the clock's epoch and
  // could abort at once.
  lastBeat_ = std::chrono::steady_clock::now();
  watchdog_ = std::thread([this] { Watch(); });
  // The callback holds `this` and shares the random sequence and event count with Play. File
  // dialogs answered here do not pass through Beat, so they use up no events.
  SetStandIn([this](QWidget& shown) {
    if (auto* box = qobject_cast<QFileDialog*>(&shown)) return AnswerFileDialog(random_, *box, plan_.scratch);
    PlayWhileShown(shown, kCloseModal);
  });
}

Monkey::~Monkey() {
  SetStandIn(nullptr);
  {
    const std::scoped_lock guard(lock_);
    stopping_ = true;
  }
  stop_.notify_all();
  watchdog_.join();
}

std::string Monkey::LastStep() const {
  const std::scoped_lock guard(lock_);
  return "step " + std::to_string(played_) + " (" + step_ + ") of seed " + std::to_string(plan_.seed);
}

// Called before the input is sent, so that a hang is reported under the step that caused it. The
// trace prints the count before it is raised: the step traced as 0 is step 1 in LastStep and in
// the watchdog's message.
void Monkey::Beat(std::string step) {
  constexpr long kReportEvery = 10'000;
  if (plan_.trace) std::fprintf(stderr, "%ld: %s\n", played_, step.c_str());
  if (played_ > 0 && played_ % kReportEvery == 0) std::fprintf(stderr, "Random input: %ld events\n", played_);
  const std::scoped_lock guard(lock_);
  ++played_;
  step_ = std::move(step);
  lastBeat_ = std::chrono::steady_clock::now();
}

void Monkey::Watch() {
  std::unique_lock guard(lock_);
  while (!stopping_) {
    // The wait gives up the lock, so Beat can get in. With a patience of 10 s it checks every 2 s
    // and reports a hang roughly 10 to 12 s after the last beat. An early wake-up does no harm, as
    // only the elapsed time decides.
    stop_.wait_for(guard, plan_.patience / kWatchdogRounds);
    if (!stopping_ && std::chrono::steady_clock::now() - lastBeat_ > plan_.patience) {
      std::fprintf(stderr, "Random input hangs: step %ld (%s) of seed %llu has not returned in %lld s\n",
                   played_, step_.c_str(), static_cast<unsigned long long>(plan_.seed),
                   static_cast<long long>(plan_.patience.count()));
      // The stuck thread cannot be made to return from here, so the whole process ends, without
      // running destructors.
      std::abort();
    }
  }
}

void Monkey::Play(Window& main) {
  if (main.Exists()) PlayWhileShown(*Peer::Of(main)->frame, kCloseMain);
}

void Monkey::PlayWhileShown(QWidget& shown, int closePerMille) {
  // A step may delete the window, so it is watched through a QPointer and tested again on each
  // round.
  const QPointer<QWidget> scope(&shown);
  while (scope && scope->isVisible() && !Done()) {
    QWidget* window = PickWindow(random_);
    if (auto* box = qobject_cast<QFileDialog*>(window)) {
      // One that the stand-in has not been given yet; nothing inside it may be touched.
      Beat("reject a file dialog");
      box->reject();
      // The chance is drawn only when the pick is the shown window; another window always gets a
      // step. No window at all, or a chance that comes up, leads to Close.
      Settle();
    } else if (window && (window != scope || !Chance(random_, closePerMille))) {
      Step(*window);
    } else {
      Close(*scope);
    }
  }
}

void Monkey::Close(QWidget& window) {
  // A menu is always left by Escape, and then no number is drawn. The window may refuse either way
  // of closing; the loop in PlayWhileShown then simply goes on.
  const bool escape = qobject_cast<QMenu*>(&window) || Below(random_, 2) == 0;
  Beat(std::string(escape ? "escape from " : "close ") + window.metaObject()->className());
  if (escape) {
    Key(window, Qt::Key_Escape, {}, {});
  } else {
    window.close();
    Settle();
  }
}

void Monkey::Step(QWidget& window) {
  constexpr int kKinds = 100;
  QWidget& widget = *PickWidget(random_, window);
  const Target target = Aim(widget, PickPoint(random_, widget));
  // Shift comes in 1/8 of the steps and Control in 1/8 of the rest, about 11 percent. Both are
  // drawn before the kind is known, even for kinds that ignore them.
  const Qt::KeyboardModifiers keys = Below(random_, 8) == 0   ? Qt::ShiftModifier
                                     : Below(random_, 8) == 0 ? Qt::ControlModifier
                                                              : Qt::NoModifier;
  // The bounds below are running totals, so each share is the difference from the one before: 35
  // percent clicks, 7 double-clicks, and so on, up to 5 for composed text.
  const int kind = Below(random_, kKinds);
  if (kind < 35) {
    Beat("click " + target.name);
    Mouse(target, QTest::MouseMove, Qt::NoButton, keys);
    Mouse(target, QTest::MousePress, Qt::LeftButton, keys);
    Mouse(target, QTest::MouseRelease, Qt::LeftButton, keys);
  } else if (kind < 42) {
    Beat("double-click " + target.name);
    Mouse(target, QTest::MouseMove, Qt::NoButton);
    Mouse(target, QTest::MouseDClick, Qt::LeftButton);
  } else if (kind < 48) {
    Beat("right-click " + target.name);
    Mouse(target, QTest::MouseMove, Qt::NoButton);
    Mouse(target, QTest::MousePress, Qt::RightButton);
    Mouse(target, QTest::MouseRelease, Qt::RightButton);
  } else if (kind < 53) {
    // The end lies in the same widget but is given in window coordinates, like the start, so the
    // halfway point can be taken from the two.
    const QPoint to = Aim(widget, PickPoint(random_, widget)).position;
    Beat("drag " + target.name + " to " + std::to_string(to.x()) + "," + std::to_string(to.y()));
    Mouse(target, QTest::MouseMove, Qt::NoButton);
    Mouse(target, QTest::MousePress, Qt::LeftButton, keys);
    Mouse(target, QTest::MouseMove, Qt::LeftButton, keys, (target.position + to) / 2);
    Mouse(target, QTest::MouseMove, Qt::LeftButton, keys, to);
    Mouse(target, QTest::MouseRelease, Qt::LeftButton, keys, to);
  } else if (kind < 58) {
    constexpr int kNotch = 120;
    // One to three notches either way: 120, 240 or 360, positive or negative.
    const int delta = (Below(random_, 2) == 0 ? 1 : -1) * kNotch * (1 + Below(random_, 3));
    Beat("wheel " + std::to_string(delta) + " on " + target.name);
    Wheel(target, delta);
  } else if (kind < 85) {
    const int code = OneOf(random_, kKeys);
    Beat("key " + KeyName(code, keys));
    Key(window, code, {}, keys);
  } else if (kind < 92) {
    const char c =
        kCharacters[static_cast<std::size_t>(Below(random_, static_cast<int>(kCharacters.size())))];
    Beat(std::string("type ") + c);
    // The key code is that of the capital while the text keeps its case: 'a' goes as Qt::Key_A
    // with the text "a".
    Key(window, QChar(c).toUpper().unicode(), QString(QChar(c)), {});
  } else if (kind < 95) {
    const char letter = OneOf(random_, kShortcutLetters);
    const bool alt = Below(random_, 3) == 0;
    Beat("key " + KeyName(letter, alt ? Qt::AltModifier : Qt::ControlModifier));
    Key(window, letter, {}, alt ? Qt::AltModifier : Qt::ControlModifier);
  } else {
    const QString text = QString::fromUtf16(OneOf(random_, kChinese));
    Beat("compose " + text.toStdString());
    Compose(window, text);
  }
}

}  // namespace zorvane::ui::driver
