#pragma once

#include <string_view>

namespace zorvane::test {

// The screen in memory complains of every service of a window manager that it lacks. Such a line tells of
// no fault, and is left out of what the tests and benchmarks print.
inline bool IsRoutineScreenMessage(std::string_view message) {
  return message.starts_with("This plugin does not support");
}

}  // namespace zorvane::test
