/*
 * Shows the rows of a pick run and keeps them in step with the page state, which outlives the
 * grid. Each change of the page posts a task that shows the progress and calls CatchUpWithPage,
 * which takes messages, finished jobs and reload requests from the page. While a load runs it gets
 * no further than the messages; OnLoadFinished calls it again for the rest. The class of a row
 * decides its colour, its picture and whether the filter lets it through.
 */
#include "datawindow/pages/picks_grid.h"

#include <fmt/printf.h>

#include <algorithm>
#include <map>

#include "database/database.h"
#include "datawindow/grid/grid_layout.h"
#include "datawindow/pages/filter_gauges.h"
#include "datawindow/pages/page_buttons.h"
#include "exchange/records/sql_template.h"
#include "model/texts/text_ids.h"
#include "platform/number_text.h"
#include "ui/message_box.h"

namespace zorvane {
namespace {

using enum DetailRowClass;

constexpr int kProgressMilliseconds = 100;
constexpr std::string_view kClassColumn = "class";
constexpr std::string_view kTailColumn = "tail";

struct CPickRowClass {
  // The class code as text, as the filter compares it with the class column. It also names the
  // class in the entry list, and ShowRowClass turns it back into the code.
  std::string Name() const { return std::to_string(static_cast<int>(classCode)); }

