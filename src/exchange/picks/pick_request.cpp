/*
 * Lists the history's valid draws and plans pick jobs over them. The planner takes one sorted list
 * of periods without rows when it is built; presets, limits and tasks all work on that list. A job
 * is planned backwards from its last target, each task finding its place by binary search and
 * collecting the draws before it. Rows are fetched from the history only then, by key, so a row
 * may have gone since the listing. The rest offers choosers and stored plans as choices and turns
 * a choice into the row that a task carries.
 */
#include "exchange/picks/pick_request.h"

#include <algorithm>
#include <functional>

#include "exchange/records/value_format.h"
#include "expression/rule/draw_check.h"
#include "model/lottery/group_summary.h"
#include "pick/rows/run_store.h"
#include "pick/run/pick_method.h"
#include "platform/number_text.h"

namespace zorvane {
namespace {

constexpr std::string_view kChooserStatistic = "#1*1";

// Gives the value in the form of its column, or empty text when it has none. Periods are sorted
// and searched as text in this form, so the listing and the search must both use it.
std::string KeyForm(const CDataTable& table, std::string_view value, std::string_view column) {
  return FormatValueByColumnName(table, value, column).value_or("");
}

// The chain stops at the first cell that is refused, and then there is no row at all rather than
// one partly filled.
std::optional<CDataRow> MakeChooserRow(const CChooserEntry& chooser, const CDataTable& plans) {
  CDataRow row(std::vector<std::string>(plans.GetColumnCount()));
  row.key = chooser.GetCode();
  const auto set = [&](std::string_view column, std::string_view value) {
    return row.SetValue(plans.FindColumn(column), value);
  };
  const bool complete = set("aid", chooser.GetCode()) && set("class", std::to_string(chooser.ruleClass)) &&
                        set("om", kChooserStatistic) && set("name", chooser.GetName()) &&
                        set("description", chooser.description);
  return complete ? std::optional(std::move(row)) : std::nullopt;
}

// Keeps the row order of equal names. A history's rows usually come newest first, and then only need
// turning round.
void SortByName(std::vector<CSelectedRowRef>& periods) {
  // Equal names count as out of descending order on purpose: reversing them would swap their rows.
  // So 103, 102, 101 is just reversed, while 103, 102, 102 goes to the stable sort.
  const auto notAfter = [](const CSelectedRowRef& a, const CSelectedRowRef& b) { return a.name <= b.name; };
  if (std::ranges::adjacent_find(periods, notAfter) == periods.end()) {
    std::ranges::reverse(periods);
  } else if (!std::ranges::is_sorted(periods, {}, &CSelectedRowRef::name)) {
    std::ranges::stable_sort(periods, {}, &CSelectedRowRef::name);
  }
}

}  // namespace

std::vector<CSelectedRowRef> ListPeriods(const LotteryContext& lottery, const CDataTable& history,
                                         RowCopies copies) {
  const int idColumn = history.FindColumn("id");
  const DrawCheck check(lottery);
  std::vector<CSelectedRowRef> periods;
  const ScopedLock guard(history.Lock());  // The rows as they are at one moment.
  periods.reserve(history.GetRowCount());
  bool complete = true;
  // A row that is not a whole draw is skipped. A whole one without a row key, an id or a key form
  // ends the listing, which keeps the periods read so far.
  const std::function<void(const CDataRow&)> list = [&](const CDataRow& row) {
    if (!check.IsWhole(row)) return;
    const std::string& id = row.GetValue(idColumn);
    CSelectedRowRef period{KeyForm(history, id, "id"), row.key, id, nullptr};
    complete = !period.rowKey.empty() && !period.idText.empty() && !period.name.empty();
    if (!complete) return;
    if (copies == RowCopies::Kept) period.row = std::make_shared<const CDataRow>(row);
    periods.push_back(std::move(period));
  };
  // Row numbers start at 1.
  for (int rowNumber = 1; complete && rowNumber <= history.GetRowCount(); ++rowNumber)
    history.ReadRowAt(rowNumber, list);
  SortByName(periods);
  const auto sameName = [](const CSelectedRowRef& a, const CSelectedRowRef& b) { return a.name == b.name; };
  // Removes only neighbours, so it depends on the sort above. Of several rows with one name, the
  // first in table order stays.
  periods.erase(std::unique(periods.begin(), periods.end(), sameName), periods.end());
  return periods;
}

// The list belongs to `lottery`, which must outlive the reference.
const CChooserList& ChoosersFor(const LotteryContext& lottery, PickJobType type) {
  return type == PickJobType::Scheme ? lottery.features.schemeChoosers : lottery.features.ruleChoosers;
}

std::vector<CRuleChoice> ListChoices(const CChooserList& choosers, const CDataTable& plans,
                                     PickMethod& method, std::vector<std::string>* leftOut) {
  std::vector<CRuleChoice> choices;
  for (const auto& chooser : choosers) {
    const std::string& code = chooser->GetCode();
    choices.push_back({code, code, code, "", chooser->GetName(), chooser->description});
  }
  for (const CDataRow& row : plans.CopyRows()) {
    const auto cell = [&](std::string_view column) { return row.GetValue(plans.FindColumn(column)); };
    // Loading serves as the test whether a plan can be used. A row that fails is passed over and
    // the listing goes on.
    if (!method.Load(row)) {
      if (leftOut) leftOut->push_back(cell("name"));
      continue;
    }
    CRuleChoice choice{.sortKey = KeyForm(plans, cell("id"), "id") + KeyForm(plans, cell("aid"), "aid"),
                       .keyText = row.key,
                       .code = cell("aid"),
                       .subCode = cell("id"),
                       .name = cell("name"),
                       .description = cell("description")};
    // Unlike a row that cannot be loaded, one with an empty key part or a sort key already listed
    // ends the list; the choices gathered before it are still returned.
    if (choice.keyText.empty() || choice.code.empty() || choice.subCode.empty()) break;
    if (std::ranges::count(choices, choice.sortKey, &CRuleChoice::sortKey) > 0) break;
    choices.push_back(std::move(choice));
  }
  return choices;
}

// A row of the table takes precedence over a chooser whose code equals its key.
CPickRowItem MakePlanItem(const CChooserList& choosers, const CDataTable& plans, const CRuleChoice& choice) {
  std::optional<CDataRow> row = plans.FindRow(choice.keyText);
  const CChooserEntry* chooser = choosers.FindByCode(choice.keyText);
  if (!row && chooser) row = MakeChooserRow(*chooser, plans);
  return {choice.keyText, row ? std::make_shared<const CDataRow>(std::move(*row)) : nullptr};
}

// Keeps a reference to the balls of `lottery` too, so that must outlive the planner as well as the
// history.
PickPlanner::PickPlanner(const LotteryContext& lottery, const CDataTable& history, PickPageKind page)
    : balls_(lottery.balls),
      history_(history),
      multiPeriod_(page == PickPageKind::MultiPeriod),
      periods_(ListPeriods(lottery, history, RowCopies::None)) {}

PickRequest PickPlanner::Presets() const {
  // The cap leaves room for adding 1 without overflow. A last draw 120 presets target 121. Without
  // draws the target is blank and `next` is 0.
  const std::int64_t next =
      periods_.empty() ? 0 : std::min(ToInt64(periods_.back().idText), INT64_MAX - 1) + 1;
  return {.target = periods_.empty() ? "" : std::to_string(next),
          .periods = LimitPeriods(PickRequest::kMaxPeriods, next),
          .references = DefaultReferenceCount()};
}

// There can be no more targets than draws plus one period still to be drawn, nor more than there
// are periods from `lastTarget` down to 1. With 20 asked for, 7 draws and last target 120 the
// limit is 8; with last target 3 it is 3.
int PickPlanner::LimitPeriods(int periods, std::int64_t lastTarget) const {
  if (!multiPeriod_) return 1;
  return static_cast<int>(std::min<std::int64_t>({periods, std::ssize(periods_) + 1, lastTarget}));
}

int PickPlanner::DefaultReferenceCount() const {
  return std::min({GetMaxCycle(balls_), PickRequest::kMaxReferences, static_cast<int>(periods_.size())});
}

std::optional<CPickJob> PickPlanner::MakeJob(const PickRequest& request, PickJobType type,
                                             const CPickRowItem& plan) const {
  std::int64_t period = ToInt64(request.target);
  if (period < 1) return std::nullopt;
  const int targets = LimitPeriods(request.periods, period);

  CPickJob job;
  job.type = type;
  job.description = request.description;
  job.namedByProgram = job.description.empty();
  if (job.namedByProgram) {
    job.description = NameOfUnnamedRun(multiPeriod_ ? PickPageKind::MultiPeriod : PickPageKind::SinglePeriod,
                                       period, targets, request.count);
  }
  // Only the first target may be undrawn; every later one must have a draw.
  while (std::ssize(job.tasks) < targets && period > 0) {
    std::optional<CPickTask> task = MakeTask(period, request.references, !job.tasks.empty());
    if (!task) break;
    // Goes on from the target really taken, which may lie before the one asked for, so that no
    // draw is planned twice. With draws 101, 103 and 104, four periods up to 105 give 105, 104,
    // 103 and, since 102 is missing, 101.
    period = ToInt64(task->targetPeriod) - 1;
    task->pickCount = request.count;
    task->ruleId = plan.key;
    task->rule = plan;
    task->schemeFlag = type == PickJobType::Scheme;
    if (!job.AddTask(std::move(*task))) break;
  }
  return job;
}

std::optional<CPickTask> PickPlanner::MakeTask(std::int64_t period, int references, bool mustBeDrawn) const {
  CPickTask task;
  task.targetPeriod = std::to_string(period);
  task.key = KeyForm(history_, task.targetPeriod, "id");
  task.referencePeriods = references;

  // The first period not before the key. If it is not the key itself, the draw before it is the
  // nearest earlier one, and at the beginning there is none.
  auto place = std::ranges::lower_bound(periods_, task.key, {}, &CSelectedRowRef::name);
  const bool drawn = place != periods_.end() && place->name == task.key;
  if (!drawn && mustBeDrawn) {
    if (place == periods_.begin() || ToInt64((--place)->idText) < 1) return std::nullopt;
    task.key = place->name;
    task.targetPeriod = std::to_string(ToInt64(place->idText));
  }
  // For an undrawn target that may stay so, `place` is only where it would be inserted, possibly
  // the end, and must not be read.
  if (drawn || mustBeDrawn) task.target = DrawOf(*place);
  // Steps back before reading, so the target never becomes its own reference, and adds the latest
  // draws first. A row that has gone does not count, so an older draw fills its place.
  while (place != periods_.begin() && task.GetReferenceCount() < references) {
    CPickRowItem draw = DrawOf(*--place);
    if (draw.row) task.AddReference(std::move(draw));  // Unless the row has gone since the listing.
  }
  return task;
}

CPickRowItem PickPlanner::DrawOf(const CSelectedRowRef& period) const {
  std::optional<CDataRow> row = history_.FindRow(period.rowKey);
  return {period.name, row ? std::make_shared<const CDataRow>(std::move(*row)) : nullptr};
}

}  // namespace zorvane
