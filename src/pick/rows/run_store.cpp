/*
 * Keeps runs in two tables, a row per run and its detail rows, tied by the pair of aid and id.
 * Every listing first clears detail rows that have no run, and NewRunKey and MakeRoom both go
 * through a listing, so they clear too. As a run writes its detail rows before its own row, it
 * must hold a RunUnderWay from before the first of them, or a listing in another thread would
 * delete them.
 */
#include "pick/rows/run_store.h"

#include <fmt/printf.h>

#include <algorithm>
#include <mutex>
#include <string_view>
#include <tuple>
#include <utility>

#include "database/database.h"
#include "database/sql_builders.h"
#include "foundation/unique_key.h"
#include "platform/number_text.h"

namespace zorvane {
namespace {

// An hour, in the digits of a time stamp. An id further ahead is an imported run's, which stays first.
constexpr std::int64_t kRecentIdSpan = 1'00'00;

// The columns by which the cleanup matches a detail row to its run.
constexpr std::string_view kRunKeyColumns[] = {"aid", "id"};

// The enumerator's number is what the tc column stores, so renumbering PickPageKind would move
// stored runs to another page.
std::string PageCode(PickPageKind page) { return std::to_string(static_cast<int>(page)); }

// The runs of this process under way. A listing holds the lock while it deletes, so that no run begins or
// ends between its look at the runs and its deletes.
std::mutex underWayLock;
std::vector<std::string> underWay;

}  // namespace

RunUnderWay::RunUnderWay(std::string aid) : aid_(std::move(aid)) {
  const std::lock_guard guard(underWayLock);
  underWay.push_back(aid_);
}

RunUnderWay::~RunUnderWay() {
  const std::lock_guard guard(underWayLock);
  // The search must find the entry, since erasing at the end is undefined. It does, because the
  // constructor added it and no copy can remove it first.
  underWay.erase(std::ranges::find(underWay, aid_));
}

std::string NameOfUnnamedRun(PickPageKind page, std::int64_t target, int targets, int pickCount) {
  // Target 2024001 with 3 targets of 5 picks gives 2024001<3,5>; on the single-period page 5 picks
  // give 2024001<5>.
  if (page == PickPageKind::MultiPeriod) return fmt::sprintf("%d<%d,%d>", target, targets, pickCount);
  return fmt::sprintf("%d<%d>", target, pickCount);
}

RunStore::RunStore(Database& database, const CSchemaCatalog& schemas)
    : database_(database),
      runs_(*schemas.FindTable(table_key::kChoose)),
      details_(*schemas.FindTable(table_key::kChooseDetail)) {}

std::optional<std::vector<RunKey>> RunStore::ListRuns(PickPageKind page) const {
  const auto runs = ListRunRecords(page);
  if (!runs) return std::nullopt;
  std::vector<RunKey> keys;
  for (const RunRecord& run : *runs) keys.push_back(run.key);
  return keys;
}

std::optional<std::vector<RunRecord>> RunStore::ListRunRecords(PickPageKind page) const {
  {
    const std::lock_guard guard(underWayLock);
    // A failed cleanup does not stop the listing; the rows then wait for the next one. The lock
    // ends with this block, so the query below holds up no run.
    std::ignore = database_.DeleteRowsWithoutParent(details_.GetTableName(), runs_.GetTableName(),
                                                    kRunKeyColumns, underWay);
  }
  // MakeRoom relies on this order: it deletes from the back, where the oldest run is.
  const std::string clauses = "where tc=" + QuoteSqlValue(PageCode(page)) + " order by id desc";
  const std::optional<SelectResult> result = database_.Query(BuildSelectSql(runs_, clauses));
  if (!result) return std::nullopt;
  std::vector<RunRecord> runs;
  for (const CDataRow& row : result->rows) {
    const auto cell = [&](std::string_view column) { return row.GetValue(runs_.PositionOfField(column)); };
    // The target, reference, rule and count keep their defaults, so a listed record is not fit to
    // be inserted again.
    runs.push_back({.key = {cell("aid"), cell("id")},
                    .dt = cell("dt"),
                    .description = cell("description"),
                    .page = page});
  }
  return runs;
}

RunKey RunStore::NewRunKey(PickPageKind page) const {
  std::string id = MakeUniqueKey(UniqueKeyKind::TimeStamp);
  const std::int64_t now = ToInt64(id);
  std::int64_t latest = 0;
  for (const RunKey& run : ListRuns(page).value_or(std::vector<RunKey>())) {
    const std::int64_t taken = ToInt64(run.id);
    // With now at 20240101120000 the bound is 20240101130000. A run at 20240101120003 counts, and
    // the new id becomes 20240101120004; one at 20240102120000 is passed over. If the listing
    // failed, latest stays 0 and the clock's id is used.
    if (taken < now + kRecentIdSpan) latest = std::max(latest, taken);
  }
  // A run of the same second as a recent one takes the next second that none holds.
  if (latest >= now) id = NextTimeStamp(std::to_string(latest)).value_or(id);
  return {MakeUniqueKey(UniqueKeyKind::Guid), id};
}

bool RunStore::InsertRun(const RunRecord& run) const { return database_.Execute(RunInsertStatement(run)); }

Statement RunStore::RunInsertStatement(const RunRecord& run) const {
  return InsertStatement(runs_.GetTableName(), {{"aid", run.key.aid},
                                                {"id", run.key.id},
                                                {"dt", run.dt},
                                                {"description", run.description},
                                                {"tc", PageCode(run.page)},
                                                {"target", run.target},
                                                {"reference", std::to_string(run.reference)},
                                                {"rule", run.rule},
                                                {"count", std::to_string(run.count)}});
}

std::optional<std::vector<CDataRow>> RunStore::LoadDetailRows(const RunKey& run) const {
  const std::string clauses =
      "where aid=" + QuoteSqlValue(run.aid) + " and id=" + QuoteSqlValue(run.id) + " order by iid,oid";
  std::optional<SelectResult> result = database_.Query(BuildSelectSql(details_, clauses));
  if (!result) return std::nullopt;
  return std::move(result->rows);
}

bool RunStore::DeletePickRun(const RunKey& run) const {
  if (!run.IsSet()) return false;
  const std::vector<Statement> deletes = {
      DeleteStatement(details_.GetTableName(), {{"aid", run.aid}, {"id", run.id}}),
      DeleteStatement(runs_.GetTableName(), {{"aid", run.aid}, {"id", run.id}})};
  if (database_.HasLightTransactions()) return database_.ExecuteTransaction(deletes);
  // The run's row is deleted only once its detail rows are gone; after a failure it is still
  // listed and can be deleted again.
  return database_.Execute(deletes[0]) && database_.Execute(deletes[1]);
}

void RunStore::MakeRoom(PickPageKind page, int keptRuns) const {
  std::vector<RunKey> runs = ListRuns(page).value_or(std::vector<RunKey>());
  // With 5 runs and keptRuns 5, one goes and the new run makes 5 again. At 0 or less every run
  // goes, and the signed comparison keeps a negative limit from turning into a huge one.
  while (!runs.empty() && std::cmp_greater_equal(runs.size(), keptRuns) && DeletePickRun(runs.back())) {
    runs.pop_back();
  }
}

}  // namespace zorvane
