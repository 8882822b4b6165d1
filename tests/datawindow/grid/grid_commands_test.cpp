#include <latch>
#include <thread>

#include "datawindow/grid/grid_commands.h"
#include "foundation/store/file_store.h"
#include "grid_scene.h"
#include "model/texts/text_ids.h"
#include "model/texts/text_table.h"

namespace zorvane::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using GridCommandTest = GridScene;

TEST_F(GridCommandTest, AFailedSaveSaysSoAndLosesNothing) {
  driver::Click(grid, Cell(2, kName).Center());
  msg::kAddRow.SendTo(grid);
  EXPECT_EQ(Shown(), "1,6,2,3,4,5");
  EXPECT_EQ(grid.rowEditState, RowEditState::New);
  driver::Type("typed");  // Still in the editor when the save comes.
  flaky.refuseIfContains = "insert";
  msg::kSave.SendTo(grid);
  EXPECT_THAT(driver::TakeMessages(), ElementsAre("数据存储访问错误!"_gbk));
  EXPECT_EQ(State().pendingChanges, 1);
  EXPECT_EQ(grid.rowEditState, RowEditState::NewEdited);  // Its mark stays while the change waits.

  flaky.refuseIfContains = "";
  msg::kSave.SendTo(grid);
  EXPECT_TRUE(driver::TakeMessages().empty());
  EXPECT_EQ(Stored(), "a,b,c,d,e,typed");
  EXPECT_EQ(grid.rowEditState, RowEditState::Browsing);

  // So does an edited row's, until its change is dropped.
  driver::Click(grid, Cell(1, kName).Center());
  driver::Type("more");
  flaky.refuseIfContains = "update";
  msg::kSave.SendTo(grid);
  EXPECT_THAT(driver::TakeMessages(), ElementsAre("数据存储访问错误!"_gbk));
  EXPECT_EQ(grid.rowEditState, RowEditState::Edited);
  msg::kCancel.SendTo(grid);
  EXPECT_EQ(grid.rowEditState, RowEditState::Browsing);
  EXPECT_EQ(State().pendingChanges, 0);
}

// A server that ran out of room part-way through a save has stored the changes before it: the user is told
// how many, and that the rest wait in the grid for the next save.
TEST_F(GridCommandTest, ASaveThatAFullServerCutShortSaysHowMuchWentIn) {
  driver::Click(grid, Cell(1, kName).Center());
  for (const char* name : {"x", "y", "z"}) {
    msg::kAddRow.SendTo(grid);
    driver::Type(name);
  }
  flaky.executesLeft = 1;
  flaky.trouble = ServerTrouble::Full;
  msg::kSave.SendTo(grid);
  EXPECT_THAT(driver::TakeMessages(), ElementsAre(HasSubstr("3条修改中只保存了1条!\n其余2条仍在表格中"_gbk)));
  EXPECT_EQ(State().pendingChanges, 2);

  flaky.executesLeft = 0;  // Nothing at all goes in.
  msg::kSave.SendTo(grid);
  EXPECT_THAT(driver::TakeMessages(), ElementsAre(CTextTable::GetText(texts::kServerFull)));
  flaky.executesLeft = -1;
  flaky.trouble = ServerTrouble::None;
  msg::kSave.SendTo(grid);
  EXPECT_THAT(driver::TakeMessages(), testing::IsEmpty());
  EXPECT_EQ(Stored(), "a,b,c,d,e,x,y,z");
}

