#include <algorithm>
#include <map>
#include <set>

#include "database/database.h"
#include "database/deferred_writes.h"
#include "expression/filter/result_cache.h"
#include "model/texts/text_ids.h"
#include "pick/jobs.h"
#include "pick/rows/detail_writer.h"
#include "pick/rows/prize_check.h"
#include "pick/rows/run_store.h"
#include "platform/failure_log.h"
#include "platform/number_text.h"
#include "script/engine/script_session.h"
#include "script/host/feature_bridge.h"
#include "script/host/function_host.h"

namespace zorvane {
namespace {

struct StoredTarget {
  int iid = 0;
  CDataRow line;
  std::vector<CDataRow> picks;
};

// What a tally needs of a stored run.
struct StoredRun {
  StoredRun(const DetailLayout& layout, std::vector<CDataRow> rows);

  std::string label;
  std::vector<StoredTarget> targets;
  std::set<int> summarisedBlocks;
};

StoredRun::StoredRun(const DetailLayout& layout, std::vector<CDataRow> rows) {
  for (CDataRow& row : rows) {
    const DetailPlace place = layout.PlaceOf(row);
    if (place.IsTargetLine()) {
      targets.push_back({place.iid, std::move(row), {}});
    } else if (place.IsPick()) {
      if (!targets.empty() && targets.back().iid == place.iid) targets.back().picks.push_back(std::move(row));
    } else if (place.rowClass == DetailRowClass::TargetSummary ||
               place.rowClass == DetailRowClass::AllTargetsSummary) {
      summarisedBlocks.insert(place.iid);
    } else if (place == DetailPlace{kHeaderBlock, kFirstLine, DetailRowClass::Header}) {
      const std::string& description = row.GetValue(layout.head);
      label = layout.GetRowHeadCell(row) + (description.empty() ? "" : "(" + description + ")");
    }
  }
}

// It has a host and a cache of its own, so that it shares nothing with a pick that runs beside it.
class TallyRun {
 public:
  TallyRun(const PickServices& services, const DetailWriter& rows, StoredRun run, const CTallyJob& job,
           std::stop_token stop);

  // False when it was stopped or the database refused a row.
  bool Run();

 private:
  bool TallyTarget(StoredTarget& target);
  bool UpdateSummary(int iid) const;
  // Tells the failure log which write the database refused; false.
  // `causes` gathered what the database said about it.
  static bool Refused(FailureCauses& causes, std::string_view period, std::string_view what);

