#include "platform/failure_log.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>

namespace zorvane {

// Read at each failure rather than once, so that a test can turn it on and off; failures are rare.
bool FailureLogOn() {
  const char* value = std::getenv("ZORVANE_LOG");
  return value && *value;
}

void LogFailure(std::string_view where, std::string_view why) {
  if (!FailureLogOn()) return;
  std::string line = fmt::format("zorvane: {}: {}", where, why);
  // One failure is one line, whatever its text holds.
  for (char& c : line) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  line += '\n';
  static std::mutex mutex;
  const std::scoped_lock lock(mutex);
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
}

}  // namespace zorvane
