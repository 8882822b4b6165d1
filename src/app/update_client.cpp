#include "app/update_client.h"

#include <algorithm>
#include <utility>

#include "crypto/package.h"
#include "platform/clock.h"
#include "platform/event.h"
#include "platform/local_socket.h"
#include "platform/number_text.h"
#include "platform/process.h"

namespace zorvane {
namespace {

using namespace std::chrono_literals;

constexpr std::string_view kMainProgramName = "zorvane";
constexpr std::string_view kManifestPath = "/zorvane/download/zorvane_ch.udl";
constexpr auto kPatience = 3s;
constexpr auto kAwaitPoll = 2ms;
constexpr auto kExecutable = static_cast<std::filesystem::perms>(0755);
// A reply is a text up to its first zero byte; a longer one than this counts as empty.
constexpr std::size_t kMaxReplyLength = 259;

bool Await(const std::function<bool()>& done) {
  for (const auto deadline = SteadyClock::now() + kPatience; !done();
       std::this_thread::sleep_for(kAwaitPoll)) {
    if (SteadyClock::now() > deadline) return false;
  }
  return true;
}

}  // namespace

CUpdateClient::CUpdateClient(std::filesystem::path mainProgram, std::string_view updaterPackage,
                             const std::string& server, UpdatePolling polling)
    : mainProgram_(std::move(mainProgram)),
      package_(updaterPackage),
      manifestUrl_(server.empty() ? "" : server + std::string(kManifestPath)),
      polling_(polling) {}

void CUpdateClient::Stop() {
  poller_ = {};
  if (std::exchange(terminateAllowed_, false)) Send(UpdateCommand::Terminate);
}

bool CUpdateClient::Start() {
  const bool nothingToDo = manifestUrl_.empty() && IsMissing(folder_);
  if (mainProgram_.empty() || nothingToDo || !InstallAndRunUpdater()) return false;
  if (Ask(UpdateCommand::QueryUpdate) && Ask(UpdateCommand::DoUpdate)) return true;

  terminateAllowed_ = true;
  if (!manifestUrl_.empty())
    poller_ = std::jthread([this](const std::stop_token& stop) { KeepLooking(stop); });
  return false;
}

bool CUpdateClient::InstallAndRunUpdater() {
  bool toldToEnd = false;
  if (const auto running = FindUpdater()) {
    if (*running == updater_ && IsPackagedUpdater(updater_)) return true;
    if (!Ask(UpdateCommand::Terminate)) return false;
    toldToEnd = true;
  }
  // An updater that this run told to end may still be finishing. One that holds the folder without answering
  // serves a copy of the program that this one cannot reach, as one of another session, and is left to it.
  const auto isFree = [this] { return FileLock(folder_).GetState() != FileLock::State::HeldByAnother; };
  if (!MakeFolders(folder_) || !(toldToEnd ? Await(isFree) : isFree()) ||
      !(IsPackagedUpdater(updater_) || UnpackUpdater()))
    return false;

  const auto process = StartProgram(updater_);
  return process && Await([&] { return !IsProcessRunning(*process) || FindUpdater(); }) &&
         IsProcessRunning(*process);
}

bool CUpdateClient::IsPackagedUpdater(const std::filesystem::path& file) const {
  const auto header = PackageHeaderText(package_, package_.size());
  const auto packaged = header ? DecodeFingerprint(*header, PackagePublicKey()) : std::nullopt;
  return packaged && packaged == FingerprintOfFile(file);
}

bool CUpdateClient::UnpackUpdater() const {
  const auto program = OpenPackage(package_, PackagePublicKey());
  return program && ReplaceFile(updater_, *program, kExecutable);
}

// The updater answers 0 while it is busy, else the seconds to wait before the next look. Less means never.
void CUpdateClient::KeepLooking(const std::stop_token& stop) const {
  const auto secondsAfter = [&](std::chrono::milliseconds pause) {
    CEventHandle().WaitFor(pause, stop);
    return stop.stop_requested() ? -1 : ToInt(Send(UpdateCommand::State).value_or(""));
  };
  Send(UpdateCommand::Update);
  for (int wait = secondsAfter(polling_.firstLook); wait >= 0;) {
    const bool due = wait > 0;
    wait = secondsAfter(due ? std::chrono::seconds(wait) : polling_.idle);
    if (due && wait > 0) Send(UpdateCommand::Update);
  }
}

std::optional<std::string> CUpdateClient::Send(UpdateCommand command) const {
  const UpdateRequest request{command, mainProgram_, std::string(kMainProgramName),
                              command == UpdateCommand::Update ? manifestUrl_ : ""};
  auto reply = SendLocalRequest(UpdaterSocketPath(folder_), request.Write(), kPatience);
  if (reply) reply->resize(std::min(reply->find('\0'), reply->size()));
  if (reply && reply->size() > kMaxReplyLength) reply->clear();
  return reply;
}

}  // namespace zorvane
