#pragma once

#include <fmt/format.h>

#include <string_view>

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

}  // namespace zorvane
