#include <fmt/printf.h>
#include <gmock/gmock.h>

#include <fmt/format.h>

#include <atomic>
#include <chrono>
#include <future>
#include <map>
#include <numeric>
#include <thread>

#include "database/sql_builders.h"
#include "datawindow/bars/column_list.h"
#include "datawindow/bars/message_strip.h"
#include "datawindow/bars/navigator.h"
#include "datawindow/frame/container.h"
#include "datawindow/grid/grid_commands.h"
#include "datawindow/grid/grid_cursor.h"
#include "datawindow/grid/grid_layout.h"
#include "datawindow/pages/filter_gauges.h"
#include "datawindow/pages/history_grid.h"
#include "datawindow/pages/page_bars.h"
#include "datawindow/pages/picks_grid.h"
#include "datawindow/pages/rule_grid.h"
#include "driver/driver.h"
#include "exchange/files/rule_file.h"
#include "foundation/esxml.h"
#include "functions/builtin_functions.h"
#include "model/texts/text_ids.h"
#include "platform/files.h"
#include "platform/gbk.h"
#include "platform/text.h"
#include "support/flaky_database.h"
#include "support/test_database.h"
#include "ui/wait.h"

namespace zorvane {
namespace {

namespace driver = ui::driver;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;
using Message = driver::Stage::Message;

constexpr std::string_view kTail = "RuleFilter:{[1,1][0,40,100;30,80;60][0,5;0,2;1][0,20;0,10;4]}";

struct ScriptedDialogs : HistoryDialogs {
  std::string AskImportText(ui::Window&, std::string_view) override { return text; }
  void ShowExportText(ui::Window&, std::string_view, std::string_view shown) override { text = shown; }

  std::string text;
};

// A page as the main window puts it together.
class Page : public testing::Test {
 protected:
  explicit Page(test::Backend backend = test::Backend::Embedded) : database{lottery, backend} {
    InstallBuiltinFunctions(lottery.Features());
  }

  template <class Grid, class... Arguments>
  Grid& Build(std::string_view tableKey, std::unique_ptr<CIDataWindowCntInformationEx> pageBar,
              Arguments&&... arguments) {
    page.Create(&stage);
    auto& grid = Seat<Grid>(page, ContainerSlot::Centre,
                            PageServices{lottery.Environment(), front ? front : &*database},
                            std::forward<Arguments>(arguments)...);
    const CTableSchema& table = lottery.Table(tableKey);
    const bool picks = tableKey == table_key::kChooseDetail;
    grid.SetColumns(table, BuildSelectSql(table, picks ? "where aid='?aid?' and id='?id?'" : "").Text());
    grid.dataSet.schema.canInsert = grid.dataSet.schema.canDelete = grid.dataSet.schema.canUpdate = !picks;
    list = &Seat<CIDataWindowCntColumnList>(page, ContainerSlot::Side);
    navigator = &Seat<CIDataWindowCntEditTool>(page, ContainerSlot::Navigator);
    strip = &Seat<CIDataWindowCntMessage>(page, ContainerSlot::MessageStrip);
    bar = pageBar.get();
    page.SetChild(ContainerSlot::Bottom, std::move(pageBar));
    page.SetBounds(stage.ClientRect());
    list->Reset();
    return grid;
  }

  void Press(const std::string& caption) {
    const auto found = std::ranges::find(bar->Buttons(), caption, &FlatButton::caption);
    ASSERT_NE(found, bar->Buttons().end());
    driver::Click(*bar, found->face.Center());
  }
  void PressForFile(const std::string& caption, const std::filesystem::path& path) {
    driver::AnswerNextFileDialog(path);
    Press(caption);
  }
  static void AwaitRows(const CIDataWindowCntCore& grid, int count) {
    EXPECT_TRUE(driver::WaitUntil([&] { return !grid.IsLoading() && grid.rowCount == count; }));
  }
  bool Shows(ui::Color colour) { return std::ranges::count(driver::Picture(page).Pixels(), colour) > 0; }

