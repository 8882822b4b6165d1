#include "ui/application.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QScreen>
#include <QUrl>
#include <deque>
#include <mutex>

#include "platform/files.h"
#include "platform/process.h"
#include "ui/help.h"
#include "ui/qt/bridge.h"

namespace zorvane::ui {
namespace {

// Lets a worker post safely even while the application comes or goes. Each letter comes with a wake-up
// that delivers the oldest one, so that the letters keep their order also when some are held back while
// work runs away from the windows.
struct Mailbox {
  std::mutex mutex;
  QObject* receiver = nullptr;
  std::deque<std::function<void()>> letters;
  int owed = 0;  // Wake-ups that came while the letters were held.

  void Open(QObject* to) {
    std::deque<std::function<void()>> dropped;  // Let go outside the lock: they may post again.
    const std::lock_guard lock(mutex);
    receiver = to;
    if (!to) dropped.swap(letters);
  }
  // Under the lock.
  void WakeUp() {
    QMetaObject::invokeMethod(
        receiver, [this] { DeliverOldest(); }, Qt::QueuedConnection);
  }
  void DeliverOldest() {
    std::function<void()> letter;
    {
      const std::lock_guard lock(mutex);
      if (letters.empty()) return;
      if (IsWorkAway()) {
        ++owed;
        return;
      }
      letter = std::move(letters.front());
      letters.pop_front();
    }
    letter();
  }
} mailbox;

constexpr const char* kOpener = "xdg-open";

// Desktops drop the anchor of a file's address, so the browser is sent to a page that passes it on.
QUrl WithAnchorKept(const QUrl& url) {
  if (!url.isLocalFile() || !url.hasFragment()) return url;
  const auto relay =
      std::filesystem::path(url.toLocalFile().toStdString()).replace_filename("last-topic.html");
  const QString page = R"(<!DOCTYPE html><meta http-equiv="refresh" content="0; url=%1">)";
  const bool written =
      ReplaceFile(relay, page.arg(url.toString(QUrl::FullyEncoded).toHtmlEscaped()).toStdString());
  return written ? QUrl::fromLocalFile(QString::fromStdString(relay.string())) : url;
}

// What the desktop's opener means by the status that it exits with.
Refusal OpenerFailure(const ProgramEnd& end) {
  const std::string how = std::string(kOpener) + ": " + end.how;
  switch (end.exitStatus.value_or(0)) {
    case 1:
      return {how + " (it did not take its arguments)"};
    case 2:
      return {how + " (the file is missing)"};
    case 3:
      return {how + " (no program that opens the address was found)", true};
    case 4:
      return {how + " (the program that should open the address failed)"};
    default:
      return {how};
  }
}

}  // namespace

struct Application::Parts {
  char name[8] = "zorvane";
  char* arguments[2] = {name, nullptr};
  int argumentCount = 1;
  QApplication toolkit{argumentCount, arguments};
};

Application::Application() {
  QApplication::setDesktopSettingsAware(false);
  QApplication::setApplicationName("Zorvane");
  parts_ = std::make_unique<Parts>();
  QApplication::setDesktopFileName("zorvane");
  QApplication::setQuitOnLastWindowClosed(false);
  ApplyLook();
  mailbox.Open(&parts_->toolkit);
}

Application::~Application() {
  mailbox.Open(nullptr);
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  DropFontCache();
}

void PostToUiThread(std::function<void()> work) {
  const std::lock_guard lock(mailbox.mutex);
  if (!mailbox.receiver) return;
  mailbox.letters.push_back(std::move(work));
  mailbox.WakeUp();
}

void PostPastHeldWork(std::function<void()> work) {
  const std::lock_guard lock(mailbox.mutex);
  if (mailbox.receiver) QMetaObject::invokeMethod(mailbox.receiver, std::move(work), Qt::QueuedConnection);
}

void ReleaseHeldPosts() {
  const std::lock_guard lock(mailbox.mutex);
  for (; mailbox.owed > 0 && mailbox.receiver; --mailbox.owed) mailbox.WakeUp();
  mailbox.owed = 0;
}

Rect ScreenRect() { return FromQt(QApplication::primaryScreen()->geometry()); }

void SetClipboardText(std::string_view text) { QApplication::clipboard()->setText(ToQt(text)); }

// The desktop's own opener tells only by how it ends whether a program took the address, so it is watched.
// Where it is missing the toolkit chooses another one, which tells nothing.
bool OpenUrl(std::string_view url, const Poster& poster, Refused refused) {
  bool handed = false;
  // Nothing took it, so nothing here opens such an address.
  Refusal refusal{.why = "the desktop did not take it", .noProgram = true};
  if (const auto& open = GetOverrides().openUrl) {
    handed = open(std::string(url));
  } else {
    const QUrl address = WithAnchorKept(QUrl(ToQt(url)));
    const auto ended = [poster, refused](const ProgramEnd& end) {
      if (!end.Succeeded() && refused)
        poster.Post([refused, refusal = OpenerFailure(end)] { refused(refusal); });
    };
    const std::error_code error =
        StartWatchedProgram(kOpener, {address.toString(QUrl::FullyEncoded).toStdString()}, ended);
    if (!error) return true;
    refusal.why = std::string(kOpener) + " could not be started (" + error.message() +
                  "), nor did the toolkit find another program";
    handed = QDesktopServices::openUrl(address);
  }
  if (!handed && refused) poster.Post([refused = std::move(refused), refusal] { refused(refusal); });
  return handed;
}

}  // namespace zorvane::ui
