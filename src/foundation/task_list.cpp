#include "foundation/task_list.h"

#include <utility>

namespace zorvane {

CTaskList::~CTaskList() {
  Stop();
  Clear();
}

bool CTaskList::Post(CTask task, PostMode mode) {
  const Lock lock(lock_);
  if (mode == PostMode::OnlyIfIdle && GetPendingCount() > 0) return false;
  waiting_.push_back(std::move(task));
  StartThreadIfNeeded();
  changed_.notify_all();
  return true;
}

void CTaskList::Start() {
  const Lock lock(lock_);
  started_ = true;
  StartThreadIfNeeded();
}

void CTaskList::Stop() {
  const std::lock_guard oneAtATime(stopLock_);
  std::jthread worker;
  {
    // The worker takes a task under this lock, so it either has one that we cancel or sees the stop first.
    const Lock lock(lock_);
    started_ = false;
    stopping_ = true;
    worker = std::move(worker_);
    worker.request_stop();
    if (running_ && running_->cancel) running_->cancel();
  }
  if (worker.joinable()) worker.join();

  const Lock lock(lock_);
  stopping_ = false;
  StartThreadIfNeeded();  // Another thread may have called Start meanwhile.
  changed_.notify_all();
}

void CTaskList::Clear() {
  const Lock lock(lock_);
  for (const CTask& task : std::exchange(waiting_, {})) {
    if (task.release) task.release();
  }
  changed_.notify_all();
}

int CTaskList::GetPendingCount() const {
  const Lock lock(lock_);
  return static_cast<int>(waiting_.size()) + (running_ ? 1 : 0);
}

void CTaskList::WaitUntilIdle() const {
  Lock lock(lock_);
  changed_.wait(lock, [this] { return !running_ && (waiting_.empty() || !started_); });
}

void CTaskList::StartThreadIfNeeded() {
  if (!started_ || stopping_ || waiting_.empty() || worker_.joinable()) return;
  worker_ = std::jthread([this](const std::stop_token& stop) { Run(stop); });
}

void CTaskList::Run(const std::stop_token& stop) {
  Lock lock(lock_);
  while (changed_.wait(lock, stop, [this] { return !waiting_.empty(); }) && !stop.stop_requested()) {
    ProcessOne(lock, stop);
  }
}

void CTaskList::ProcessOne(Lock& lock, const std::stop_token& stop) {
  const CTask task = std::move(waiting_.front());
  waiting_.pop_front();
  running_ = &task;

  lock.unlock();
  if (task.work) task.work(stop);
  lock.lock();

  if (task.release) task.release();
  running_ = nullptr;
  changed_.notify_all();
}

}  // namespace zorvane
