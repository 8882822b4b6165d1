// The part of the driver that answers whatever is modal.

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <cstdio>
#include <deque>
#include <exception>

#include "driver/driver.h"
#include "driver/hands.h"
#include "driver/screen_messages.h"
#include "platform/gbk.h"
#include "ui/qt/peer.h"

namespace zorvane::ui::driver {
namespace {

// A button to click, or else a key to press on the box.
struct QuestionAnswer {
  // Left at NoButton, this sends AnswerMessage down the key path, so an entry sets either this or
  // `key`, not both.
  QMessageBox::StandardButton button = QMessageBox::NoButton;
  Qt::Key key = Qt::Key_unknown;
};

struct FileAnswer {
  std::filesystem::path path;
  // Counted from 1, so filter 2 is index 1 of the combo box; 0 leaves the preselected filter as it
  // is.
  int filter;
};

// What the running test has announced, and what it has been shown.
struct Script {
  std::deque<std::function<void(Dialog&)>> dialogs;
  std::deque<QuestionAnswer> questions;
  std::deque<FileAnswer> files;
  std::deque<std::string> menuChoices;

  // Grows in step with `messageTitles` and is emptied together with it, so the same index in both
  // means the same box.
  std::vector<std::string> messages;
  std::vector<std::string> messageTitles;
  std::vector<std::string> contextMenu;
  std::vector<std::string> urls;
  int urlsToRefuse = 0;
  FileDialogSeen fileDialog;
} script;

// Fail calls this unchecked, so Install has to run before anything that can fail.
std::function<void(const std::string&)> reportFailure;
// Lives outside Script, so the reset in EndTest leaves it set.
std::function<void(QWidget&)> standIn;

// The entry leaves the queue before it is used, so a dialog script that opens a second dialog
// finds that one's script at the head, not itself.
template <typename T>
std::optional<T> TakeNext(std::deque<T>& queue) {
  if (queue.empty()) return std::nullopt;
  T next = std::move(queue.front());
  queue.pop_front();
  return next;
}

void AnswerDialog(Dialog& dialog) {
  // The script may end the dialog and with it the object, so the poster, taken beforehand, is
  // asked before the dialog is touched again.
  const Poster life = dialog.GetPoster();
  if (const auto run = TakeNext(script.dialogs)) {
    // An exception must not pass through the toolkit's event loop.
    try {
      (*run)(dialog);
    } catch (const std::exception& problem) {
      Fail(problem.what());
    }
  } else {
    Fail("A dialog opened unannounced: " + GbkToUtf8(dialog.Text()));
  }
  // A dialog left open would keep the call that opened it from returning, and the test would hang.
  if (life.IsAlive()) dialog.EndDialog(kIdCancel);
}

// Where the box lacks the button, the one that means the same: 确定 for 是, 取消 for 否, 否 for 取消.
QAbstractButton* ButtonFor(QMessageBox& box, QMessageBox::StandardButton answer) {
  if (QAbstractButton* button = box.button(answer)) return button;
  if (answer == QMessageBox::Yes) return box.button(QMessageBox::Ok);
  return box.button(answer == QMessageBox::No ? QMessageBox::Cancel : QMessageBox::No);
}

void AnswerMessage(QMessageBox& box) {
  script.messages.push_back(FromQt(box.text()));
  script.messageTitles.push_back(FromQt(box.windowTitle()));
  SaveWidgetPicture(box, "last-message");
  // A box that offers only Ok takes nothing from the queue, so a plain message before a question
  // does not use up the question's answer. A question nobody announced gets No, which ButtonFor
  // turns into Cancel on a box without No.
  const QuestionAnswer answer = box.standardButtons() == QMessageBox::Ok
                                    ? QuestionAnswer{QMessageBox::Ok}
                                    : TakeNext(script.questions).value_or(QuestionAnswer{QMessageBox::No});
  if (answer.button == QMessageBox::NoButton) {
    QKeyEvent key(QEvent::KeyPress, answer.key, Qt::NoModifier);
    QApplication::sendEvent(&box, &key);
    // The key was sent, not posted, so the box has dealt with it by now; if it is still up, the
    // key meant nothing to it.
    if (box.isVisible()) Fail("The key did not answer the question.");
    return;
  }
  ButtonFor(box, answer.button)->click();
}

void AnswerFile(QFileDialog& box) {
  // This and "fileNameEdit" are object names inside the toolkit's own file dialog; a native dialog
  // has no such children.
  auto& filters = *box.findChild<QComboBox*>("fileTypeCombo");
  script.fileDialog = {.title = FromQt(box.windowTitle()),
                       .preselectedFilter = filters.currentIndex() + 1,
                       .folder = QFile::encodeName(box.directory().absolutePath()).toStdString()};
  for (const QString& filter : box.nameFilters()) script.fileDialog.filters.push_back(FromQt(filter));
  SaveWidgetPicture(box, "last-file-dialog");

  const auto answer = TakeNext(script.files);
  if (!answer) Fail("A file dialog opened unannounced.");
  if (answer && answer->filter != 0) {
    filters.setCurrentIndex(answer->filter - 1);
    // Setting the index from code does not emit these signals, which the combo box keeps for a
    // user's choice, so they are emitted by hand for the dialog to react to the filter.
    Q_EMIT filters.activated(answer->filter - 1);
    Q_EMIT filters.textActivated(filters.currentText());
  }
  if (answer && !answer->path.empty()) {
    box.findChild<QLineEdit*>("fileNameEdit")->setText(QFile::decodeName(answer->path.c_str()));
    // QFileDialog makes accept() protected while QDialog has it public; through the base the
    // virtual call still reaches the file dialog's own version.
    static_cast<QDialog&>(box).accept();
  }
  // Reached with the box still up after an empty path, an unannounced dialog or a name that the
  // dialog did not accept.
  if (box.isVisible()) box.reject();
}

void AnswerMenu(QMenu& menu) {
  ReleaseRightButton(menu);
  script.contextMenu = ItemsOf(menu);
  const auto choice = TakeNext(script.menuChoices);
  // A disabled item counts as not found, so announcing one fails the test, and the menu is just
  // closed.
  QAction* item = choice ? FindItem(menu, *choice) : nullptr;
  if (choice && !item) Fail("The menu does not offer " + GbkToUtf8(*choice));
  if (item) ClickWidget(menu, menu.actionGeometry(item).center());
  menu.close();
}

void GiveToStandIn(QWidget& widget) {
  const QPointer<QWidget> shown(&widget);
  standIn(widget);
  if (!shown || !shown->isVisible()) return;
  if (auto* menu = qobject_cast<QMenu*>(shown)) {
    menu->close();
  } else if (auto* box = qobject_cast<QDialog*>(shown)) {
    box->reject();
  } else if (auto* dialog = dynamic_cast<Dialog*>(Peer::WindowOf(shown))) {
    dialog->EndDialog(kIdCancel);
  }
}

void Answer(QWidget& widget) {
  const bool announced =
      !script.dialogs.empty() && !qobject_cast<QMenu*>(&widget) && !qobject_cast<QDialog*>(&widget);
  if (standIn && !announced) return GiveToStandIn(widget);
  if (auto* box = qobject_cast<QMessageBox*>(&widget)) return AnswerMessage(*box);
  if (auto* box = qobject_cast<QFileDialog*>(&widget)) return AnswerFile(*box);
  if (auto* menu = qobject_cast<QMenu*>(&widget)) return AnswerMenu(*menu);
  // The cast is good because BlocksItsOpener lets nothing else through but a modal Dialog.
  AnswerDialog(static_cast<Dialog&>(*Peer::WindowOf(&widget)));
}

bool BlocksItsOpener(QWidget& widget) {
  // A drop-down of the menu bar does not hold up its opener, and ChooseMenuItem clicks in it
  // itself.
  if (qobject_cast<QMenu*>(&widget)) return !qobject_cast<QMenuBar*>(widget.parent());
  if (qobject_cast<QMessageBox*>(&widget) || qobject_cast<QFileDialog*>(&widget)) return true;
  const auto* dialog = dynamic_cast<Dialog*>(Peer::WindowOf(&widget));
  return dialog && dialog->IsModal();
}

void PrintUnlessRoutine(QtMsgType, const QMessageLogContext&, const QString& message) {
  if (!test::IsRoutineScreenMessage(message.toStdString())) std::fprintf(stderr, "%s\n", qPrintable(message));
}

class Watcher : public QObject {
 public:
  using QObject::QObject;

