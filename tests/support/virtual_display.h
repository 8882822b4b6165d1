#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/paths.h"

namespace zorvane::test {

// An X server of its own, black at first, for running the real program and watching it from outside.
class VirtualDisplay {
 public:
  VirtualDisplay();
  ~VirtualDisplay();

  // For a ChildProcess that is to run here, on that installation and without a server.
  std::vector<std::string> Environment(const std::filesystem::path& installRoot = {}) const;
  // Runs a command here to its end and answers what it printed, trimmed.
  std::string Run(const std::vector<std::string>& command) const;

  // Whether any pixel, as 0xRRGGBB, passes the test.
  bool Shows(bool (*test)(std::uint32_t pixel)) const;
  bool ShowsRedBalls() const;

 private:
  ScratchFolder folder_;
  ChildProcess server_;
  std::string name_;
};

}  // namespace zorvane::test
