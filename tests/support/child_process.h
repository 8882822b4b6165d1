#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/files.h"

namespace zorvane::test {

// Polls until `done`; false when a minute has not been enough.
[[nodiscard]] bool Eventually(const std::function<bool()>& done);

// A program that runs beside the test, and is killed at the end of the scope or of the test's process.
class ChildProcess {
 public:
  // Each of `environment` is "NAME=value", to be set, or "NAME", to be removed.
  explicit ChildProcess(const std::vector<std::string>& command,
                        const std::vector<std::string>& environment = {});
  ~ChildProcess() { Kill(); }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  int Id() const { return id_; }
  bool IsRunning();
  // The exit code; none when it has not ended within a minute, or has ended by a signal.
  std::optional<int> Wait();
  void Kill();
  // What it has written to its standard output so far.
  std::string Output() const;

 private:
  int id_ = 0;
  Descriptor output_;
  std::optional<int> status_;
};

}  // namespace zorvane::test
