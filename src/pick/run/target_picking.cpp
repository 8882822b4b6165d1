/*
 * Records how a run goes and turns a target's pick result into stored rows. The constructor binds
 * the host to the task, the pick and the run's cache; a pick is then filled through that host, and
 * Commit builds its row, adds the prizes, inserts it and moves on. Trouble on the way is noted in
 * the run's outcome, which is shared by its targets.
 */
#include "pick/run/target_picking.h"

#include <algorithm>

#include "model/texts/text_ids.h"
#include "pick/rows/prize_check.h"
#include "platform/failure_log.h"
#include "script/host/feature_bridge.h"

namespace zorvane {

void RunOutcome::Fail(std::string_view why) {
  failed = true;
  LogFailure("pick", "target {}: {}", target.empty() ? "-" : target, why);
}

void RunOutcome::Abort(std::string_view why) {
  Fail(why);
  interrupted = true;
}

void RunOutcome::SearchFailed(std::string_view why) {
  Fail(why);
  searchFailed = true;
}

// Does not go through Fail, because the causes write the log line here and Fail would write a
// second one.
void RunOutcome::Refuse(FailureCauses& causes, std::string_view why) {
  failed = true;
  storeRefused = true;
  causes.Report("pick", "target {}: {}", target.empty() ? "-" : target, why);
}

void RunOutcome::RefuseAndAbort(FailureCauses& causes, std::string_view why) {
  Refuse(causes, why);
  interrupted = true;
}

TargetPicking::TargetPicking(RunState& run, int targetIndex, int iid)
    : run_(run),
      task_(run.job.tasks[targetIndex - 1]),
      targetIndex_(targetIndex),
      iid_(iid),
      host_(run.services.bridge) {
  host_.SetTask(&task_);
  host_.SetTargetRow(task_.target.row.get());
  // The host gets the address of this object's own pick, so the object has to stay in place while
  // the host is used.
  host_.SetPickResult(&pick_);
  host_.stop = run.stop;
  host_.cache = &run.cache;
  host_.rule = run.method.Rule();
  host_.environment.Begin(run.services.bridge.Lottery());
  host_.environment.ruleClass = static_cast<int>(run.method.GetPickClass());
  host_.environment.chooseOptions = run.job.chooseOptions;
  host_.environment.chooseCount = task_.pickCount;
  host_.environment.referenceCount = task_.referencePeriods;
  run.services.page.SetPickPosition(targetIndex, 1);
}

bool TargetPicking::ResetPick() {
  pick_.groups.clear();
  return std::ranges::all_of(run_.services.bridge.Lottery().balls.Groups(), [this](const auto& group) {
    return pick_.AddGroup(group->GetCode(), run_.method.GetPickClass(), group->GetChooseBallCount()) !=
           nullptr;
  });
}

bool TargetPicking::Commit(std::string_view tail, bool failsStrictFilters) {
  const DetailLayout& layout = run_.rows.Layout();
  // Picks take the lines after the statistics line: with two picks committed or dropped before it,
  // the next gets kStatisticsLine + 3.
  std::optional<CDataRow> row =
      run_.rows.MakePickRow(iid_, kStatisticsLine + commitCount_ + 1, task_.targetPeriod, pick_,
                            run_.method.GetPickClass(), host_.rule);
  if (!row) {
    Outcome().Abort("a pick row cannot be made");
    Outcome().Unfinished(texts::kPickIncomplete);
    return false;
  }
  row->SetValue(layout.tail, tail);
  const CDataRow* draw = task_.target.row.get();
  if (draw) FillBallSuffixColumns(layout, *row, *draw, &host_);
  // A stop may have cut a prize's script short, and a tally takes a drawn target's prizes as they are stored.
  if (draw && run_.stop.stop_requested()) {
    Outcome().Interrupt();
    return false;
  }
  if (FailureCauses causes; !run_.rows.InsertChooseDetail(std::move(*row), run_.job)) {
    Outcome().Refuse(causes, "the database refused a pick");
    return false;
  }

  // The row was moved into the insert, so the prizes are counted from the last of the job's result
  // rows.
  const CDataRow& stored = run_.job.resultRows.back();
  CountPickPrizes(layout, stored, draw, run_.prizes);
  if (failsStrictFilters) ++Outcome().picksFailingFilters;
  Advance();
  return true;
}

void TargetPicking::Advance() {
  ++commitCount_;
  // After the last of 5 picks the count is 5, and the cap keeps the page at 5 instead of 6.
  run_.services.page.SetPickPosition(targetIndex_, std::min(commitCount_ + 1, task_.pickCount));
}

}  // namespace zorvane
