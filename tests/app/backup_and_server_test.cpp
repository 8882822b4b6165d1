#include "app/main_window_fixture.h"
#include "crypto/scrambler.h"
#include "database/sql_builders.h"
#include "dialogs/backup/backup_restore_dlg.h"
#include "model/texts/text_ids.h"
#include "pick/rows/run_store.h"
#include "support/http_server.h"

namespace zorvane::test {
namespace {

namespace driver = ui::driver;

TEST_F(MainWindowTest, ARestoreBringsDeletedDrawsBackToTheGrid) {
  Run([this] {
    ImportAndSave(DrawLines(1, 3));
    driver::OnNextDialog([](ui::Dialog& dialog) { driver::Click(dialog.Item(CBackupRestoreDlg::kCreate)); });
    ChooseMenu(texts::kMenuBackup);
    Press(NavigatorButton::Delete);
    Press(NavigatorButton::Save);
    ASSERT_EQ(StoredRows("history"), 2);

    driver::OnNextDialog(RestoreFirstBackup);
    ChooseMenu(texts::kMenuBackup);
    AwaitRows(Pages().History(), 3);
  });
}

// Initialising empties every table, the runs too, so no page may go on showing what was there before.
TEST_F(MainWindowTest, InitialisingTheDataEmptiesEveryPage) {
  Run([this] {
    ImportAndSave(DrawLines(1, 3));
    const RunStore runs(Session().GetDatabase(), Session().Lottery().schemas);
    const RunRecord run{{"aid", "1"}, "Monday"};
    ASSERT_TRUE(runs.InsertRun(run));
    ASSERT_TRUE(Session().GetDatabase().Execute(InsertStatement(
        "ssq_choose_detail", {{"aid", "aid"}, {"id", "1"}, {"iid", "1"}, {"oid", "1"}, {"class", "1000"}})));
    OpenTab(kSinglePicksTab);
    driver::OnNextDialog([](ui::Dialog& dialog) { driver::Click(dialog.Item(ui::kIdOk)); });
    Press("查询历史选号"_gbk);
    const PicksGrid& grid = Pages().Picks(PickPageKind::SinglePeriod);
    AwaitRows(grid, 1);
    ASSERT_TRUE(Session().GetDatabase().Execute(DeleteStatement("ssq_rule")));
    Pages().Rules().Load(Pages().Rules().dataSet.schema.name);
    AwaitRows(Pages().Rules(), 0);

    driver::OnNextDialog([](ui::Dialog& dialog) {
      driver::AnswerNextQuestion(true);
      driver::AnswerNextFileDialog({});
      driver::Click(dialog.Item(CBackupRestoreDlg::kInitialise));
      driver::Click(dialog.Item(ui::kIdOk));
    });
    ChooseMenu(texts::kMenuBackup);
    AwaitRows(Pages().History(), 0);
    AwaitRows(Pages().Rules(), 2);
    AwaitRows(grid, 0);
    EXPECT_EQ(StoredRows("choose"), 0);

    // The page still names the deleted run, as after deleting it; a tally of it must not bring rows back.
    ImportAndSave(DrawLines(1, 1));
    OpenTab(kSinglePicksTab);
    Press("重新统计奖项"_gbk);
    const PickWork& work = Session().Work(PickPageKind::SinglePeriod);
    ASSERT_TRUE(driver::WaitUntil([&] { return !work.IsTallying(); }));
    EXPECT_EQ(StoredRows("choose_detail"), 0);
  });
}

class ServerContactTest : public MainWindowTest {
 protected:
  void SetUp() override {
    setenv("ZORVANE_SERVER", server_.Address().c_str(), 1);
    driver::HoldTimers();
  }
  void TearDown() override { unsetenv("ZORVANE_SERVER"); }

  // Lets the timer's time pass, again and again, until `done`.
  bool TickUntil(CMainDialog::Timer timer, const std::function<bool()>& done) {
    return driver::WaitUntil([&] { return driver::FireTimer(Main(), timer), done(); });
  }
  std::size_t Requests(std::string_view page) const {
    return std::ranges::count_if(server_.Requests(),
                                 [page](auto& r) { return r.target.find(page) != std::string::npos; });
  }

