// The driver's hands and eyes.

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTextDocumentFragment>
#include <QToolTip>
#include <QWindow>
#include <QtTest/QTest>
#include <cstdlib>
#include <limits>

#include "driver/driver.h"
#include "driver/hands.h"
#include "ui/qt/peer.h"

namespace zorvane::ui::driver {
namespace {

constexpr int kPatienceMilliseconds = 60'000;
constexpr Point kStageCorner{100, 100};

Qt::KeyboardModifiers ModifiersOf(With keys) {
  return (keys.shift ? Qt::ShiftModifier : Qt::NoModifier) |
         (keys.control ? Qt::ControlModifier : Qt::NoModifier);
}

Qt::MouseButton ButtonOf(MouseButton button) {
  return button == MouseButton::Left    ? Qt::LeftButton
         : button == MouseButton::Right ? Qt::RightButton
                                        : Qt::MiddleButton;
}

// A point in the terms of the platform's window, which stay good when the widget goes.
struct Aim {
  Aim(const QWidget& widget, QPoint point)
      : window(widget.window()->windowHandle()), position(widget.mapTo(widget.window(), point)) {
    // The toolkit's test functions take 0,0 to mean the middle of the window.
    if (position.isNull()) position.setX(1);
  }

  void Send(QTest::MouseAction action, Qt::MouseButton button = Qt::NoButton, With keys = {}) const {
    // The window may go between two steps, as when a press closes it; the rest of the click is
    // then dropped without a failure.
    if (!window) return;
    QTest::mouseEvent(action, window.data(), button, ModifiersOf(keys), position);
    Settle();
  }

