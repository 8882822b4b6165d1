#pragma once

#include <stop_token>
#include <string>
#include <string_view>

#include "expression/filter/result_cache.h"
#include "pick/jobs.h"
#include "pick/rows/detail_writer.h"
#include "pick/run/pick_method.h"
#include "script/host/function_host.h"

namespace zorvane {

class FailureCauses;

// How a run is going. After a failure later targets get their lines but no picks; an interruption ends the
// run after the current target's summary, and the page does not show it.
// A failure names its reason, which goes to the failure log with the target.
struct RunOutcome {
  bool IsClean() const { return !failed && !interrupted; }
  void Fail(std::string_view why);
  void Interrupt() { interrupted = true; }
  void Abort(std::string_view why);
  // A search that cannot go on: a failure that the user is told of.
  void SearchFailed(std::string_view why);
  // The database refused a row: a failure that the user did not choose and is told of. `causes` gathered
  // what the database said about it, which ends the line.
  void Refuse(FailureCauses& causes, std::string_view why);
  void RefuseAndAbort(FailureCauses& causes, std::string_view why);
  // The first reason given is the one that the user is told.
  void Unfinished(int textId) {
    if (unfinishedText == 0) unfinishedText = textId;
  }

  bool failed = false;
  bool interrupted = false;
  bool storeRefused = false;
  bool searchFailed = false;
  bool chooserFailed = false;   // The chooser could not run, or not to its end: the user is told.
  int unfinishedText = 0;       // Why picks are missing, as a text for the user.
  int picksFailingFilters = 0;  // Stored picks that a strict filter item refused.
  std::string target;           // The period being picked.
};

// What a run keeps from one target to the next. What it refers to belongs to RunPickJob, which keeps it
// until the run is over.
struct RunState {
  const PickServices& services;
  CPickJob& job;
  const std::stop_token stop;
  PickMethod& method;
  const DetailWriter& rows;
  CNumberStatisticList numbers;
  CPrizeStatistics prizes;
  CResultCache cache{};
  RunOutcome outcome{};
};

// One target while its numbers are picked: all that a search or a chooser works with.
class TargetPicking {
 public:
  // `targetIndex` counts the job's tasks from 1, and `iid` is the target's block.
  // `run` must outlive it, and so the task that it takes from the run's job.
  TargetPicking(RunState& run, int targetIndex, int iid);

  CPickJob& Job() { return run_.job; }
  const CPickTask& Task() const { return task_; }
  // It has the task, the target's draw, the run's cache, a filled environment and the pick result.
  CFunctionHost& Host() { return host_; }
  const CNumberStatisticList& Statistics() const { return run_.numbers; }
  const AnnealSettings& Anneal() const { return run_.services.settings.anneal; }
  const std::stop_token& StopToken() const { return run_.stop; }
  RunOutcome& Outcome() { return run_.outcome; }

  // Gives the pick result its empty sets. False when the plan's class is none.
  bool ResetPick();
  // Stores the pick result as the target's next pick, with its prizes when the draw is known. When it is
  // false, the outcome says so too. `failsStrictFilters` tells that the search kept the pick although a
  // strict filter item refused it, which the outcome counts.
  bool Commit(std::string_view tail, bool failsStrictFilters = false);
  // Moves on to the next pick without storing this one, whose line number stays unused.
  void DropPick() { Advance(); }

 private:
  void Advance();

  RunState& run_;
  const CPickTask& task_;
  const int targetIndex_;
  const int iid_;
  int commitCount_ = 0;
  CLotteryChoose pick_;
  CFunctionHost host_;
};

}  // namespace zorvane
