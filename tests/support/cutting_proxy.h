#pragma once

#include <filesystem>
#include <mutex>
#include <optional>
#include <thread>

#include "model/environment/settings.h"
#include "platform/files.h"

namespace zorvane::test {

// Passes the connections that a program makes to the loopback address on to a server's socket, and cuts
// them on request part-way, as a network that fails does.
class CuttingProxy {
 public:
  // `server` reaches a test server through its socket.
  explicit CuttingProxy(const ConnectionSettings& server);
  ~CuttingProxy();
  CuttingProxy(const CuttingProxy&) = delete;
  CuttingProxy& operator=(const CuttingProxy&) = delete;

  // Those of the server, through the proxy.
  const ConnectionSettings& Settings() const { return settings_; }
  // Once the program has sent that many more bytes, every connection is cut, and each new one is cut at once
  // until Heal.
  void CutAfter(std::size_t bytes);
  void Heal();

 private:
  void Serve(const std::stop_token& stop);
  // How many of `bytes` may still pass; cuts when that is fewer.
  std::size_t Admit(std::size_t bytes);
  bool IsCut();

  std::filesystem::path serverSocket_;
  ConnectionSettings settings_;
  Descriptor listener_;
  std::mutex lock_;
  std::optional<std::size_t> left_;  // None while nothing is to be cut.
  bool cut_ = false;
  std::jthread thread_;
};

}  // namespace zorvane::test
