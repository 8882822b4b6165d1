#include "pick/jobs.h"

#include "foundation/task_list.h"

namespace zorvane {

// Only the UI thread posts, so a queue that is idle here still is when the task arrives, and the progress of
// a running job is never overwritten.
bool PostPickJob(CTaskList& queue, PickServices services, CPickJob job) {
  if (job.tasks.empty() || queue.GetPendingCount() > 0) return false;
  PickPageState& page = services.page;
  page.BeginPick({.pickLabel = job.description,
                  .pickTargetCount = static_cast<int>(job.tasks.size()),
                  .pickGroupCount = job.tasks.front().pickCount});
  const auto posted = std::make_shared<CPickJob>(std::move(job));
  CTask task;
  task.work = [services = std::move(services), posted](std::stop_token stop) {
    RunPickJob(services, *posted, std::move(stop));
  };
  task.release = [&page, posted] { page.OnPickJobDone(std::move(*posted)); };
  if (queue.Post(std::move(task))) return true;
  page.OnPickJobDone({});
  return false;
}

bool PostTallyJob(CTaskList& queue, PickServices services, CTallyJob job) {
  if (queue.GetPendingCount() > 0) return false;
  PickPageState& page = services.page;
  page.BeginTally();
  const auto posted = std::make_shared<CTallyJob>(std::move(job));
  CTask task;
  task.work = [services = std::move(services), posted](std::stop_token stop) {
    RunTallyJob(services, *posted, std::move(stop));
  };
  task.release = [&page, posted] { page.OnTallyJobDone(*posted); };
  if (queue.Post(std::move(task))) return true;
  page.OnTallyJobDone({});
  return false;
}

}  // namespace zorvane
