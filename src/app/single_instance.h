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
  // For that copy's window to answer or the copy to let go, before the user is asked whether to wait on.
  std::chrono::milliseconds hung{std::chrono::seconds(5)};
};

// What a copy's window answered a start that asked it to come forward.
enum class WindowAnswer {
  CameForward,
  // The window is closing; its copy lets go of the root as it ends.
  Closing,
  // Its thread did not answer in time. Work that runs away from the window does not keep it from answering.
  Unanswered,
};

// Asked when the copy that holds the root has neither answered nor let go for a while: true to wait on.
// While it asks, it may call `settled` as often as it likes; once that has answered true, the copy has let go
// of the root or answers again, and the start goes on whatever the answer.
using KeepWaiting = std::function<bool(const std::function<bool()>& settled)>;

// Keeps a second program off an installation root, whose files only one process may have open. A start that
// finds the root held asks the copy that holds it to come forward, and ends when it does: a copy that is
// closing, or that does not answer, is waited for until it lets go of the root.
class CSingleInstanceGuard {
 public:
  explicit CSingleInstanceGuard(StartPatience patience = {}) : patience_(patience) {}

  // True when this start has the root, or goes on without it where the root cannot be made. False at once
  // when the copy that holds it came forward at the first question; a start that has waited on that copy
  // ends when it comes forward and keeps the root for two seconds more. False as well when its window has
  // not answered for `patience.hung` and `keepWaiting` answered false, or when the copy came forward while
  // the user was asked; each time it answers true, it is asked again after as long. A copy whose window
  // answers that it is closing is waited for without asking.
  [[nodiscard]] bool Acquire(
      const std::filesystem::path& installRoot,
      const KeepWaiting& keepWaiting = [](const std::function<bool()>&) { return false; });

  // While the result lives, `askWindow` is called, on another thread, whenever a start finds the root held;
  // `askedBefore` when that start has asked already and waits.
  [[nodiscard]] std::unique_ptr<LocalServer> ListenForOtherStarts(
      std::function<WindowAnswer(bool askedBefore)> askWindow) const;

  // Lets go of the root, for a start that waits on it. Nothing of the root may be used after it.
  void Release() { lock_.reset(); }

 private:
  enum class Asked { RootFree, CameForward, WaitOn, GiveUp };
  // Asks the user whether to wait on, and the copy meanwhile whether it comes forward.
  Asked AskUser(const std::filesystem::path& installRoot, const KeepWaiting& keepWaiting);
  // True once the lock is ours, now or before `until`.
  bool TakeLock(const std::filesystem::path& installRoot);
  bool AwaitLock(const std::filesystem::path& installRoot, SteadyClock::time_point until);

  const StartPatience patience_;
  std::optional<FileLock> lock_;
  std::filesystem::path socket_;
};

}  // namespace zorvane
