#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "script/engine/script_session.h"

namespace zorvane {

// Knows the script runs under way on one thread, and when they must end. While there is one, it calls `nudge`
// every few hundredths of a second from a thread of its own, so that the engine comes to ask MustStop.
class Watchdog {
 public:
  explicit Watchdog(std::function<void()> nudge);

  // Marks one run. `limits` must outlive it.
  class Watch {
   public:
    Watch(Watchdog& watchdog, const ScriptLimits& limits);
    ~Watch();
    Watch(const Watch&) = delete;
    Watch& operator=(const Watch&) = delete;

   private:
    Watchdog& watchdog_;
  };

  bool MustStop() const;

 private:
  void SetBusy(bool busy);
  void Patrol(const std::stop_token& stop);

  const std::function<void()> nudge_;
  std::vector<const ScriptLimits*> runs_;  // The outermost first.
  std::chrono::nanoseconds started_{};     // The thread's processor time when that one began.

  std::mutex lock_;
  std::condition_variable_any woken_;
  bool busy_ = false;
  std::jthread patrol_;
};

}  // namespace zorvane
