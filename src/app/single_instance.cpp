#include "app/single_instance.h"

#include <thread>

#include "crypto/hex.h"
#include "platform/failure_log.h"

namespace zorvane {
namespace {

using namespace std::chrono_literals;

constexpr std::string_view kInstanceName = "Zorvane{DE486C00-13CB-45f9-AF6E-A5821A01AA2D}";
// What a copy answers when its window came forward, and when it did not. Earlier programs answer an empty
// text, and they always came forward.
constexpr std::string_view kCameForward = "forward";
constexpr std::string_view kNotForward = "closing";
// A copy that did not come forward is asked again this often while it holds the root, since one that was
// stopped may go on.
constexpr auto kAskAgainAfter = 1s;
constexpr auto kLockPoll = 20ms;
// A copy that came forward may be closed at once, as by a user who closes it the moment it shows, and the
// start that brought it forward then goes on. Until then that start shows nothing.
constexpr auto kClosingAfterForward = 2s;

bool CameForward(const std::optional<std::string>& answer) {
  return answer && (answer->empty() || *answer == kCameForward);
}

}  // namespace

// The lock is on the folder itself, so it also works where nothing can be written.
bool CSingleInstanceGuard::Acquire(const std::filesystem::path& installRoot,
                                   const std::function<bool()>& keepWaiting) {
  // The program has made the root before it comes here, and ends when it cannot; this is for a root gone
  // since.
  if (std::string why; !MakeFolders(installRoot, why)) {
    LogFailure("root", "cannot make the installation root {}: {}", installRoot.string(), why);
    return true;
  }
  std::error_code ignored;
  const std::string root = std::filesystem::canonical(installRoot, ignored);
  socket_ = LocalSocketPath(BytesToHex(Md5().Add(kInstanceName).Add(root).Finish()));

  for (auto askUser = SteadyClock::now() + patience_.hung;;) {
    if (lock_.emplace(installRoot).GetState() != FileLock::State::HeldByAnother) return true;
    if (CameForward(SendLocalRequest(socket_, kInstanceName, patience_.answer))) {
      if (AwaitLock(installRoot, SteadyClock::now() + kClosingAfterForward)) return true;
      break;
    }
    if (AwaitLock(installRoot, SteadyClock::now() + kAskAgainAfter)) return true;
    if (SteadyClock::now() < askUser) continue;
    LogFailure("root", "{} is held by a copy that neither comes forward nor lets go", installRoot.string());
    if (!keepWaiting()) break;
    askUser = SteadyClock::now() + patience_.hung;
  }
  lock_.reset();
  return false;
}

bool CSingleInstanceGuard::AwaitLock(const std::filesystem::path& installRoot,
                                     SteadyClock::time_point until) {
  for (; SteadyClock::now() < until; std::this_thread::sleep_for(kLockPoll)) {
    if (lock_.emplace(installRoot).GetState() != FileLock::State::HeldByAnother) return true;
  }
  return false;
}

std::unique_ptr<LocalServer> CSingleInstanceGuard::ListenForOtherStarts(
    std::function<bool()> comeForward) const {
  return std::make_unique<LocalServer>(socket_,
                                       [comeForward = std::move(comeForward)](std::string_view, int) {
                                         return std::string(comeForward() ? kCameForward : kNotForward);
                                       });
}

}  // namespace zorvane