  DetailRowClass classCode;
  int captionId;
  bool alwaysShown;
  ui::Color colour;
  int picture;
};

// The order here is the order of the entries in the list and of the conditions in the filter. A
// class with `alwaysShown` is never offered for hiding and stays in the filter.
constexpr CPickRowClass kRowClasses[] = {
    {Header, texts::kPicksHeaderRow, true, ui::Rgb(255, 255, 153), 5},
    {AllTargetsSummary, texts::kPicksAllTargetsSummaryRow, false, ui::Rgb(153, 204, 153), 6},
    {Target, texts::kPicksTargetRow, true, ui::Rgb(153, 204, 255), 7},
    {Reference, texts::kPicksReferenceRow, false, ui::Rgb(255, 204, 255), 8},
    {TargetSummary, texts::kPicksTargetSummaryRow, false, ui::Rgb(153, 255, 153), 9},
    {Pick, texts::kPicksPickRow, false, ui::Rgb(255, 255, 204), 10},
};
// Colour and picture for a class code that the table lacks.
constexpr CPickRowClass kOtherRows{{}, 0, false, ui::kWhite, kCellBackground};

const CPickRowClass& FindRowClass(DetailRowClass code) {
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
  // ListRowClasses leaves this class out until ShowRowClass is told to show it.
  if (page.Kind() == PickPageKind::SinglePeriod) hiddenClasses_.insert(AllTargetsSummary);
  // The page may still name a run from before this grid, whose rows are not loaded here.
  page.SetShownRun({});
}

// The handler holds `this`, and the page lives on, so a later change would otherwise call into a
// destroyed grid.
PicksGrid::~PicksGrid() { page_.SetChangeHandler({}); }

bool PicksGrid::OnCreate() {
  const auto changed = [this, poster = GetPoster()] {
    poster.Post([this] {
      ShowProgress();
      CatchUpWithPage();
    });
  };
  page_.SetChangeHandler(changed);
  // Run once by hand, to pick up a job that started or finished before the handler was set.
  changed();
  return PageGrid::OnCreate();
}

void PicksGrid::ReloadRun(const RunKey& run) {
  page_.SetShownRun(run);
  // The run has become the shown one by now even if the schema is not valid; the empty select then
  // clears the rows.
  if (!run.IsSet() || !dataSet.schema.ValidateSchema()) return Load({});
  // The schema's name holds the select text itself. The inner call fills in "?aid?", the outer one
  // "?id?".
  Load(FillSqlTemplate(FillSqlTemplate(dataSet.schema.name, "?aid?", run.aid), "?id?", run.id));
}

// Widening comes first, while the rows just loaded are still in the table, since catching up may
// replace them or start another load.
void PicksGrid::OnLoadFinished() {
  GetPoster().Post([this] {
    WidenToCompoundPicks();
    CatchUpWithPage();
  });
}

void PicksGrid::CatchUpWithPage() {
  // Before the rows: a job that was refused may still have some to show.
  if (const std::string refusal = page_.TakeStoreRefusal(); !refusal.empty()) ui::ShowMessage(this, refusal);
  if (page_.TakeSearchFailure()) ui::ShowMessage(this, CTextTable::GetText(texts::kPickSearchFailed));
  if (page_.TakeChooserFailure()) ui::ShowMessage(this, CTextTable::GetText(texts::kPickChooserFailed));
  if (const int text = page_.TakeUnfinishedText()) ui::ShowMessage(this, CTextTable::GetText(text));
  // The messages above are shown even during a load. The filter, the finished job and the reload
  // request stay untouched until OnLoadFinished comes back here.
  if (IsLoading()) return;
  bool reload = page_.TakeReloadRequest();
  if (std::exchange(classesChanged_, false)) {
    const std::string filter = RowClassFilter();
    // Compared before SetFilter replaces the old text. A class hidden and shown again during one
    // load gives the same text, and so asks for no reload.
    reload = reload || filter != FilterText();
    SetFilter(filter);
  }
  if (std::optional<CPickJob> job = page_.TakeFinishedJob()) {
    // A job without a run key leaves the rows on screen as they are, but its count of failing
    // picks is still told below.
    if (const RunKey run{job->runAid, job->runId}; run.IsSet() && dataSet.schema.ValidateSchema()) {
      page_.SetShownRun(run);
      // These rows come from the job itself and not through ReloadRun, so the columns are widened
      // here as well.
      ShowRows(std::move(job->resultRows));
      WidenToCompoundPicks();
    }
    // Told once the run is on screen, so that the user can look at the picks that it speaks of.
    if (const int failing = page_.TakePicksFailingFilters(); failing > 0)
      ui::ShowMessage(this, fmt::sprintf(CTextTable::GetText(texts::kPicksFailingFilters), failing));
  }
  // Last, so that a reload reads the run of the job just finished and not the one shown before it.
  if (const RunKey shown = page_.ShownRun(); reload && shown.IsSet()) ReloadRun(shown);
}

// Measures all the rows before any column changes, because the summaries only count once some
// compound pick is found, wherever it stands. With a pick 300 wide, its summary 340 and the column
// at 120, the column becomes 340; a column already at 400 keeps its width.
void PicksGrid::WidenToCompoundPicks() {
  const int oidColumn = dataSet.table.FindColumn("oid");
  bool compound = false;
  std::map<int, int> pickWidths, summaryWidths;  // By the column's ordinal.
  const auto fit = [](std::map<int, int>& widths, int ordinal, const std::string& text) {
    // A column met for the first time starts at 0, so its first text sets the width. The cap keeps
    // one long text from passing kMaxWidth.
    int& width = widths[ordinal];
    width = std::max(width, std::min(GridLayout::TextWidth(text), CGridColumn::kMaxWidth));
  };
  dataSet.table.ReadResidentRows([&](const CDataRow& row) {
    const DetailRowClass rowClass = ClassOf(row);
    // Lines up to kStatisticsLine have the class of a pick but hold no pick.
    const bool isPick = rowClass == Pick && ToInt(row.GetValue(oidColumn)) > kStatisticsLine;
    const bool isSummary = rowClass == TargetSummary || rowClass == AllTargetsSummary;
    for (const CGridColumn& column : columns) {
      const std::string& text = row.GetValue(column.ordinal);
      // The tail holds the filters' report, drawn as gauges, whose text has brackets too.
      if (!column.visible || text.empty() || column.sourceName == kTailColumn) continue;
      if (isPick && text.find('[') != std::string::npos) {
        compound = true;
        fit(pickWidths, column.ordinal, text);
      } else if (isSummary) {
        fit(summaryWidths, column.ordinal, text);
      }
    }
  });
  if (!compound) return;
  // Their summaries say in words why they show no prize counts.
  for (CGridColumn& column : columns) {
    // A column that was never measured yields 0 here, and so is not changed.
    const int width = std::max(pickWidths[column.ordinal], summaryWidths[column.ordinal]);
    if (column.visible && width > column.ShownWidth()) column.width = width;
  }
  Refresh();
}

// Keeps itself going: while the page is busy the timer calls it again through OnTimer, and the
// first call that finds the page idle stops the timer.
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
      // The answer is written through the message's parameter, not returned.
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
    // A code without an entry, such as 8, matches nothing and sends no command.
    if (button != static_cast<PicksButton>(code)) continue;
    msg::kAppCommand.SendToParent(*this,
                                  page_.Kind() == PickPageKind::MultiPeriod ? multiPeriod : singlePeriod);
    return;
  }
}