  QPointer<QWindow> window;
  QPoint position;
};

std::optional<Aim> AimAt(const Window& window, Point point) {
  // Pending layout and showing must be done before the point is mapped, or the aim would be at the
  // old place.
  Settle();
  if (IsOnScreen(window)) return Aim(*Peer::Of(window)->client, ToQt(point));
  Fail("The mouse was aimed at a window that is not on the screen.");
  return std::nullopt;
}

// The move comes first so that the widget under the pointer has been entered before it is pressed,
// as with a real mouse.
void ClickAt(const Aim& aim, Qt::MouseButton button, With keys = {}) {
  aim.Send(QTest::MouseMove, Qt::NoButton, keys);
  aim.Send(QTest::MousePress, button, keys);
  aim.Send(QTest::MouseRelease, button, keys);
}

QWindow* KeyboardWindow() {
  Settle();
  // An open popup takes the keys even though the focus window may still be the one that opened it.
  if (const QWidget* popup = QApplication::activePopupWidget()) return popup->windowHandle();
  if (!QApplication::focusWindow()) Fail("A key was pressed while no window was active.");
  return QApplication::focusWindow();
}

void SendKey(int code, const QString& text, With keys) {
  if (QWindow* window = KeyboardWindow()) {
    // The text goes along with the key code because an edit inserts the text, while shortcuts go
    // by the code and the modifiers.
    QTest::sendKeyEvent(QTest::Click, window, static_cast<Qt::Key>(code), text, ModifiersOf(keys));
    Settle();
  }
}

// Like a real input method, it only reaches a widget that asks for one.
void Compose(const QString& text) {
  QWindow* window = KeyboardWindow();
  QObject* target = window ? window->focusObject() : nullptr;
  if (!target) return;
  QInputMethodQueryEvent query(Qt::ImEnabled);
  QApplication::sendEvent(target, &query);
  if (!query.value(Qt::ImEnabled).toBool()) return;
  QInputMethodEvent commit;
  commit.setCommitString(text);
  QApplication::sendEvent(target, &commit);
  Settle();
}

// Null for a window that no longer exists as well as for one without a menu bar; the callers treat
// both as having no menus.
QMenuBar* MenuBarOf(const Window& window) {
  return window.Exists() ? static_cast<QMenuBar*>(Peer::Of(window)->menuBar) : nullptr;
}

}  // namespace

void ClickWidget(QWidget& widget, const QPoint& point) { ClickAt(Aim(widget, point), Qt::LeftButton); }

void ReleaseRightButton(QWidget& widget) {
  // Just outside, because a release over a menu's first item would choose it.
  if (QApplication::mouseButtons() & Qt::RightButton)
    Aim(widget, {-2, -2}).Send(QTest::MouseRelease, Qt::RightButton);
}

void ReleaseMouse() {
  if (QApplication::mouseButtons() == Qt::NoButton) return;
  // A release needs a window on the screen to go to, and those of the test may be gone by now, so
  // a stage is opened just for this.
  Stage stage;
  for (const auto button : {MouseButton::Left, MouseButton::Right}) MouseUp(stage, {1, 1}, {}, button);
}

// Looks only at the menu's own items, not into submenus, and gives the first enabled match.
QAction* FindItem(const QMenu& menu, std::string_view text) {
  for (QAction* action : menu.actions()) {
    if (action->isEnabled() && FromQtLabel(action->text()) == text) return action;
  }
  return nullptr;
}

std::vector<std::string> ItemsOf(const QMenu& menu) {
  std::vector<std::string> items;
  for (const QAction* action : menu.actions()) {
    std::string text = action->isSeparator() ? "-" : FromQtLabel(action->text());
    if (action->isChecked()) text = "*" + text;
    // The star is put on before the brackets, so a switch "Grid" that is on but disabled reads
    // "[*Grid]". A separator stays "-" whether it is enabled or not.
    items.push_back(action->isEnabled() || action->isSeparator() ? text : "[" + text + "]");
  }
  return items;
}

// The stage is settled before the constructor returns, so that it is active and the first key of a
// test finds a focus window.
Stage::Stage(Size size) {
  CreateTopLevel(nullptr, {.resizable = true});
  SetBounds(Rect::At(kStageCorner, size));
  SetFocus();
  Show();
  BringToFront();
  Settle();
}

// Each message is only noted and answered with 0, so children get no other reply from the stage.
LResult Stage::OnMessage(unsigned message, WParam wParam, LParam lParam) {
  received.push_back({message, wParam, lParam});
  return 0;
}

void Settle() {
  constexpr int kRounds = 3;  // What one event posts may post again.
  // If A posts B and B posts C, the three rounds deal with A, B and C; a longer chain may need
  // another Settle.
  for (int round = 0; round < kRounds; ++round) QApplication::processEvents();
  // Objects given to deleteLater are not reliably deleted by processEvents when it is called from
  // within a running loop, so their deletion is asked for by name.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool WaitUntil(const std::function<bool()>& done) { return QTest::qWaitFor(done, kPatienceMilliseconds); }

void HoldTimers() { GetOverrides().holdTimers = true; }

void FireTimer(Window& window, int id, int times) {
  const Poster life = window.GetPoster();
  // The handler may kill the timer or destroy the window, so both are asked before each round, and
  // the life first because HasTimer needs the window. With `times` 3 and a handler that kills the
  // timer on its second run, there is no third.
  for (int i = 0; i < times && life.IsAlive() && window.HasTimer(id); ++i) Peer::Of(window)->FireTimer(id);
  Settle();
}

std::vector<Window*> AllWindows(Window* root) {
  std::vector<Window*> windows;
  if (root) windows.push_back(root);
  for (Window* child : root ? root->Children() : Peer::Roots()) {
    // Each child is the root of its own call, so a window comes before everything below it and
    // siblings keep their order. Find therefore meets a parent before its children.
    const std::vector<Window*> below = AllWindows(child);
    windows.insert(windows.end(), below.begin(), below.end());
  }
  return windows;
}

// A top-level window is on the screen only while the window system has a window for it.
bool IsOnScreen(const Window& window) {
  if (!window.Exists()) return false;
  const QWidget& frame = *Peer::Of(window)->frame;
  const QWindow* handle = frame.isWindow() ? frame.windowHandle() : nullptr;
  // For a child, isVisible() already takes in its parents. A top-level widget can count as visible
  // before the platform has made its window, and input sent then would go nowhere.
  return frame.isVisible() && (!frame.isWindow() || (handle && handle->handle() && handle->isVisible()));
}

Rect FreeScreenArea() { return FromQt(QApplication::primaryScreen()->availableGeometry()); }

void MoveMouse(Window& window, Point point, With keys) {
  if (const auto aim = AimAt(window, point)) aim->Send(QTest::MouseMove, Qt::NoButton, keys);
}

void MouseDown(Window& window, Point point, With keys, MouseButton button) {
  if (const auto aim = AimAt(window, point)) {
    aim->Send(QTest::MouseMove, Qt::NoButton, keys);
    aim->Send(QTest::MousePress, ButtonOf(button), keys);
  }
}

void MouseUp(Window& window, Point point, With keys, MouseButton button) {
  // Unlike MouseDown this sends no move first, so a test that wants the window to see the pointer
  // arrive has to call MoveMouse itself, as Drag does.
  if (const auto aim = AimAt(window, point)) aim->Send(QTest::MouseRelease, ButtonOf(button), keys);
}

void Click(Window& window, Point point, With keys) {
  if (const auto aim = AimAt(window, point)) ClickAt(*aim, Qt::LeftButton, keys);
}

void Click(Window& window) {
  constexpr int kMiddleOfCheckMark = 7;
  const Point middle = window.ClientRect().Center();
  // A check box reacts only on its mark and text, so the middle of a wide one could miss both. One
  // that is 200 wide and 20 high is clicked at about 7,10 and not 100,10.
  Click(window, dynamic_cast<CheckBox*>(&window) ? Point{kMiddleOfCheckMark, middle.y} : middle);
}

void RightClick(Window& window, Point point) {
  if (const auto aim = AimAt(window, point)) ClickAt(*aim, Qt::RightButton);
}

void DoubleClick(Window& window, Point point) {
  if (const auto aim = AimAt(window, point)) {
    aim->Send(QTest::MouseMove);
    aim->Send(QTest::MouseDClick, Qt::LeftButton);
  }
}

void Drag(Window& window, Point from, Point to) {
  MouseDown(window, from);
  // The stop halfway lets the window see the pointer travel and not just jump: a drag from 0,0 to
  // 10,20 passes 5,10. Each step aims afresh, so a window that vanishes on the way fails the test.
  MoveMouse(window, {(from.x + to.x) / 2, (from.y + to.y) / 2});
  MoveMouse(window, to);
  MouseUp(window, to);
}

void TurnWheel(Window& window, Point point, int delta) {
  const auto aim = AimAt(window, point);
  if (!aim) return;
  // `delta` is the vertical angle, where one notch of a usual wheel is 120; the pixel distance is
  // left empty.
  QWheelEvent event(aim->position, aim->window->mapToGlobal(aim->position), {}, {0, delta}, Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  // Marked as coming from the window system and handed to the platform's window, so that the
  // toolkit itself finds the widget under the pointer.
  QSpontaneKeyEvent::setSpontaneous(&event);
  qApp->notify(aim->window, &event);
  Settle();
}

void Scroll(Window& window, Axis axis, ScrollAction action, int thumb) {
  if (!window.ScrollBar(axis)) return Fail("That scroll bar is not shown.");
  QScrollBar& bar = *Peer::Of(window)->BarOf(axis).widget;
  if (action == ScrollAction::Thumb) {
    // Down, position, up is what a hand on the thumb does, so the bar reports a press, a move and
    // a release and not just a new value.
    bar.setSliderDown(true);
    bar.setSliderPosition(thumb);
    bar.setSliderDown(false);
  } else {
    // Indexed by the value of ScrollAction, so the order here must follow that of its enumerators.
    constexpr QScrollBar::SliderAction kActions[] = {
        QScrollBar::SliderSingleStepSub, QScrollBar::SliderSingleStepAdd, QScrollBar::SliderPageStepSub,
        QScrollBar::SliderPageStepAdd,   QScrollBar::SliderToMinimum,     QScrollBar::SliderToMaximum};
    bar.triggerAction(kActions[static_cast<int>(action)]);
  }
  Settle();
}

void Press(Key key, With keys) {
  // A keyboard sends Shift+Tab as a key code of its own.
  const int code = key == Key::Tab && keys.shift ? Qt::Key_Backtab : ToQt(key);
  const bool printable = code >= ' ' && code <= 'Z' && !keys.control;
  // Key{'A'} alone gives the text "a", with shift "A", and with control none, so that a shortcut
  // types nothing. Enter carries "\r" as on a real keyboard.
  const QString text = printable ? QString(QChar(code)) : key == Key::Enter ? "\r" : "";
  SendKey(code, keys.shift ? text : text.toLower(), keys);
}

void Type(std::string_view text) {
  for (const QChar c : ToQt(text)) {
    if (c == '\n') {
      Press(Key::Enter);
    } else if (c.unicode() >= 0x80) {
      Compose(c);
    } else if (c != '\r') {
      // Letter keys have the code of the capital, and the case is in the text alone: 'a' is sent
      // as the code of A with the text "a". The '\r' is skipped, so "\r\n" makes one Enter.
      SendKey(c.toUpper().unicode(), c, {});
    }
  }
}

void ComposeUtf8(std::string_view utf8) { Compose(QString::fromUtf8(utf8.data(), utf8.size())); }

void SetClipboardUtf8(std::string_view utf8) {
  QApplication::clipboard()->setText(QString::fromUtf8(utf8.data(), utf8.size()));
}

std::map<std::string, std::string> ClipboardForms() {
  std::map<std::string, std::string> forms;
  const QMimeData* data = QApplication::clipboard()->mimeData();
  for (const QString& format : data ? data->formats() : QStringList())
    forms[format.toStdString()] = data->data(format).toStdString();
  return forms;
}

std::map<std::string, std::string> ToolkitCopyForms(std::string_view utf8) {
  // Never shown, but its copy goes to the real clipboard, so what was there before is lost.
  QPlainTextEdit area;
  area.setPlainText(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
  area.selectAll();
  area.copy();
  return ClipboardForms();
}

void Retype(Edit& edit, std::string_view text) {
  Click(edit);
  Press(Key{'A'}, kControl);
  // Typing nothing would leave the selected text in place, so an empty text needs the Delete key.
  text.empty() ? Press(Key::Delete) : Type(text);
}

void Choose(DropList& list, int index) {
  if (index < 0 || index >= list.Count()) return Fail("The list has no line " + std::to_string(index) + ".");
  {
    // A drop-down takes the release of the click that opened it as a choice when the release comes later than
    // a double click would, as it does in a slow build. A hand releases at once, so the wait is stretched for
    // the click.
    const int interval = QApplication::doubleClickInterval();
    QApplication::setDoubleClickInterval(std::numeric_limits<int>::max());
    Click(list);
    QApplication::setDoubleClickInterval(interval);
  }
  const auto& box = *WidgetOf<QComboBox>(list);
  QAbstractItemView& view = *box.view();
  if (!view.isVisible()) return Fail("The list did not drop down.");
  const QModelIndex line = box.model()->index(index, 0);
  // A line outside the visible part would have its rectangle outside the viewport, and the click
  // would miss it.
  view.scrollTo(line);
  ClickWidget(*view.viewport(), view.visualRect(line).center());
}

// The window system's close comes to the toolkit's window, which hands it on to the widget unless that is
// closing already.
void Close(Window& window) {
  if (!window.Exists()) return;
  QWidget& frame = *Peer::Of(window)->frame;
  // A frame without a platform window of its own, such as one not yet shown, is closed directly.
  if (QWindow* handle = frame.windowHandle()) {
    QCloseEvent close;
    QApplication::sendEvent(handle, &close);
  } else {
    frame.close();
  }
  Settle();
}

bool ChooseMenuItem(Window& window, std::string_view text) {
  Settle();
  QMenuBar* bar = MenuBarOf(window);
  for (QAction* title : bar ? bar->actions() : QList<QAction*>()) {
    QMenu& menu = *title->menu();
    // The item is looked up before any click, so a missing or disabled one leaves every menu
    // closed.
    if (QAction* item = FindItem(menu, text)) {
      ClickWidget(*bar, bar->actionGeometry(title).center());
      // The title was clicked but nothing dropped down, as when the title itself is disabled.
      if (!menu.isVisible()) return false;
      ClickWidget(menu, menu.actionGeometry(item).center());
      return true;
    }
  }
  return false;
}

std::vector<std::string> MenuItems(Window& window, int menu) {
  const QMenuBar* bar = MenuBarOf(window);
  // An index out of range gives null here, and so an empty list.
  const QAction* title = bar ? bar->actions().value(menu) : nullptr;
  return title ? ItemsOf(*title->menu()) : std::vector<std::string>();
}

std::optional<Point> MenuTitleCenter(Window& window, int menu) {
  Settle();
  const QMenuBar* bar = MenuBarOf(window);
  QAction* title = bar ? bar->actions().value(menu) : nullptr;
  if (!title) return std::nullopt;
  return FromQt(bar->mapToGlobal(bar->actionGeometry(title).center()));
}

std::string ToolTipAt(Window& window, Point point) {
  MoveMouse(window, point);
  if (!window.Exists()) return {};
  // Asks for the tip at once, without the delay of a resting pointer. Only an accepted event
  // counts, because otherwise the text could be that of an earlier tip.
  QHelpEvent rest(QEvent::ToolTip, ToQt(point), ToQt(window.ToScreen(point)));
  QApplication::sendEvent(Peer::Of(window)->client, &rest);
  const QString shown = rest.isAccepted() ? QToolTip::text() : QString();
  QToolTip::hideText();
  // Tips may hold markup; this gives the text as the user reads it.
  return FromQt(QTextDocumentFragment::fromHtml(shown).toPlainText());
}

Cursor CursorOf(const Window& window) {
  return window.Exists() ? CursorFromQt(Peer::Of(window)->client->cursor().shape()) : Cursor::Arrow;
}

std::optional<Rect> TrackerOf(const Window& window) {
  const QWidget* tracker = window.Exists() ? Peer::Of(window)->tracker : nullptr;
  // A tracker that is kept but hidden counts as none.
  return tracker && !tracker->isHidden() ? std::optional(FromQt(tracker->geometry())) : std::nullopt;
}

std::vector<std::string> ClippedTexts(Window& root) {
  constexpr int kButtonFrame = 4;
  constexpr int kCheckMark = 18;
  std::vector<std::string> clipped;
  for (Window* window : AllWindows(&root)) {
    const Size room = window->ClientRect().Extent();
    // A label at least two text lines high may wrap, so its width says nothing about clipping.
    const bool isLine = dynamic_cast<Label*>(window) && room.height < 2 * TextHeight();
    const int taken = dynamic_cast<Button*>(window)     ? kButtonFrame
                      : dynamic_cast<CheckBox*>(window) ? kCheckMark
                                                        : 0;
    // With a room of 60, a button text 56 wide just fits, as 56 + 4 = 60, and one of 57 is
    // reported. Windows that are neither one-line labels, buttons nor check boxes have `taken` 0
    // and are passed over.
    if ((isLine || taken > 0) && IsOnScreen(*window) &&
        MeasureText(window->Text()).width + taken > room.width) {
      clipped.push_back(window->Text());
    }
  }
  return clipped;
}

Image Picture(Window& window) {
  Settle();
  return window.Exists() ? FromQt(Peer::Of(window)->frame->grab().toImage()) : Image();
}

Color PixelAt(Window& window, Point point) {
  // The picture starts at the window's outer corner. With that at 100,100 and the client area at
  // 104,130, client point 10,10 is 114,140 on the screen and 14,40 in the picture. Each call grabs
  // the whole window, so for many points take one Picture.
  return Picture(window).PixelAt(window.ToScreen(point) - window.ScreenBounds().TopLeft());
}

void SaveWidgetPicture(QWidget& widget, std::string_view name) {
  const char* folder = std::getenv("ZORVANE_PICTURES");
  // Without the variable nothing is written and nothing fails; with it, a folder that does not
  // exist fails the test. A picture of the same name is overwritten.
  if (folder && !widget.grab().save(QString::fromLocal8Bit(folder) + "/" + ToQt(name) + ".png")) {
    Fail("The picture could not be written.");
  }
}

void SavePicture(Window& window, std::string_view name) {
  Settle();
  if (window.Exists()) SaveWidgetPicture(*Peer::Of(window)->frame, name);
}

}  // namespace zorvane::ui::driver