  // `layout_`, `prizes_` and `host_` are initialised from the members above them, so the order matters.
  // `services` and `rows` belong to RunTallyJob, which outlives the run.
  const PickServices& services_;
  const DetailWriter& rows_;
  const DetailLayout& layout_ = rows_.Layout();
  StoredRun run_;
  const std::stop_token stop_;
  std::map<std::int64_t, const CDataRow*> drawsByPeriod_;
  CPrizeStatistics prizes_ = MakePrizeStatistics(layout_.lottery.prizes);
  CResultCache cache_;
  CFunctionHost host_{services_.bridge};
};

TallyRun::TallyRun(const PickServices& services, const DetailWriter& rows, StoredRun run,
                   const CTallyJob& job, std::stop_token stop)
    : services_(services),
      rows_(rows),
      run_(std::move(run)),
      stop_(std::move(stop)),
      drawsByPeriod_(DrawsByPeriod(layout_, job.draws)) {
  host_.cache = &cache_;
  host_.stop = stop_;
  host_.environment.Begin(layout_.lottery);
}

bool TallyRun::Run() {
  int done = 0;
  for (StoredTarget& target : run_.targets) {
    services_.page.SetTallyProgress(run_.label, done++, static_cast<int>(run_.targets.size()));
    if (!TallyTarget(target)) return false;
  }
  FailureCauses causes;
  return UpdateSummary(kAllTargetsBlock) || Refused(causes, "-", "the summary of all targets");
}

// The target line is written last: until it carries the draw, the next tally checks the picks again.
bool TallyRun::TallyTarget(StoredTarget& target) {
  const std::string period = layout_.GetRowHeadCell(target.line);
  const std::optional<std::int64_t> number = ScanInt64(period);
  const auto found = number ? drawsByPeriod_.find(*number) : drawsByPeriod_.end();
  const CDataRow* draw = found == drawsByPeriod_.end() ? nullptr : found->second;
  const bool current = !draw || RowMatchesDraw(layout_, target.line, *draw);

  prizes_.EndPeriod();
  cache_.InvalidateSecondKind();
  host_.SetTargetRow(draw);
  for (CDataRow& pick : target.picks) {
    const bool compound = draw && CheckCompoundRow(layout_, pick, *draw, prizes_);
    const bool checked = !current && !compound && FillBallSuffixColumns(layout_, pick, *draw, &host_);
    if (stop_.stop_requested()) return false;  // It may have cut a prize's script short.
    if (FailureCauses causes; checked && !rows_.UpdateChooseDetail(pick))
      return Refused(causes, period, "a checked pick");
    CountRowPrizes(layout_, pick, prizes_);
    prizes_.CountBet(layout_.CheckPickRow(pick) > 1);
  }
  if (current) return true;
  FailureCauses causes;
  if (!UpdateSummary(target.iid)) return Refused(causes, period, "the target's summary");
  return rows_.UpdateTargetRow(target.iid, period, *draw) || Refused(causes, period, "the target line");
}

bool TallyRun::Refused(FailureCauses& causes, std::string_view period, std::string_view what) {
  causes.Report("tally", "target {}: the database refused {}", period, what);
  return false;
}

bool TallyRun::UpdateSummary(int iid) const {
  return !run_.summarisedBlocks.contains(iid) || rows_.UpdateSummaryRows(iid, prizes_);
}

// What the server said is taken now, as a later call that it answers forgets it.
void NoteRefusal(const PickServices& services, CTallyJob& job, bool refused) {
  job.storeRefused = refused;
  job.storeRefusalText = refused ? ServerTroubleTextOr(&services.database, texts::kDataAccessFailed) : 0;
}

}  // namespace

void RunTallyJob(const PickServices& services, CTallyJob& job, std::stop_token stop) {
  const ScriptStopScope scripts(stop);
  job.state = TallyJobState::Started;
  const LotteryContext& lottery = services.bridge.Lottery();
  const RunKey key{job.runAid, job.runId};
  if (!key.IsSet() || job.draws.empty()) return;
  std::optional<std::vector<CDataRow>> stored;
  {
    FailureCauses causes;
    stored = RunStore(services.database, lottery.schemas).LoadDetailRows(key);
    NoteRefusal(services, job, !stored);
    if (!stored || stored->empty()) {
      return causes.Report("tally", "run {}/{}: {}", key.aid, key.id,
                           stored ? "it has no stored rows" : "its rows cannot be read");
    }
  }

  job.state = TallyJobState::Tallying;
  const DetailLayout layout(lottery);
  // On a server the tally's rows go in together at its end, so that one that the server lets down part-way,
  // or that a close or a switch of kind stops, changes nothing.
  DeferredWrites held(services.database);
  const bool whole = services.database.HasLightTransactions();
  const DetailWriter rows({layout, key}, whole ? held : services.database);
  const bool complete = TallyRun(services, rows, {layout, std::move(*stored)}, job, stop).Run();
  if (whole && !complete && stop.stop_requested()) return held.Discard();
  FailureCauses syncing;
  const bool synced = (!whole || held.Commit()) && services.database.Sync();
  if (!synced) syncing.Report("tally", "the database did not store or sync the tally");
  NoteRefusal(services, job, !synced || (!complete && !stop.stop_requested()));
  if (synced && complete) job.state = TallyJobState::Finished;
}

}  // namespace zorvane