// A reload, and a filter that loads the rows again, empty the journal: what is still to be saved is asked
// about first.
TEST_F(GridCommandTest, AReloadOrAFilterAsksFirstAboutUnsavedChanges) {
  const std::string question = CTextTable::GetText(texts::kSaveChangesQuestion);
  driver::Click(grid, Cell(1, kName).Center());
  driver::Type("typed");  // Still in the editor when the reload comes.
  driver::CancelNextQuestion();
  msg::kReload.SendTo(grid);
  EXPECT_THAT(driver::TakeMessages(), ElementsAre(question));
  EXPECT_EQ(State().pendingChanges, 1);
  EXPECT_EQ(Shown(kName), "atyped,b,c,d,e");

  flaky.refuseIfContains = "update";
  driver::AnswerNextQuestion(true);
  msg::kBarReload.SendTo(grid);
  EXPECT_THAT(driver::TakeMessages(), ElementsAre(question, CTextTable::GetText(texts::kDataAccessFailed)));
  EXPECT_EQ(State().pendingChanges, 1);

  flaky.refuseIfContains = "";
  driver::AnswerNextQuestion(true);
  msg::kSetFilter.SendTo(grid, Where("id", ">", "0"));
  AwaitLoad();
  EXPECT_THAT(driver::TakeMessages(), ElementsAre(question));
  EXPECT_EQ(Stored(), "atyped,b,c,d,e");
  EXPECT_EQ(State().pendingChanges, 0);

  msg::kDeleteRows.SendTo(grid);
  msg::kSetFilter.SendTo(grid, Where("id", ">", "0"));  // The filter in force: nothing is loaded or asked.
  EXPECT_THAT(driver::TakeMessages(), testing::IsEmpty());
  driver::AnswerNextQuestion(false);
  msg::kReload.SendTo(grid);
  AwaitLoad();
  EXPECT_THAT(driver::TakeMessages(), ElementsAre(question));
  EXPECT_EQ(Shown(), "1,2,3,4,5");
  EXPECT_EQ(State().pendingChanges, 0);
}

// Another program has changed one row and deleted another since the grid read them: the saves of both are
// told, and kept or dropped as the user says. A dropped one leaves the rows as the database holds them.
TEST_F(GridCommandTest, ASaveToARowThatAnotherProgramChangedOrDeletedIsTold) {
  const std::string question = CTextTable::GetText(texts::kRowChangedElsewhere);
  ASSERT_TRUE(database->Execute(UpdateStatement("things", {{"name", "B"}}, {{"id", "2"}})));
  ASSERT_TRUE(database->Execute(DeleteStatement("things", {{"id", "4"}})));
  driver::Click(grid, Cell(2, kName).Center());
  driver::Type("x");
  // Esc keeps the change as 是 does, and so does the row's edit mark.
  for (const bool escape : {true, false}) {
    escape ? driver::AnswerNextQuestionWithEscape() : driver::AnswerNextQuestion(true);
    msg::kSave.SendTo(grid);
    EXPECT_THAT(driver::TakeMessages(), ElementsAre(question)) << escape;
    EXPECT_EQ(State().pendingChanges, 1) << escape;
    EXPECT_EQ(grid.rowEditState, RowEditState::Edited) << escape;
  }

  driver::Click(grid, Cell(4, kName).Center());
  driver::Type("y");
  driver::AnswerNextQuestion(false);
  driver::AnswerNextQuestion(false);
  msg::kSave.SendTo(grid);
  AwaitLoad();
  EXPECT_THAT(driver::TakeMessages(), ElementsAre(question, question));
  EXPECT_EQ(State().pendingChanges, 0);
  EXPECT_EQ(Shown(kName), "a,B,c,e");
  EXPECT_EQ(Stored(), "B,a,c,e");
}

// The question speaks of "this row": the grid shows the row whose change was refused, also when another row
// is current, and the change after it waits with it.
TEST_F(GridCommandTest, TheRowThatARefusedSaveAsksAboutBecomesCurrent) {
  ASSERT_TRUE(database->Execute(UpdateStatement("things", {{"name", "B"}}, {{"id", "2"}})));
  driver::Click(grid, Cell(2, kName).Center());
  driver::Type("x");
  driver::Click(grid, Cell(4, kName).Center());
  driver::Type("y");
  driver::AnswerNextQuestion(true);
  msg::kSave.SendTo(grid);
  EXPECT_THAT(driver::TakeMessages(), ElementsAre(CTextTable::GetText(texts::kRowChangedElsewhere)));
  EXPECT_EQ(grid.currentRow, 2);
  EXPECT_EQ(grid.rowEditState, RowEditState::Edited);
  EXPECT_EQ(State().pendingChanges, 2);
  EXPECT_EQ(Stored(), "B,a,c,d,e");

  // Dropped, it is read again with the others, and shown as it is stored now.
  driver::Click(grid, Cell(5, kName).Center());
  driver::AnswerNextQuestion(false);
  msg::kSave.SendTo(grid);
  AwaitLoad();
  EXPECT_THAT(driver::TakeMessages(), ElementsAre(CTextTable::GetText(texts::kRowChangedElsewhere)));
  EXPECT_EQ(State().pendingChanges, 0);
  EXPECT_EQ(Stored(), "B,a,c,dy,e");
  EXPECT_EQ(grid.currentRow, 2);
  EXPECT_EQ(grid.CurrentValue("id"), "2");
}

