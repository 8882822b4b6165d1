#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace zorvane::test {

// Turns the failure log on or off for one scope and gathers what reached standard error meanwhile.
// One at a time; the variable's earlier value comes back at the end.
class CapturedFailureLog {
 public:
  explicit CapturedFailureLog(bool on) {
    if (const char* value = std::getenv(kVariable)) earlier_ = value;
    if (on) {
      setenv(kVariable, "1", 1);
    } else {
      unsetenv(kVariable);
    }
    testing::internal::CaptureStderr();
  }
  ~CapturedFailureLog() {
    if (!taken_) testing::internal::GetCapturedStderr();
    if (earlier_) {
      setenv(kVariable, earlier_->c_str(), 1);
    } else {
      unsetenv(kVariable);
    }
  }
  CapturedFailureLog(const CapturedFailureLog&) = delete;
  CapturedFailureLog& operator=(const CapturedFailureLog&) = delete;

  // What was written, one entry a line; ends the capture.
  std::vector<std::string> Lines() {
    taken_ = true;
    std::istringstream text(testing::internal::GetCapturedStderr());
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    return lines;
  }

 private:
  static constexpr const char* kVariable = "ZORVANE_LOG";
  std::optional<std::string> earlier_;
  bool taken_ = false;
};

}  // namespace zorvane::test
