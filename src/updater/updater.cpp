#include "updater/updater.h"

#include "platform/clock.h"
#include "platform/process.h"

namespace zorvane {
namespace {

using namespace std::chrono_literals;

// How long the main program may take to end before an update is applied, and how often it is looked at.
constexpr auto kEndPatience = 30s;
constexpr auto kEndPoll = 10ms;
// How often the updater looks whether the main program has ended.
constexpr auto kWatchInterval = 200ms;

bool WaitForEnd(int processId) {
  const auto deadline = SteadyClock::now() + kEndPatience;
  while (IsProcessRunning(processId)) {
    if (SteadyClock::now() > deadline) return false;
    std::this_thread::sleep_for(kEndPoll);
  }
  return true;
}

}  // namespace

CUpdater::CUpdater(std::filesystem::path ownPath, PublicKey key, UpdateSender mainProgram,
                   DownloadPacing pacing)
    : ownPath_(std::move(ownPath)), key_(std::move(key)), pacing_(pacing), main_(std::move(mainProgram)) {
  applyQueue_.Start();
}

std::string CUpdater::Answer(const UpdateRequest& request, const UpdateSender& sender) {
  const MainProgram program{request.mainProgramPath, request.mainProgramName};
  const auto mayRun = [&] { return IsMainProgram(request, sender) && PassQueueGate(); };
  switch (request.command) {
    case UpdateCommand::Identify:
      return ownPath_;
    case UpdateCommand::Terminate:
      if (!IsMainProcess(sender)) return UpdateReply(request.command, false);
      terminated_.Set();
      return UpdateReply(request.command, true);
    case UpdateCommand::QueryUpdate:
      return UpdateReply(request.command, mayRun() && QueryUpdate(program));
    case UpdateCommand::DoUpdate:
      return UpdateReply(request.command, mayRun() && DoUpdate(program));
    case UpdateCommand::Update:
      return UpdateReply(request.command,
                         !request.manifestUrl.empty() && mayRun() && StartUpdate(request.manifestUrl));
    case UpdateCommand::State:
      return std::to_string(downloadQueue_.GetPendingCount() > 0 ? 0 : static_cast<int>(status_.load()));
  }
  return {};
}

void CUpdater::WaitUntilDone() {
  for (bool terminated = false; !terminated; terminated = terminated_.WaitFor(kWatchInterval)) {
    // The order matters: an apply is queued before its sender ends, and names the next process before it
    // ends.
    const int watched = MainProcessId();
    if (!IsProcessRunning(watched) && applyQueue_.GetPendingCount() == 0 && watched == MainProcessId()) break;
  }
  applyQueue_.WaitUntilIdle();
}

// A process id alone may have passed to another program since, so the file that it runs must be the same.
bool CUpdater::IsMainProcess(const UpdateSender& sender) const {
  const std::lock_guard lock(mainLock_);
  return sender.processId == main_.processId && sender.programFile && sender.programFile == main_.programFile;
}

// The request decides where files are written and what is started, so it must name its own sender.
bool CUpdater::IsMainProgram(const UpdateRequest& request, const UpdateSender& sender) const {
  return IsMainProcess(sender) && !request.mainProgramName.empty() &&
         sender.program == request.mainProgramPath &&
         sender.program.parent_path() == ownPath_.parent_path().parent_path();
}

int CUpdater::MainProcessId() const {
  const std::lock_guard lock(mainLock_);
  return main_.processId;
}

// Leaves the store to the caller: a download gives way, an apply does not.
bool CUpdater::PassQueueGate() {
  downloadQueue_.Stop();
  downloadQueue_.Clear();
  return applyQueue_.GetPendingCount() == 0;
}

bool CUpdater::QueryUpdate(const MainProgram& program) const {
  if (applyFailed_) return false;
  UpdateStore store = OpenStore();
  return IsUpdateDue(store, program);
}

bool CUpdater::DoUpdate(const MainProgram& program) {
  const auto apply = [this, program](const std::stop_token&) {
    UpdateStore store = OpenStore();
    applyFailed_ = !WaitForEnd(MainProcessId()) || !ApplyUpdate(store, program);
  };
  return applyQueue_.Post({.work = apply, .release = [this, program] { RestartMainProgram(program); }},
                          PostMode::OnlyIfIdle);
}

bool CUpdater::StartUpdate(const std::string& manifestUrl) {
  downloadQueue_.Start();
  return downloadQueue_.Post({.work = [this, manifestUrl](const std::stop_token& stop) {
    UpdateStore store = OpenStore();
    status_ = DownloadUpdate(store, manifestUrl, pacing_, stop);
  }});
}

void CUpdater::RestartMainProgram(const MainProgram& program) {
  const auto restarted = StartProgram(program.path);
  if (!restarted) return;
  const std::lock_guard lock(mainLock_);
  main_ = {*restarted, program.path, IdentityOfProgram(*restarted)};
}

}  // namespace zorvane
