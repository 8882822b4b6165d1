#include "app/single_instance.h"

#include <atomic>
#include <thread>

#include "crypto/hex.h"
#include "platform/failure_log.h"

namespace zorvane {
namespace {

using namespace std::chrono_literals;

constexpr std::string_view kInstanceName = "Zorvane{DE486C00-13CB-45f9-AF6E-A5821A01AA2D}";
// What a copy answers for its window. Earlier programs answer an empty text, and they always came forward.
constexpr std::string_view kCameForward = "forward";
constexpr std::string_view kClosing = "closing";
constexpr std::string_view kUnanswered = "unanswered";
// What a start sends once it has asked before and waits; earlier programs take it as the first question.
constexpr std::string_view kAskedAgain = "again";
// A copy that did not come forward is asked again this often while it holds the root, since one that was
// stopped may go on.
constexpr auto kAskAgainAfter = 1s;
constexpr auto kLockPoll = 20ms;
// For the copy's answer while the user is asked whether to wait on it: short, since the start cannot go on
// until a question in flight has its answer or none.
constexpr auto kAnswerWhileAsking = 500ms;
// A copy that a start has waited on may be closed the moment it comes forward, as by a user who wanted a
// fresh start of a copy that was stopped, and the start then goes on. Until then that start shows nothing.
constexpr auto kClosingAfterForward = 2s;

bool CameForward(const std::optional<std::string>& answer) {
  return answer && (answer->empty() || *answer == kCameForward);
}

// Silence, or a copy whose window did not answer, could be a copy that will never let go.
bool WindowAnswered(const std::optional<std::string>& answer) { return answer && *answer != kUnanswered; }

std::string_view TextOf(WindowAnswer answer) {
  switch (answer) {
    case WindowAnswer::CameForward:
      return kCameForward;
    case WindowAnswer::Closing:
      return kClosing;
    case WindowAnswer::Unanswered:
      break;
  }
  return kUnanswered;
}

}  // namespace

// The lock is on the folder itself, so it also works where nothing can be written.
bool CSingleInstanceGuard::Acquire(const std::filesystem::path& installRoot, const KeepWaiting& keepWaiting) {
  // The program has made the root before it comes here, and ends when it cannot; this is for a root gone
  // since.
  if (std::string why; !MakeFolders(installRoot, why)) {
    LogFailure("root", "cannot make the installation root {}: {}", installRoot.string(), why);
    return true;
  }
  std::error_code ignored;
  const std::string root = std::filesystem::canonical(installRoot, ignored);
  socket_ = LocalSocketPath(BytesToHex(Md5().Add(kInstanceName).Add(root).Finish()));

  for (auto [askUser, waited] = std::pair(SteadyClock::now() + patience_.hung, false);; waited = true) {
    if (TakeLock(installRoot)) return true;
    const std::optional<std::string> answer =
        SendLocalRequest(socket_, waited ? kAskedAgain : kInstanceName, patience_.answer);
    if (CameForward(answer)) {
      if (waited && AwaitLock(installRoot, SteadyClock::now() + kClosingAfterForward)) return true;
      break;
    }
    if (AwaitLock(installRoot, SteadyClock::now() + kAskAgainAfter)) return true;
    if (WindowAnswered(answer)) askUser = SteadyClock::now() + patience_.hung;
    if (SteadyClock::now() < askUser) continue;
    LogFailure("root", "{} is held by a copy that neither answers nor lets go", installRoot.string());
    const Asked asked = AskUser(installRoot, keepWaiting);
    if (asked == Asked::RootFree) return true;
    if (asked == Asked::CameForward && AwaitLock(installRoot, SteadyClock::now() + kClosingAfterForward))
      return true;
    if (asked != Asked::WaitOn) break;
    askUser = SteadyClock::now() + patience_.hung;
  }
  lock_.reset();
  return false;
}

// A copy that was stopped may go on while the user is asked, so it is asked on too, from a thread of its own
// so that the question takes its answers meanwhile. Once its window answers, the question is moot.
CSingleInstanceGuard::Asked CSingleInstanceGuard::AskUser(const std::filesystem::path& installRoot,
                                                          const KeepWaiting& keepWaiting) {
  std::atomic<bool> answered = false, cameForward = false;
  std::jthread asker([this, &answered, &cameForward](const std::stop_token& stop) {
    while (!stop.stop_requested()) {
      if (const auto answer = SendLocalRequest(socket_, kAskedAgain, kAnswerWhileAsking);
          WindowAnswered(answer)) {
        cameForward = CameForward(answer);
        answered = true;
        return;
      }
      const SteadyClock::time_point next = SteadyClock::now() + kAskAgainAfter;
      while (SteadyClock::now() < next && !stop.stop_requested()) std::this_thread::sleep_for(kLockPoll);
    }
  });
  bool settledByAnswer = false;
  const bool waitOn = keepWaiting([&] { return (settledByAnswer = answered) || TakeLock(installRoot); });
  asker.request_stop();
  asker.join();
  if (TakeLock(installRoot)) return Asked::RootFree;
  if (cameForward) return Asked::CameForward;
  // A copy that answers that it is closing is waited for as before, without the question.
  return waitOn || settledByAnswer ? Asked::WaitOn : Asked::GiveUp;
}

bool CSingleInstanceGuard::TakeLock(const std::filesystem::path& installRoot) {
  const auto ours = [this] { return lock_->GetState() != FileLock::State::HeldByAnother; };
  if (lock_ && ours()) return true;
  lock_.emplace(installRoot);
  return ours();
}

bool CSingleInstanceGuard::AwaitLock(const std::filesystem::path& installRoot,
                                     SteadyClock::time_point until) {
  for (; SteadyClock::now() < until; std::this_thread::sleep_for(kLockPoll)) {
    if (TakeLock(installRoot)) return true;
  }
  return false;
}

std::unique_ptr<LocalServer> CSingleInstanceGuard::ListenForOtherStarts(
    std::function<WindowAnswer(bool askedBefore)> askWindow) const {
  return std::make_unique<LocalServer>(socket_,
                                       [askWindow = std::move(askWindow)](std::string_view request, int) {
                                         return std::string(TextOf(askWindow(request == kAskedAgain)));
                                       });
}

}  // namespace zorvane
