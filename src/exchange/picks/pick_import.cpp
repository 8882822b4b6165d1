/*
 * Turns a parsed list of picks into database statements and runs them in one transaction. The
 * entry function builds one importer, which stores the list either as one run or as a run for each
 * entry. Both ways queue a head, then each target's block with its summary, and nothing reaches
 * the database before the commit. The prize statistics, the result cache and the script host are
 * shared by the blocks, so blocks are built one after another, each setting that state to its own
 * target first.
 */
#include "exchange/picks/pick_import.h"

#include <fmt/printf.h>

#include <algorithm>

#include "database/database.h"
#include "database/sql_builders.h"
#include "expression/filter/result_cache.h"
#include "foundation/unique_key.h"
#include "model/texts/text_ids.h"
#include "pick/rows/prize_check.h"
#include "pick/rows/row_builder.h"
#include "pick/rows/run_store.h"
#include "platform/clock.h"
#include "platform/number_text.h"
#include "script/host/feature_bridge.h"
#include "script/host/function_host.h"

namespace zorvane {
namespace {

// In place of the year's first digit, it lists a run ahead of all that have a target.
constexpr char kNoTargetIdDigit = '6';

// One line of the run's description: the id of its caption in the text table and the value shown
// for it.
struct HeaderLine {
  int captionId;
  std::string value;
};

// Serves a single import: one of the two store methods, then Commit. The queued statements are
// never cleared, so a second list would be committed together with the first.
class PickImport {
 public:
  // The importer refers to `database` and `layout` and holds bare pointers to the rows of `draws`,
  // so all three must outlive it. The description is copied.
  PickImport(Database& database, const DetailLayout& layout, PickPageKind page, std::string_view description,
             const FeatureBridge& bridge, const std::vector<CSelectedRowRef>& draws)
      : database_(database),
        layout_(layout),
        page_(page),
        description_(description),
        draws_(DrawsByPeriod(layout, draws)),
        host_(bridge) {
    // The host keeps the address of the member, so the importer has to stay where it was built; a
    // copy's host would still use the cache of the first.
    host_.cache = &cache_;
    host_.environment.Begin(layout_.lottery);
  }

  std::optional<RunKey> StoreRunForEach(CImportList& list);
  std::optional<RunKey> StoreOneRun(CImportList& list);
  // All the rows that the runs were given, or none.
  bool Commit() { return database_.ExecuteTransaction(statements_); }

 private:
  bool StoreHead(RunRecord run, const std::vector<HeaderLine>& lines);
  bool StoreBlock(const RunKey& run, CImportEntry& entry);
  bool StoreSummary(const RowBuilder& rows, int iid);
  // Null while the period has not been drawn.
  const CDataRow* DrawOf(std::string_view period) const;
  void TallyPick(CDataRow& pick, const CDataRow* draw);
  // Only queues the row. It answers true so that the calls can be chained with && and all_of.
  bool Insert(const CDataRow& row) {
    statements_.push_back(BuildInsertSql(row, layout_.table));
    return true;
  }

