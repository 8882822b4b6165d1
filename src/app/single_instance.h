#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "platform/local_socket.h"

namespace zorvane {

// Keeps a second program off an installation root, whose files only one process may have open.
class CSingleInstanceGuard {
 public:
  // False when another instance has the root; that one has then been asked to come forward.
  [[nodiscard]] bool Acquire(const std::filesystem::path& installRoot);

  // While the result lives, `comeForward` is called, on another thread, whenever a start was turned away.
  [[nodiscard]] std::unique_ptr<LocalServer> ListenForOtherStarts(std::function<void()> comeForward) const;

 private:
  std::optional<FileLock> lock_;
  std::filesystem::path socket_;
};

}  // namespace zorvane