// Lists the classes that can be hidden and are shown now: four when none is hidden, three while
// the summary of all targets is. Header and target rows are not among them.
std::vector<ColumnEntry> PicksGrid::ListRowClasses() const {
  std::vector<ColumnEntry> entries;
  for (const CPickRowClass& rowClass : kRowClasses) {
    if (rowClass.alwaysShown || hiddenClasses_.contains(rowClass.classCode)) continue;
    entries.push_back({rowClass.Name(), CTextTable::GetText(rowClass.captionId)});
  }
  return entries;
}

void PicksGrid::ShowRowClass(const EntryVisibility& entry) {
  const DetailRowClass rowClass{ToInt(entry.name)};
  if (entry.shown) {
    hiddenClasses_.erase(rowClass);
  } else {
    hiddenClasses_.insert(rowClass);
  }
  // Stays set if a load is running, so several toggles made meanwhile end in one new filter.
  classesChanged_ = true;
  CatchUpWithPage();
}

// One group of alternatives: a row passes if its class equals any of those listed. With only picks
// hidden, five conditions remain. The group is never empty, since header and target rows are
// always in it.
std::string PicksGrid::RowClassFilter() const {
  CConditionTable filter(AndOr::AndOfOrs);
  CConditionGroup& anyOf = filter.AddGroup();
  for (const CPickRowClass& rowClass : kRowClasses) {
    if (!rowClass.alwaysShown && hiddenClasses_.contains(rowClass.classCode)) continue;
    anyOf.FindOrAddCondition(kClassColumn, "==", rowClass.Name());
  }
  return filter.Save();
}

DetailRowClass PicksGrid::ClassOf(const CDataRow& row) const {
  return DetailRowClass{ToInt(row.GetValue(dataSet.table.FindColumn(kClassColumn)))};
}

ui::Color PicksGrid::GetCellColor(const CDataRow& row, const CGridColumn& /*column*/) const {
  return FindRowClass(ClassOf(row)).colour;
}

int PicksGrid::GetCellPicture(const CDataRow& row, const CGridColumn& /*column*/) const {
  return FindRowClass(ClassOf(row)).picture;
}

bool PicksGrid::DrawCell(ui::Canvas& canvas, const GridCell& cell) {
  if (cell.shape.text.empty()) return false;
  const DetailRowClass rowClass = ClassOf(cell.row);
  const int oid = ToInt(cell.row.GetValue(dataSet.table.FindColumn("oid")));
  const bool isPick = rowClass == Pick && oid > kStatisticsLine;
  if (cell.column.sourceName == kTailColumn) {
    if (const auto status = isPick ? ReadFilterStatus(cell.shape.text) : std::nullopt) {
      const ui::Canvas::Clip clip(canvas, cell.area);
      DrawFilterGauges(canvas, cell.area, *status, cell.shape.font);
    }
    // Counts as drawn even when no gauges were: on a row that is not a pick, or for a report that
    // cannot be read.
    return true;
  }
  // Drawn numbers stand on the first line of a target and below the heading of the references.
  // Digits on other lines, such as counts, must not turn into balls.
  const bool isDraw =
      (rowClass == Target && oid == kFirstLine) || (rowClass == Reference && oid > kReferenceHeadingLine);
  return (isPick || isDraw) && DrawBallCell(canvas, cell);
}

}  // namespace zorvane
