#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "platform/files.h"

// How the processes of one user keep out of each other's way and talk to each other.
namespace zorvane {

// An exclusive lock on a folder or file, which ends with the object or the process. Children do not inherit
// it.
class FileLock {
 public:
  enum class State { Held, HeldByAnother, Unavailable };
  enum class IfMissing { Create, Skip };

  // Does not wait. A missing file is created, or left missing and unavailable.
  explicit FileLock(const std::filesystem::path& path, IfMissing ifMissing = IfMissing::Create);

  State GetState() const { return state_; }

 private:
  Descriptor file_;
  State state_ = State::Unavailable;
};

// A socket's place in a folder that only this user can open; empty when there is no such folder.
std::filesystem::path LocalSocketPath(std::string_view name);

// Answers requests, one at a time, on a thread of its own. It hears processes of the same user only.
class LocalServer {
 public:
  static constexpr std::size_t kMaxMessageBytes = 16 * 1024;
  using Handler = std::function<std::string(std::string_view request, int senderProcessId)>;

  // Replaces a socket that was left at `path`, so hold a lock that makes the path yours.
  LocalServer(std::filesystem::path path, Handler handler);
  ~LocalServer();

  bool IsListening() const { return thread_.joinable(); }

 private:
  void Serve() const;

  const std::filesystem::path path_;
  const Handler handler_;
  Descriptor listener_;
  std::jthread thread_;
};

// Sends a request, which is not empty, and waits for the reply. None when nobody answers in time.
std::optional<std::string> SendLocalRequest(const std::filesystem::path& path, std::string_view request,
                                            std::chrono::milliseconds timeout);

}  // namespace zorvane