  test::TestLottery lottery;
  test::TestDatabase database;
  Database* front = nullptr;  // What the grid uses in place of `database`, when set.
  ScriptedDialogs dialogs;
  driver::Stage stage{{1100, 420}};
  PickPageState state{PickPageKind::SinglePeriod};
  CIDataWindowContainer2 page;
  CIDataWindowCntColumnList* list = nullptr;
  CIDataWindowCntEditTool* navigator = nullptr;
  CIDataWindowCntMessage* strip = nullptr;
  CIDataWindowCntInformationEx* bar = nullptr;
};

TEST_F(Page, DrawsAreImportedSavedAndExported) {
  auto& grid = Build<CIDataWindowCntCoreHistory>("history", MakeHistoryBar(nullptr, false), dialogs);
  dialogs.text = "101 2025-01-12 10 16 19 27 28 30 9\n102 x\n103 2025-01-16 7 8 14 18 21 27 11";
  driver::AnswerNextQuestion(true);
  Press("导入"_gbk);
  EXPECT_THAT(driver::TakeMessages(), ElementsAre("第2行数据缺失错误,继续吗?"_gbk));
  driver::Click(*navigator, navigator->Button(NavigatorButton::Save).face.Center());
  const std::string select = "select id,red01 from " + lottery.Table("history").GetTableName();
  EXPECT_EQ(database.Lines(select).size(), 2u);
  driver::SavePicture(page, "history_page");

  driver::Click(*list, {14, 27});  // Hides the date.
  grid.MarkRows(2, MarkMode::Add);
  Press("导出"_gbk);
  EXPECT_EQ(dialogs.text, "101\t10\t16\t19\t27\t28\t30\t9\r\n");

  const auto script = lottery.Root() / "draws.sql";
  PressForFile("导出脚本"_gbk, script);
  ASSERT_TRUE(database->Execute(DeleteStatement(lottery.Table("history").GetTableName())));
  grid.Reload();
  AwaitRows(grid, 0);
  PressForFile("脚本导入"_gbk, script);
  EXPECT_THAT(database.Lines(select), ElementsAre("101|10"));
  EXPECT_THAT(driver::TakeMessages(), ElementsAre());
  // Its draw is there already, which is told and no failure.
  PressForFile("脚本导入"_gbk, script);
  EXPECT_THAT(driver::TakeMessages(),
              ElementsAre(fmt::sprintf(CTextTable::GetText(texts::kLinesAlreadyHeld), 1)));
  ASSERT_TRUE(ReplaceFile(script, *ReadWholeFile(script) + *ReadWholeFile(script)));
  ASSERT_TRUE(database->Execute(DeleteStatement(lottery.Table("history").GetTableName())));
  PressForFile("脚本导入"_gbk, script);
  // That line repeats one of the same file, which the history did not hold, and is told as such.
  EXPECT_THAT(driver::TakeMessages(),
              ElementsAre("有1行数据的期号和号码已在开奖数据中或与前面的行相同,这些行未再导入。"_gbk));
  EXPECT_THAT(database.Lines(select), ElementsAre("101|10"));

  // A line whose period is held with other balls is left out, and one that is no draw ends the reading:
  // each is told by its number and why, as a pasted line is asked about.
  const std::string exported = *ReadWholeFile(script);
  const std::string insert(Trim(Split(exported, '\n').at(1)));
  const auto withRed01 = [&](const char* value) {
    std::string line = insert;
    return line.replace(line.find("'10'"), 4, value) + "\r\n";
  };
  ASSERT_TRUE(ReplaceFile(script, withRed01("'11'") + withRed01("'99'") + withRed01("'12'")));
  PressForFile("脚本导入"_gbk, script);
  EXPECT_THAT(driver::TakeMessages(),
              ElementsAre("第1行期号重复错误:开奖数据中已有这一期,号码不同。脚本中共有1行因此未导入。"_gbk,
                          "第2行数据格式错误(红球1应在1到33之间),脚本导入在这一行停止。"_gbk));
  // A ball drawn twice is told with the column that has it first.
  ASSERT_TRUE(ReplaceFile(script, withRed01("'16'")));
  PressForFile("脚本导入"_gbk, script);
  EXPECT_THAT(driver::TakeMessages(),
              ElementsAre("第1行数据格式错误(红球2与红球1号码重复),脚本导入在这一行停止。"_gbk));
  EXPECT_THAT(database.Lines(select), ElementsAre("101|10"));
}

TEST_F(Page, AnImportStacksItsDrawsAndEndsOnTheLastOneAsNew) {
  auto& grid = Build<CIDataWindowCntCoreHistory>("history", MakeHistoryBar(nullptr, false), dialogs);
  dialogs.text =
      "101 2025-01-12 10 16 19 27 28 30 9\n102 x\n103 2025-01-16 7 8 14 18 21 27 11\n"
      "104 2025-01-19 1 2 3 4 5 6 7";
  driver::AnswerNextQuestion(true);
  Press("导入"_gbk);
  EXPECT_THAT(driver::TakeMessages(), ElementsAre("第2行数据缺失错误,继续吗?"_gbk));
  EXPECT_EQ(grid.currentRow, 1);
  EXPECT_EQ(grid.rowEditState, RowEditState::New);
  std::string ids;
  for (int row = grid.rowCount; row >= 1; --row) {
    grid.SetCurrentRow(row);
    ids += grid.CurrentValue("id") + " ";
  }
  EXPECT_EQ(ids, "101 103 104 ");
}

// A period that is saved, one still waiting in the grid and one of an earlier line are each asked about as
// the other bad lines are when the line has another draw, and so is a line that holds no draw: 是 leaves the
// line out, 否 stops there.
TEST_F(Page, AnImportAsksAboutEachPeriodThatIsHeldAndEachLineThatIsNoDraw) {
  auto& grid = Build<CIDataWindowCntCoreHistory>("history", MakeHistoryBar(nullptr, false), dialogs);
  const auto draw = [](int period) { return std::to_string(period) + " 2026-08-20 01 04 16 22 26 31 04\n"; };
  const auto other = [](int period) { return std::to_string(period) + " 2026-08-20 01 04 16 22 26 31 05\n"; };
  const auto import = [&](const std::string& text, std::initializer_list<bool> answers) {
    dialogs.text = text;
    for (const bool yes : answers) driver::AnswerNextQuestion(yes);
    Press("导入"_gbk);
    return driver::TakeMessages();
  };
  const auto held = [](int line) { return fmt::format("第{}行期号重复错误,继续吗?", line); };
  const std::string select = "select id from " + lottery.Table("history").GetTableName() + " order by id";
  EXPECT_THAT(import(draw(2026095), {}), IsEmpty());
  driver::Click(*navigator, navigator->Button(NavigatorButton::Save).face.Center());
  EXPECT_THAT(import(draw(2026096), {}), IsEmpty());

  EXPECT_THAT(
      import(other(2026095) + other(2026096) + draw(2026097) + other(2026097) +
                 "abc notadate 99 99 -5 0 7 7 77\n" + "2026098 2026-08-20 40 04 16 22 26 31 04\n" +
                 "2026098 2026-08-20 01 04 16 22 26 31 17\n" + "2026098 2026-08-20 01 04 16 04 26 31 04\n" +
                 draw(2026098),
             {true, true, true, true, true, true, true}),
      ElementsAre(Utf8ToGbk(held(1)), Utf8ToGbk(held(2)), Utf8ToGbk(held(4)),
                  "第5行数据格式错误(期号),继续吗?"_gbk, "第6行数据格式错误(红球1应在1到33之间),继续吗?"_gbk,
                  "第7行数据格式错误(蓝球1应在1到16之间),继续吗?"_gbk,
                  "第8行数据格式错误(红球4与红球2号码重复),继续吗?"_gbk));
  EXPECT_THAT(import(draw(2026099) + other(2026095) + draw(2026100), {false}),
              ElementsAre(Utf8ToGbk(held(2))));
  driver::Click(*navigator, navigator->Button(NavigatorButton::Save).face.Center());
  EXPECT_THAT(database.Lines(select), ElementsAre("2026095", "2026096", "2026097", "2026098", "2026099"));
  EXPECT_EQ(grid.rowCount, 5);

  // With the period hidden, each draw takes the next one, as a new row does.
  driver::Click(*list, {14, 11});
  const std::string unnumbered = "2026-08-30 01 04 16 22 26 31 04\n";
  EXPECT_THAT(import(unnumbered + unnumbered, {}), IsEmpty());
  driver::Click(*navigator, navigator->Button(NavigatorButton::Save).face.Center());
  EXPECT_THAT(database.Lines(select),
              ElementsAre("2026095", "2026096", "2026097", "2026098", "2026099", "2026100", "2026101"));
}

// Whether it is saved, waiting in the grid or on an earlier line: a pasted draw that the history holds as it
// stands is no question, and all such are told in one message.
TEST_F(Page, DrawsThatAreHeldAsTheyStandAreLeftOutUnaskedAndToldOnce) {
  auto& grid = Build<CIDataWindowCntCoreHistory>("history", MakeHistoryBar(nullptr, false), dialogs);
  const auto draws = [](int first, int last) {
    std::string text;
    for (int period = first; period <= last; ++period)
      text += fmt::format("{} 2026-08-20 01 04 16 22 26 {} 04\n", period, 27 + period % 7);
    return text;
  };
  dialogs.text = draws(1, 298);
  Press("导入"_gbk);
  driver::Click(*navigator, navigator->Button(NavigatorButton::Save).face.Center());
  dialogs.text = draws(299, 299);
  Press("导入"_gbk);
  EXPECT_THAT(driver::TakeMessages(), IsEmpty());

  dialogs.text = draws(1, 300) + draws(300, 300);
  Press("导入"_gbk);
  EXPECT_THAT(driver::TakeMessages(),
              ElementsAre(fmt::sprintf(CTextTable::GetText(texts::kLinesAlreadyHeld), 300)));
  EXPECT_EQ(grid.rowCount, 300);
  EXPECT_EQ(grid.dataSet.journal.GetChangeCount(), 2);
  EXPECT_EQ(grid.CurrentValue("id"), "300");
}

// The reading and judging of both imports run away from the window, which takes no command meanwhile, and
// the page's message strip says how far the import is until it has ended.
TEST_F(Page, ImportsRunAwayFromTheWindowAndSayHowFarTheyAre) {
  test::FlakyDatabase flaky(*database);
  front = &flaky;
  auto& grid = Build<CIDataWindowCntCoreHistory>("history", MakeHistoryBar(nullptr, false), dialogs);
  dialogs.text = "1 2026-08-20 01 04 16 22 26 31 04\n";
  Press("导入"_gbk);
  driver::Click(*navigator, navigator->Button(NavigatorButton::Save).face.Center());
  dialogs.text = "2 2026-08-23 02 05 17 23 27 32 05\n3 2026-08-25 03 06 18 24 28 33 06\n";
  Press("导入"_gbk);
  const auto script = lottery.Root() / "draws.sql";
  PressForFile("导出脚本"_gbk, script);
  grid.Reload();
  AwaitRows(grid, 1);

  for (const bool fromScript : {false, true}) {
    // Reading the stored draw waits until the strip has said how far the import is.
    std::optional<std::thread::id> readOn;
    std::vector<std::string> shown;
    flaky.afterRow = [&] {
      if (std::exchange(readOn, std::this_thread::get_id())) return;
      ui::RunOnUiThread([&] { Press("导入"_gbk); });
      for (int tries = 0; tries < 500 && shown.empty(); ++tries) {
        ui::RunOnUiThread([&] {
          if (!strip->Text().empty()) shown.push_back(strip->Text());
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
    };
    if (fromScript) {
      PressForFile("脚本导入"_gbk, script);
    } else {
      Press("导入"_gbk);
    }
    flaky.afterRow = {};
    EXPECT_NE(readOn, std::this_thread::get_id()) << fromScript;
    EXPECT_THAT(shown, ElementsAre(fmt::sprintf(CTextTable::GetText(texts::kImportingDraws), 0)))
        << fromScript;
    EXPECT_EQ(strip->Text(), "");
    EXPECT_EQ(grid.rowCount, fromScript ? 1 : 3);
    // The script holds the stored draw too.
    const std::vector<std::string> told = {fmt::sprintf(CTextTable::GetText(texts::kLinesAlreadyHeld), 1)};
    EXPECT_EQ(driver::TakeMessages(), fromScript ? told : std::vector<std::string>());
    grid.Reload();
    AwaitRows(grid, fromScript ? 3 : 1);
  }
}

// A load that takes a while says in the page's message strip how many rows have come, and empties it when
// it ends; the window takes input meanwhile.
TEST_F(Page, ALoadSaysHowManyRowsCameUntilItEnds) {
  test::FlakyDatabase flaky(*database);
  front = &flaky;
  auto& grid = Build<CIDataWindowCntCoreHistory>("history", MakeHistoryBar(nullptr, false), dialogs);
  page.ShowStripOnDemand();
  dialogs.text = "1 2026-08-20 01 04 16 22 26 31 04\n2 2026-08-23 02 05 17 23 27 32 05\n";
  Press("导入"_gbk);
  driver::Click(*navigator, navigator->Button(NavigatorButton::Save).face.Center());
  EXPECT_EQ(strip->Text(), "");

  // The first row waits until the strip has told of it.
  std::atomic<bool> told = false;
  flaky.afterRow = [&, first = true]() mutable {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (first && !told && std::chrono::steady_clock::now() < giveUp)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    first = false;
  };
  grid.Reload();
  std::string shown;
  bool onScreen = false;
  EXPECT_TRUE(driver::WaitUntil([&] {
    shown = strip->Text();
    onScreen = driver::IsOnScreen(*strip);
    return !shown.empty();
  }));
  told = true;
  EXPECT_EQ(shown, fmt::sprintf(CTextTable::GetText(texts::kLoadingRows), 1));
  EXPECT_TRUE(onScreen);
  AwaitRows(grid, 2);
  EXPECT_EQ(strip->Text(), "");
  EXPECT_FALSE(driver::IsOnScreen(*strip));
}

// Draws that wait to be added are added before a line is asked about, so that a draw that the table refuses
// ends the import there, as it would if each were added at once: no line after it is asked about, and only
// the repeats before it are told.
TEST_F(Page, AnImportEndsAtTheFirstDrawThatTheTableRefuses) {
  auto& grid = Build<CIDataWindowCntCoreHistory>("history", MakeHistoryBar(nullptr, false), dialogs);
  const auto draw = [](int period) { return std::to_string(period) + " 2026-08-20 01 04 16 22 26 31 04\n"; };
  dialogs.text = draw(1);
  Press("导入"_gbk);
  driver::Click(*navigator, navigator->Button(NavigatorButton::Save).face.Center());
  grid.dataSet.schema.canInsert = false;
  dialogs.text = draw(1) + draw(2) + draw(1) + "abc\n";
  Press("导入"_gbk);
  EXPECT_THAT(driver::TakeMessages(),
              ElementsAre(fmt::sprintf(CTextTable::GetText(texts::kLinesAlreadyHeld), 1),
                          CTextTable::GetText(texts::kImportIncomplete)));
  EXPECT_EQ(grid.rowCount, 1);
  // So it does with the period hidden, where each draw takes the next one.
  driver::Click(*list, {14, 11});
  dialogs.text = "2026-08-30 01 04 16 22 26 31 04\n2026-08-30 01 04 16 22 26 31 05\nabc\n";
  Press("导入"_gbk);
  EXPECT_THAT(driver::TakeMessages(), ElementsAre(CTextTable::GetText(texts::kImportIncomplete)));
  EXPECT_EQ(grid.rowCount, 1);
}

// With the period hidden, each draw takes the period that a new row would get once the draws before it are
// added, also across the batches in which they are added and past lines that are left out: none is asked
// about as held.
TEST_F(Page, WithThePeriodHiddenEachDrawTakesThePeriodThatANewRowWouldGet) {
  auto& grid = Build<CIDataWindowCntCoreHistory>("history", MakeHistoryBar(nullptr, false), dialogs);
  dialogs.text = "5 2026-08-20 01 04 16 22 26 31 04\n";
  Press("导入"_gbk);
  driver::Click(*list, {14, 11});
  const auto periods = [&] {
    const int column = grid.dataSet.table.FindColumn("id");
    std::vector<std::int64_t> held;
    for (int row = 1; row <= grid.dataSet.table.GetRowCount(); ++row)
      held.push_back(std::stoll(grid.dataSet.table.GetCell(row, column).value_or("0")));
    std::ranges::sort(held);
    return held;
  };
  const auto draws = [](int count, std::initializer_list<int> leftOut) {
    std::string text;
    for (int line = 1; line <= count; ++line) {
      text += std::ranges::count(leftOut, line) > 0
                  ? "2026-08-30 01 04\n"
                  : fmt::format("2026-08-30 01 04 16 22 26 {} 04\n", 27 + line % 7);
    }
    return text;
  };
  const auto asked = [](int line) { return fmt::format("第{}行数据缺失错误,继续吗?", line); };

  dialogs.text = draws(6002, {3, 5004});
  driver::AnswerNextQuestion(true);
  driver::AnswerNextQuestion(true);
  Press("导入"_gbk);
  EXPECT_THAT(driver::TakeMessages(), ElementsAre(Utf8ToGbk(asked(3)), Utf8ToGbk(asked(5004))));
  std::vector<std::int64_t> expected(6001);
  std::iota(expected.begin(), expected.end(), 5);
  EXPECT_EQ(periods(), expected);
}

class HistorySave : public Page, public testing::WithParamInterface<test::Backend> {
 protected:
  HistorySave() : Page(GetParam()) {}
};
INSTANTIATE_TEST_SUITE_P(Both, HistorySave, testing::ValuesIn(test::kBackends),
                         testing::PrintToStringParamName());

// However the save is chosen, a typed row is stored only as an imported draw would be, judged against what
// the database holds at that moment; otherwise nothing is, and the cursor shows the cell at fault.
TEST_P(HistorySave, StoresNoTypedRowThatAnImportWouldRefuse) {
  auto& grid = Build<CIDataWindowCntCoreHistory>("history", MakeHistoryBar(nullptr, false), dialogs);
  const CTableSchema& history = lottery.Table("history");
  const std::string select = "select id,red01,red02,blue01 from " + history.GetTableName() + " order by id";
  dialogs.text = "2026096 2026-08-20 01 04 16 22 26 31 04";
  Press("导入"_gbk);
  const auto tick = [&] {
    driver::Click(*navigator, navigator->Button(NavigatorButton::Save).face.Center());
  };
  tick();
  driver::Click(*navigator, navigator->Button(NavigatorButton::Add).face.Center());
  ASSERT_EQ(grid.CurrentValue("id"), "2026097");
  const CDataTable& table = grid.dataSet.table;
  const auto type = [&](std::string_view column, std::string_view text) {
    grid.Cursor().SetCurrentCell(1, table.FindColumn(column), OpenMode::AllSelected);
    driver::Type(text);  // Still in the editor when the save comes.
  };
  const std::map<std::string_view, std::string_view> whole = {
      {"id", "2026097"}, {"date", "2026-08-23"}, {"red01", "1"}, {"red02", "2"}, {"red03", "3"},
      {"red04", "4"},    {"red05", "5"},         {"red06", "6"}, {"blue01", "7"}};
  for (const auto& [column, text] : whole) type(column, text);
  // Another copy of the program, or a script, has stored this period since the grid was loaded.
  CDataRow behind = history.NewDefaultRow();
  for (const auto& [column, value] : {std::pair{"aid", "behind"},
                                      {"id", "2026098"},
                                      {"red01", "9"},
                                      {"red02", "10"},
                                      {"red03", "11"},
                                      {"red04", "12"},
                                      {"red05", "13"},
                                      {"red06", "14"},
                                      {"blue01", "15"}})
    behind.SetValue(history.PositionOfField(column), value);
  ASSERT_TRUE(database->Execute(BuildInsertSql(behind, history)));
  const std::vector<std::string> before = database.Lines(select);

  const std::string& badDraw = CTextTable::GetText(texts::kRowBadDraw);
  const std::string& heldPeriod = CTextTable::GetText(texts::kRowPeriodHeld);
  const struct {
    const char* column;
    const char* text;
    std::string told;
  } refused[] = {
      // A ball outside its group is told with the group's range, a repeated one with the column it repeats.
      {"red02", "99", fmt::sprintf(badDraw, 1, "红球2应在1到33之间"_gbk)},
      {"red02", "0", fmt::sprintf(badDraw, 1, "红球2应在1到33之间"_gbk)},
      {"red02", "1", fmt::sprintf(badDraw, 1, "红球2与红球1号码重复"_gbk)},
      {"blue01", "77", fmt::sprintf(badDraw, 1, "蓝球1应在1到16之间"_gbk)},
      {"date", "2026-02-30", fmt::sprintf(badDraw, 1, "开奖时间"_gbk)},
      {"id", "2026096", fmt::sprintf(heldPeriod, 1)},
      {"id", "2026098", fmt::sprintf(heldPeriod, 1)},
  };
  for (const auto& [column, text, told] : refused) {
    type(column, text);
    grid.Cursor().SetCurrentCell(2, table.FindColumn("red01"), OpenMode::Closed);
    tick();
    EXPECT_THAT(driver::TakeMessages(), ElementsAre(told)) << column << " " << text;
    EXPECT_EQ(database.Lines(select), before);
    EXPECT_EQ(grid.dataSet.journal.GetChangeCount(), 1);
    EXPECT_EQ(std::pair(grid.currentRow, grid.currentColumn), std::pair(1, table.FindColumn(column)));
    // The save that the close or the reload question chooses is judged the same.
    EXPECT_FALSE(SaveChangesOrTell(grid));
    EXPECT_THAT(driver::TakeMessages(), ElementsAre(told)) << column << " " << text;
    type(column, whole.at(column));
  }
  tick();
  EXPECT_THAT(driver::TakeMessages(), IsEmpty());
  EXPECT_THAT(database.Lines(select), ElementsAre("2026096|1|4|4", "2026097|1|2|7", "2026098|9|10|15"));
}

// Another copy of the program deleted a draw and stored its period again, as when a mistyped draw is taken
// out and imported anew. A change of the old row is not judged a second draw of that period, which the user
// could neither see nor mend, but asked about as a change to a row that another program deleted: 是 keeps
// it, 否 drops it and reads the rows again, which then show the other copy's draw.
TEST_P(HistorySave, AChangeOfADrawThatAnotherProgramTookOutAndStoredAgainIsAskedAbout) {
  auto& grid = Build<CIDataWindowCntCoreHistory>("history", MakeHistoryBar(nullptr, false), dialogs);
  const CTableSchema& history = lottery.Table("history");
  const std::string select =
      "select id,red01,red02,red03,blue01 from " + history.GetTableName() + " order by id";
  const auto tick = [&] {
    driver::Click(*navigator, navigator->Button(NavigatorButton::Save).face.Center());
  };
  dialogs.text = "2026095 2026-08-18 04 06 14 21 22 33 16\n2026096 2026-08-20 01 04 16 22 26 31 04";
  Press("导入"_gbk);
  tick();
  ASSERT_THAT(database.Lines(select), ElementsAre("2026095|4|6|14|16", "2026096|1|4|16|4"));
  const CDataTable& table = grid.dataSet.table;
  ASSERT_EQ(grid.CurrentValue("id"), "2026096");
  const std::string aid = grid.CurrentValue("aid");
  const auto type = [&](std::string_view column, std::string_view text) {
    grid.Cursor().SetCurrentCell(grid.currentRow, table.FindColumn(column), OpenMode::AllSelected);
    driver::Type(text);
    driver::Press(ui::Key::Enter);
  };
  // While the draw is stored, a change of it is judged as an import would judge it.
  type("red02", "1");
  tick();
  EXPECT_THAT(driver::TakeMessages(), ElementsAre(fmt::sprintf(CTextTable::GetText(texts::kRowBadDraw),
                                                               grid.currentRow, "红球2与红球1号码重复"_gbk)));
  type("red02", "4");

  CDataRow again = history.NewDefaultRow();
  for (const auto& [column, value] : {std::pair{"aid", "again"},
                                      {"id", "2026096"},
                                      {"date", "2026-08-20"},
                                      {"red01", "2"},
                                      {"red02", "4"},
                                      {"red03", "16"},
                                      {"red04", "22"},
                                      {"red05", "26"},
                                      {"red06", "31"},
                                      {"blue01", "4"}})
    again.SetValue(history.PositionOfField(column), value);
  ASSERT_TRUE(database->Execute(DeleteStatement(history.GetTableName(), {{"aid", aid}})));
  ASSERT_TRUE(database->Execute(BuildInsertSql(again, history)));
  const std::vector<std::string> theirs = database.Lines(select);

  type("red03", "17");
  driver::AnswerNextQuestion(true);
  tick();
  EXPECT_THAT(driver::TakeMessages(), ElementsAre(CTextTable::GetText(texts::kRowChangedElsewhere)));
  EXPECT_EQ(grid.dataSet.journal.GetChangeCount(), 1);
  EXPECT_EQ(database.Lines(select), theirs);

  driver::AnswerNextQuestion(false);
  tick();
  EXPECT_THAT(driver::TakeMessages(), ElementsAre(CTextTable::GetText(texts::kRowChangedElsewhere)));
  AwaitRows(grid, 2);
  EXPECT_EQ(grid.dataSet.journal.GetChangeCount(), 0);
  EXPECT_EQ(database.Lines(select), theirs);
  const auto shown = [&](int rowNumber) {
    const std::optional<CDataRow> values = table.GetRowAt(rowNumber);
    return values->GetValue(table.FindColumn("id")) + "|" + values->GetValue(table.FindColumn("red01"));
  };
  EXPECT_THAT((std::vector{shown(1), shown(2)}), Contains("2026096|2"));
}

// A save that takes a while writes away from the window, which shows in a strip that is otherwise hidden
// how far it is, and afterwards shows what it showed before.
TEST_F(Page, ALongSaveShowsHowFarItIs) {
  test::FlakyDatabase flaky(*database);
  front = &flaky;
  auto& grid = Build<CIDataWindowCntCoreHistory>("history", MakeHistoryBar(nullptr, false), dialogs);
  page.ShowStripOnDemand();
  dialogs.text =
      "101 2025-01-12 10 16 19 27 28 30 9\n102 2025-01-14 1 2 3 4 5 6 7\n"
      "103 2025-01-16 7 8 14 18 21 27 11";
  Press("导入"_gbk);
  const std::thread::id ui = std::this_thread::get_id();
  std::thread::id writer = ui;
  std::string shown;
  bool onScreen = false;
  // The first statement waits until the strip has said something.
  flaky.beforeStatement = [&] {
    if (std::exchange(writer, std::this_thread::get_id()) != ui) return;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (shown.empty() && std::chrono::steady_clock::now() < giveUp) {
      ui::RunOnUiThread([&] {
        shown = strip->Text();
        onScreen = driver::IsOnScreen(*strip);
      });
      if (shown.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  };
  EXPECT_TRUE(SaveChangesOrTell(grid));
  EXPECT_NE(writer, ui);
  EXPECT_EQ(shown, fmt::sprintf(CTextTable::GetText(texts::kSavingChanges), 0, 3));
  EXPECT_TRUE(onScreen);
  EXPECT_EQ(strip->Text(), "");
  EXPECT_FALSE(driver::IsOnScreen(*strip));
  EXPECT_THAT(driver::TakeMessages(), IsEmpty());
  EXPECT_EQ(grid.dataSet.journal.GetChangeCount(), 0);
  EXPECT_EQ(database.Lines("select id from " + lottery.Table("history").GetTableName()).size(), 3u);
  EXPECT_EQ(grid.rowEditState, RowEditState::Browsing);
}

// The largest period that the column holds has no next one, which + tells.
TEST_F(Page, AddingAfterTheLargestPeriodSaysWhyNoRowComes) {
  auto& grid = Build<CIDataWindowCntCoreHistory>("history", MakeHistoryBar(nullptr, false), dialogs);
  dialogs.text =
      "99999999999999999999999 2026-08-20 01 04 16 22 26 31 04\n"
      "9223372036854775807 2026-08-20 01 04 16 22 26 31 04";
  driver::AnswerNextQuestion(true);
  Press("导入"_gbk);
  EXPECT_THAT(driver::TakeMessages(), ElementsAre("第1行数据格式错误(期号),继续吗?"_gbk));
  driver::Click(*navigator, navigator->Button(NavigatorButton::Add).face.Center());
  EXPECT_THAT(
      driver::TakeMessages(),
      ElementsAre(fmt::sprintf(CTextTable::GetText(texts::kNoPeriodAfterLargest), "9223372036854775807")));
  EXPECT_EQ(grid.rowCount, 1);
}

TEST_F(Page, RulesAreExportedAndImportedAgainAsNewRows) {
  auto& grid = Build<CIDataWindowCntCoreRule>("rule", MakeRuleBar(nullptr));
  Press("刷新"_gbk);
  AwaitRows(grid, 2);
  const auto file = lottery.Root() / "rules.crd";
  PressForFile("导出"_gbk, file);
  PressForFile("导入"_gbk, file);
  Press("保存修改"_gbk);
  const auto names =
      database.Lines("select id,name from " + lottery.Table("rule").GetTableName() + " order by id");
  ASSERT_EQ(names.size(), 4u);
  const auto name = [&names](int row) { return names[row].substr(names[row].find('|')); };
  EXPECT_EQ(name(2), name(0));

  const std::string text = *ReadWholeFile(file);
  ASSERT_TRUE(ReplaceFile(file, text.substr(0, text.rfind("<record") + 20)));
  PressForFile("导入"_gbk, file);
  EXPECT_THAT(driver::TakeMessages(), ElementsAre(CTextTable::GetText(texts::kBadImportFile)));
  EXPECT_EQ(grid.rowCount, 4);

  ASSERT_TRUE(MakeFolders(lottery.Root() / "blocked.crd.txt"));
  PressForFile("导出"_gbk, lottery.Root() / "blocked.crd");
  EXPECT_THAT(driver::TakeMessages(), ElementsAre("数据导出未能完成!"_gbk));
}

TEST_F(Page, ARuleImportTakesOnlyValuesThatTheGridsCellsWouldTake) {
  auto& grid = Build<CIDataWindowCntCoreRule>("rule", MakeRuleBar(nullptr));
  Press("刷新"_gbk);
  AwaitRows(grid, 2);
  const auto file = lottery.Root() / "rules.crd";
  const auto import = [&](const std::string& name, std::string_view pickClass) {
    CEsXmlDocument document;
    document.SetAttribute("lotterycode", "ssq");
    document.AppendChild("record").SetAttribute("name", "fits");
    EsXmlNode& record = document.AppendChild("record");
    record.SetAttribute("name", name);
    record.SetAttribute("class", pickClass);
    EXPECT_TRUE(ReplaceFile(file, document.WriteText() + '\0'));
    PressForFile("导入"_gbk, file);
  };
  const struct {
    std::string name;
    std::string_view pickClass;
  } refused[] = {{std::string(129, 'n'), "1"}, {"n", "7"}, {"n", "-1"}};
  for (const auto& [name, pickClass] : refused) {
    import(name, pickClass);
    EXPECT_THAT(driver::TakeMessages(), ElementsAre(CTextTable::GetText(texts::kBadImportFile))) << pickClass;
    EXPECT_EQ(grid.rowCount, 2);
  }
  import(std::string(128, 'n'), "2");
  EXPECT_THAT(driver::TakeMessages(), Not(Contains(CTextTable::GetText(texts::kBadImportFile))));
  EXPECT_EQ(grid.rowCount, 4);
}

TEST_F(Page, ARuleFileLargerThanAnImportReadsIsToldAsSuch) {
  auto& grid = Build<CIDataWindowCntCoreRule>("rule", MakeRuleBar(nullptr));
  Press("刷新"_gbk);
  AwaitRows(grid, 2);
  const auto file = lottery.Root() / "rules.crd";
  PressForFile("导出"_gbk, file);
  std::string text = *ReadWholeFile(file);
  text.pop_back();  // The zero byte that ends the text, which the padding puts back.
  text.resize(kMaxRuleFileSize, '\0');
  ASSERT_TRUE(ReplaceFile(file, text + '\0'));
  PressForFile("导入"_gbk, file);
  EXPECT_THAT(driver::TakeMessages(), ElementsAre("导入数据失败：文件大于2MB,导入不读这么大的文件。"_gbk));
  EXPECT_EQ(grid.rowCount, 2);

  ASSERT_TRUE(ReplaceFile(file, text));
  PressForFile("导入"_gbk, file);
  EXPECT_THAT(driver::TakeMessages(), IsEmpty());
  EXPECT_EQ(grid.rowCount, 4);
}

// A row stored before its column was held to its limit is no record that the import takes.
TEST_F(Page, ARuleExportWritesNoFileThatTheImportWouldRefuse) {
  auto& grid = Build<CIDataWindowCntCoreRule>("rule", MakeRuleBar(nullptr));
  Press("刷新"_gbk);
  AwaitRows(grid, 2);
  const auto file = lottery.Root() / "rules.crd";
  ASSERT_TRUE(ReplaceFile(file, "earlier"));
  for (const std::size_t length : {129, 128}) {
    ASSERT_TRUE(grid.dataSet.table.SetCellByName(2, "name", std::string(length, 'n')));
    driver::AnswerNextQuestion(true);  // Whether to replace the file.
    PressForFile("导出"_gbk, file);
    if (length > 128) {
      EXPECT_THAT(driver::TakeMessages(), testing::Contains("数据导出未能完成!"_gbk));
      EXPECT_EQ(ReadWholeFile(file), "earlier");
    }
  }
  EXPECT_THAT(driver::TakeMessages(), Not(Contains("数据导出未能完成!"_gbk)));
  PressForFile("导入"_gbk, file);
  EXPECT_THAT(driver::TakeMessages(), Not(Contains(CTextTable::GetText(texts::kBadImportFile))));
  EXPECT_EQ(grid.rowCount, 4);
}

TEST_F(Page, ARuleImportTellsHowManyOfItsRulesAPickRunCouldNotUse) {
  auto& grid = Build<CIDataWindowCntCoreRule>("rule", MakeRuleBar(nullptr));
  Press("刷新"_gbk);
  AwaitRows(grid, 2);
  const auto file = lottery.Root() / "rules.crd";
  const auto import = [&](const std::vector<std::pair<std::string_view, std::string_view>>& rules) {
    CEsXmlDocument document;
    document.SetAttribute("lotterycode", "ssq");
    for (const auto& [column, text] : rules) {
      EsXmlNode& record = document.AppendChild("record");
      record.SetAttribute("name", text);
      record.SetAttribute("om", "#1*1");
      record.SetAttribute(column, text);
    }
    EXPECT_TRUE(ReplaceFile(file, document.WriteText() + '\0'));
    PressForFile("导入"_gbk, file);
    return driver::TakeMessages();
  };
  EXPECT_THAT(import({{"ra", "red[zone(z1=2)]"}, {"filters", "{0,1;0,1;0,1}:[1,1]TRUE"}}), IsEmpty());
  const std::string& told = CTextTable::GetText(texts::kUnusableRulesImported);
  EXPECT_THAT(
      import({{"ra", "red[zone(z1=2)]"}, {"om", "#10*1"}, {"filters", "{0,0;0,0;0,0}:[-4,0]TRUE"}}),
      ElementsAre(fmt::sprintf(told, 2, "#10*1", "统计模式: 统计模式错误: #计次值(0-9)*统计遍数(1-9)"_gbk)));
  EXPECT_THAT(
      import({{"filters", "{0,0;0,0;0,0}:[-4,0]TRUE"}}),
      ElementsAre(fmt::sprintf(told, 1, "{0,0;0,0;0,0}:[-4,0]TRUE", "过滤: 期待输入过滤项目分值"_gbk)));
  EXPECT_EQ(grid.rowCount, 8);
}

// A save from the close question or before a reload stores them as they are, unasked.
TEST_F(Page, SavingRulesAsksFirstAboutThoseThatAPickRunCouldNotUse) {
  auto& grid = Build<CIDataWindowCntCoreRule>("rule", MakeRuleBar(nullptr));
  Press("刷新"_gbk);
  AwaitRows(grid, 2);
  const CDataTable& table = grid.dataSet.table;
  const int name = table.FindColumn("name");
  const int ra = table.FindColumn("ra");
  const int om = table.FindColumn("om");
  const auto retype = [&](int row, int column, std::string_view text) {
    grid.Cursor().SetCurrentCell(row, column, OpenMode::AllSelected);
    driver::Type(text);  // Still in the editor when the save comes.
  };
  const auto tick = [&] {
    driver::Click(*navigator, navigator->Button(NavigatorButton::Save).face.Center());
  };
  const std::string select =
      "select id,name,om,ra from " + lottery.Table("rule").GetTableName() + " order by id";
  const std::vector<std::string> before = database.Lines(select);
  const std::string first = *table.GetCellByName(1, "name");
  const std::string second = *table.GetCellByName(2, "name");

  retype(2, ra, "red[zone(z1=2)],");
  grid.Cursor().SetCurrentCell(1, name, OpenMode::Closed);
  driver::AnswerNextQuestion(true);
  tick();
  const std::string raFault = "结果要求: 结果要求错误:?"_gbk;
  EXPECT_THAT(
      driver::TakeMessages(),
      ElementsAre(fmt::sprintf(CTextTable::GetText(texts::kUnusableRuleSaveQuestion), second, raFault)));
  EXPECT_EQ(database.Lines(select), before);
  EXPECT_EQ(grid.dataSet.journal.GetChangeCount(), 1);
  EXPECT_EQ(std::pair(grid.currentRow, grid.currentColumn), std::pair(2, ra));
  // Esc goes back as 是 does.
  grid.Cursor().SetCurrentCell(1, name, OpenMode::Closed);
  driver::AnswerNextQuestionWithEscape();
  tick();
  EXPECT_THAT(
      driver::TakeMessages(),
      ElementsAre(fmt::sprintf(CTextTable::GetText(texts::kUnusableRuleSaveQuestion), second, raFault)));
  EXPECT_EQ(database.Lines(select), before);
  EXPECT_EQ(grid.dataSet.journal.GetChangeCount(), 1);
  EXPECT_EQ(std::pair(grid.currentRow, grid.currentColumn), std::pair(2, ra));

  // Two of them: the first in the grid's order is named, whichever was changed first.
  retype(1, om, "#10*1");
  driver::AnswerNextQuestion(false);
  Press("保存修改"_gbk);
  EXPECT_THAT(driver::TakeMessages(),
              ElementsAre(fmt::sprintf(CTextTable::GetText(texts::kUnusableRulesSaveQuestion), 2, first,
                                       "统计模式: 统计模式错误: #计次值(0-9)*统计遍数(1-9)"_gbk)));
  EXPECT_EQ(grid.dataSet.journal.GetChangeCount(), 0);
  const std::vector<std::string> saved = database.Lines(select);
  ASSERT_EQ(saved.size(), 2u);
  EXPECT_THAT(saved[0], testing::HasSubstr("|#10*1|"));
  EXPECT_THAT(saved[1], testing::EndsWith("|red[zone(z1=2)],"));

  // A usable change, and a save that another question chose, ask nothing.
  retype(1, om, "#1*1");
  tick();
  retype(2, name, "renamed");
  EXPECT_TRUE(SaveChangesOrTell(grid));
  EXPECT_THAT(driver::TakeMessages(), IsEmpty());
  EXPECT_EQ(grid.dataSet.journal.GetChangeCount(), 0);
  EXPECT_THAT(database.Lines(select)[1], testing::HasSubstr("|renamed|"));
}

TEST_F(Page, TheSchemeGridHasItsOwnCommandsAndFiles) {
  Build<CIDataWindowCntCoreScheme>("scheme", MakeRuleBar(nullptr));
  Press("编辑"_gbk);
  EXPECT_THAT(stage.received, Contains(Message{msg::kAppCommand, 302, 0}));
  PressForFile("导出"_gbk, lottery.Root() / "schemes");
  EXPECT_FALSE(IsMissing(lottery.Root() / "schemes.csd"));
}

class PicksPage : public Page {
 protected:
  // Two reference draws and a pick, stored as well. `redGroup` is the pick's group cell of the reds; with a
  // `summary` a summary line follows, which holds it in that column.
  CPickJob StoreRun(const std::string& aid, const std::string& redGroup = "",
                    const std::string& summary = "") {
    CPickJob job;
    job.state = PickJobState::Finished;
    job.runAid = aid;
    job.runId = "1";
    const CTableSchema& table = lottery.Table("choose_detail");
    std::vector<std::pair<std::string, std::string>> lines{
        {"2002", "998"}, {"2003", "998"}, {"10001", "1000"}};
    if (!summary.empty()) lines.emplace_back("3001", "999");
    for (const auto& [oid, rowClass] : lines) {
      CDataRow row = table.NewDefaultRow();
      const ColumnValue cells[] = {{"aid", aid},        {"id", "1"},    {"iid", "10001"}, {"oid", oid},
                                   {"class", rowClass}, {"red01", "7"}, {"tail", kTail}};
      for (const auto& [column, value] : cells) row.SetValue(table.PositionOfField(column), value);
      if (rowClass == "1000") row.SetValue(table.PositionOfField("red00"), redGroup);
      if (rowClass == "999") row.SetValue(table.PositionOfField("red00"), summary);
      EXPECT_TRUE(database->Execute(BuildInsertSql(row, table)));
      job.resultRows.push_back(std::move(row));
    }
    return job;
  }

  // Holds each load back until it is opened.
  struct Gate : RowSource {
    explicit Gate(RowSource& source) : source(source) {}
    ReadResult ReadRows(std::string_view select, const RowSink& sink) override {
      opened.wait();
      return source.ReadRows(select, sink);
    }

    RowSource& source;
    std::promise<void> open;
    std::future<void> opened = open.get_future();
  } gate{*database};

  PicksGrid& grid = Build<CIDataWindowCntCoreChoose>("choose_detail", MakePicksBar(nullptr, false), state,
                                                     DataTableOptions{&gate, PagingMode::Never, nullptr, {}});

  void TearDown() override { grid.dataSet.table.StopJobs(); }
};

TEST_F(PicksPage, FollowsAJobFromItsProgressToItsRows) {
  Press("规则选号"_gbk);
  EXPECT_THAT(stage.received, Contains(Message{msg::kAppCommand, 1, 0}));
  state.BeginPick({.pickTargetCount = 1, .pickGroupCount = 10});
  driver::Settle();
  state.SetPickPosition(1, 3);
  EXPECT_TRUE(driver::WaitUntil([&] { return strip->Text().ends_with("  3/ 10"); }));
  std::jthread worker([&, job = StoreRun("a")] { state.OnPickJobDone(job); });
  AwaitRows(grid, 3);
  EXPECT_EQ(strip->Text(), "");
  EXPECT_FALSE(grid.HasTimer(PicksGrid::kProgressTimer));
  EXPECT_EQ(state.ShownRun(), (RunKey{"a", "1"}));

  for (CGridColumn& column : grid.columns) column.visible = column.name == "red01" || column.name == "tail";
  grid.columns.back().width = 520;
  grid.Refresh();
  driver::SavePicture(page, "picks_page");
  EXPECT_TRUE(Shows(ui::Rgb(255, 204, 255)));
  EXPECT_TRUE(Shows(ui::Rgb(0, 255, 0)));
}

TEST_F(PicksPage, AppliesWhatHappenedDuringALoadWhenItIsIdle) {
  StoreRun("it's");
  grid.ReloadRun({"it's", "1"});
  ASSERT_EQ(list->Entries().front().name, "998");
  driver::Click(*list, {14, 9});
  state.OnPickJobDone(StoreRun("new"));
  driver::Settle();
  gate.open.set_value();
  AwaitRows(grid, 1);
  EXPECT_EQ(grid.dataSet.table.GetCellByName(1, "aid"), "new");

  driver::Click(*list, {14, 9});
  AwaitRows(grid, 3);
  grid.ReloadRun({"it's", "1"});
  AwaitRows(grid, 3);
  EXPECT_EQ(grid.dataSet.table.GetCellByName(1, "aid"), "it's");
}

// Once for each job that the database refused, whether it was cut short or never stored a run.
TEST_F(PicksPage, SaysOnceThatTheDatabaseRefusedAJob) {
  gate.open.set_value();
  CPickJob cutShort = StoreRun("a");
  cutShort.state = PickJobState::FinishedWithFailures;
  cutShort.storeRefused = true;
  state.OnPickJobDone(cutShort);
  AwaitRows(grid, 3);
  const std::vector<std::string> once{CTextTable::GetText(texts::kDataAccessFailed)};
  EXPECT_EQ(driver::TakeMessages(), once);

  state.OnTallyJobDone({.runAid = "a", .runId = "1", .draws = {}, .storeRefused = true});
  state.OnPickJobDone({.storeRefused = true});
  driver::Settle();
  EXPECT_EQ(driver::TakeMessages(), once);
  state.OnPickJobDone(StoreRun("b"));
  AwaitRows(grid, 3);
  EXPECT_THAT(driver::TakeMessages(), IsEmpty());
}

TEST_F(PicksPage, SaysOnceThatASearchFailed) {
  gate.open.set_value();
  CPickJob failed = StoreRun("a");
  failed.state = PickJobState::FinishedWithFailures;
  failed.searchFailed = true;
  state.OnPickJobDone(failed);
  AwaitRows(grid, 3);
  state.OnPickJobDone({.searchFailed = true});
  driver::Settle();
  const std::string told = CTextTable::GetText(texts::kPickSearchFailed);
  EXPECT_THAT(driver::TakeMessages(), ElementsAre(told, told));
  // So does a job whose chooser could not run, which stored no run.
  state.OnPickJobDone({.chooserFailed = true});
  driver::Settle();
  EXPECT_THAT(driver::TakeMessages(), ElementsAre(CTextTable::GetText(texts::kPickChooserFailed)));
  // And one that ended short of its picks for a reason of its own.
  state.OnPickJobDone({.unfinishedText = texts::kPickIncomplete});
  driver::Settle();
  EXPECT_THAT(driver::TakeMessages(), ElementsAre(CTextTable::GetText(texts::kPickIncomplete)));
  state.OnPickJobDone(StoreRun("b"));
  AwaitRows(grid, 3);
  EXPECT_THAT(driver::TakeMessages(), IsEmpty());
}

// A run that kept picks which a strict filter item refused is shown, and then the page says how many, once.
TEST_F(PicksPage, SaysHowManyPicksAStrictFilterRefused) {
  gate.open.set_value();
  CPickJob run = StoreRun("a");
  run.picksFailingFilters = 2;
  state.OnPickJobDone(run);
  AwaitRows(grid, 3);
  driver::Settle();
  EXPECT_THAT(driver::TakeMessages(),
              ElementsAre(fmt::sprintf(CTextTable::GetText(texts::kPicksFailingFilters), 2)));
  state.OnPickJobDone(StoreRun("b"));
  AwaitRows(grid, 3);
  driver::Settle();
  EXPECT_THAT(driver::TakeMessages(), IsEmpty());
}

// Whether a run comes from its job or is loaded again, the column of a compound pick's group cell widens to
// show all of its parts, and the summary beside it; a simple pick's leaves the column as the user set it.
TEST_F(PicksPage, ShowsACompoundPickWhole) {
  gate.open.set_value();
  CGridColumn& reds = *grid.GetColumn(grid.dataSet.table.FindColumn("red00"));
  reds.width = 60;
  const std::string summary = fmt::sprintf(CTextTable::GetText(texts::kGroupedPicksUntallied), 1000);
  state.OnPickJobDone(StoreRun("simple", "(01,02,03)", summary));
  AwaitRows(grid, 4);
  EXPECT_EQ(reds.width, 60);

  const std::string compound = "[2](01,09)[4](02,03,04,05,06)";
  ASSERT_GT(GridLayout::TextWidth(summary), GridLayout::TextWidth(compound));
  state.OnPickJobDone(StoreRun("compound", compound));
  AwaitRows(grid, 3);
  driver::Settle();
  EXPECT_EQ(reds.width, GridLayout::TextWidth(compound));

  reds.width = 60;
  state.OnPickJobDone(StoreRun("summarised", compound, summary));
  AwaitRows(grid, 4);
  driver::Settle();
  EXPECT_EQ(reds.width, GridLayout::TextWidth(summary));

  reds.width = 60;
  grid.ReloadRun({"compound", "1"});
  AwaitRows(grid, 3);
  EXPECT_TRUE(driver::WaitUntil([&] { return reds.width == GridLayout::TextWidth(compound); }));
  grid.ReloadRun({"simple", "1"});
  AwaitRows(grid, 4);
  driver::Settle();
  EXPECT_EQ(reds.width, GridLayout::TextWidth(compound));  // Not narrowed again.
}

TEST_F(PicksPage, ShowsNoRunWhileItsColumnsDoNotBackItsKey) {
  gate.open.set_value();
  std::vector<std::string>& keyColumns = grid.dataSet.schema.keys.front().columnNames;
  keyColumns.push_back("absent");
  state.OnPickJobDone(StoreRun("a"));
  driver::Settle();
  EXPECT_FALSE(state.TakeFinishedJob());
  grid.ReloadRun({"a", "1"});
  AwaitRows(grid, 0);

  keyColumns.pop_back();
  grid.ReloadRun({"a", "1"});
  AwaitRows(grid, 3);
}

TEST(FilterGauges, ReadTheStatusWithinItsTotals) {
  const auto status = ReadFilterStatus("SchemeFilter:{[1,0][0,400,100;-3,180;160][0,5;3,2;1][0,20;x");
  ASSERT_TRUE(status);
  EXPECT_EQ(status->strictScore, 100);
  EXPECT_THAT(status->gauges, ElementsAre(testing::FieldsAre(100, 0, 100, 100),
                                          testing::FieldsAre(5, 3, 2, 1), testing::FieldsAre(20, 0, 0, 0)));
  EXPECT_FALSE(ReadFilterStatus(" RuleFilter:{"));
}

TEST(FilterGauges, NeedRoomAndLightALampForEach) {
  FilterStatus status = *ReadFilterStatus(kTail);
  status.noFail = false;
  status.gauges[2].reached = 11;
  ui::Image image({600, 30}, ui::kWhite);
  {
    ui::Canvas canvas(image);
    EXPECT_FALSE(DrawFilterGauges(canvas, {0, 0, 375, 30}, status, {}));
    EXPECT_TRUE(DrawFilterGauges(canvas, {0, 0, 376, 30}, status, {}));
  }
  EXPECT_EQ(image.PixelAt({5, 15}), ui::kRed);
  EXPECT_EQ(image.PixelAt({131, 15}), ui::Rgb(0, 255, 0));
  EXPECT_EQ(image.PixelAt({257, 15}), ui::kRed);
}

TEST(FilterGauges, StayInsideALowRow) {
  constexpr ui::Rect kCell{0, 10, 376, 33};
  ui::Image image({kCell.right, kCell.bottom}, ui::kWhite);
  {
    ui::Canvas canvas(image);
    ASSERT_TRUE(DrawFilterGauges(canvas, kCell, *ReadFilterStatus(kTail), {}));
  }
  const auto pixels = image.Pixels();
  const auto above = std::span(pixels.data(), kCell.top * kCell.right);
  EXPECT_EQ(std::ranges::count(above, ui::kWhite), std::ssize(above));
}

}  // namespace
}  // namespace zorvane
