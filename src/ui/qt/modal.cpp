// What blocks its caller until the user has answered: modal dialogs, message boxes and file dialogs.

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <map>

#include "model/texts/text_ids.h"
#include "model/texts/text_table.h"
#include "ui/file_dialog.h"
#include "ui/message_box.h"
#include "ui/qt/peer.h"

namespace zorvane::ui {
namespace {

// How often a question that may settle itself looks whether it has, and what it then answers.
constexpr int kSettledPollMilliseconds = 100;
constexpr int kSettled = -1;
// Beside its title a frame draws an icon and three buttons.
constexpr int kTitleButtonsRoom = 110;

struct FileFilter {
  FileType type;
  int descriptionId;
  const char* extension;
};

constexpr FileFilter FileFilterTable[] = {{FileType::FunctionPackage, texts::kFunctionPackageFiles, "rfn"},
                                          {FileType::LotteryPackage, texts::kLotteryPackageFiles, "rlt"},
                                          {FileType::InitialData, texts::kInitialDataFiles, "rdt"},
                                          {FileType::Rules, texts::kRuleFiles, "crd"},
                                          {FileType::Schemes, texts::kSchemeFiles, "csd"},
                                          {FileType::UserRegions, texts::kUserRegionFiles, "urd"},
                                          {FileType::HistoryScript, texts::kHistoryScriptFiles, "sql"}};

QString NumberedText(int id) { return ToQt(CTextTable::GetText(id)); }

QWidget* FrameOf(const Window* window) { return window ? Peer::Of(*window)->frame : nullptr; }

// Without a window manager nobody else would give the keyboard back.
void Reactivate(QWidget* owner) {
  if (owner && owner->isVisible()) owner->activateWindow();
}

// One of the toolkit's dialogs, which its owner may take along when it is destroyed meanwhile.
template <typename Box>
class OwnedBox {
 public:
  explicit OwnedBox(Window* owner) : box_(MakeOwned<Box>(FrameOf(Peer::ModalOwner(owner)))) {}
  ~OwnedBox() { std::default_delete<Box>()(box_.data()); }

  Box* operator->() const { return box_.data(); }

  // 0 when it was cancelled or has gone.
  int Run() {
    Peer::CancelCapture();
    const int result = box_->exec();
    if (!box_) return 0;
    Reactivate(box_->parentWidget());
    return result;
  }

