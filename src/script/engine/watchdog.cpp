#include "script/engine/watchdog.h"

#include <algorithm>
#include <ctime>

namespace zorvane {
namespace {

constexpr std::chrono::milliseconds kNudgePeriod(40);

// Time that a script spends waiting, say in a plug-in's dialog, does not count against it.
std::chrono::nanoseconds ThreadTime() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

}  // namespace

Watchdog::Watchdog(std::function<void()> nudge)
    : nudge_(std::move(nudge)), patrol_([this](const std::stop_token& stop) { Patrol(stop); }) {}

Watchdog::Watch::Watch(Watchdog& watchdog, const ScriptLimits& limits) : watchdog_(watchdog) {
  watchdog_.runs_.push_back(&limits);
  if (watchdog_.runs_.size() > 1) return;
  if (!limits.stop.stop_possible()) watchdog_.started_ = ThreadTime();
  watchdog_.SetBusy(true);
}

Watchdog::Watch::~Watch() {
  watchdog_.runs_.pop_back();
  if (watchdog_.runs_.empty()) watchdog_.SetBusy(false);
}

bool Watchdog::MustStop() const {
  if (runs_.empty()) return false;
  if (std::ranges::any_of(runs_, [](const ScriptLimits* run) { return run->stop.stop_requested(); })) {
    return true;
  }
  return !runs_.front()->stop.stop_possible() && ThreadTime() - started_ > runs_.front()->time;
}

void Watchdog::SetBusy(bool busy) {
  const std::lock_guard lock(lock_);
  busy_ = busy;
  if (busy) woken_.notify_one();
}

// The pause has a condition of its own, so that a stream of short runs does not wake this thread each time.
void Watchdog::Patrol(const std::stop_token& stop) {
  std::condition_variable_any pause;
  std::unique_lock lock(lock_);
  while (woken_.wait(lock, stop, [this] { return busy_; }) && !stop.stop_requested()) {
    pause.wait_for(lock, stop, kNudgePeriod, [] { return false; });
    if (busy_) nudge_();
  }
}

}  // namespace zorvane
