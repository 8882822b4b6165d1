#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "platform/clock.h"
#include "platform/local_socket.h"

namespace zorvane {

// How long a start waits on the copy that holds its root.
struct StartPatience {
  // For that copy's answer. A copy's window has a second to come forward, so this is longer.
  std::chrono::milliseconds answer{std::chrono::seconds(2)};
  // For that copy to come forward or to let go, before the user is asked whether to wait on.
  std::chrono::milliseconds hung{std::chrono::seconds(5)};
};

// Keeps a second program off an installation root, whose files only one process may have open. A start that
// finds the root held asks the copy that holds it to come forward, and ends only when it does: a copy that is
// closing, or that does not answer, is waited for until it lets go of the root.
class CSingleInstanceGuard {
 public:
  explicit CSingleInstanceGuard(StartPatience patience = {}) : patience_(patience) {}

  // True when this start has the root, or goes on without it where the root cannot be made. False when the
  // copy that holds it came forward and kept the root for two seconds more, or when that copy neither came
  // forward nor let go for `patience.hung` and `keepWaiting` answered false; each time it answers true, it is
  // asked again after as long.
  [[nodiscard]] bool Acquire(
      const std::filesystem::path& installRoot,
      const std::function<bool()>& keepWaiting = [] { return false; });

  // While the result lives, `comeForward` is called, on another thread, whenever a start finds the root
  // held. It answers whether this copy's window came forward, which ends that start; otherwise the start
  // waits for Release.
  [[nodiscard]] std::unique_ptr<LocalServer> ListenForOtherStarts(std::function<bool()> comeForward) const;

  // Lets go of the root, for a start that waits on it. Nothing of the root may be used after it.
  void Release() { lock_.reset(); }

 private:
  // True once the lock is ours, before `until`.
  bool AwaitLock(const std::filesystem::path& installRoot, SteadyClock::time_point until);

  const StartPatience patience_;
  std::optional<FileLock> lock_;
  std::filesystem::path socket_;
};

}  // namespace zorvane
