#include "platform/failure_log.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>

namespace zorvane {
namespace {

// The innermost gatherer of causes on this thread, if any.
thread_local FailureCauses* gathering = nullptr;

void WriteLine(std::string_view where, std::string_view why) {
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

}  // namespace

// Read at each failure rather than once, so that a test can turn it on and off; failures are rare.
bool FailureLogOn() {
  const char* value = std::getenv("ZORVANE_LOG");
  return value && *value;
}

void LogFailure(std::string_view where, std::string_view why) {
  if (!FailureLogOn()) return;
  if (gathering) {
    gathering->causes_.push_back(fmt::format("{}: {}", where, why));
  } else {
    WriteLine(where, why);
  }
}

FailureCauses::FailureCauses() : outer_(gathering) { gathering = this; }

FailureCauses::~FailureCauses() {
  gathering = outer_;
  for (const std::string& cause : causes_) {
    const std::size_t colon = cause.find(": ");
    LogFailure(std::string_view(cause).substr(0, colon), std::string_view(cause).substr(colon + 2));
  }
}

void FailureCauses::Report(std::string_view where, std::string_view why) {
  if (!FailureLogOn()) return;
  std::string line(why);
  if (!causes_.empty()) line += fmt::format(" ({})", fmt::join(causes_, "; "));
  causes_.clear();
  // The report belongs to the gatherer around this one, or to no one.
  gathering = outer_;
  LogFailure(where, line);
  gathering = this;
}

}  // namespace zorvane
