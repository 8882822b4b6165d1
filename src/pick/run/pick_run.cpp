#include <fmt/format.h>
#include <fmt/printf.h>

#include <algorithm>
#include <utility>

#include "database/database.h"
#include "database/deferred_writes.h"
#include "expression/rule/record_text.h"
#include "foundation/esxml.h"
#include "foundation/store/kept_room.h"
#include "model/texts/disk_refusal_text.h"
#include "model/texts/text_ids.h"
#include "model/texts/text_table.h"
#include "pick/jobs.h"
#include "pick/rows/run_store.h"
#include "pick/run/chooser_picking.h"
#include "pick/run/target_picking.h"
#include "pick/search/reference_statistics.h"
#include "platform/clock.h"
#include "platform/disk_room.h"
#include "platform/failure_log.h"
#include "platform/number_text.h"
#include "script/engine/script_session.h"
#include "script/host/feature_bridge.h"

namespace zorvane {
namespace {

// What differs between the two pages. The numbers are the ids of the header lines' captions.
struct PickPage {
  int Settings::*keptRuns;
  int targetCaption;
  int targetCountCaption;  // 0 where there is no such line.
  int pickCountCaption;
  int referenceCaption;
  int ruleCaption;
  int schemeCaption;
};
constexpr PickPage kSinglePeriod{
    &Settings::maxChooseCount,  texts::kSingleRunTarget,         0,
    texts::kSingleRunPickCount, texts::kSingleRunReferenceCount, texts::kSingleRunRule,
    texts::kSingleRunScheme};
constexpr PickPage kMultiPeriod{
    &Settings::maxChoose2Count,     texts::kMultiRunLastTarget,          texts::kMultiRunTargetCount,
    texts::kMultiRunPicksPerTarget, texts::kMultiRunReferencesPerTarget, texts::kMultiRunRule,
    texts::kMultiRunScheme};

// A chooser that comes with a rule record picks nothing itself: the record's columns replace the row's.
void ApplyChooserRecord(const std::string& text, const LotteryContext& lottery, const CTableSchema& table,
                        CDataRow& row) {
  CEsXmlDocument document;
  if (!document.ParseUnique(text) || document.Text("lotterycode") != lottery.definition.GetCode()) return;
  if (document.Children().empty() || document.Children().front().GetName() != "record") return;
  for (const auto& [name, value] : document.Children().front().Attributes()) {
    if (name == "aid" || name == "id" || name == "name" || name == "description") continue;
    row.SetValue(table.PositionOfField(name), value);
  }
}

// Takes a job through its targets, on either page, by rule or by scheme.
//
// On a server the run writes through `whole`, which holds every write until CommitWholeRun and answers each
// as carried out. There the checks below of a row that the database refused never fire, and the run goes on
// to its end whatever the server will take: the one refusal of its rows is that of the commit, which stores
// all of the run or nothing. The checks fire on a file, which takes each row as it comes.
class PickRun {
 public:
  // `whole`, when given, holds the run's writes until its end.
  PickRun(RunState& run, const RunStore& store, RunKey key, DeferredWrites* whole)
      : run_(run), store_(store), whole_(whole), key_(std::move(key)) {}

  void Run();

 private:
  void RunTarget(int index, const CPickTask& task);
  bool LoadPlan(const CPickTask& task);
  bool StoreRun(const CPickTask& first);
  // For that many picks a target.
  std::vector<CDataRow> HeaderRows(const CPickTask& first, int pickCount) const;
  bool AddHeaderRows(const CPickTask& first);
  void MakePicks(int index);
  long HeldPicks() const;
  // The first target, followed by the number of targets in brackets where there are several.
  std::string RunTarget() const;
  void StoreRunRow();
  bool IsCutShort(bool complete) const;
  void RenameCutRun(int held);
  bool RewriteHeader(int held);
  bool InsertRunRow(int pickCount);
  bool CommitWholeRun();
  void DropEmptyRun();

  // The members below `key_` are initialised from those above them, so their order matters. `run` and
  // `store` belong to RunPickJob, which outlives the run.
  RunState& run_;
  const RunStore& store_;
  DeferredWrites* const whole_;
  const RunKey key_;
  const std::string started_ = FormatDateTime(LocalNow());
  const PickServices& services_ = run_.services;
  const LotteryContext& lottery_ = services_.bridge.Lottery();
  CPickJob& job_ = run_.job;
  RunOutcome& outcome_ = run_.outcome;
  const bool multiPeriod_ = services_.page.Kind() == PickPageKind::MultiPeriod;
  const PickPage& page_ = multiPeriod_ ? kMultiPeriod : kSinglePeriod;
  const bool byScheme_ = job_.type == PickJobType::Scheme;
  const CTableSchema& planTable_ =
      *lottery_.schemas.FindTable(byScheme_ ? table_key::kScheme : table_key::kRule);

