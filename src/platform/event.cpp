/*
 * Set raises set_ and wakes the waiters under lock_, and the waits test set_ under the same lock,
 * so a Set between that test and the sleep is not missed.
 */
#include "platform/event.h"

namespace zorvane {

void CEventHandle::Set() {
  const std::lock_guard lock(lock_);
  set_ = true;
  changed_.notify_all();
}

void CEventHandle::Reset() {
  const std::lock_guard lock(lock_);
  set_ = false;
}

bool CEventHandle::IsSet() const {
  const std::lock_guard lock(lock_);
  return set_;
}

bool CEventHandle::Wait(const std::stop_token& stop) const {
  std::unique_lock lock(lock_);
  // The wait gives the value of set_ even after a stop, so the stop has to be asked about
  // separately.
  return changed_.wait(lock, stop, [this] { return set_; }) && !stop.stop_requested();
}

bool CEventHandle::WaitFor(std::chrono::milliseconds timeout, const std::stop_token& stop) const {
  std::unique_lock lock(lock_);
  return changed_.wait_for(lock, stop, timeout, [this] { return set_; }) && !stop.stop_requested();
}

}  // namespace zorvane