  bool eventFilter(QObject* watched, QEvent* event) override {
    // A spontaneous show comes from the window system, as when a minimized window is restored, and
    // opens nothing new.
    if (event->type() != QEvent::Show || event->spontaneous() || !watched->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (!widget->isWindow() || !BlocksItsOpener(*widget)) return false;
    // The show event comes before the opener starts its modal loop. The zero timer puts the answer
    // off until that loop runs, and by then the widget may be gone or hidden again.
    QTimer::singleShot(0, this, [shown = QPointer<QWidget>(widget)] {
      Settle();
      if (shown && shown->isVisible()) Answer(*shown);
    });
    return false;
  }
};

}  // namespace

void Fail(const std::string& problem) { reportFailure(problem); }
void SetStandIn(std::function<void(QWidget&)> play) { standIn = std::move(play); }

void OnNextDialog(std::function<void(Dialog&)> run) { script.dialogs.push_back(std::move(run)); }
void AnswerNextQuestion(bool yes) { script.questions.push_back({yes ? QMessageBox::Yes : QMessageBox::No}); }
void CancelNextQuestion() { script.questions.push_back({QMessageBox::Cancel}); }
void AnswerNextQuestionWithEnter() { script.questions.push_back({.key = Qt::Key_Return}); }
void AnswerNextQuestionWithEscape() { script.questions.push_back({.key = Qt::Key_Escape}); }
void AnswerNextFileDialog(const std::filesystem::path& path, int filter) {
  script.files.push_back({path, filter});
}
void ChooseFromNextMenu(std::string_view text) { script.menuChoices.emplace_back(text); }

std::vector<std::string> TakeMessages() { return TakeMessagesWithTitles().texts; }
MessagesSeen TakeMessagesWithTitles() {
  return {std::exchange(script.messages, {}), std::exchange(script.messageTitles, {})};
}
std::vector<std::string> TakeContextMenu() { return std::exchange(script.contextMenu, {}); }
std::vector<std::string> TakeOpenedUrls() { return std::exchange(script.urls, {}); }
void RefuseNextUrl() { ++script.urlsToRefuse; }
FileDialogSeen LastFileDialog() { return script.fileDialog; }
// With the override taken out, addresses take the program's own way. A nested scope takes out the
// empty one and puts the empty one back, so only the outermost restores the recorder.
DesktopOpener::DesktopOpener() : override_(std::exchange(GetOverrides().openUrl, nullptr)) {}
DesktopOpener::~DesktopOpener() { GetOverrides().openUrl = std::move(override_); }

void Install(std::function<void(const std::string&)> fail) {
  reportFailure = std::move(fail);
  qInstallMessageHandler(PrintUnlessRoutine);
  // The address is recorded before it is refused. After two calls of RefuseNextUrl the first two
  // addresses return false and the third true, and all three are in `urls`.
  GetOverrides().openUrl = [](const std::string& url) {
    script.urls.push_back(url);
    if (script.urlsToRefuse == 0) return true;
    --script.urlsToRefuse;
    return false;
  };
  // A filter on the application sees the events of all its widgets, so the application must exist
  // before Install is called; it also owns the watcher.
  qApp->installEventFilter(MakeOwned<Watcher>(qApp));
}

void EndTest() {
  if (!script.dialogs.empty()) Fail("An announced dialog never opened.");
  if (!script.questions.empty()) Fail("An announced question was never asked.");
  if (!script.files.empty()) Fail("An announced file dialog never opened.");
  if (!script.menuChoices.empty()) Fail("An announced context menu never opened.");
  if (script.urlsToRefuse > 0) Fail("An address announced to be refused never came.");
  // Only after the checks above, since this empties the queues they look at. It also drops
  // recorded messages and addresses, so the next test starts with none.
  script = {};
  GetOverrides().holdTimers = false;
  Settle();
  ReleaseMouse();
}

}  // namespace zorvane::ui::driver