// A server that is away would leave the grid empty; it keeps its rows, and says why. So does one that goes
// away while the rows come, which would leave only the first of them.
TEST_F(GridCommandTest, AReloadThatCannotReachTheDataKeepsTheRows) {
  ASSERT_TRUE(database->Execute(DeleteStatement("things", {{"id", "5"}})));
  flaky.reachable = false;
  msg::kBarReload.SendTo(grid);
  AwaitLoad();
  EXPECT_THAT(driver::TakeMessages(), ElementsAre(CTextTable::GetText(texts::kDataAccessFailed)));
  EXPECT_EQ(Shown(), "1,2,3,4,5");

  flaky.reachable = true;
  flaky.rowsLeft = 2;
  driver::Click(grid, Cell(3, kName).Center());
  msg::kReload.SendTo(grid);
  AwaitLoad();
  EXPECT_THAT(driver::TakeMessages(), ElementsAre(CTextTable::GetText(texts::kDataAccessFailed)));
  EXPECT_EQ(Shown(), "1,2,3,4,5");
  EXPECT_EQ(grid.currentRow, 3);
  flaky.rowsLeft = -1;

  flaky.reachable = true;
  msg::kBarReload.SendTo(grid);
  AwaitLoad();
  EXPECT_THAT(driver::TakeMessages(), testing::IsEmpty());
  EXPECT_EQ(Shown(), "1,2,3,4");
}

TEST_F(GridCommandTest, DeletingAndRevertingKeepTheUsersPlace) {
  ClickHead(4);
  ClickHead(2, driver::kControl);
  msg::kDeleteRows.SendTo(grid);
  EXPECT_EQ(Shown(), "1,3,5");
  EXPECT_EQ(grid.CurrentValue("id"), "3");
  msg::kCancel.SendTo(grid);
  EXPECT_EQ(Shown(), "2,4,1,3,5");
  EXPECT_EQ(grid.CurrentValue("id"), "3");

  driver::Click(grid, Cell(5, kName).Center());
  driver::Type("x");
  msg::kCancel.SendTo(grid);
  EXPECT_EQ(grid.CurrentValue("name"), "e");
  EXPECT_EQ(grid.cellEditState, CellEditState::None);

  for (int i = 0; i < 6; ++i) msg::kDeleteRows.SendTo(grid);
  EXPECT_EQ(State(), (NavigatorState{0, 0, 0, true, true, true, 5, 0}));
}

TEST_F(GridCommandTest, RecordsGoWhereTheyAreToldTo) {
  grid.SetCurrentRow(3);
  EXPECT_TRUE(grid.AddRecordFromXml(R"(<esxml><record id="30"/></esxml>)", RecordPosition::AtCurrentRow));
  EXPECT_TRUE(grid.AddRecordFromXml(R"(<esxml><record id="10"/></esxml>)", RecordPosition::First));
  EXPECT_TRUE(grid.AddRecordFromXml(R"(<esxml><record id="50"/></esxml>)", RecordPosition::Last));
  EXPECT_TRUE(grid.AddRecordFromXml("no record", RecordPosition::First));
  EXPECT_FALSE(grid.AddRecordFromXml(R"(<esxml><record aid="k1"/></esxml>)", RecordPosition::First));
  EXPECT_EQ(Shown(), "10,1,2,30,3,4,5,51,50");
  msg::kReload.SendTo(grid);
  AwaitLoad();
  EXPECT_EQ(State(), (NavigatorState{5, 1, 0, true, true, true, 0, 0}));
}

