#pragma once

#include <fmt/format.h>

#include <string>
#include <string_view>
#include <vector>

// Why something failed, for the engineer: where the failure is first known, it is told here in one line.
// When the environment variable ZORVANE_LOG is set and not empty, the line goes to standard error as
// "zorvane: WHERE: WHY"; otherwise nothing is written, so a player sees no change. Any thread may write.
// A caller never passes a password, a key or any other secret, nor the text that holds one.
namespace zorvane {

bool FailureLogOn();

void LogFailure(std::string_view where, std::string_view why);

template <class... Args>
void LogFailure(std::string_view where, fmt::format_string<Args...> why, Args&&... args) {
  if (FailureLogOn()) LogFailure(where, std::string_view(fmt::format(why, std::forward<Args>(args)...)));
}

// One failure is one line, also when the layers below the one that reports it told their part first. While
// an object of this class lives, what the code it calls logs on this thread is held back as the causes of
// the failure that its owner reports with Report: that line ends with them, "WHY (WHERE: CAUSE; ...)".
// Causes that no report takes are written, each on its own line, when it ends. They nest: the report of an
// inner one is a cause of the outer one.
class FailureCauses {
 public:
  FailureCauses();
  ~FailureCauses();
  FailureCauses(const FailureCauses&) = delete;
  FailureCauses& operator=(const FailureCauses&) = delete;

  void Report(std::string_view where, std::string_view why);
  template <class... Args>
  void Report(std::string_view where, fmt::format_string<Args...> why, Args&&... args) {
    if (FailureLogOn()) Report(where, std::string_view(fmt::format(why, std::forward<Args>(args)...)));
  }

 private:
  friend void LogFailure(std::string_view where, std::string_view why);

  FailureCauses* outer_;
  std::vector<std::string> causes_;  // Each "WHERE: WHY".
};

}  // namespace zorvane
