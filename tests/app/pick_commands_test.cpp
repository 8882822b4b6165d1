/*
 * Exercises the commands of the pick pages through the main window: buttons are pressed, dialogs
 * are scripted, and the checks read the exported text, the stored rows and the messages shown.
 * Each Run is one start of the program, and what one Run stored is there for the next. A dialog's
 * script or a question's answer has to be set before the press that brings it up. Picking and
 * tallying go on after the press returns, so AwaitIdle stands between such a command and any look
 * at its result. TakeMessages also empties the list, so each check covers only what was said since
 * the one before.
 */
#include <fmt/printf.h>

#include "app/main_window_fixture.h"

#include <fmt/printf.h>

#include "database/database.h"
#include "dialogs/picking/pick_dlg.h"
#include "model/lottery/user_region_sets.h"
#include "model/table/condition_table.h"
#include "model/texts/disk_refusal_text.h"
#include "model/texts/text_ids.h"
#include "platform/gbk.h"
#include "report/report_dialog.h"
#include "support/cutting_proxy.h"
#include "support/failure_log.h"
#include "support/immutable_file.h"
#include "support/small_disk.h"
#include "support/test_database.h"

namespace zorvane::test {
namespace {

namespace driver = ui::driver;
using testing::Contains;
using testing::ElementsAre;
using enum PickPageKind;

// The helpers work through buttons and dialogs as a user would, except ChangeRule and
// LastShownRow, which reach into the tables of the rule page and the single-period pick page.
class PickCommandsTest : public MainWindowTest {
 protected:
  // In place of the first rule's cells.
  void ChangeRule(std::initializer_list<std::pair<const char*, const char*>> cells) {
    // Each pair is a column name and its new text, and row 1 is the first rule. A failed ASSERT
    // leaves only this helper, not the test that called it.
    for (const auto& [column, text] : cells) {
      ASSERT_TRUE(Pages().Rules().dataSet.table.SetCellByName(1, column, text));
    }
  }
  // Returns with the run still going, which the tests of a pending run rely on; the others call
  // AwaitIdle next.
  void PickOnePeriod(const char* count) {
    OpenTab(kSinglePicksTab);
    driver::OnNextDialog([count](ui::Dialog& dialog) {
      driver::Retype(dialog.Item<ui::Edit>(PickDialog::kSinglePeriod.count), count);
      driver::Click(dialog.Item(ui::kIdOk));
    });
    Press("规则选号"_gbk);
  }
  // The order matters. IsLoading tells nothing about a load that has not begun, so the work has to
  // end first, then the window gets its turn to react, and only then is the page's load waited
  // for.
  void AwaitIdle(PickPageKind page) {
    const PickWork& work = Session().Work(page);
    ASSERT_TRUE(driver::WaitUntil([&] { return !work.IsPicking() && !work.IsTallying(); }));
    driver::Settle();
    ASSERT_TRUE(driver::WaitUntil([&] { return !Pages().Picks(page).IsLoading(); }));
  }
  std::string Export() {
    std::string text;
    // The script only reads the box and clicks nothing. The dialog is over when Press returns, so
    // the text is complete by the return below.
    driver::OnNextDialog([&](ui::Dialog& dialog) { text = dialog.ItemText(CExportPicksDlg::kTextEdit); });
    Press(CTextTable::GetText(texts::kPicksExportButton));
    return text;
  }
  // Checks nothing itself: complaints about the text stay for TakeMessages. A question about a
  // faulty line counts as declined unless the test called AnswerNextQuestion first.
  void ImportPicks(const std::string& text) {
    driver::OnNextDialog([&](ui::Dialog& dialog) {
      dialog.SetItemText(CImportPicksDlg::kTextEdit, text);
      driver::Click(dialog.Item(ui::kIdOk));
    });
    Press(CTextTable::GetText(texts::kPicksImportButton));
  }
  // Needs at least one row on the page, so the run must have been awaited.
  std::vector<std::string> LastShownRow() {
    return Pages().Picks(SinglePeriod).dataSet.table.CopyRows().back().values;
  }
};

TEST_F(PickCommandsTest, APickWinsItsPrizeOnceTheDrawIsEnteredAndKeepsItOverARestart) {
  std::vector<std::string> tallied;
  Run([&] {
    ImportAndSave(DrawLines(80, 20));
    // Six reds to choose six from and one blue leave a single possible pick, which lets the test
    // write out the expected result in full.
    ChangeRule({{"class", "0"}, {"red01", "${31,3,20,9,27,12}+1(6)"}, {"blue01", "${7}+1"}, {"filters", ""}});
    PickOnePeriod("1");
    AwaitIdle(SinglePeriod);
    // The draws are numbered 80 to 99, so the pick is for 100. The reds come out sorted and padded
    // to two digits, whatever their order in the rule.
    ASSERT_EQ(Export(), "100:\r\n\t03 09 12 20 27 31, 07\r\n");

    // The draw shares 3, 9, 12 and 20 with the pick, and the blue 7 as well. Four reds and the
    // blue make the fourth prize that is looked for below.
    ImportAndSave("100 2026-01-01 3 9 12 20 1 2 7\r\n");
    OpenTab(kSinglePicksTab);
    Press("重新统计奖项"_gbk);
    AwaitIdle(SinglePeriod);
    tallied = LastShownRow();
    EXPECT_THAT(tallied, Contains("四等奖"_gbk));
  });
  Run([&] {
    OpenTab(kSinglePicksTab);
    // Takes the past run that the dialog offers when it opens; only one is stored.
    driver::OnNextDialog([](ui::Dialog& dialog) { driver::Click(dialog.Item(ui::kIdOk)); });
    Press(CTextTable::GetText(texts::kSinglePastRunsButton));
    Press("重新统计奖项"_gbk);
    AwaitIdle(SinglePeriod);
    // The whole row is compared, so a second tally after the restart may change no cell of it.
    EXPECT_EQ(LastShownRow(), tallied);
  });
}

// A button that finds nothing to act on says why instead of doing nothing: 导出 without draws, 查询历史选号
// and 删除所有选号 without runs, 重新统计奖项, 导出选号 and 删除选号 on a page that shows no run, and
// 重新统计奖项 on a run whose target period has no draw yet. 生成统计 is grey without draws.
TEST_F(PickCommandsTest, ButtonsWithNothingToActOnSayWhyOrAreGrey) {
  Run([&] {
    // Only looks at the button and clicks nothing.
    driver::OnNextDialog(
        [](ui::Dialog& dialog) { EXPECT_FALSE(dialog.Item(ReportSelectDialog::kRun).IsEnabled()); });
    Press("统计分析图表"_gbk);
    Press(CTextTable::GetText(texts::kHistoryExportButton));
    OpenTab(kSinglePicksTab);
    Press(CTextTable::GetText(texts::kSinglePastRunsButton));
    Press("重新统计奖项"_gbk);
    Press(CTextTable::GetText(texts::kPicksExportButton));
    Press(CTextTable::GetText(texts::kSingleDeleteRunButton));
    Press(CTextTable::GetText(texts::kSingleDeleteAllRunsButton));
    const std::string noRun = CTextTable::GetText(texts::kNoRunShown);
    const std::string noPastRun = CTextTable::GetText(texts::kNoPastRuns);
    // The messages come in the order of the presses: the history export, the past runs, then
    // tally, export and delete on a page without a run, and last the deletion of all runs. The
    // report button adds none, since its dialog opens with the run button grey.
    EXPECT_THAT(driver::TakeMessages(), ElementsAre(CTextTable::GetText(texts::kNoDrawsToExport), noPastRun,
                                                    noRun, noRun, noRun, noPastRun));

    ImportAndSave(DrawLines(80, 20));
    driver::OnNextDialog(
        [](ui::Dialog& dialog) { EXPECT_TRUE(dialog.Item(ReportSelectDialog::kRun).IsEnabled()); });
    Press("统计分析图表"_gbk);
    PickOnePeriod("1");
    AwaitIdle(SinglePeriod);
    // The run is for period 100 while the draws end at 99, so there is nothing to tally it
    // against.
    Press("重新统计奖项"_gbk);
    AwaitIdle(SinglePeriod);
    EXPECT_THAT(driver::TakeMessages(), ElementsAre(CTextTable::GetText(texts::kNoDrawForTally)));
    // With draw 100 entered, the same press has to go through without a word.
    ImportAndSave("100 2026-01-01 3 9 12 20 1 2 7\r\n");
    OpenTab(kSinglePicksTab);
    Press("重新统计奖项"_gbk);
    AwaitIdle(SinglePeriod);
    EXPECT_THAT(driver::TakeMessages(), testing::IsEmpty());
  });
}

// Runs that the database will not delete stay, and 删除选号 and 删除所有选号 say why rather than nothing:
// here the server's run table was altered to MyISAM, which keeps no transactions, while the program ran.
TEST_F(PickCommandsTest, RunsThatWillNotGoSayWhy) {
  const ServerDatabase server;
  // Has to come before Run, so that the program starts on the server rather than on its own file.
  server.Configure(lottery_);
  Run([&] {
    ImportAndSave(DrawLines(80, 20));
    // Two picks but one run: the choose table counted below has a row for each run, not for each
    // pick.
    PickOnePeriod("2");
    AwaitIdle(SinglePeriod);
    server.AskClient("alter table ssq_choose engine=MyISAM");
    Press(CTextTable::GetText(texts::kSingleDeleteRunButton));
    AwaitIdle(SinglePeriod);
    Press(CTextTable::GetText(texts::kSingleDeleteAllRunsButton));
    const std::string why = CTextTable::GetText(texts::kServerNoTransactions);
    // One message for each of the two buttons, and the run is still stored after both.
    EXPECT_THAT(driver::TakeMessages(), ElementsAre(why, why));
    EXPECT_EQ(StoredRows("choose"), 1);

    // Once the table keeps transactions again, the same button deletes the run, so the earlier
    // refusals left nothing behind that blocks it.
    server.AskClient("alter table ssq_choose engine=InnoDB");
    Press(CTextTable::GetText(texts::kSingleDeleteAllRunsButton));
    EXPECT_THAT(driver::TakeMessages(), testing::IsEmpty());
    EXPECT_EQ(StoredRows("choose"), 0);
  });
}

TEST_F(PickCommandsTest, APickFollowsTheUsersRegionsAsTheyAreNow) {
  Run([&] {
    ImportAndSave(DrawLines(80, 20));
    // The rule names no red numbers of its own; the requirement and the filter both refer to the
    // user's region mine.few. That region holds exactly six numbers in each case, so only one set
    // of reds can meet the requirement of six from it.
    ChangeRule({{"class", "0"},
                {"ra", "red[mine(few=6)]"},
                {"red01", "?6"},
                {"blue01", "${7}+1"},
                {"filters", "{1,1;0,0;0,0}:[1,0]:FunGetOneNumber(\"red\",1) in red.mine.few"}});
    const std::pair<std::vector<int>, const char*> cases[] = {{{1, 2, 3, 5, 8, 13}, "01 02 03 05 08 13"},
                                                              {{4, 9, 16, 25, 30, 33}, "04 09 16 25 30 33"}};
    for (const auto& [numbers, pick] : cases) {
      // The rule's text stays the same through both rounds and only the region is replaced. A
      // region remembered from the first round would give 01 02 03 05 08 13 again and fail the
      // second.
      CLotteryBall balls;
      Session().Environment().BuildLotteryObjects(&balls);
      ReplaceUserSets(*balls.GetGroupAt(1), {{{"mine", "Mine"}, {{{"few", "Few"}, numbers}}}});
      ASSERT_TRUE(Session().Environment().ReplaceUserRegionSets(balls));
      PickOnePeriod("1");
      AwaitIdle(SinglePeriod);
      EXPECT_THAT(Export(), testing::HasSubstr(pick));
    }
  });
}

TEST_F(PickCommandsTest, PicksOfSeveralPeriodsGoOutAndComeBackUnlessTheUserDeclinesAFault) {
  Run([&] {
    ImportAndSave(DrawLines(1, 2));
    OpenTab(kMultiPicksTab);
    // Accepts the dialog with the values it opens with.
    driver::OnNextDialog([](ui::Dialog& dialog) { driver::Click(dialog.Item(ui::kIdOk)); });
    Press(CTextTable::GetText(texts::kMultiPickButton));
    AwaitIdle(MultiPeriod);
    const std::string text = Export();
    // Each pick stands on a line that starts with a tab, so counting tabs counts picks: 24 here.
    EXPECT_EQ(std::ranges::count(text, '\t'), 3 * 8);

    // The added first line has two numbers where seven are needed. The question gets no answer
    // from the test, so the import is dropped and the one stored run stays alone.
    ImportPicks("1 2\r\n" + text);
    EXPECT_THAT(driver::TakeMessages(), ElementsAre("第1行数据缺失错误,继续吗?"_gbk));
    EXPECT_EQ(StoredRows(table_key::kChoose), 1);
    // The added pick has no tab, no leading zeros and no line end, and still comes back in the
    // export's own form. All periods of one import make one run, so the count rises from 1 to 2.
    ImportPicks(text + "9:\r\n1 2 3 4 5 6 7");
    EXPECT_EQ(StoredRows(table_key::kChoose), 2);
    EXPECT_EQ(Export(), text + "9:\r\n\t01 02 03 04 05 06, 07\r\n");
  });
}

// A filter or a failed load keeps draws out of the history grid, but they are draws all the same: picks
// imported for them are tallied, 重新统计奖项 finds them, and a pick run is planned over every draw.
TEST_F(PickCommandsTest, DrawsThatTheHistoryGridLeavesOutAreReadFromTheDatabase) {
  // Targets 1 and 2 have draws and target 3 has none yet, so each import has picks of both kinds.
  const std::string picks =
      "1:\r\n\t01 02 03 04 05 06, 07\r\n2:\r\n\t01 02 03 04 05 06, 07\r\n"
      "3:\r\n\t01 02 03 04 05 06, 07\r\n";
  // The target of each stored pick, and whether it was checked against a draw.
  const auto storedPicks = [&] {
    std::vector<std::string> lines;
    const auto stored =
        Session().GetDatabase().Query(Statement("select class, oid, tid, red00p from ssq_choose_detail"));
    for (const CDataRow& row : stored.value().rows) {
      // The values follow the order of the select: class, oid, tid, red00p. The target is
      // therefore values[2], and an empty values[3] marks a pick not yet tallied.
      if (row.values[0] == "1000" && row.values[1] != "10000")
        lines.push_back(row.values[2] + (row.values[3].empty() ? " untallied" : " tallied"));
    }
    // The select asks for no order, so the lines are sorted to make them comparable.
    std::ranges::sort(lines);
    return lines;
  };
  // Of the draws 1 and 2, only 2 stays in the grid.
  const auto leaveOutTheFirstDraw = [&] {
    CConditionTable laterThanTheFirst(AndOr::AndOfOrs);
    laterThanTheFirst.AddGroup().FindOrAddCondition("id", ">", "1");
    Pages().History().ApplyFilter(laterThanTheFirst.Save());
  };
  // As a load of the history that failed before its rows came.
  const auto loseAllDraws = [&] {
    // The load that ApplyFilter starts has to end before the rows are cleared, or its rows could
    // still arrive afterwards. The flag is reset last, because an empty table whose load finished
    // would mean that there are no draws.
    CDataTable& history = Pages().History().dataSet.table;
    Pages().History().ApplyFilter("");
    history.WaitUntilLoaded();
    history.ClearRows();
    history.SetLoadFinished(false);
  };
  Run([&] {
    ImportAndSave(DrawLines(1, 2));
    OpenTab(kSinglePicksTab);
    // The first import meets a grid without draw 1, the second a grid without any draw. Two
    // imports of three picks make the six lines expected below.
    leaveOutTheFirstDraw();
    ImportPicks(picks);
    loseAllDraws();
    ImportPicks(picks);
    EXPECT_THAT(driver::TakeMessages(), testing::IsEmpty());
    EXPECT_THAT(storedPicks(), ElementsAre("1 tallied", "1 tallied", "2 tallied", "2 tallied", "3 untallied",
                                           "3 untallied"));

    // Brings the grid back to a finished load before draw 3 is imported and saved through it.
    Pages().History().Reload();
    ImportAndSave(DrawLines(3, 1));
    OpenTab(kSinglePicksTab);
    loseAllDraws();
    Press("重新统计奖项"_gbk);
    AwaitIdle(SinglePeriod);
    EXPECT_THAT(driver::TakeMessages(), testing::IsEmpty());
    // The command tallies the run that the page shows, so one line for target 3 is looked for, not
    // two.
    EXPECT_THAT(storedPicks(), Contains("3 tallied"));

    // The grid is empty here, yet the dialog must offer 4, the period after draw 3 in the
    // database. It is cancelled, so no run starts.
    std::string target;
    driver::OnNextDialog([&](ui::Dialog& dialog) {
      target = dialog.ItemText(PickDialog::kSinglePeriod.target);
      driver::Click(dialog.Item(ui::kIdCancel));
    });
    Press("规则选号"_gbk);
    EXPECT_EQ(target, "4");

    // When the database cannot give the draws either, nothing is done on part of them.
    std::string& select = Pages().History().dataSet.schema.name;
    // The select names a column that the table lacks, so reading from the database fails too. It
    // is a reference into the live page, which is why the old text is kept and put back at the
    // end.
    const std::string kept = std::exchange(select, "select absent from ssq_history");
    loseAllDraws();
    Press("重新统计奖项"_gbk);
    Press("规则选号"_gbk);
    Press(CTextTable::GetText(texts::kPicksImportButton));
    const std::string unread = CTextTable::GetText(texts::kHistoryDrawsUnread);
    // No dialog is scripted for these presses, since each of the three commands has to refuse
    // before it opens one.
    EXPECT_THAT(driver::TakeMessages(), ElementsAre(unread, unread, unread));
    select = kept;
  });
}

// When neither the grid nor a server that went away can give the draws, the refusal says what the server did.
TEST_F(PickCommandsTest, DrawsThatAServerCannotGiveAreRefusedWithItsCause) {
  const ServerDatabase server;
  CuttingProxy proxy(server.Settings());
  const ConnectionSettings& settings = proxy.Settings();
  // Sends the program to the server by way of the proxy, so that the test can cut the connection
  // later.
  lottery_.Environment()
      .Config()
      .FindNode("application")
      ->SetAttribute("databaseconnectionstring", settings.connectionString)
      .SetAttribute("databaseuser", settings.user)
      .SetAttribute("databasepassword", settings.password);
  // Saved and read back before Run, so that the settings in force are the proxy's.
  ASSERT_TRUE(lottery_.Environment().SaveConfig() && lottery_.Environment().ReadSettings());
  Run([&] {
    ImportAndSave(DrawLines(1, 2));
    OpenTab(kSinglePicksTab);
    CDataTable& history = Pages().History().dataSet.table;
    // The draws must have arrived before the cut. The grid is then made to look like a failed
    // load, which forces the command to turn to the server.
    history.WaitUntilLoaded();
    history.ClearRows();
    history.SetLoadFinished(false);
    proxy.CutAfter(0);
    Press("规则选号"_gbk);
    // Restores the connection before the Run ends, so that closing does not meet a dead server.
    proxy.Heal();
    EXPECT_THAT(driver::TakeMessages(), ElementsAre(CTextTable::GetText(texts::kHistoryDrawsUnread) + "\n" +
                                                    CTextTable::GetText(texts::kServerNoAnswer)));
  });
}

// The store is refused first, since the first write after a start is the one that the file can refuse.
TEST_F(PickCommandsTest, APickLineThatIsLeftOutIsAskedAboutAndARefusedStoreIsTold) {
  // The empty Run creates the database file that is made immutable below. The second Run is then a
  // fresh start, with the import as its first write.
  Run([] {});
  Run([&] {
    OpenTab(kSinglePicksTab);
    ImmutableFile immutable(DatabaseFilePath(lottery_.Root(), kSsq));
    ImportPicks("01 02 03 04 05 06 07");
    // The file that refused the import is named, and why.
    EXPECT_THAT(driver::TakeMessages(),
                ElementsAre(CTextTable::GetText(texts::kImportIncomplete) + "\n" +
                            fmt::sprintf(CTextTable::GetText(texts::kFileNotWritten),
                                         Utf8ToGbk(DatabaseFilePath(lottery_.Root(), kSsq).string()),
                                         CTextTable::GetText(texts::kRootOnReadOnlyDisk))));
    immutable.Release();

    // 99 is no blue number, and the question is left unanswered, so nothing is stored.
    ImportPicks("01 02 03 04 05 06 99");
    driver::AnswerNextQuestion(true);
    ImportPicks("01 02 03 04 05 06 07\r\n01 01 02 03 04 05 07\r\n01 02 03 04 05 06 08");
    EXPECT_THAT(driver::TakeMessages(),
                ElementsAre("第1行数据格式错误,继续吗?"_gbk, "第2行数据格式错误,继续吗?"_gbk));
    EXPECT_EQ(StoredRows(table_key::kChoose), 1);
    // The text named no period, so the head line is a bare colon.
    EXPECT_EQ(Export(), ":\r\n\t01 02 03 04 05 06, 07\r\n\t01 02 03 04 05 06, 08\r\n");
    driver::SavePicture(Main(), "pick_line_left_out");
  });
}

// The import goes in whole or not at all, so a full disk keeps none of it, and says so.
TEST_F(PickCommandsTest, AnImportThatTheFullDiskRefusesNamesTheDisk) {
  // Lets the program set up its files while there is still room; the disk is filled only after
  // that.
  Run([] {});
  SmallDisk disk(lottery_.Root());
  disk.Fill(0);
  Run([&] {
    OpenTab(kSinglePicksTab);
    CapturedFailureLog log(true);
    std::string lines;
    // A thousand picks, so that the import needs more room than a few rows would.
    for (int line = 0; line < 1000; ++line) lines += "01 02 03 04 05 06 07\r\n";
    ImportPicks(lines);
    EXPECT_THAT(driver::TakeMessages(),
                ElementsAre(FullDiskText(texts::kDiskFullPicksNotImported, lottery_.Root() / "Data")));
    // The log has to keep the system's own reason beside the message that the user sees.
    EXPECT_THAT(log.Lines(), Contains(testing::HasSubstr("No space left on device")));
    EXPECT_EQ(StoredRows(table_key::kChoose), 0);
  });
}

TEST_F(PickCommandsTest, TheRulesThatARunCouldNotUseAreNamed) {
  Run([&] {
    ImportAndSave(DrawLines(1, 2));
    CDataTable& rules = Pages().Rules().dataSet.table;
    ASSERT_EQ(rules.GetRowCount(), 2);
    const std::string first = rules.GetRowAt(1)->GetValue(rules.FindColumn("name"));
    const std::string second = rules.GetRowAt(2)->GetValue(rules.FindColumn("name"));
    // Only the first rule is broken. The second can still be used, so the dialog opens and names
    // the first in its note.
    ASSERT_TRUE(rules.SetCellByName(1, "ra", "red[zone(z1=2)],"));
    OpenTab(kSinglePicksTab);
    std::string note;
    driver::OnNextDialog([&](ui::Dialog& dialog) {
      note = dialog.ItemText(PickDialog::kLeftOutNote);
      driver::Click(dialog.Item(ui::kIdCancel));
    });
    Press("规则选号"_gbk);
    EXPECT_EQ(note, "以下规则有错误,不能采纳: "_gbk + first);

    // With both rules broken there is nothing to pick by, so a message naming both takes the
    // dialog's place.
    ASSERT_TRUE(rules.SetCellByName(2, "om", "#10*1"));
    Press("规则选号"_gbk);
    EXPECT_THAT(driver::TakeMessages(),
                ElementsAre("没有可用的规则!\n以下规则有错误,不能采纳: "_gbk + first + ", " + second));
  });
}

TEST_F(PickCommandsTest, AHopelessRunRefusesOtherCommandsButNotClosing) {
  Run([&] {
    ImportAndSave(DrawLines(1, 2));
    // 1=2 holds for no pick, so a run with this filter finds nothing and stays pending for as long
    // as the test needs it. AwaitIdle would wait here in vain.
    ChangeRule({{"filters", "{0,1;0,0;0,0}:[1,0]1=2"}});
    PickOnePeriod("1000");
    for (const int button :
         {texts::kSinglePickButton, texts::kPicksExportButton, texts::kPicksImportButton}) {
      Press(CTextTable::GetText(button));
      EXPECT_THAT(driver::TakeMessages(), ElementsAre(CTextTable::GetText(texts::kPickPending)));
    }
  });
}

// Closing the window stops a pick run that is still going, so the user is asked first: 否 keeps the window
// and the run, and a run stopped before its first pick is not kept and costs no kept run.
TEST_F(PickCommandsTest, ClosingAsksBeforeItStopsARunAndAStoppedRunWithoutAPickIsNotKept) {
  Run([&] {
    ImportAndSave(DrawLines(1, 2));
    PickOnePeriod("1");
    AwaitIdle(SinglePeriod);
    ASSERT_EQ(StoredRows(table_key::kChoose), 1);
    // From here on no pick can pass, so the second run is sure to be still going when the window
    // is closed.
    ChangeRule({{"filters", "{0,1;0,0;0,0}:[1,0]1=2"}});
    PickOnePeriod("1000");
    EXPECT_THAT(driver::TakeMessages(), testing::IsEmpty());
    // Enter takes the question's preset answer, which has to be the one that keeps the window and
    // the run.
    driver::AnswerNextQuestionWithEnter();
    driver::Close(Main());
    EXPECT_TRUE(Main().IsVisible());
    EXPECT_TRUE(Session().Work(SinglePeriod).IsPicking());
    driver::AnswerNextQuestion(true);
    driver::Close(Main());
    EXPECT_FALSE(Main().IsVisible());
    EXPECT_THAT(driver::TakeMessages(), ElementsAre(CTextTable::GetText(texts::kCloseStopsPick),
                                                    CTextTable::GetText(texts::kCloseStopsPick)));
  });
  Run([&] {
    // The one row is the first run; the stopped run added none and pushed none out.
    EXPECT_EQ(StoredRows(table_key::kChoose), 1);
    driver::Close(Main());  // Nothing is picking, so nothing is asked.
    EXPECT_FALSE(Main().IsVisible());
    EXPECT_THAT(driver::TakeMessages(), testing::IsEmpty());
  });
}

}  // namespace
}  // namespace zorvane::test