TEST_F(GridCommandTest, FiltersFindsAndSortsBySeveralKeys) {
  msg::kSetFilter.SendTo(grid, Where("id", ">", "2"));
  AwaitLoad();
  EXPECT_EQ(Shown(), "3,4,5");
  msg::kSetFilter.SendTo(grid, Where("id", "<>", "2"));
  AwaitLoad();
  EXPECT_EQ(Shown(), "1,2,3,4,5");
  EXPECT_EQ(grid.FilterText(), "");

  for (const int expected : {4, 5, 5}) {
    msg::kFind.SendTo(grid, {Where("name", ">=", "d")});
    EXPECT_EQ(grid.currentRow, expected);
  }
  grid.dataSet.table.SetCell(1, kName, "e");
  for (const auto& [column, request] :
       {std::pair{kKind, SortRequest::Ascending}, {kName, SortRequest::Descending}}) {
    grid.currentColumn = column;
    msg::kSort.SendTo(grid, request);
  }
  EXPECT_EQ(Shown(kName), "e,e,d,c,b");
  EXPECT_EQ(grid.GetColumn(kKind)->sortDirection, SortDirection::Ascending);
  msg::kSort.SendTo(grid, SortRequest::Clear);

  EXPECT_FALSE(grid.RemoveUnmatchedRows(Where("nothing", "=", "1")));
  EXPECT_TRUE(grid.RemoveUnmatchedRows(Where("name", "like", "%E")));
  EXPECT_EQ(Shown(), "1,5");
  EXPECT_EQ(State(), (NavigatorState{2, 2, 0, true, true, true, 0, 0}));
}

// The rows left behind keep the user's record in view, with the last page full; a lost record gives row 1.
TEST_F(GridCommandTest, RemovingRowsKeepsTheCurrentRecordInAFullView) {
  ASSERT_TRUE(grid.ShowRows(Rows(1000)));  // Ten whole rows are in view.
  grid.SetCurrentRow(1000);
  EXPECT_TRUE(grid.RemoveUnmatchedRows(Where("id", ">=", "900")));
  EXPECT_EQ(std::tuple(grid.rowCount, grid.currentRow, grid.firstRow), std::tuple(101, 101, 92));
  EXPECT_EQ(grid.CurrentValue("id"), "1000");
  EXPECT_TRUE(grid.RemoveUnmatchedRows(Where("id", "<", "950")));
  EXPECT_EQ(std::tuple(grid.rowCount, grid.currentRow, grid.firstRow), std::tuple(50, 1, 1));
  EXPECT_TRUE(grid.RemoveUnmatchedRows("<esxml/>"));
  EXPECT_EQ(grid.rowCount, 50);
}

TEST_F(GridCommandTest, ShowsRowsAsTheyComeAndTheEndWithoutATimer) {
  driver::HoldTimers();
  std::latch release(1);
  flaky.afterRow = [&] { release.wait(); };
  grid.Reload();
  EXPECT_TRUE(driver::WaitUntil([&] { return grid.dataSet.table.GetRowCount() == 1; }));
  driver::FireTimer(grid, 1);
  EXPECT_EQ(grid.rowCount, 1);
  msg::kSetFilter.SendTo(grid, Where("id", ">", "2"));
  EXPECT_EQ(grid.SaveChanges(), SaveResult::Busy);
  EXPECT_FALSE(grid.AddNewRow());

  release.count_down();
  AwaitLoad();
  EXPECT_EQ(Shown(), "1,2,3,4,5");
  EXPECT_EQ(grid.rowCount, 5);
  EXPECT_FALSE(grid.HasTimer(1));

  auto doomed = std::make_unique<CIDataWindowCntCore>(&flaky);
  SetUpGrid(*doomed);
  doomed->Reload();
  doomed->dataSet.table.WaitUntilLoaded();
  doomed.reset();
  driver::Settle();  // Its notice arrives after it has gone.
}

