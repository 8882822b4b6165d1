/*
 * Builds the window tree of one lottery kind and keeps plain pointers to the grids in it. The
 * constructor creates the shell with its title and tabs; then each page goes the same way:
 * AddPage, a grid in the centre, SetUpView for columns, select and widths, a first load where the
 * grid can be edited, and FinishPage for the buttons and the column list. The session supplies the
 * tables and the state of the picks pages. Before deleting the pages, the owner calls
 * SaveOrDropChanges to settle pending edits.
 */
#include "app/shell/lottery_pages.h"

#include <algorithm>

#include "app/shell/column_widths.h"
#include "database/sql_builders.h"
#include "datawindow/bars/column_list.h"
#include "datawindow/bars/message_strip.h"
#include "datawindow/bars/navigator.h"
#include "datawindow/frame/title_strip.h"
#include "datawindow/grid/grid_commands.h"
#include "datawindow/grid/grid_editor.h"
#include "datawindow/pages/page_bars.h"
#include "model/texts/text_ids.h"
#include "ui/application.h"
#include "ui/help.h"
#include "ui/message_box.h"

namespace zorvane {
namespace {

// By PickPageKind. The two pages show the same table, but each keeps its own widths.
constexpr struct {
  int tab;
  std::string_view widthsName;
} kPicksPages[] = {{texts::kSinglePeriodTab, "choose_detail"}, {texts::kMultiPeriodTab, "choose2_detail"}};

// Comes after SetUpView, as the load needs the columns and the select that it gives the grid. The
// picks grids do not pass through here.
void AllowEditingAndLoad(CIDataWindowCntCore& grid) {
  CDataTableSchema& schema = grid.dataSet.schema;
  schema.canInsert = schema.canDelete = schema.canUpdate = true;
  grid.Reload();
}

}  // namespace

// CreateFrame runs while the members are being initialized and uses `session_` and `shell_`, so
// `tabs_` must stay declared after both. The pages are added in the body, when `services_` and
// `code_`, which they use, are ready, and the shell is shown only once all of them are built.
LotteryPages::LotteryPages(ui::Window& parent, LotterySession& session, const CBackgroundSet& background)
    : session_(session),
      services_{session.Environment(), &session.GetDatabase(), &background, &session.Bridge()},
      code_(session.Lottery().definition.GetCode()),
      tabs_(CreateFrame(parent)) {
  AddHistoryPage();
  rules_ = &AddPlanPage<CIDataWindowCntCoreRule>(CTextTable::GetText(texts::kRulesTab), table_key::kRule);
  AddPicksPage(PickPageKind::SinglePeriod);
  AddPicksPage(PickPageKind::MultiPeriod);
  shell_.SetBounds(parent.ClientRect());
  shell_.Show();
  tabs_.ActivatePage(historyPage_);
}

void LotteryPages::AddSchemePage(std::string_view caption) {
  schemes_ = &AddPlanPage<CIDataWindowCntCoreScheme>(caption, table_key::kScheme);
}

void LotteryPages::ShowAutoDownload(bool on) {
  tabs_.RenamePage(historyPage_,
                   CTextTable::GetText(on ? texts::kDownloadingHistoryTab : texts::kHistoryTab));
}

void LotteryPages::SetGraphMode(bool on) {
  for (CIDataWindowCntCore* grid :
       std::initializer_list<CIDataWindowCntCore*>{history_, picks_[0], picks_[1]}) {
    grid->SetLargeRows(on);
    grid->Refresh();
  }
}

void LotteryPages::SaveColumnWidths() {
  // The qualifier is needed, as the method's own name hides the free function. The names must be
  // those that SetUpView restores from. All grids go in one call, because each call replaces
  // everything saved for the kind.
  zorvane::SaveColumnWidths(session_.Environment().Config(), code_,
                            {{table_key::kHistory, *history_},
                             {table_key::kRule, *rules_},
                             {kPicksPages[0].widthsName, *picks_[0]},
                             {kPicksPages[1].widthsName, *picks_[1]}});
}

bool LotteryPages::SaveOrDropChanges(ui::Window& owner) {
  std::vector<CIDataWindowCntCore*> changed;
  // The picks grids are not asked about; `schemes_` is null where no scheme page was added.
  for (CIDataWindowCntCore* grid : std::initializer_list<CIDataWindowCntCore*>{history_, rules_, schemes_}) {
    if (!grid) continue;
    if (!grid->Editor().Leave())
      return false;  // What is being typed into a cell counts; the editor stays open.
    if (grid->dataSet.journal.GetChangeCount() > 0) changed.push_back(grid);
  }
  if (changed.empty()) return true;
  switch (ui::AskYesNoCancel(&owner, CTextTable::GetText(texts::kSaveChangesQuestion))) {
    case ui::Answer::Yes:
      // Stops at the first save that is refused. If the history is saved and the rules are then
      // refused, the history stays saved and the result is false, so the pages remain with the
      // rules still pending.
      return std::ranges::all_of(changed, [](CIDataWindowCntCore* grid) { return SaveChangesOrTell(*grid); });
    case ui::Answer::No:
      // Nothing is reverted here: the changes are dropped only because the pages go.
      return true;
    case ui::Answer::Cancel:
      break;
  }
  return false;
}

CIDataWindowSecondaryTab& LotteryPages::CreateFrame(ui::Window& parent) {
  shell_.Create(&parent);
  Seat<CIDataWindowCntCmdMsgInf>(shell_, ShellSlot::RightHeader, session_.Lottery().definition.GetName());
  return Seat<CIDataWindowSecondaryTab>(shell_, ShellSlot::Right);
}

CIDataWindowContainer2& LotteryPages::AddPage(std::string_view caption) {
  auto owned = std::make_unique<CIDataWindowContainer2>();
  // Taken before the pointer is moved away. It stays valid, since only the ownership passes to the
  // tabs and the page itself does not move.
  CIDataWindowContainer2& page = *owned;
  tabs_.AddPage(std::move(owned), caption);
  Seat<CIDataWindowCntColumnList>(page, ContainerSlot::Side, services_.background);
  return page;
}

void LotteryPages::AddHistoryPage() {
  historyPage_ = &AddPage(CTextTable::GetText(texts::kHistoryTab));
  history_ = &Seat<CIDataWindowCntCoreHistory>(*historyPage_, ContainerSlot::Centre, services_, textDialogs_);
  Seat<CIDataWindowCntEditTool>(*historyPage_, ContainerSlot::Navigator, services_.background);
  // For a long save to say how far it is.
  Seat<CIDataWindowCntMessage>(*historyPage_, ContainerSlot::MessageStrip, services_.background);
  historyPage_->ShowStripOnDemand();
  SetUpView(*history_, table_key::kHistory, "order by id desc", table_key::kHistory);
  history_->SetLargeRows(true);
  AllowEditingAndLoad(*history_);
  FinishPage(*historyPage_, MakeHistoryBar(services_.background, ui::HasHelp(session_.Root(), code_)));
}

// Serves both rules and schemes, which differ only in grid type, caption and table. As the
// template is defined in this file, only code in this file can instantiate it.
template <class Grid>
Grid& LotteryPages::AddPlanPage(std::string_view caption, std::string_view table) {
  CIDataWindowContainer2& page = AddPage(caption);
  Grid& grid = Seat<Grid>(page, ContainerSlot::Centre, services_);
  Seat<CIDataWindowCntEditTool>(page, ContainerSlot::Navigator, services_.background);
  SetUpView(grid, table, "order by id", table);
  grid.SetLargeRows(false);
  grid.AddLookups();
  AllowEditingAndLoad(grid);
  FinishPage(page, MakeRuleBar(services_.background));
  return grid;
}

// A picks grid stays empty until a run is shown.
void LotteryPages::AddPicksPage(PickPageKind kind) {
  // The kind's number is the index into both `kPicksPages` and `picks_`, so the two kinds must be
  // 0 and 1, in the order of that table.
  const auto& [tab, widthsName] = kPicksPages[static_cast<int>(kind)];
  const bool multiPeriod = kind == PickPageKind::MultiPeriod;
  PickPageState& state = session_.Work(kind).state;
  CIDataWindowContainer2& page = AddPage(CTextTable::GetText(tab));
  // A reference to the slot in `picks_`, so the assignments below also set what Picks() returns.
  PicksGrid*& grid = picks_[static_cast<int>(kind)];
  if (multiPeriod) {
    grid = &Seat<CIDataWindowCntCoreChoose2>(page, ContainerSlot::Centre, services_, state);
  } else {
    grid = &Seat<CIDataWindowCntCoreChoose>(page, ContainerSlot::Centre, services_, state);
  }
  Seat<CIDataWindowCntMessage>(page, ContainerSlot::MessageStrip, services_.background);
  // Both picks pages read the same table with the same select, and only `widthsName` keeps their
  // saved widths apart.
  SetUpView(*grid, table_key::kChooseDetail, "where aid='?aid?' and id='?id?' order by iid,oid", widthsName);
  grid->SetLargeRows(true);
  FinishPage(page, MakePicksBar(services_.background, multiPeriod));
}

void LotteryPages::SetUpView(CIDataWindowCntCore& grid, std::string_view table, std::string_view clauses,
                             std::string_view widthsName) {
  const CTableSchema& schema = session_.Table(table);
  // The columns must be set first, since the titles and saved widths below are applied to the
  // grid's columns.
  grid.SetColumns(schema, BuildSelectSql(schema, clauses).Text());
  grid.records.serialTable = session_.Table(table_key::kSerial).GetTableName();
  WidenToTitles(grid);  // Before the widths that the kind or the user gave, which hold as they are.
  RestoreColumnWidths(session_.Environment().Config(), code_, {widthsName, grid}, ui::ScreenRect().Width());
}

// Call it last for a page. AddPage seats the column list before there is a grid, so the list has
// to be reset once the grid has its columns, and the layout follows when the slots are filled.
void LotteryPages::FinishPage(CIDataWindowContainer2& page, std::unique_ptr<IDataWindow> buttons) {
  page.SetChild(ContainerSlot::Bottom, std::move(buttons));
  page.GetChild(ContainerSlot::Side)->Reset();  // The column list takes its entries from the grid.
  page.Relayout();
}

}  // namespace zorvane
