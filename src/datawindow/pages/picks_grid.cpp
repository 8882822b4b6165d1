#include "datawindow/pages/picks_grid.h"

#include <algorithm>

#include "datawindow/pages/filter_gauges.h"
#include "datawindow/pages/page_buttons.h"
#include "exchange/records/sql_template.h"
#include "platform/number_text.h"

namespace zorvane {
namespace {

constexpr int kProgressMilliseconds = 100;
constexpr std::string_view kClassColumn = "class";
constexpr int kAllTargetsClass = 996;
constexpr int kTargetClass = 997;
constexpr int kReferenceClass = 998;
constexpr int kPickClass = 1000;
// In the column "oid": the row of the target's draw, and the headings of the reference draws and the picks.
constexpr int kTargetDrawOid = 1001;
constexpr int kReferenceHeadingOid = 2001;
constexpr int kPickHeadingOid = 10000;

struct CPickRowClass {
  int classCode;
  int captionId;
  bool alwaysShown;
  ui::Color colour;
  int picture;
};

constexpr CPickRowClass kRowClasses[] = {
    {995, 10010221, true, ui::Rgb(255, 255, 153), 5},
    {kAllTargetsClass, 10010222, false, ui::Rgb(153, 204, 153), 6},
    {kTargetClass, 10010223, true, ui::Rgb(153, 204, 255), 7},
    {kReferenceClass, 10010224, false, ui::Rgb(255, 204, 255), 8},
    {999, 10010225, false, ui::Rgb(153, 255, 153), 9},
    {kPickClass, 10010226, false, ui::Rgb(255, 255, 204), 10},
};
constexpr CPickRowClass kOtherRows{0, 0, false, ui::kWhite, kCellBackground};

const CPickRowClass& FindRowClass(int code) {
  const auto found = std::ranges::find(kRowClasses, code, &CPickRowClass::classCode);
  return found != std::end(kRowClasses) ? *found : kOtherRows;
}

constexpr struct {
  PicksButton button;
  AppCommand singlePeriod;
  AppCommand multiPeriod;
} kCommands[] = {
    {PicksButton::PickByRule, AppCommand::PickByRule, AppCommand::PickByRuleMulti},
    {PicksButton::PastRuns, AppCommand::QueryPastRuns, AppCommand::QueryPastRunsMulti},
    {PicksButton::Tally, AppCommand::TallyPrizes, AppCommand::TallyPrizesMulti},
    {PicksButton::DeleteRun, AppCommand::DeleteCurrentRun, AppCommand::DeleteCurrentRunMulti},
    {PicksButton::DeleteAllRuns, AppCommand::DeleteAllRuns, AppCommand::DeleteAllRunsMulti},
    {PicksButton::Export, AppCommand::ExportPicks, AppCommand::ExportPicksMulti},
    {PicksButton::Import, AppCommand::ImportPicks, AppCommand::ImportPicksMulti},
    {PicksButton::PickByScheme, AppCommand::PickByScheme, AppCommand::PickBySchemeMulti},
};

}  // namespace

PicksGrid::PicksGrid(const PageServices& services, PickPageState& page, DataTableOptions options)
    : PageGrid(services, std::move(options)), page_(page) {
  if (page.Kind() == PickPageKind::SinglePeriod) hiddenClasses_.insert(kAllTargetsClass);
  page.SetShownRun({});
}

PicksGrid::~PicksGrid() { page_.SetChangeHandler({}); }

bool PicksGrid::OnCreate() {
  const auto changed = [this, poster = GetPoster()] {
    poster.Post([this] {
      ShowProgress();
      CatchUpWithPage();
    });
  };
  page_.SetChangeHandler(changed);
  changed();
  return PageGrid::OnCreate();
}

void PicksGrid::ReloadRun(const RunKey& run) {
  page_.SetShownRun(run);
  if (!run.IsSet()) return Load({});
  Load(FillSqlTemplate(FillSqlTemplate(dataSet.schema.name, "?aid?", run.aid), "?id?", run.id));
}

void PicksGrid::OnLoadFinished() {
  GetPoster().Post([this] { CatchUpWithPage(); });
}

void PicksGrid::CatchUpWithPage() {
  if (IsLoading()) return;
  bool reload = page_.TakeReloadRequest();
  if (std::exchange(classesChanged_, false)) {
    const std::string filter = RowClassFilter();
    reload = reload || filter != FilterText();
    SetFilter(filter);
  }
  if (std::optional<CPickJob> job = page_.TakeFinishedJob()) {
    if (const RunKey run{job->runAid, job->runId}; run.IsSet()) {
      page_.SetShownRun(run);
      ShowRows(std::move(job->resultRows));
    }
  }
  if (const RunKey shown = page_.ShownRun(); reload && shown.IsSet()) ReloadRun(shown);
}

void PicksGrid::ShowProgress() {
  // Asked first, so that the last text before the timer stops is the empty one.
  const bool busy = page_.IsBusy();
  msg::kShowMessage.SendToParent(*this, page_.ProgressText());
  if (busy) {
    SetTimer(kProgressTimer, kProgressMilliseconds);
  } else {
    KillTimer(kProgressTimer);
  }
}

void PicksGrid::OnTimer(int id) {
  if (id == kProgressTimer) return ShowProgress();
  PageGrid::OnTimer(id);
}

ui::LResult PicksGrid::OnMessage(unsigned message, ui::WParam wParam, ui::LParam lParam) {
  switch (message) {
    case msg::kListEntries:
      msg::kListEntries.From(wParam, lParam) = ListRowClasses();
      return 0;
    case msg::kShowEntry:
      ShowRowClass(msg::kShowEntry.From(wParam, lParam));
      return 0;
    default:
      return PageGrid::OnMessage(message, wParam, lParam);
  }
}

void PicksGrid::OnButton(int code) {
  for (const auto& [button, singlePeriod, multiPeriod] : kCommands) {
    if (button != static_cast<PicksButton>(code)) continue;
    msg::kAppCommand.SendToParent(*this,
                                  page_.Kind() == PickPageKind::MultiPeriod ? multiPeriod : singlePeriod);
    return;
  }
}

std::vector<ColumnEntry> PicksGrid::ListRowClasses() const {
  std::vector<ColumnEntry> entries;
  for (const CPickRowClass& rowClass : kRowClasses) {
    if (rowClass.alwaysShown || hiddenClasses_.contains(rowClass.classCode)) continue;
    entries.push_back({std::to_string(rowClass.classCode), CTextTable::GetText(rowClass.captionId)});
  }
  return entries;
}

void PicksGrid::ShowRowClass(const EntryVisibility& entry) {
  if (entry.shown) {
    hiddenClasses_.erase(ToInt(entry.name));
  } else {
    hiddenClasses_.insert(ToInt(entry.name));
  }
  classesChanged_ = true;
  CatchUpWithPage();
}

std::string PicksGrid::RowClassFilter() const {
  CConditionTable filter(AndOr::AndOfOrs);
  CConditionGroup& anyOf = filter.AddGroup();
  for (const CPickRowClass& rowClass : kRowClasses) {
    if (!rowClass.alwaysShown && hiddenClasses_.contains(rowClass.classCode)) continue;
    anyOf.FindOrAddCondition(kClassColumn, "==", std::to_string(rowClass.classCode));
  }
  return filter.Save();
}

int PicksGrid::NumberIn(const CDataRow& row, std::string_view column) const {
  return ToInt(row.GetValue(dataSet.table.FindColumn(column)));
}

ui::Color PicksGrid::GetCellColor(const CDataRow& row, const CGridColumn& /*column*/) const {
  return FindRowClass(NumberIn(row, kClassColumn)).colour;
}

int PicksGrid::GetCellPicture(const CDataRow& row, const CGridColumn& /*column*/) const {
  return FindRowClass(NumberIn(row, kClassColumn)).picture;
}

bool PicksGrid::DrawCell(ui::Canvas& canvas, const GridCell& cell) {
  if (cell.shape.text.empty()) return false;
  const int rowClass = NumberIn(cell.row, kClassColumn);
  const int oid = NumberIn(cell.row, "oid");
  const bool isPick = rowClass == kPickClass && oid > kPickHeadingOid;
  if (cell.column.sourceName == "tail") {
    if (const auto status = isPick ? ReadFilterStatus(cell.shape.text) : std::nullopt) {
      const ui::Canvas::Clip clip(canvas, cell.area);
      DrawFilterGauges(canvas, cell.area, *status, cell.shape.font);
    }
    return true;
  }
  const bool isDraw = (rowClass == kTargetClass && oid == kTargetDrawOid) ||
                      (rowClass == kReferenceClass && oid > kReferenceHeadingOid);
  return (isPick || isDraw) && DrawBallCell(canvas, cell);
}

}  // namespace zorvane