 private:
  QPointer<Box> box_;
};

int RunMessageBox(Window* owner, std::string_view text, std::string_view title,
                  QMessageBox::StandardButtons buttons,
                  QMessageBox::StandardButton defaultButton = QMessageBox::NoButton,
                  QMessageBox::StandardButton escapeButton = QMessageBox::NoButton,
                  const std::function<bool()>& settled = {}) {
  OwnedBox<QMessageBox> box(owner);
  box->setWindowTitle(title.empty() ? QApplication::applicationName() : ToQt(title));
  box->setTextFormat(Qt::PlainText);
  box->setText(ToQt(text).replace("\r\n", "\n"));
  box->setStandardButtons(buttons);
  if (defaultButton != QMessageBox::NoButton) box->setDefaultButton(defaultButton);
  if (escapeButton != QMessageBox::NoButton) box->setEscapeButton(escapeButton);
  // The toolkit leaves too little room for the frame's buttons, so a short message would cut the title.
  if (auto* grid = qobject_cast<QGridLayout*>(box->layout())) {
    QFont bold = box->font();
    bold.setBold(true);
    const int width = QFontMetrics(bold).horizontalAdvance(box->windowTitle()) + kTitleButtonsRoom;
    grid->addItem(MakeOwned<QSpacerItem>(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                  grid->rowCount(), 0, 1, grid->columnCount());
  }
  QTimer watch;
  if (settled) {
    QObject::connect(&watch, &QTimer::timeout, box.operator->(), [&] {
      if (settled()) box->done(kSettled);
    });
    watch.start(kSettledPollMilliseconds);
  }
  return box.Run();
}

// The toolkit's own dialog would give a file name in a folder that does not exist when saving. This one
// tells the user and stays open, as it does for a missing file when opening.
class FileBox : public QFileDialog {
 public:
  using QFileDialog::QFileDialog;

  void accept() override {
    const QStringList files = selectedFiles();
    if (acceptMode() == AcceptSave && !files.isEmpty()) {
      const QFileInfo chosen(files.constFirst());
      if (!chosen.isDir() && !chosen.absoluteDir().exists()) {
        QMessageBox::warning(
            this, windowTitle(),
            tr("%1\nDirectory not found.\nPlease verify the correct directory name was given.")
                .arg(chosen.absolutePath()));
        return;
      }
    }
    QFileDialog::accept();
  }
};

std::optional<std::filesystem::path> RunFileDialog(Window* owner, FileType type, bool saving) {
  static std::map<std::pair<FileType, bool>, bool> showsAllFiles;
  // Every file dialog starts where the user last found a file, in the home folder at first: the working
  // folder of a program started from the desktop means nothing to its user.
  static QString lastFolder = QDir::homePath();
  const FileFilter& filter = *std::find_if(std::begin(FileFilterTable), std::end(FileFilterTable),
                                           [type](const FileFilter& entry) { return entry.type == type; });
  const QString ownFiles = NumberedText(filter.descriptionId) + " (*." + filter.extension + ")";
  const QString allFiles = NumberedText(texts::kAllFiles) + " (*)";

  OwnedBox<FileBox> box(owner);
  box->setOption(QFileDialog::DontUseNativeDialog);
  box->setWindowTitle(NumberedText(saving ? texts::kSaveFileTitle : texts::kOpenFileTitle));
  box->setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  box->setFileMode(saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  box->setViewMode(QFileDialog::List);
  box->setDirectory(QFileInfo(lastFolder).isDir() ? lastFolder : QDir::homePath());
  box->setNameFilters({ownFiles, allFiles});
  const auto followFilter = [&](const QString& chosen) {
    box->setDefaultSuffix(saving && chosen == ownFiles ? filter.extension : "");
  };
  bool& remembered = showsAllFiles[{type, saving}];
  box->selectNameFilter(remembered ? allFiles : ownFiles);
  followFilter(box->selectedNameFilter());
  QObject::connect(box.operator->(), &QFileDialog::filterSelected, followFilter);

  if (box.Run() != QDialog::Accepted || box->selectedFiles().isEmpty()) return std::nullopt;
  remembered = box->selectedNameFilter() == allFiles;
  const QString chosen = box->selectedFiles().constFirst();
  lastFolder = QFileInfo(chosen).absolutePath();
  return QFile::encodeName(chosen).toStdString();
}

}  // namespace

void PlaceCentered(Window& window, Size size) {
  const QWidget* owner = FrameOf(window.Parent());
  const Rect room = ScreenRoom(*Peer::Of(window));
  const Rect wanted =
      (owner && owner->isVisible() ? FromQt(owner->window()->geometry()) : room).Centered(size);
  const Point corner{std::max(std::min(wanted.left, room.right - size.width), room.left),
                     std::max(std::min(wanted.top, room.bottom - size.height), room.top)};
  window.SetBounds(Rect::At(corner, size));
}

Window* FocusFirstTabStop(Window& window) {
  QWidget* frame = FrameOf(&window);
  if (frame->focusWidget()) return nullptr;
  for (QWidget* next = frame->nextInFocusChain(); next != frame; next = next->nextInFocusChain()) {
    if ((next->focusPolicy() & Qt::TabFocus) && next->isEnabled() && next->isVisibleTo(frame)) {
      next->setFocus(Qt::TabFocusReason);
      return Peer::WindowOf(next);
    }
  }
  return nullptr;
}

void RunModal(Window& window) {
  const auto peer = Peer::Of(window)->shared_from_this();
  const QPointer<QWidget> owner = FrameOf(window.Parent());
  // The main window has no owner; were it modal, its own modeless windows could not be used.
  if (owner) peer->frame->setWindowModality(Qt::ApplicationModal);
  Peer::CancelCapture();
  window.Show();
  if (!peer->window || !window.IsVisible()) return;
  QEventLoop loop;
  peer->onGone = [&loop] { loop.quit(); };
  loop.exec(QEventLoop::DialogExec);
  peer->onGone = nullptr;
  Reactivate(owner);
}

void ShowMessage(Window* owner, std::string_view text, std::string_view title) {
  RunMessageBox(owner, text, title, QMessageBox::Ok);
}

bool AskYesNo(Window* owner, std::string_view text, std::string_view title) {
  return RunMessageBox(owner, text, title, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

std::optional<bool> AskYesNoUntil(Window* owner, std::string_view text,
                                  const std::function<bool()>& settled) {
  if (settled()) return std::nullopt;
  const int answer = RunMessageBox(owner, text, {}, QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton,
                                   QMessageBox::NoButton, settled);
  if (answer == kSettled) return std::nullopt;
  return answer == QMessageBox::Yes;
}

bool AskBeforeLoss(Window* owner, std::string_view text, std::string_view title) {
  return RunMessageBox(owner, text, title, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) ==
         QMessageBox::Yes;
}

bool AskToGoBack(Window* owner, std::string_view text, std::string_view title) {
  // The toolkit would take Esc for 否.
  return RunMessageBox(owner, text, title, QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton,
                       QMessageBox::Yes) != QMessageBox::No;
}

bool AskOkCancel(Window* owner, std::string_view text, std::string_view title) {
  return RunMessageBox(owner, text, title, QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
}

Answer AskYesNoCancel(Window* owner, std::string_view text, std::string_view title) {
  const int answer =
      RunMessageBox(owner, text, title, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
  if (answer == QMessageBox::Yes) return Answer::Yes;
  return answer == QMessageBox::No ? Answer::No : Answer::Cancel;
}

std::optional<std::filesystem::path> ShowOpenFileDialog(Window* owner, FileType type) {
  return RunFileDialog(owner, type, false);
}

std::optional<std::filesystem::path> ShowSaveFileDialog(Window* owner, FileType type) {
  return RunFileDialog(owner, type, true);
}

}  // namespace zorvane::ui
