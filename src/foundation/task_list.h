#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <stop_token>
#include <thread>

namespace zorvane {

// One piece of background work. Any routine may be empty.
struct CTask {
  // Runs on the worker thread, and should return soon after its token asks it to stop.
  std::function<void(std::stop_token)> work;
  // For work that cannot watch the token: called on the thread that stops the queue while the work runs.
  std::function<void()> cancel;
  // Runs once for every task that was queued, under the queue's lock: on the worker after the work, or on
  // the clearing thread for a task that never ran. It may post to the same queue.
  std::function<void()> release;
};

enum class PostMode { Always, OnlyIfIdle };

// Runs tasks one at a time, in the order they were posted, on a thread that it starts when there is work.
// Any thread may call any operation, but a task must not stop or destroy its own queue.
class CTaskList {
 public:
  CTaskList() = default;
  ~CTaskList();

  // False when the task was refused; none of its routines is called then.
  bool Post(CTask task, PostMode mode = PostMode::Always);

  // A new queue only collects tasks until it is started.
  void Start();
  // Asks the running task to stop and waits for it. Waiting tasks stay queued for the next Start.
  void Stop();
  // Releases the waiting tasks without running them.
  void Clear();

  // The waiting tasks and the running one.
  int GetPendingCount() const;
  // Returns once nothing is pending or the queue is stopped.
  void WaitUntilIdle() const;

 private:
  using Lock = std::unique_lock<std::recursive_mutex>;

  void StartThreadIfNeeded();
  void Run(const std::stop_token& stop);
  void ProcessOne(Lock& lock, const std::stop_token& stop);

  std::mutex stopLock_;  // Held throughout Stop, so that a second Stop waits for the first.
  mutable std::recursive_mutex lock_;
  mutable std::condition_variable_any changed_;
  std::deque<CTask> waiting_;
  const CTask* running_ = nullptr;
  bool started_ = false;
  bool stopping_ = false;
  std::jthread worker_;
};

}  // namespace zorvane
