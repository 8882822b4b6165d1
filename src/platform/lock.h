#pragma once

#include <mutex>

namespace zorvane {

// A lock that its holder may take again, as owners do when one operation calls another.
using RecursiveLock = std::recursive_mutex;
using ScopedLock = std::lock_guard<RecursiveLock>;

}  // namespace zorvane
