#pragma once

#include <memory>
#include <stop_token>

#include "model/environment/settings.h"
#include "model/pick/pick_job.h"
#include "pick/page_state.h"

// How the program has numbers picked and prizes tallied. Nothing here knows of a window. The posting is in
// jobs.cpp, MakePickMethod and RunPickJob in run/pick_run.cpp, RunTallyJob in run/tally_run.cpp.
namespace zorvane {

class CTaskList;
class Database;
class FeatureBridge;
class PickMethod;

// What a job works with. What is referred to must outlive the job: stop and clear the queue first.
struct PickServices {
  const FeatureBridge& bridge;
  Database& database;
  PickPageState& page;
  Settings settings{};  // As they were when the job was posted.
};

// What loads and runs the rows of that kind of job.
std::unique_ptr<PickMethod> MakePickMethod(const PickServices& services, PickJobType type);

// Both show the job's progress in the page state and hand the outcome to it. False while the queue is busy.
bool PostPickJob(CTaskList& queue, PickServices services, CPickJob job);
bool PostTallyJob(CTaskList& queue, PickServices services, CTallyJob job);

// The work of those tasks, for either page, on the calling thread. The outcome is the job's state.
void RunPickJob(const PickServices& services, CPickJob& job, std::stop_token stop = {});
// The job's draws need their rows; a draw is found by its "id" cell.
void RunTallyJob(const PickServices& services, CTallyJob& job, std::stop_token stop = {});

}  // namespace zorvane