  Database& database_;
  const DetailLayout& layout_;
  const PickPageKind page_;
  const std::string description_;
  // Taken once, so that all runs and header rows of an import bear the same time.
  const std::string now_ = FormatDateTime(LocalNow());
  const RunStore store_{database_, layout_.lottery.schemas};  // Made from, so declared after, the first two.
  std::vector<Statement> statements_;
  const std::map<std::int64_t, const CDataRow*> draws_;
  // Of the run being stored; the host checks its prizes, as in a tally of its own.
  CPrizeStatistics prizes_ = MakePrizeStatistics(layout_.lottery.prizes);
  CResultCache cache_;
  CFunctionHost host_;
};

std::optional<RunKey> PickImport::StoreRunForEach(CImportList& list) {
  RunKey key = store_.NewRunKey(page_);
  // Each entry is a run of its own, a second after the one before, as if each had been stored a second later.
  std::string nextId = key.id;
  std::string nextIdWithoutTarget = kNoTargetIdDigit + key.id.substr(1);
  // Moves the id past the stored runs without a target, in whatever order they are listed. With
  // seconds 05 next and runs at 05 and 09, it becomes 06 and then 10. Comparing as text orders the
  // ids rightly because their lengths are equal. When the runs cannot be listed, the id stays as
  // it is.
  for (const RunKey& run : store_.ListRuns(page_).value_or(std::vector<RunKey>())) {
    if (run.id.starts_with(kNoTargetIdDigit) && run.id.size() == key.id.size() &&
        run.id >= nextIdWithoutTarget) {
      nextIdWithoutTarget = NextTimeStamp(run.id).value_or(nextIdWithoutTarget);
    }
  }

  for (CImportEntry& entry : list.entries) {
    const std::string& target = entry.targetPeriod;
    const int count = static_cast<int>(entry.rows.size());
    // A reference, so that the step below advances only the sequence this entry took its id from.
    // Targets and missing targets thus count on separately.
    std::string& id = target.empty() ? nextIdWithoutTarget : nextId;
    key = {MakeUniqueKey(UniqueKeyKind::Guid), id};
    // The key already holds its own copy of the id. If there is no next time stamp the id is used
    // again, and the new unique key still tells the runs apart.
    id = NextTimeStamp(id).value_or(id);
    // Each entry is a run of its own, so its counts must not include those of the entry before.
    prizes_ = MakePrizeStatistics(layout_.lottery.prizes);
    // Five picks for target 120 with the description "test" give "120[5]:test".
    const std::string title = fmt::sprintf(
        "%s[%d]:%s", target.empty() ? CTextTable::GetText(texts::kNoTarget) : target, count, description_);
    if (!StoreHead(
            {.key = key, .description = title, .target = target, .count = count},
            {{texts::kSingleRunTarget, target}, {texts::kSingleRunPickCount, std::to_string(count)}}) ||
        !StoreBlock(key, entry)) {
      return std::nullopt;
    }
  }
  return key;
}

// Needs at least one entry, which the caller has checked. The first entry's target stands for the
// run: three entries starting with 120 give "120(3)", a single one just "120". A common count that
// is not above 0 leaves its header value blank.
std::optional<RunKey> PickImport::StoreOneRun(CImportList& list) {
  const RunKey key = store_.NewRunKey(page_);
  const std::string& first = list.entries.front().targetPeriod;
  const std::string targets = std::to_string(list.entries.size());
  const int count = list.CommonRowCount();
  // The summary of all targets sums up theirs, so it comes after them.
  const bool stored =
      StoreHead({.key = key,
                 .description = description_,
                 .target = list.entries.size() > 1 ? first + "(" + targets + ")" : first,
                 .count = count},
                {{texts::kMultiRunLastTarget, first},
                 {texts::kMultiRunTargetCount, targets},
                 {texts::kMultiRunPicksPerTarget, count > 0 ? std::to_string(count) : ""}}) &&
      std::ranges::all_of(list.entries, [&](CImportEntry& entry) { return StoreBlock(key, entry); }) &&
      StoreSummary({layout_, key}, kAllTargetsBlock);
  return stored ? std::optional(key) : std::nullopt;
}

// The run row, and the detail rows that describe the run.
bool PickImport::StoreHead(RunRecord run, const std::vector<HeaderLine>& lines) {
  run.dt = now_;
  run.page = page_;
  const RowBuilder rows(layout_, run.key);
  // The description takes the first line and each header line the next one, so two header lines
  // make three rows.
  DetailPlace place{kHeaderBlock, kFirstLine, DetailRowClass::Header};
  statements_.push_back(store_.RunInsertStatement(run));
  if (!Insert(rows.MakeChooseDetailRow(place, description_, now_))) return false;
  return std::ranges::all_of(lines, [&](const HeaderLine& line) {
    ++place.oid;
    return Insert(rows.MakeChooseDetailRow(place, CTextTable::GetText(line.captionId), line.value));
  });
}

// The target's summary follows its picks, whose prizes it counts.
bool PickImport::StoreBlock(const RunKey& run, CImportEntry& entry) {
  const RowBuilder rows(layout_, run);
  const CDataRow* draw = DrawOf(entry.targetPeriod);
  // The statistics, the cache and the host still belong to the previous target here. They are
  // moved on before any pick is tallied, or its prizes would be checked against the wrong draw.
  prizes_.EndPeriod();
  cache_.InvalidateSecondKind();
  host_.SetTargetRow(draw);
  return Insert(rows.MakeTargetRow(entry.iid, entry.targetPeriod, draw)) &&
         Insert(rows.MakeStatisticsRow(entry.iid, nullptr)) &&
         std::ranges::all_of(entry.rows,
                             [&](CDataRow& pick) {
                               // The parser made the picks before there was a run, so they get its
                               // key here. Key and tally both change the row and must come before
                               // Insert, which builds the statement from the row as it then is.
                               pick.SetValue(layout_.aid, run.aid);
                               pick.SetValue(layout_.id, run.id);
                               TallyPick(pick, draw);
                               return Insert(pick);
                             }) &&
         StoreSummary(rows, entry.iid);
}

bool PickImport::StoreSummary(const RowBuilder& rows, int iid) {
  return std::ranges::all_of(rows.MakeSummaryRows(iid, prizes_),
                             [this](const CDataRow& row) { return Insert(row); });
}

// Looks the period up by its number, as the map is keyed. Text that is no number finds no draw,
// just as an unknown period does.
const CDataRow* PickImport::DrawOf(std::string_view period) const {
  const std::optional<std::int64_t> number = ScanInt64(period);
  const auto found = number ? draws_.find(*number) : draws_.end();
  return found == draws_.end() ? nullptr : found->second;
}

// Hits can only be filled in against a draw, but the pick is counted either way. Filling comes
// first because the count is given the same row.
void PickImport::TallyPick(CDataRow& pick, const CDataRow* draw) {
  if (draw) FillBallSuffixColumns(layout_, pick, *draw, &host_);
  CountPickPrizes(layout_, pick, draw, prizes_);
}

}  // namespace

std::optional<RunKey> StoreImportedPicks(Database& database, const DetailLayout& layout, PickPageKind page,
                                         CImportList list, std::string_view description,
                                         const FeatureBridge& bridge,
                                         const std::vector<CSelectedRowRef>& draws) {
  // Both ways of storing rely on this check: one reads the first entry, the other answers the key
  // of the last.
  if (list.entries.empty()) return std::nullopt;
  PickImport picks(database, layout, page, description, bridge, draws);
  const std::optional<RunKey> last =
      page == PickPageKind::MultiPeriod ? picks.StoreOneRun(list) : picks.StoreRunForEach(list);
  // Commit runs only when every row was queued; otherwise the statements are dropped with the
  // importer.
  return last && picks.Commit() ? last : std::nullopt;
}

}  // namespace zorvane