// Rows that are in may be edited or deleted while the rest still come, and a save then waits for them.
TEST_F(GridCommandTest, ASaveDuringALoadWaitsForItAndStoresTheChanges) {
  std::latch release(1);
  flaky.afterRow = [&] { release.wait(); };
  grid.Reload();
  ASSERT_TRUE(driver::WaitUntil([&] { return grid.dataSet.table.GetRowCount() == 1; }));
  driver::FireTimer(grid, 1);
  driver::Click(grid, Cell(1, kName).Center());
  driver::Type("typed");
  grid.Editor().EndCellEdit();
  ASSERT_TRUE(grid.IsLoading());
  EXPECT_EQ(State().pendingChanges, 1);
  const std::jthread loader([&] { release.count_down(); });
  EXPECT_TRUE(SaveChangesOrTell(grid));
  EXPECT_EQ(State().pendingChanges, 0);
  EXPECT_EQ(Stored(), "atyped,b,c,d,e");
  EXPECT_TRUE(driver::TakeMessages().empty());
  AwaitLoad();
  EXPECT_EQ(Shown(), "1,2,3,4,5");
}

TEST_F(GridCommandTest, APagedTableBringsInTheRowsAroundTheView) {
  FileStore store(kSmallBlocks, false);
  ASSERT_EQ(store.Create(lottery.Root() / "pages", "", 4096, 4096), StoreResult::Ok);
  CIDataWindowCntCore paged(nullptr, nullptr, {nullptr, PagingMode::AtOnce, &store, "things"});
  SetUpGrid(paged);
  ASSERT_TRUE(paged.ShowRows(Rows(3200)));
  const auto windowAt = [&](int firstRow) {
    paged.firstRow = firstRow;
    paged.Refresh();
    paged.dataSet.table.WaitForWindow();
    return paged.dataSet.table.GetWindow();
  };
  EXPECT_EQ(windowAt(1500), (RowRange{1, 2048}));
  EXPECT_EQ(windowAt(1900), (RowRange{881, 2928}));
  EXPECT_EQ(windowAt(3191), (RowRange{2171, 3200}));
  EXPECT_EQ(windowAt(1), (RowRange{1, 2048}));
}

TEST_F(GridCommandTest, AMasterAnnouncesItsKeyAndDeletesNothingThatIsReferredTo) {
  grid.link.linkColumn = "id";
  std::string announced;
  stage.onMessage = [&](unsigned message, ui::WParam w, ui::LParam l) {
    if (message == msg::kCurrentRecord) announced = msg::kCurrentRecord.From(w, l).key;
    if (message == msg::kAskReferences && msg::kAskReferences.From(w, l).text == "4") {
      msg::kAskReferences.From(w, l) = {"Page", 1};
    }
  };
  ClickHead(3);
  ClickHead(4, driver::kShift);
  EXPECT_EQ(announced, "4");
  msg::kDeleteRows.SendTo(grid);
  EXPECT_THAT(driver::TakeMessages(),
              ElementsAre(HasSubstr(std::string("对象(期号='4')在关联\"Page\"中非空。"_gbk))));
  EXPECT_EQ(grid.rowCount, 5);
  stage.onMessage = nullptr;
}

TEST_F(GridCommandTest, ADetailFollowsItsKeyWhichCannotChangeTheSql) {
  EXPECT_EQ(msg::kMasterRecord.SendTo(grid, {.key = "b"}), 1);
  GridLink& link = grid.link;
  link.linkMode = LinkMode::Detail;
  link.linkColumn = "name";
  link.linkTable = "things";
  link.refCountSql = "select id from things where name='?'";
  link.deleteSql = "delete from things where name='?'";
  grid.dataSet.schema.name = BuildSelectSql(table, "where name='?'").Text();
  const struct {
    const char* key;
    const char* shown;
    int references;
  } cases[] = {{"x' or name='b", "", 0}, {"c", "3", 3}};
  for (const auto& [key, shown, references] : cases) {
    msg::kMasterRecord.SendTo(grid, {.key = key});
    AwaitLoad();
    EXPECT_EQ(Shown(), shown);
    EXPECT_EQ(link.IsKeyReferenced(key), references);
    KeyQuestion question{key};
    msg::kDeleteDependents.SendTo(grid, question);
    AwaitLoad();
    EXPECT_EQ(grid.rowCount, 0);
  }
  EXPECT_EQ(Stored(), "a,b,d,e");

  link.linkMode = LinkMode::KeyList;
  msg::kReloadForKey.SendTo(grid, {"d"});
  AwaitLoad();
  ClickHead(1);
  msg::kCollectKeys.SendTo(grid, true);
  EXPECT_THAT(link.keyList, ElementsAre("d"));
}

}  // namespace
}  // namespace zorvane::test