  // Of the current target.
  int iid_ = kTargetBlocks;
  CDataRow planRow_;
  const CChooserEntry* chooser_ = nullptr;
  // The database refused a row before the picks of a target were all made. Never on a server (see above).
  bool picksRefused_ = false;
};

void PickRun::Run() {
  services_.page.SetPickLabel(started_ + (job_.description.empty() ? "" : "(" + job_.description + ")"));
  for (int index = 1; index <= std::ssize(job_.tasks) && !outcome_.interrupted; ++index) {
    RunTarget(index, job_.tasks[index - 1]);
  }
  if (job_.state != PickJobState::RunStored) return;
  if (HeldPicks() == 0) return DropEmptyRun();
  // What fails from here on fails for the whole run.
  outcome_.target = RunTarget();
  // Old runs go only now that the new one is to be kept, so that a run that keeps nothing costs none.
  store_.MakeRoom(services_.page.Kind(), services_.settings.*page_.keptRuns);
  {
    const KeptRoomScope closing;
    if (FailureCauses causes;
        multiPeriod_ && !run_.rows.AddSummaryRows(job_, kAllTargetsBlock, run_.prizes)) {
      outcome_.Refuse(causes, "the database refused the summary of all targets");
    }
    StoreRunRow();
  }
  if (!CommitWholeRun()) return;
  if (FailureCauses causes; !services_.database.Sync()) outcome_.Refuse(causes, "the database did not sync");
  // A run that was stopped goes with its page, which is closing. Any other run that is kept is shown, also
  // one that its chooser or the database ended early: the page would otherwise go on showing the run before
  // it, which may be the one that made room for it and is gone.
  if (outcome_.interrupted && run_.stop.stop_requested()) return;
  const bool endedShort = outcome_.failed || outcome_.interrupted;
  job_.state = endedShort ? PickJobState::FinishedWithFailures : PickJobState::Finished;
}

void PickRun::RunTarget(int index, const CPickTask& task) {
  if (run_.stop.stop_requested()) return outcome_.Interrupt();
  run_.cache.InvalidateSecondKind();
  run_.prizes.EndPeriod();
  services_.page.SetPickPosition(index, 0);
  outcome_.target = task.targetPeriod;
  if (!LoadPlan(task)) return outcome_.Abort(fmt::format("the plan {} cannot be used", task.ruleId));
  if (FailureCauses causes; index == 1 && !StoreRun(task))
    return outcome_.RefuseAndAbort(causes, "the database refused the run");

  ++iid_;
  if (!CountReferenceStatistics(lottery_, run_.numbers, task, run_.method.Statistic()))
    return outcome_.Fail("the reference periods cannot be counted");
  if (FailureCauses causes; !run_.rows.AddTargetLine(job_, iid_, task))
    return outcome_.RefuseAndAbort(causes, "the database refused the target line");
  if (FailureCauses causes; !run_.rows.AddReferenceRows(job_, iid_, task))
    outcome_.Refuse(causes, "the database refused the reference draws");
  if (FailureCauses causes; !run_.rows.AddStatisticsLine(job_, iid_, &run_.numbers))
    outcome_.Refuse(causes, "the database refused the statistics line");
  if (outcome_.IsClean()) MakePicks(index);
  picksRefused_ = picksRefused_ || outcome_.storeRefused;
  // A full disk that ended the picks leaves room for what sums them up.
  const KeptRoomScope closing;
  if (FailureCauses causes; !run_.rows.AddSummaryRows(job_, iid_, run_.prizes))
    outcome_.Refuse(causes, "the database refused the target's summary");
}

long PickRun::HeldPicks() const {
  const DetailLayout& layout = run_.rows.Layout();
  return std::ranges::count_if(job_.resultRows,
                               [&](const CDataRow& row) { return layout.PlaceOf(row).IsPick(); });
}

std::string PickRun::RunTarget() const {
  const std::string& first = job_.tasks.front().targetPeriod;
  return job_.tasks.size() > 1 ? fmt::format("{}({})", first, job_.tasks.size()) : first;
}

// The run's row comes last, once the picks that the run holds are known: a database that went away in the
// meantime then leaves no run that claims more than it holds, only detail rows without their run, which the
// next listing of the runs deletes. The row counts the picks that the run holds; a run that was cut short
// also says so in its name and header first.
void PickRun::StoreRunRow() {
  FailureCauses causes;
  const int held = static_cast<int>(HeldPicks());
  const bool complete = std::cmp_equal(held, job_.tasks.front().pickCount * std::ssize(job_.tasks));
  bool stored = true;
  if (IsCutShort(complete)) {
    RenameCutRun(held);
    stored = RewriteHeader(held);
  }
  stored = InsertRunRow(complete ? job_.tasks.front().pickCount : held) && stored;
  if (!stored) outcome_.Refuse(causes, "the database refused the run's row");
}

// Cut short is a single-period run with fewer picks than asked for, because the database refused a row,
// the user stopped it, or its chooser broke off with an incomplete pick or an error. A run whose chooser
// chose to pick fewer and ended cleanly is not: it keeps in its name and header the count that was asked
// for. Neither is a run of several periods, which may hold a different number for each target, so its name
// and header always keep what was asked for each.
bool PickRun::IsCutShort(bool complete) const {
  return !complete && (picksRefused_ || !outcome_.IsClean()) && !multiPeriod_;
}

// A name that the program gave says how many picks the run holds; one that the user gave stays.
void PickRun::RenameCutRun(int held) {
  if (!job_.namedByProgram) return;
  const CPickTask& first = job_.tasks.front();
  job_.description = NameOfUnnamedRun(PickPageKind::SinglePeriod, ToInt64(first.targetPeriod), 1, held);
}

// The header's lines that differ from those stored, the name and the count of picks, are rewritten in the
// database and in the job, which the page shows. Every line is tried; false when one was refused.
bool PickRun::RewriteHeader(int held) {
  const DetailLayout& layout = run_.rows.Layout();
  const std::vector<CDataRow> header = HeaderRows(job_.tasks.front(), held);
  bool stored = true;
  for (CDataRow& row : job_.resultRows) {
    const DetailPlace place = layout.PlaceOf(row);
    const auto line =
        std::ranges::find(header, place, [&](const CDataRow& line) { return layout.PlaceOf(line); });
    if (line == header.end() || line->values == row.values) continue;
    row = *line;
    stored = run_.rows.UpdateChooseDetail(row) && stored;
  }
  return stored;
}

// The run's own row, under the run's target.
bool PickRun::InsertRunRow(int pickCount) {
  const CPickTask& first = job_.tasks.front();
  return store_.InsertRun({.key = key_,
                           .dt = started_,
                           .description = job_.description,
                           .page = services_.page.Kind(),
                           .target = RunTarget(),
                           .reference = first.referencePeriods,
                           .rule = first.ruleId,
                           .count = pickCount});
}

// Where the run's writes were held, they go in now, all or none: a run that the server lets down part-way is
// then not there at all, and the page shows none.
bool PickRun::CommitWholeRun() {
  FailureCauses causes;
  if (!whole_ || whole_->Commit()) return true;
  outcome_.Refuse(causes, "the server stored nothing of the run");
  job_.resultRows.clear();
  job_.runAid.clear();
  job_.runId.clear();
  job_.state = PickJobState::Built;
  return false;
}

// A run without a pick, whatever ended it, is not worth keeping: it goes, and the page shows none. The user
// is told why, unless it was stopped: only closing the window or switching the kind stops a run, and the
// user has been asked before either.
void PickRun::DropEmptyRun() {
  const bool told = outcome_.chooserFailed || outcome_.searchFailed || outcome_.storeRefused;
  if (!told && !run_.stop.stop_requested()) outcome_.Unfinished(texts::kPickNothing);
  if (whole_) {
    whole_->Discard();
  } else if (FailureCauses causes; !store_.DeletePickRun(key_)) {
    outcome_.Refuse(causes, "the database kept the run that holds no pick");
  }
  job_.resultRows.clear();
  job_.runAid.clear();
  job_.runId.clear();
  job_.state = PickJobState::Built;
}

bool PickRun::LoadPlan(const CPickTask& task) {
  if (task.targetPeriod.empty() || task.ruleId.empty() || task.pickCount < 1 || !task.rule.row) return false;
  planRow_ = *task.rule.row;
  const FeatureCatalog& features = lottery_.features;
  chooser_ = (byScheme_ ? features.schemeChoosers : features.ruleChoosers).FindByCode(task.rule.key);
  if (chooser_ && !chooser_->rule.empty()) {
    ApplyChooserRecord(std::exchange(chooser_, nullptr)->rule, lottery_, planTable_, planRow_);
  }
  return run_.method.Load(planRow_);
}

// The run's own row, and the room that it takes among the kept runs, wait for its end.
bool PickRun::StoreRun(const CPickTask& first) {
  job_.runAid = key_.aid;
  job_.runId = key_.id;
  job_.state = PickJobState::RunStored;
  return AddHeaderRows(first);
}

std::vector<CDataRow> PickRun::HeaderRows(const CPickTask& first, int pickCount) const {
  std::vector<CDataRow> rows;
  const auto add = [&](std::string_view head, std::string_view value, std::string_view tail = {}) {
    const DetailPlace place{kHeaderBlock, kFirstLine + static_cast<int>(rows.size()), DetailRowClass::Header};
    rows.push_back(run_.rows.MakeChooseDetailRow(place, head, value, tail));
  };
  const auto text = CTextTable::GetText;
  add(job_.description, started_);
  add(text(page_.targetCaption), first.targetPeriod);
  if (multiPeriod_) add(text(page_.targetCountCaption), std::to_string(job_.tasks.size()));
  add(text(page_.pickCountCaption), std::to_string(pickCount));
  add(text(page_.referenceCaption), std::to_string(first.referencePeriods));
  add(text(byScheme_ ? page_.schemeCaption : page_.ruleCaption), run_.method.Plan().name,
      RuleRowToRecordXml(planTable_, planRow_));
  return rows;
}

bool PickRun::AddHeaderRows(const CPickTask& first) {
  return std::ranges::all_of(HeaderRows(first, first.pickCount), [&](CDataRow& row) {
    return run_.rows.InsertChooseDetail(std::move(row), job_);
  });
}

void PickRun::MakePicks(int index) {
  TargetPicking target(run_, index, iid_);
  if (!target.ResetPick()) return outcome_.Abort("the plan picks in no class");
  if (!chooser_) return run_.method.MakePicks(target);
  PickByChooser(*chooser_, target);
}

// A run that the disk refused names the full disk or the file, and then what it holds when it was kept, since
// the user finds it cut short, or that none was kept when the refusal came before its first row.
std::string DiskRefusalWords(const FullDiskWatch& watch, const CPickJob& job, const DetailLayout& layout) {
  std::optional<std::string> words = DiskRefusalText(watch, texts::kDiskFullRunCut, texts::kDataAccessFailed);
  if (!words) return "";
  if (!job.HasResult()) return *words + "\n" + CTextTable::GetText(texts::kRunNotKept);
  const auto held = std::ranges::count_if(job.resultRows,
                                          [&](const CDataRow& row) { return layout.PlaceOf(row).IsPick(); });
  return *words + "\n" +
         fmt::sprintf(CTextTable::GetText(texts::kRunKeptWithPicks), job.description, static_cast<int>(held));
}

}  // namespace

std::unique_ptr<PickMethod> MakePickMethod(const PickServices& services, PickJobType type) {
  if (type == PickJobType::Rule) return MakeRuleMethod(services.bridge);
  return MakeSchemeMethod(services.bridge);
}

void RunPickJob(const PickServices& services, CPickJob& job, std::stop_token stop) {
  const ScriptStopScope scripts(stop);
  const LotteryContext& lottery = services.bridge.Lottery();
  const std::unique_ptr<PickMethod> method = MakePickMethod(services, job.type);
  std::optional<CNumberStatisticList> numbers = MakeStatisticList(lottery.balls);
  if (!numbers) {
    LogFailure("pick",
               "nothing is picked: a ball group of this kind has a repeat of 1, no code or no drawn "
               "numbers, so its numbers cannot be counted");
    job.unfinishedText = texts::kPickUncountable;
    return;
  }

  // On a server the rows of a run go in together at its end. The file takes each as it comes, and a run cut
  // short there counts what it holds.
  DeferredWrites held(services.database);
  const bool whole = services.database.HasLightTransactions();
  Database& writes = whole ? held : services.database;
  const RunStore store(writes, lottery.schemas);
  const RunKey key = store.NewRunKey(services.page.Kind());
  const RunUnderWay writing(key.aid);
  const DetailLayout layout(lottery);
  const DetailWriter rows({layout, key}, writes);
  RunState run{.services = services,
               .job = job,
               .stop = std::move(stop),
               .method = *method,
               .rows = rows,
               .numbers = std::move(*numbers),
               .prizes = MakePrizeStatistics(lottery.prizes)};
  const FullDiskWatch watch;
  PickRun(run, store, key, whole ? &held : nullptr).Run();
  job.storeRefused = run.outcome.storeRefused;
  if (job.storeRefused) {
    job.storeRefusalText = ServerTroubleTextOr(&services.database, texts::kDataAccessFailed);
    job.storeRefusalWords = DiskRefusalWords(watch, job, layout);
  }
  job.searchFailed = run.outcome.searchFailed;
  job.chooserFailed = run.outcome.chooserFailed;
  job.unfinishedText = run.outcome.unfinishedText;
  job.picksFailingFilters = run.outcome.picksFailingFilters;
}

}  // namespace zorvane
