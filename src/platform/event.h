#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stop_token>

namespace zorvane {

// A flag that threads can wait for. It stays set until it is reset.
class CEventHandle {
 public:
  void Set();
  void Reset();
  bool IsSet() const;

  // Waits for either this event or a stop request, and answers true for the event. The stop wins a tie.
  bool Wait(const std::stop_token& stop = {}) const;
  // Also false when the time runs out.
  bool WaitFor(std::chrono::milliseconds timeout, const std::stop_token& stop = {}) const;

 private:
  mutable std::mutex lock_;
  mutable std::condition_variable_any changed_;
  bool set_ = false;
};

}  // namespace zorvane