  const HttpServer server_{[](const HttpServer::Request&) {
    const std::string balls = R"(red01="1" red02="2" red03="3" red04="4" red05="5" red06="6" blue01="7"/>)";
    return HttpServer::Reply{ScrambleToHex("<esxml><hm code=\"HI\" data=\"你好\"/>"_gbk +
                                           "<record id=\"1\" " + balls + "<record id=\"2\" " + balls +
                                           "</esxml>")};
  }};
};

TEST_F(ServerContactTest, DownloadsNewDrawsOnceAndLeavesPendingEditsPending) {
  Run([this] {
    ImportAndSave(DrawLines(1, 1));
    Import(DrawLines(50, 1));
    driver::FireTimer(Main(), CMainDialog::kDownloadTimer);
    EXPECT_EQ(Requests("history.php"), 0u);

    ChooseMenu(texts::kMenuAutoDownload);
    EXPECT_EQ(Pages().Tabs().GetPage(kHistoryTab)->caption, "开奖号码[自动下载]"_gbk);
    ASSERT_TRUE(TickUntil(CMainDialog::kDownloadTimer, [this] { return Requests("history.php") >= 3; }));
    EXPECT_EQ(Pages().History().rowCount, 3);
    EXPECT_EQ(StoredRows("history"), 2);
  });
}

TEST_F(ServerContactTest, AnEmptyHistoryAsksFromTheFirstPeriodAndASwitchGoesOnAsking) {
  lottery_.Install(kDigits, DigitsDefinition());
  ASSERT_TRUE(lottery_.Environment().SaveConfig());
  const auto asked = [this](std::string_view query) {
    return std::ranges::any_of(server_.Requests(),
                               [query](auto& r) { return r.target.find(query) != std::string::npos; });
  };
  Run([&] {
    ChooseMenu(texts::kMenuAutoDownload);
    ASSERT_TRUE(TickUntil(CMainDialog::kDownloadTimer, [&] { return Requests("history.php") >= 1; }));
    EXPECT_TRUE(asked("lotterycode=ssq&historyid=1&historycount=0"));

    ASSERT_TRUE(Main().SwitchLottery(std::string(kDigits)));
    EXPECT_EQ(Pages().Tabs().GetPage(kHistoryTab)->caption, "开奖号码[自动下载]"_gbk);
    EXPECT_TRUE(
        TickUntil(CMainDialog::kDownloadTimer, [&] { return asked("lotterycode=digits&historyid=1&"); }));
    ChooseMenu(texts::kMenuAutoDownload);
    EXPECT_EQ(Pages().Tabs().GetPage(kHistoryTab)->caption, "开奖号码"_gbk);
  });
}

TEST_F(ServerContactTest, SkipsAStoredDrawThatTheGridDoesNotShowYet) {
  Run([this] {
    ImportAndSave(DrawLines(1, 1));
    Pages().History().ClearRows();  // As after a restore or a script, before the grid is loaded again.
    ChooseMenu(texts::kMenuAutoDownload);
    ASSERT_TRUE(TickUntil(CMainDialog::kDownloadTimer, [this] { return Requests("history.php") >= 2; }));
    EXPECT_EQ(StoredRows("history"), 2);
  });
}

TEST_F(ServerContactTest, AMessageComesUpAndStaysAwayWhenTheUserSaysSo) {
  Run([this] {
    ASSERT_TRUE(TickUntil(CMainDialog::kHelloTimer, [] { return driver::Find<CMessageDlg>() != nullptr; }));
    CMessageDlg& window = *driver::Find<CMessageDlg>();
    EXPECT_EQ(window.ItemText(CMessageDlg::kMessageEdit), "你好"_gbk);
    EXPECT_THAT(driver::ClippedTexts(window), testing::IsEmpty());
    driver::SavePicture(window, "message");
    driver::Click(window.Item(CMessageDlg::kNoRepeatBox));
    driver::Click(window.Item(ui::kIdOk));

    const std::size_t asked = Requests("hello.php");
    ASSERT_TRUE(TickUntil(CMainDialog::kHelloTimer, [&] { return Requests("hello.php") >= asked + 3; }));
    EXPECT_FALSE(window.IsVisible());
  });
}

}  // namespace
}  // namespace zorvane::test
