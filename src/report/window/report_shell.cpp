/*
 * Runs a report window from its lottery definition to the filled grid. The data source and host
 * must be set before OnCreate, which loads the ball model, sends the parameters to the host, seats
 * the title and grid and makes the first fill. DataFillReport can then be repeated: it reads the
 * parameters again, rebuilds the columns if the choice of them changed, counts the rows and shows
 * them. Table, grid and counting all work on the shell's one ball model, so that model has to
 * outlast them.
 */
#include "report/window/report_shell.h"

#include <fmt/printf.h>

#include <algorithm>

#include "controls/balls/ball_painter.h"
#include "datawindow/frame/container.h"
#include "datawindow/frame/title_strip.h"
#include "model/lottery/definition_reader.h"
#include "model/lottery/group_summary.h"
#include "model/texts/text_ids.h"
#include "model/texts/text_table.h"
#include "report/history/report_rows.h"
#include "ui/wait.h"

namespace zorvane {
namespace {

constexpr ui::Color kTitleColour = 0xFF80FF;

}  // namespace

// The grid must be gone from the screen before the model that it paints from.
CIDataWindowShellZorvaneReport::~CIDataWindowShellZorvaneReport() { Destroy(); }

// IReport is answered here; other interfaces, and a null `out`, go to the base class.
QueryResult CIDataWindowShellZorvaneReport::QueryInterface(const Guid& iid, void** out) {
  if (out && iid == IReport::kIid) return Found(GetReportInterface(), out);
  return CIDataWindowShell::QueryInterface(iid, out);
}

// A report by position is refused when the order summary says that no group has an order. Other
// kinds suit any lottery.
bool CIDataWindowShellZorvaneReport::CheckApplicability(int orderSummary, int /*repeatSummary*/) {
  return !kind_.IsByPosition() || orderSummary != kNoGroupHasIt;
}

bool CIDataWindowShellZorvaneReport::SetName(const char* name) {
  caption_ = TextOf(name);
  return true;
}

bool CIDataWindowShellZorvaneReport::GetName(std::string& out) {
  out = caption_;
  return true;
}

// Null is accepted here; OnCreate, ChangeControlData and DataFillReport return false while the
// source or the host is missing.
bool CIDataWindowShellZorvaneReport::SetDataSource(IReportDataSource* source) {
  dataSource_ = source;
  return true;
}

bool CIDataWindowShellZorvaneReport::SetHost(IReportHost* host) {
  host_ = host;
  return true;
}

bool CIDataWindowShellZorvaneReport::OnCreate() {
  std::string definition;
  if (!dataSource_ || !host_ || !dataSource_->GetLotteryTextStr(definition)) return false;
  // The model must be loaded before the grid is made and filled, as its columns and cells are
  // worked out from it.
  if (!LoadLotteryDefinition(definition)) return false;
  InitControlData();

  title_ = &Seat<CIDataWindowCntCmdMsgInf>(*this, ShellSlot::LeftHeader, caption_, kTitleColour);
  std::unique_ptr<ReportGrid> grid = MakeGrid();
  // The plain pointer is taken before ownership moves to the container, and serves later fills.
  grid_ = grid.get();
  Seat<CIDataWindowContainer1>(*this, ShellSlot::Left).SetChild(ContainerSlot::Centre, std::move(grid));
  // Its result is not passed on: the window counts as created even if the first fill fails.
  DataFillReport();
  return true;
}

bool CIDataWindowShellZorvaneReport::LoadLotteryDefinition(std::string_view text) {
  // The table was built from the old model, so it goes before the model is read anew, and stays
  // away if reading fails. Without it, Apply builds the columns again even for an unchanged
  // choice.
  table_.reset();
  CLotteryDefinition definition;
  if (!definition.Load(text) || !ReadBallModel(definition, groups_)) return false;
  lotteryCode_ = definition.GetCode();
  lotteryName_ = definition.GetName();
  return true;
}

void CIDataWindowShellZorvaneReport::InitControlData() {
  parameters_.ReadValues(*host_);
  parameters_.BuildLists(*dataSource_);
  parameters_.SendAll(*host_);
}

bool CIDataWindowShellZorvaneReport::ChangeControlData(const char* name, const char* value,
                                                       const char* /*title*/) {
  // An empty value is allowed, a null one is not. The change goes to the parameters and the host;
  // this method does not refill the grid itself.
  if (!dataSource_ || !host_ || TextOf(name).empty() || !value) return false;
  parameters_.Change(name, value, *host_);
  return true;
}

bool CIDataWindowShellZorvaneReport::Apply(ReportGrid& grid) {
  ColumnChoice wanted = parameters_.Settings().columns;
  // Clearing the position keeps a change of it from rebuilding the columns: in a report that is
  // not by position, going from 0 to 3 still compares equal to what was applied.
  if (!kind_.IsByPosition()) wanted.position = 0;  // Only there does it change the widths.
  if (table_ && wanted == applied_) return true;

  const auto ballWidth = [](const CBallGroup& group) { return WidestBallWidth(group); };
  std::optional<ReportTable> table = ConstructReport(kind_, groups_, wanted, ballWidth);
  if (!table) return false;
  // The grid reads the schema before the table is moved into the member. If construction fails,
  // the grid, the old table and the applied choice all stay as they were.
  grid.SetReportColumns(table->schema);
  table_ = std::move(table);
  applied_ = std::move(wanted);
  return true;
}

bool CIDataWindowShellZorvaneReport::DataFillReport() {
  if (!grid_ || !dataSource_ || !host_) return false;
  // The values are read from the host afresh and the row count is held before the settings are
  // taken, so that columns and rows follow the same state.
  parameters_.ReadValues(*host_);
  parameters_.HoldRowCount(*host_);
  if (!Apply(*grid_)) return false;
  const ReportSettings settings = parameters_.Settings();
  // Must follow Apply, because ShowsRepeats dereferences the table. Dots need room when no single
  // position is chosen and a shown group can repeat.
  grid_->FitRows(settings.columns.position == 0 && ShowsRepeats());
  std::vector<CDataRow> rows;
  ReportProgress progress;
  // Filled along with the rows and kept until ShowReportRows returns, since the grid borrows it to
  // fit its columns.
  ChartLabels labels;
  CountShowingProgress(progress, [&] {
    rows = ComputeReportRows(*table_, groups_, *dataSource_, settings, &progress, &labels);
  });
  grid_->ShowReportRows(std::move(rows), labels);
  return true;
}

// The counting reads the draws and the shell's own table and model, which nothing else changes meanwhile,
// since the windows take no input until it has ended.
void CIDataWindowShellZorvaneReport::CountShowingProgress(const ReportProgress& progress,
                                                          const std::function<void()>& count) {
  // The title is remembered so that it can be put back, which happens only if a progress text
  // replaced it.
  const std::string before = title_ ? title_->Text() : std::string();
  bool shown = false;
  const auto show = [&] {
    if (!title_) return;
    std::string text = caption_ + " - " + CTextTable::GetText(texts::kReportCounting);
    // The total stays out of the title while it is 0. With 120 of 5000 rows counted, the text ends
    // in ": 120/5000".
    if (const int rows = progress.rows; rows > 0)
      text += fmt::sprintf(": %d/%d", progress.counted.load(), rows);
    title_->SetText(text);
    shown = true;
  };
  ui::RunAwayFromWindow(*this, count, show);
  if (shown && title_) title_->SetText(before);
}

// Requires a table, which a successful Apply provides. One shown group with a repeat is enough.
bool CIDataWindowShellZorvaneReport::ShowsRepeats() const {
  return std::ranges::any_of(table_->groups, [](const auto& shown) { return shown.group->GetRepeat() != 0; });
}

}  // namespace zorvane
