#include <fmt/printf.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <sstream>
#include <thread>

#include "app/main_window_fixture.h"
#include "database/embedded/micro_database.h"
#include "database/sql_builders.h"
#include "datawindow/bars/button_bar.h"
#include "datawindow/bars/column_list.h"
#include "datawindow/frame/messages.h"
#include "datawindow/grid/grid_layout.h"
#include "dialogs/about/about_dialog.h"
#include "dialogs/picking/past_runs_dlg.h"
#include "model/texts/text_ids.h"
#include "platform/event.h"
#include "platform/files.h"
#include "platform/settings.h"
#include "support/failure_log.h"
#include "support/loopback.h"
#include "support/test_database.h"
#include "ui/application.h"
#include "ui/canvas.h"

namespace zorvane::test {
namespace {

namespace driver = ui::driver;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

std::string Text(int id) { return CTextTable::GetText(id); }

CGridColumn& Column(GridModel& grid, const char* name) {
  return *grid.GetColumn(grid.dataSet.table.FindColumn(name));
}

TEST_F(MainWindowTest, KeepsSavedDrawsAndColumnWidthsAcrossARestart) {
  Run([this] {
    ImportAndSave(DrawLines(995, 10));
    Import(DrawLines(2000, 1));
    Column(Pages().History(), "date").width = 222;
    Column(Pages().History(), "id").width = 8;
    Column(Pages().Picks(PickPageKind::MultiPeriod), "red01").width = 77;
    driver::Press(ui::Key::Escape);
    driver::Press(ui::Key::Enter);
    driver::Press(ui::Key::Escape);
    EXPECT_TRUE(Main().IsModal());
  });
  Run([this] {
    AwaitRows(Pages().History(), 10);
    EXPECT_EQ(Pages().History().dataSet.table.GetCellByName(1, "id"), "1004");
    EXPECT_EQ(Column(Pages().History(), "date").width, 222);
    EXPECT_GT(Column(Pages().History(), "id").width, 8);
    EXPECT_EQ(Column(Pages().Picks(PickPageKind::MultiPeriod), "red01").width, 77);
    EXPECT_NE(Column(Pages().Picks(PickPageKind::SinglePeriod), "red01").width, 77);
    driver::SavePicture(Main(), "main_window");
  });
  EXPECT_THAT(driver::TakeMessages(), IsEmpty());
}

// The columns that the user hides, on the rule page as on the history page, stay hidden across a restart as
// their widths stay, and the column list shows them unticked; one shown again comes back shown.
TEST_F(MainWindowTest, KeepsHiddenColumnsAcrossARestart) {
  const auto list = [] { return driver::Find<CIDataWindowCntColumnList>(); };
  const auto toggle = [&](int entry) {
    driver::Click(*list(), {14, entry * CIDataWindowCntColumnList::kRowHeight + 9});
  };
  // The names of the entries that the page's list shows unticked, and of the columns that its grid hides.
  const auto unticked = [&] {
    std::vector<std::string> names;
    for (const ColumnEntry& entry : list()->Entries()) {
      if (!entry.shown) names.push_back(entry.name);
    }
    return names;
  };
  const auto hidden = [](const GridModel& grid) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < grid.columns.size(); ++i) {
      if (grid.dataSet.schema.columns[i].visible && !grid.columns[i].visible)
        names.push_back(grid.columns[i].name);
    }
    return names;
  };
  std::string rule1, rule3, draw2;
  Run([&] {
    OpenTab(kRulesTab);
    EXPECT_THAT(unticked(), IsEmpty());
    rule1 = list()->Entries()[1].name;
    rule3 = list()->Entries()[3].name;
    toggle(1);
    toggle(3);
    EXPECT_THAT(hidden(Pages().Rules()), ElementsAre(rule1, rule3));
    OpenTab(kHistoryTab);
    draw2 = list()->Entries()[2].name;
    toggle(2);
  });
  Run([&] {
    EXPECT_THAT(hidden(Pages().Rules()), ElementsAre(rule1, rule3));
    EXPECT_THAT(hidden(Pages().History()), ElementsAre(draw2));
    EXPECT_THAT(hidden(Pages().Picks(PickPageKind::SinglePeriod)), IsEmpty());
    EXPECT_THAT(unticked(), ElementsAre(draw2));
    OpenTab(kRulesTab);
    EXPECT_THAT(unticked(), ElementsAre(rule1, rule3));
    toggle(1);
    EXPECT_THAT(hidden(Pages().Rules()), ElementsAre(rule3));
    driver::SavePicture(Main(), "hidden_rule_column");
  });
  Run([&] {
    EXPECT_THAT(hidden(Pages().Rules()), ElementsAre(rule3));
    EXPECT_THAT(hidden(Pages().History()), ElementsAre(draw2));
  });
  EXPECT_THAT(driver::TakeMessages(), IsEmpty());
}

// A new installation makes its kind's file, or its tables on the server, at its first start: no failure.
TEST_F(MainWindowTest, AFirstStartLogsNoFailureOnEitherBackEnd) {
  const ServerDatabase server;
  for (const bool onServer : {false, true}) {
    if (onServer) server.Configure(lottery_);
    CapturedFailureLog log(true);
    Run([this] { EXPECT_EQ(StoredRows("history"), 0); });
    EXPECT_THAT(log.Lines(), IsEmpty()) << onServer;
  }
  EXPECT_EQ(server.AskClient("select count(*) from ssq_rule"), "2\n");  // Made there, with its first rows.
}

// The bytes of this process that are in memory.
std::int64_t ResidentBytes() {
  std::int64_t pages = 0;
  std::istringstream(ReadWholeFile("/proc/self/statm").value()) >> pages >> pages;
  return pages * sysconf(_SC_PAGESIZE);
}

TEST_F(MainWindowTest, AnImportThatEndsEarlyGivesTheMemoryOfItsPasteBack) {
  Run([&] {
    ImportAndSave(DrawLines(1, 1));
    // Both ways out of a paste that the history cannot take: 取消 in the dialog, and 否 to the first line,
    // whose period is held with another draw.
    std::string lines = DrawLines(1, 200'000);
    lines.replace(lines.find("\r\n") - 1, 1, "9");
    for (const int button : {ui::kIdCancel, ui::kIdOk}) {
      ui::SetClipboardText(lines);
      const std::int64_t before = ResidentBytes();
      driver::OnNextDialog([button](ui::Dialog& dialog) {
        driver::Click(dialog.Item(CImportDataDlg::kTextEdit));
        driver::Press(ui::Key{'V'}, driver::kControl);
        driver::Click(dialog.Item(button));
      });
      Press("导入"_gbk);
      driver::Settle();
      driver::TakeMessages();
      EXPECT_LT(ResidentBytes() - before, before / 10) << button;
      EXPECT_EQ(Pages().History().rowCount, 1);
    }
  });
}

// The copies of the rows that a large import left in the journal go with its save, and so does their
// memory, so that the process is about as large as a start with the same draws would make it.
TEST_F(MainWindowTest, ASaveGivesBackTheMemoryThatTheChangesTook) {
  Run([&] {
    Import(DrawLines(1, 50'000));
    driver::Settle();
    const std::int64_t imported = ResidentBytes();
    Press(NavigatorButton::Save);
    driver::Settle();
    EXPECT_LT(ResidentBytes() - imported, imported / 10);
    EXPECT_EQ(StoredRows("history"), 50'000);
  });
}

// Each kind names its own groups, so a ball column that is wide enough for its balls may be too narrow for
// its title ("特别号1"). Widths that the kind or the user gives hold, also where they cut the title.
TEST_F(MainWindowTest, AColumnWithoutAGivenWidthShowsItsWholeTitle) {
  std::string five = ReadWholeFile(SourceFolder() / "docs/examples/five.esxml").value();
  five.insert(
      five.find("  </lotteryrule>"),
      R"(<tablefieldcolwidth><table name="history"><colwidth main01="30"/></table></tablefieldcolwidth>)");
  lottery_.Install("five", Utf8ToGbk(five));
  ASSERT_TRUE(lottery_.Environment().SaveConfig());
  const auto cutTitles = [this] {
    std::vector<std::string> cut;
    for (GridModel* grid : std::initializer_list<GridModel*>{&Pages().History(), &Pages().Rules(),
                                                             &Pages().Picks(PickPageKind::SinglePeriod),
                                                             &Pages().Picks(PickPageKind::MultiPeriod)}) {
      for (const CGridColumn& column : grid->columns) {
        const int room = column.ShownWidth() - 2 * GridLayout::kCellPadding - GridLayout::kTextIndent;
        if (column.visible && ui::MeasureText(column.title).width > room)
          cut.push_back(GbkToUtf8(column.title));
      }
    }
    return cut;
  };
  Run([&] {
    EXPECT_THAT(cutTitles(), IsEmpty());
    // So does the largest period that the history takes.
    const int room = Column(Pages().History(), "id").ShownWidth() - 2 * GridLayout::kCellPadding -
                     2 * GridLayout::kTextIndent;
    EXPECT_LE(ui::MeasureText("9223372036854775807").width, room);
    // The shipped kind's titles fit the widths of its tables.
    for (const CGridColumn& column : Pages().History().columns) {
      EXPECT_EQ(column.width, Session().Table(table_key::kHistory).FindField(column.name)->width)
          << column.name;
    }
    ASSERT_TRUE(driver::ChooseMenuItem(Main(), "五加一"_gbk));
    EXPECT_THAT(cutTitles(), ElementsAre("主号1"));
    EXPECT_EQ(Column(Pages().History(), "main01").width, 30);
    Column(Pages().History(), "bonus01").width = 33;
    ASSERT_TRUE(driver::ChooseMenuItem(Main(), "双色球"_gbk));
  });
  Run([&] {
    ASSERT_TRUE(driver::ChooseMenuItem(Main(), "五加一"_gbk));
    EXPECT_THAT(cutTitles(), ElementsAre("主号1", "特别号1"));
  });
}

TEST_F(MainWindowTest, SwitchesBetweenKindsAndRemembersTheLast) {
  lottery_.Install(kDigits, DigitsDefinition());
  ASSERT_TRUE(lottery_.Environment().SaveConfig());
  Run([this] {
    ImportAndSave(DrawLines(1, 50));
    const std::vector<std::string> kinds = driver::MenuItems(Main(), 0);
    ASSERT_EQ(kinds.size(), 2u);
    for (int round = 1; round <= 11; ++round) ASSERT_TRUE(driver::ChooseMenuItem(Main(), kinds[round % 2]));
    const LotteryPages* open = &Pages();
    driver::ChooseMenuItem(Main(), kinds[1]);
    EXPECT_EQ(&Pages(), open);
  });
  Run([this] {
    EXPECT_EQ(Session().Lottery().definition.GetCode(), kDigits);
    EXPECT_FALSE(Main().SwitchLottery("unknown"));
    EXPECT_FALSE(driver::ChooseMenuItem(Main(), Text(texts::kMenuBackup)));
    EXPECT_TRUE(Main().SwitchLottery(""));
    AwaitRows(Pages().History(), 50);
  });
  EXPECT_THAT(driver::TakeMessages(), ElementsAre(Text(texts::kCheckConfiguration)));
}

// Before a kind's pages are there, the window's title tells that its data are being opened, and tells it no
// more once the open has ended. The server here takes the connection but says nothing until the title has
// told, so the open lasts until then.
TEST_F(MainWindowTest, TheTitleTellsWhileAKindsDataOpen) {
  lottery_.Install(kDigits, DigitsDefinition());
  ASSERT_TRUE(lottery_.Environment().SaveConfig());
  Run([this] {
    LoopbackListener listener = ListenOnLoopback();
    CCoreEnvironment& environment = Session().Environment();
    environment.Config()
        .FindNode("application")
        ->SetAttribute("databaseconnectionstring",
                       "DRIVER={MariaDB Unicode};SERVER=127.0.0.1;PORT=" + std::to_string(listener.port))
        .SetAttribute("databaseuser", "zorvane")
        .SetAttribute("databasepassword", "test")
        .SetAttribute("databaselogintimeout", "300");
    ASSERT_TRUE(environment.ReadSettings());

    const std::string title = Main().Text();
    const ui::Poster poster = Main().GetPoster();
    std::atomic<bool> accepted = false;
    std::atomic<bool> told = false;
    std::string shown;
    std::jthread server([&] {
      pollfd waiting{.fd = listener.socket.Get(), .events = POLLIN};
      if (poll(&waiting, 1, 60'000) != 1) return;
      const Descriptor connection(accept(listener.socket.Get(), nullptr, nullptr));
      accepted = true;
      const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
      while (!told && std::chrono::steady_clock::now() < giveUp) {
        poster.PostThroughWork([&] {
          if (Main().Text() == title) return;
          shown = Main().Text();
          told = true;
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
      listener.socket = Descriptor();  // What comes after finds no server.
    });
    Main().SwitchLottery(std::string(kDigits));
    server.join();
    driver::Settle();
    EXPECT_TRUE(accepted);
    EXPECT_EQ(shown, title + Text(texts::kOpeningKindData));
    EXPECT_EQ(Main().Text(), title);
    EXPECT_THAT(driver::TakeMessages(), ElementsAre(Text(texts::kServerNoAnswer)));
  });
}

// The kinds before the foreign entry can still be chosen.
TEST_F(MainWindowTest, AForeignEntryAmongTheKindsOpensNoneAtTheStart) {
  lottery_.Install(kDigits, DigitsDefinition());
  CConfigDocument& config = lottery_.Environment().Config();
  config.FindParent(config.FindNode("lotteryrule", 4))->AppendChild("lotterygame").SetAttribute("code", "x");
  ASSERT_TRUE(lottery_.Environment().SaveConfig());
  Run([this] {
    EXPECT_EQ(Main().Pages(), nullptr);
    EXPECT_EQ(Session().Environment().GetSettings().activeLotteryCode, "");
    EXPECT_FALSE(driver::ChooseMenuItem(Main(), Text(texts::kMenuBackup)));
    const std::vector<std::string> kinds = driver::MenuItems(Main(), 0);
    ASSERT_EQ(kinds.size(), 2u);
    EXPECT_TRUE(driver::ChooseMenuItem(Main(), kinds[1]));
    ASSERT_NE(Main().Pages(), nullptr);
    EXPECT_EQ(Session().Lottery().definition.GetCode(), kDigits);
  });
  EXPECT_THAT(driver::TakeMessages(), IsEmpty());
}

// A kind that the installer would refuse, here one whose group picks 25 of its 20 balls, is left out and told
// once, and the others open, also in place of it when it was the active one.
TEST_F(MainWindowTest, AKindThatTheInstallerWouldRefuseIsLeftOutAndTheOthersOpen) {
  std::string five = ReadWholeFile(SourceFolder() / "docs/examples/five.esxml").value();
  five.replace(five.find(R"(choosecount="5")"), 15, R"(choosecount="25")");
  lottery_.Install("five", Utf8ToGbk(five));
  lottery_.Install(kDigits, DigitsDefinition());
  lottery_.Environment().SetActiveLotteryCode("five");
  ASSERT_TRUE(lottery_.Environment().SaveConfig());
  CapturedFailureLog log(true);
  Run([this] {
    EXPECT_EQ(Session().Lottery().definition.GetCode(), kSsq);
    EXPECT_THAT(driver::MenuItems(Main(), 0), ElementsAre("双色球"_gbk, "三位数"_gbk));
    EXPECT_FALSE(Main().SwitchLottery("five"));
    EXPECT_EQ(Session().Lottery().definition.GetCode(), kSsq);
    EXPECT_TRUE(driver::ChooseMenuItem(Main(), "三位数"_gbk));
  });
  EXPECT_THAT(log.Lines(),
              testing::Contains(testing::HasSubstr(
                  R"(the kind five is left out, as the ball group "main" draws 5 and picks 25)")));
  EXPECT_THAT(driver::TakeMessages(), ElementsAre(Text(texts::kCheckConfiguration)));
  EXPECT_NE(ReadWholeFile(lottery_.Environment().GetConfigPath()).value().find(R"(code="five")"),
            std::string::npos);
}

// When every kind of the configuration is one that the installer would refuse, the menu has none to open:
// the start names the file, the kind and why, in the installer's words where it has them.
TEST_F(MainWindowTest, AConfigurationOfOnlyRefusedKindsSaysWhyEachIsLeftOut) {
  const std::string five = ReadWholeFile(SourceFolder() / "docs/examples/five.esxml").value();
  const auto altered = [&five](std::string_view from, std::string_view to) {
    std::string text = five;
    text.replace(text.find(from), from.size(), to);
    return Utf8ToGbk(text);
  };
  const struct {
    std::string definition;
    std::string cause;
  } refused[] = {
      {altered(R"(choosecount="5")", R"(choosecount="25")"),
       "号码组\"主号\"开出5个号码、选25个号码,而它的20个号码只能给出20个。"},
      {altered(R"(balls="4,5,6")", R"(balls="4,5,6,9")"),
       "号码组\"特别号\"的区域组\"大小\"中,区域\"大号\"列出了号码9,而该号码组没有这个号码。"},
  };
  CConfigDocument& config = lottery_.Environment().Config();
  std::list<EsXmlNode>& entries = config.FindParent(config.FindNode("lotteryrule", 4))->Children();
  std::erase_if(entries, [](const EsXmlNode& entry) { return entry.Text("code") == kSsq; });
  lottery_.Environment().SetActiveLotteryCode("five");
  const std::string path = lottery_.Environment().GetConfigPath().string();
  for (const auto& [definition, cause] : refused) {
    lottery_.Install("five", definition);
    ASSERT_TRUE(lottery_.Environment().SaveConfig());
    Run([this] { EXPECT_EQ(Main().Pages(), nullptr); });
    EXPECT_THAT(
        driver::TakeMessages(),
        ElementsAre(Text(texts::kCheckConfiguration) + "\n" +
                    Utf8ToGbk("配置文件 " + path +
                              " 不能使用:其中列出的第1个彩票种类五加一(five)不能使用,安装时它也会被拒绝。\n" +
                              cause)))
        << cause;
  }
}

TEST_F(MainWindowTest, TwoEntriesOfOneCodeAreBothListedAndTheActiveKindOpens) {
  CConfigDocument& config = lottery_.Environment().Config();
  config.FindParent(config.FindNode("lotteryrule", 4))
      ->AppendChild("lotteryrule")
      .SetAttribute("code", kSsq)
      .SetAttribute("name", "双色球副本"_gbk);
  ASSERT_TRUE(lottery_.Environment().SaveConfig());
  Run([this] {
    ASSERT_NE(Main().Pages(), nullptr);
    EXPECT_EQ(Session().Lottery().definition.GetCode(), kSsq);
    const std::vector<std::string> kinds = driver::MenuItems(Main(), 0);
    ASSERT_EQ(kinds.size(), 2u);
    EXPECT_EQ(kinds[1], "双色球副本"_gbk);
    EXPECT_TRUE(driver::ChooseMenuItem(Main(), kinds[1]));
    EXPECT_EQ(Session().Lottery().definition.GetCode(), kSsq);
  });
  EXPECT_THAT(driver::TakeMessages(), IsEmpty());
}

TEST_F(MainWindowTest, ReportsDamagedFilesAndLeavesThemAlone) {
  const auto database = DatabaseFilePath(lottery_.Root(), kSsq);
  ASSERT_TRUE(MakeFolders(database.parent_path()) && ReplaceFile(database, "garbage"));
  Run([this] { EXPECT_NE(Main().Pages(), nullptr); });
  EXPECT_THAT(driver::TakeMessages(), ElementsAre(Text(texts::kDataAccessFailed)));
  EXPECT_EQ(ReadWholeFile(database), "garbage");

  // Each is refused once, also when what comes before the damage would do, and stays as it was after the
  // close.
  const auto config = lottery_.Environment().GetConfigPath();
  const std::string whole = ReadWholeFile(config).value();
  std::string withNul = whole;
  withNul[whole.find("data=\"") + 9] = '\0';
  std::string withoutCode = whole;
  withoutCode.replace(whole.find("code=\"ssq\""), 10, "code=\"\"");
  std::string withoutName = whole;
  const std::size_t name = whole.find("name=\"", whole.find("code=\"ssq\"")) + 6;
  withoutName.erase(name, whole.find('"', name) - name);
  ASSERT_NE(withoutName.size(), whole.size());
  std::string unnamed = whole;
  unnamed.erase(name - 7, whole.find('"', name) - name + 8);
  ASSERT_NE(unnamed.find(R"(code="ssq" data=)"), std::string::npos);
  // A file that cannot be read as a configuration is named, with where it stops being one.
  const auto notRead = [&config](std::string_view cause) {
    return Text(texts::kCheckConfiguration) + "\n" + Utf8ToGbk("配置文件 " + config.string() + " 不能使用:") +
           Utf8ToGbk(cause) + "。"_gbk;
  };
  const struct {
    std::string text;
    std::string message;
  } damagedFiles[] = {
      {"garbage", notRead("从第1行第1个字符起,它不再是配置文件的格式")},
      {"", notRead("它是空的")},
      {whole.substr(0, whole.find("name=")), notRead("它在第8行第36个字符处就结束了,像是没有写完")},
      // Its line holds the kind's name, whose characters take two bytes each.
      {withNul, notRead("它在第8行第57个字符处就结束了,像是没有写完")},
      // One that reads but lists no kind that can be opened says which entry lacks what.
      {withoutCode, notRead("其中列出的第1个彩票种类没有代码(code)")},
      {withoutName, notRead("其中列出的第1个彩票种类没有名称(name)")},
      {unnamed, notRead("其中列出的第1个彩票种类没有名称(name)")},
      {R"(<esxml><zorvane><application activelotteryrule="ssq"></application></zorvane></esxml>)",
       notRead("其中没有列出任何彩票种类(lotteryrule 元素)")}};
  for (const auto& [damaged, message] : damagedFiles) {
    const std::string seen = damaged.substr(0, 20);
    ASSERT_TRUE(ReplaceFile(config, damaged));
    CapturedFailureLog log(true);
    Run([this] { EXPECT_EQ(Main().Pages(), nullptr); });
    EXPECT_THAT(log.Lines(), ElementsAre(testing::StartsWith("zorvane: config: " + config.string()))) << seen;
    EXPECT_THAT(driver::TakeMessages(), ElementsAre(message)) << seen;
    EXPECT_TRUE(ReadWholeFile(config) == damaged) << seen;
  }
}

// As when two installations keep their data in one folder and the other program started first.
TEST_F(MainWindowTest, SaysWhenAnotherRunningProgramHoldsTheData) {
  Run([] {});
  CMicroDatabase other;
  ASSERT_TRUE(other.Open(DatabaseFilePath(lottery_.Root(), kSsq), kSsq));
  Run([this] { EXPECT_NE(Main().Pages(), nullptr); });
  EXPECT_THAT(driver::TakeMessages(), ElementsAre(Text(texts::kDataHeldByAnother)));
}

// The window goes only once its data are closed, so that a program started as it goes finds them free.
TEST_F(MainWindowTest, ClosesTheDataBeforeTheWindowGoes) {
  Run([this] {
    driver::Close(Main());
    EXPECT_FALSE(driver::IsOnScreen(Main()));
    CMicroDatabase next;
    EXPECT_TRUE(next.Open(DatabaseFilePath(lottery_.Root(), kSsq), kSsq));
  });
}

// One length field inside one row's file is changed, wherever the file holds that row.
void DamageRow(const std::filesystem::path& database, std::string_view cell) {
  std::string bytes = ReadWholeFile(database).value();
  const std::string stored = std::string{static_cast<char>(cell.size()), 0, 0, 0} + std::string(cell);
  std::size_t found = 0;
  for (std::size_t at = bytes.find(stored); at != std::string::npos; at = bytes.find(stored, at + 1), ++found)
    bytes[at + 3] = 0x40;
  ASSERT_GT(found, 0u);
  ASSERT_TRUE(ReplaceFile(database, bytes));
}

// The other draws stay in sight, the player is told once how many rows cannot be read, the failure log
// names the row, and nothing writes over it.
TEST_F(MainWindowTest, ADamagedRowHidesNothingButItself) {
  Run([this] { ImportAndSave(DrawLines(2026001, 300)); });
  const auto database = DatabaseFilePath(lottery_.Root(), kSsq);
  DamageRow(database, "2026150");

  CapturedFailureLog log(true);
  Run([this] {
    AwaitRows(Pages().History(), 299);
    EXPECT_EQ(StoredRows("history"), 299);
  });
  EXPECT_THAT(driver::TakeMessages(), ElementsAre(fmt::sprintf(Text(texts::kUnreadableRows), 1)));
  EXPECT_THAT(log.Lines(),
              testing::Contains(testing::MatchesRegex(
                  "zorvane: database: the row .* of ssq_history cannot be read, and is left out")));
  const std::string after = ReadWholeFile(database).value();
  const std::string row = std::string{7, 0, 0, 0x40} + "2026150";
  EXPECT_NE(after.find(row), std::string::npos);
}

TEST_F(MainWindowTest, MenuSwitchesGraphModeAndShowsTheAboutBox) {
  Run([this] {
    ChooseMenu(texts::kMenuGraph);
    EXPECT_EQ(Pages().History().rowHeight, 20);
    EXPECT_EQ(Pages().Picks(PickPageKind::MultiPeriod).rowHeight, 20);
    ChooseMenu(texts::kMenuGraph);
    EXPECT_EQ(Pages().History().rowHeight, 30);
    EXPECT_EQ(Pages().Rules().rowHeight, 20);

    driver::OnNextDialog([](ui::Dialog& about) {
      EXPECT_THAT(driver::ClippedTexts(about), IsEmpty());
      driver::SavePicture(about, "about");
      ui::Window& link = about.Item(CAboutDialog::kSiteLink);
      const auto shows = [&link](ui::Color colour) {
        return std::ranges::count(driver::Picture(link).Pixels(), colour) > 0;
      };
      EXPECT_TRUE(shows(ui::kBlue) && !shows(ui::kRed));
      driver::MoveMouse(link, link.ClientRect().Center());
      EXPECT_TRUE(shows(ui::kRed) && !shows(ui::kBlue));
      EXPECT_EQ(driver::CursorOf(link), ui::Cursor::Hand);
      driver::MoveMouse(about, {1, 1});
      EXPECT_TRUE(shows(ui::kBlue));
      driver::Click(about.Item(CAboutDialog::kMailLink));
    });
    ChooseMenu(texts::kMenuAbout);
    ChooseMenu(texts::kMenuVisitSite);
    const std::filesystem::path help = Session().Root() / "Help";
    std::filesystem::remove_all(help);
    ChooseMenu(texts::kMenuHelpTopics);
    EXPECT_TRUE(std::filesystem::is_regular_file(help / "Zorvane.htm"));
    OpenTab(kRulesTab);
    driver::Press(ui::Key::F1);
    EXPECT_THAT(driver::TakeOpenedUrls(),
                ElementsAre(testing::StartsWith("mailto:"), testing::EndsWith("/zorvane/"),
                            testing::EndsWith("/Help/Zorvane.htm"), testing::EndsWith("/Help/Zorvane.htm")));
  });
}

// What the user is told when the help page could not be opened: its path, and what to install when no program
// opens web pages.
std::string HelpNotOpened(const std::string& file, std::optional<int> whatToInstall = std::nullopt) {
  std::string text = "打开帮助文件失败!\n"_gbk + Utf8ToGbk(file);
  return whatToInstall ? text + "\n\n" + CTextTable::GetText(*whatToInstall) : text;
}

// The desktop's program may say only once it has ended that it could not open the page.
TEST_F(MainWindowTest, SaysWhenNoProgramOpensTheHelpTopics) {
  Run([this] {
    const std::string file = (Session().Root() / "Help/Zorvane.htm").string();
    test::CapturedFailureLog log(true);
    driver::RefuseNextUrl();
    ChooseMenu(texts::kMenuHelpTopics);
    driver::Settle();
    EXPECT_THAT(driver::TakeMessages(), ElementsAre(HelpNotOpened(file, texts::kNoProgramForPages)));
    ChooseMenu(texts::kMenuHelpTopics);
    driver::Settle();
    EXPECT_THAT(driver::TakeMessages(), IsEmpty());
    EXPECT_THAT(log.Lines(), ElementsAre("zorvane: help: opening " + file + ": the desktop did not take it"));
    EXPECT_THAT(driver::TakeOpenedUrls(),
                ElementsAre(testing::EndsWith("/Help/Zorvane.htm"), testing::EndsWith("/Help/Zorvane.htm")));
  });
}

// The desktop's own opener tells by how it ends whether it found a program that opens pages; where it is
// missing, nothing else here opens them either. The user hears what to install only where that is the cause.
TEST_F(MainWindowTest, SaysWhatToInstallWhenTheDesktopHasNoProgramThatOpensPages) {
  const ScratchFolder tools;
  const struct {
    const char* opener;  // What xdg-open does; none when there is none.
    bool noProgram;
    const char* logged;
  } cases[] = {
      {nullptr, true,
       "xdg-open could not be started (No such file or directory), nor did the toolkit find another"},
      {"exit 3", true, "(no program that opens the address was found)"},
      {"exit 4", false, "(the program that should open the address failed)"},
  };
  const std::string path = std::getenv("PATH");
  Run([&] {
    const std::string file = (Session().Root() / "Help/Zorvane.htm").string();
    const driver::DesktopOpener desktop;
    for (const auto& [opener, noProgram, logged] : cases) {
      SCOPED_TRACE(opener ? opener : "none");
      std::filesystem::remove(tools / "xdg-open");
      if (opener) {
        ASSERT_TRUE(ReplaceFile(tools / "xdg-open", std::string("#!/bin/sh\n") + opener + "\n",
                                static_cast<std::filesystem::perms>(0755)));
      }
      test::CapturedFailureLog log(true);
      setenv("PATH", tools.Path().c_str(), 1);
      ChooseMenu(texts::kMenuHelpTopics);
      setenv("PATH", path.c_str(), 1);
      std::vector<std::string> messages;
      ASSERT_TRUE(driver::WaitUntil([&] { return !(messages = driver::TakeMessages()).empty(); }));
      EXPECT_THAT(messages, ElementsAre(noProgram ? HelpNotOpened(file, texts::kNoProgramForPages)
                                                  : HelpNotOpened(file)));
      EXPECT_THAT(log.Lines(),
                  ElementsAre(testing::AllOf(testing::StartsWith("zorvane: help: opening " + file),
                                             testing::HasSubstr(logged))));
    }
  });
}

TEST_F(MainWindowTest, OffersTheFaqAndTheKindsOwnHelpOnlyWhenTheirPagesAreThere) {
  const auto historyButtons = [this] {
    std::vector<std::string> captions;
    for (const FlatButton& button : driver::Find<CIDataWindowCntInformationEx>(&Main())->Buttons())
      captions.push_back(button.caption);
    return captions;
  };
  Run([&] {
    EXPECT_EQ(historyButtons().front(), Text(texts::kHistoryImportButton));
    EXPECT_THAT(driver::MenuItems(Main(), 2), testing::Not(testing::Contains(Text(texts::kMenuFaq))));
  });
  const std::filesystem::path help = lottery_.Root() / "Help";
  ASSERT_TRUE(MakeFolders(help) && ReplaceFile(help / "Zorvane.faq.htm", "<p>faq</p>") &&
              ReplaceFile(help / "ssq.htm", "<p>ssq</p>"));
  Run([&] {
    EXPECT_EQ(historyButtons().front(), Text(texts::kHistoryHelpButton));
    OpenTab(kHistoryTab);
    Press(Text(texts::kHistoryHelpButton));
    ChooseMenu(texts::kMenuFaq);
    EXPECT_THAT(driver::TakeOpenedUrls(),
                ElementsAre(testing::EndsWith("/Help/ssq.htm"), testing::EndsWith("/Help/Zorvane.faq.htm")));
  });
}

// The other pages that the main window opens tell the same when no program opens them.
TEST_F(MainWindowTest, SaysWhenNoProgramOpensTheFaqOrTheKindsOwnHelp) {
  const std::filesystem::path help = lottery_.Root() / "Help";
  ASSERT_TRUE(MakeFolders(help) && ReplaceFile(help / "Zorvane.faq.htm", "<p>faq</p>") &&
              ReplaceFile(help / "ssq.htm", "<p>ssq</p>"));
  const struct {
    const char* page;
    std::function<void()> open;
  } cases[] = {
      {"Zorvane.faq.htm", [this] { ChooseMenu(texts::kMenuFaq); }},
      {"ssq.htm",
       [this] {
         OpenTab(kHistoryTab);
         Press(Text(texts::kHistoryHelpButton));
       }},
  };
  Run([&] {
    for (const auto& [page, open] : cases) {
      SCOPED_TRACE(page);
      const std::string file = (Session().Root() / "Help" / page).string();
      test::CapturedFailureLog log(true);
      driver::RefuseNextUrl();
      open();
      driver::Settle();
      EXPECT_THAT(driver::TakeMessages(), ElementsAre(HelpNotOpened(file, texts::kNoProgramForPages)));
      EXPECT_THAT(log.Lines(),
                  ElementsAre("zorvane: help: opening " + file + ": the desktop did not take it"));
      EXPECT_THAT(driver::TakeOpenedUrls(), ElementsAre(testing::EndsWith("/Help/" + std::string(page))));
    }
    // And so they do when their page has gone since the start.
    for (const auto& [page, open] : cases) {
      SCOPED_TRACE(page);
      const std::string file = (Session().Root() / "Help" / page).string();
      ASSERT_TRUE(std::filesystem::remove(file));
      test::CapturedFailureLog log(true);
      open();
      driver::Settle();
      EXPECT_THAT(driver::TakeMessages(), ElementsAre(HelpNotOpened(file)));
      EXPECT_THAT(log.Lines(), ElementsAre("zorvane: help: opening " + file + ": it is missing"));
      EXPECT_THAT(driver::TakeOpenedUrls(), IsEmpty());
    }
  });
}

// The maker's site and mail, from the menu and from the links of the About box, are told the same way.
TEST_F(MainWindowTest, SaysWhenNoProgramOpensTheSiteOrTheMail) {
  const auto fromAbout = [this](CAboutDialog::ControlId link) {
    driver::OnNextDialog([link](ui::Dialog& about) {
      driver::Click(about.Item(link));
      driver::Settle();
    });
    ChooseMenu(texts::kMenuAbout);
  };
  const std::string site = std::string(settings::kWebSite) + "/zorvane/";
  const std::string mail = "mailto:" + std::string(settings::kMail);
  const struct {
    const std::string& address;
    std::function<void()> open;
  } cases[] = {
      {site, [this] { ChooseMenu(texts::kMenuVisitSite); }},
      {mail, [this] { ChooseMenu(texts::kMenuSendMail); }},
      {site, [&] { fromAbout(CAboutDialog::kSiteLink); }},
      {mail, [&] { fromAbout(CAboutDialog::kMailLink); }},
  };
  Run([&] {
    for (const auto& [address, open] : cases) {
      SCOPED_TRACE(address);
      test::CapturedFailureLog log(true);
      driver::RefuseNextUrl();
      open();
      driver::Settle();
      const bool mail = address.starts_with("mailto:");
      EXPECT_THAT(driver::TakeMessages(),
                  ElementsAre("打开网址失败!\n"_gbk + address + "\n\n" +
                              Text(mail ? texts::kNoProgramForMail : texts::kNoProgramForPages)));
      EXPECT_THAT(log.Lines(),
                  ElementsAre("zorvane: help: opening " + address + ": the desktop did not take it"));
      EXPECT_THAT(driver::TakeOpenedUrls(), ElementsAre(address));
    }
  });
}

TEST_F(MainWindowTest, TheBackgroundGoesOffAndOnAndChangesOnlyWhileShown) {
  Run([this] {
    const auto look = [this] { return driver::Picture(Main()).Pixels(); };
    const std::vector<ui::Color> first = look();
    ChooseMenu(texts::kMenuChangeBackground);
    const std::vector<ui::Color> second = look();
    EXPECT_NE(second, first);
    ChooseMenu(texts::kMenuBackground);
    const std::vector<ui::Color> plain = look();
    EXPECT_NE(plain, second);
    EXPECT_THAT(driver::MenuItems(Main(), 1),
                testing::Contains("[" + Text(texts::kMenuChangeBackground) + "]"));
    EXPECT_EQ(look(), plain);
    ChooseMenu(texts::kMenuBackground);
    EXPECT_EQ(look(), second);
  });
}

// The four pages change from the keyboard also while a grid has the keys.
TEST_F(MainWindowTest, ThePagesChangeFromTheKeyboard) {
  Run([this] {
    OpenTab(kHistoryTab);
    driver::Click(Pages().History(), Pages().History().ClientRect().Center());
    const std::pair<driver::With, int> steps[] = {
        {driver::kControl, kRulesTab},
        {driver::kControl, kSinglePicksTab},
        {driver::kControl, kMultiPicksTab},
        {driver::kControl, kHistoryTab},
        {driver::With{.shift = true, .control = true}, kMultiPicksTab}};
    for (const auto& [keys, tab] : steps) {
      driver::Press(ui::Key::Tab, keys);
      EXPECT_EQ(Pages().Tabs().GetActivePage(), Pages().Tabs().GetPage(tab)) << tab;
    }
    driver::Press(ui::Key::PageDown, driver::kControl);
    EXPECT_EQ(Pages().Tabs().GetActivePage(), Pages().Tabs().GetPage(kHistoryTab));
  });
}

// Each switch of the options shows whether it is on, and the change of background is grey while there is
// none to change.
TEST_F(MainWindowTest, TheSwitchesShowTheirStateAndAnAbsentBackgroundCannotChange) {
  const auto on = [](int textId) { return "*" + Text(textId); };
  const auto grey = [](int textId) { return "[" + Text(textId) + "]"; };
  const struct {
    int toggled;
    std::vector<std::string> shown;
  } steps[] = {
      {0,
       {Text(texts::kMenuAutoDownload), on(texts::kMenuBackground), Text(texts::kMenuChangeBackground),
        on(texts::kMenuGraph)}},
      {texts::kMenuAutoDownload,
       {on(texts::kMenuAutoDownload), on(texts::kMenuBackground), Text(texts::kMenuChangeBackground),
        on(texts::kMenuGraph)}},
      {texts::kMenuBackground,
       {on(texts::kMenuAutoDownload), Text(texts::kMenuBackground), grey(texts::kMenuChangeBackground),
        on(texts::kMenuGraph)}},
      {texts::kMenuAutoDownload,
       {Text(texts::kMenuAutoDownload), Text(texts::kMenuBackground), grey(texts::kMenuChangeBackground),
        on(texts::kMenuGraph)}},
      {texts::kMenuGraph,
       {Text(texts::kMenuAutoDownload), Text(texts::kMenuBackground), grey(texts::kMenuChangeBackground),
        Text(texts::kMenuGraph)}},
      {texts::kMenuBackground,
       {Text(texts::kMenuAutoDownload), on(texts::kMenuBackground), Text(texts::kMenuChangeBackground),
        Text(texts::kMenuGraph)}},
  };
  Run([&] {
    for (const auto& [toggled, shown] : steps) {
      if (toggled != 0) ChooseMenu(toggled);
      const std::vector<std::string> items = driver::MenuItems(Main(), 1);
      ASSERT_EQ(items.size(), 11u);
      EXPECT_THAT((std::vector{items[3], items[5], items[6], items[8]}), ElementsAreArray(shown)) << toggled;
    }
  });
}

TEST_F(MainWindowTest, ShowsAndDeletesPastRunsOfItsOwnPageButNotDuringAPick) {
  Run([this] {
    const RunStore runs(Session().GetDatabase(), Session().Lottery().schemas);
    for (const RunRecord& run : {RunRecord{{"o'ld", "1"}, "Monday", "first"},
                                 RunRecord{{"new", "2"}, "Tuesday"}, RunRecord{{"untimed", "0"}, ""},
                                 RunRecord{{"multi", "3"}, "Friday", "", PickPageKind::MultiPeriod}}) {
      ASSERT_TRUE(runs.InsertRun(run));
      ASSERT_TRUE(Session().GetDatabase().Execute(InsertStatement(
          "ssq_choose_detail",
          {{"aid", run.key.aid}, {"id", run.key.id}, {"iid", "1"}, {"oid", "1"}, {"class", "1000"}})));
    }
    OpenTab(kSinglePicksTab);
    driver::OnNextDialog([](ui::Dialog& dialog) {
      auto& list = dialog.Item<ui::DropList>(CQueryPickHistoryDlg::kRunList);
      EXPECT_EQ(list.Text(), "Tuesday");
      EXPECT_EQ(list.Count(), 2);
      driver::Choose(list, list.Find("Monday(first)"));
      driver::Click(dialog.Item(ui::kIdOk));
    });
    Press("查询历史选号"_gbk);
    const PicksGrid& grid = Pages().Picks(PickPageKind::SinglePeriod);
    AwaitRows(grid, 1);

    CEventHandle done;
    CTaskList& queue = Session().Work(PickPageKind::SinglePeriod).pickQueue;
    queue.Post({.work = [&done](const std::stop_token& stop) { done.Wait(stop); }});
    Press("删除选号"_gbk);
    EXPECT_THAT(driver::TakeMessages(), ElementsAre(Text(texts::kDeleteWhilePicking)));
    done.Set();
    queue.WaitUntilIdle();

    Press("删除选号"_gbk);
    AwaitRows(grid, 0);
    EXPECT_EQ(StoredRows("choose"), 3);
    Press("删除所有选号"_gbk);
    EXPECT_EQ(StoredRows("choose"), 1);
    EXPECT_EQ(StoredRows("choose_detail"), 1);
  });
}

TEST_F(MainWindowTest, ABusyQueueRefusesTheCommandsOfItsOwnPageOnly) {
  using enum AppCommand;
  struct Busy {
    PickPageKind page;
    bool picking;
    std::vector<AppCommand> refused;
    int text;
  };
  const AppCommand kRunCommands[] = {QueryPastRuns,         QueryPastRunsMulti, DeleteCurrentRun,
                                     DeleteCurrentRunMulti, DeleteAllRuns,      DeleteAllRunsMulti};
  const Busy kCases[] = {
      {PickPageKind::SinglePeriod,
       true,
       {PickByRule, PickByScheme, ExportPicks, ImportPicks},
       texts::kPickPending},
      {PickPageKind::MultiPeriod,
       true,
       {PickByRuleMulti, PickBySchemeMulti, ExportPicksMulti, ImportPicksMulti},
       texts::kPickPending},
      {PickPageKind::SinglePeriod, false, {TallyPrizes, ExportPicks, ImportPicks}, texts::kTallyPending},
      {PickPageKind::MultiPeriod,
       false,
       {TallyPrizesMulti, ExportPicksMulti, ImportPicksMulti},
       texts::kTallyPending},
  };
  Run([&] {
    for (const Busy& busy : kCases) {
      SCOPED_TRACE(testing::Message() << static_cast<int>(busy.page) << " picking " << busy.picking);
      PickWork& work = Session().Work(busy.page);
      CTaskList& queue = busy.picking ? work.pickQueue : work.tallyQueue;
      queue.Stop();  // So that the task stays pending.
      queue.Post({});
      for (const AppCommand command : busy.refused) msg::kAppCommand.SendTo(Main(), command);
      // Nothing of the other page is refused, nor viewing past runs, nor a code that means nothing.
      for (const AppCommand command : kRunCommands) msg::kAppCommand.SendTo(Main(), command);
      for (const int code : {0, 15, 16, 19, 20, 23, 100, 203, 303})
        msg::kAppCommand.SendTo(Main(), static_cast<AppCommand>(code));
      queue.Clear();

      const std::string deleting =
          Text(busy.picking ? texts::kDeleteWhilePicking : texts::kDeleteWhileTallying);
      std::vector<std::string> texts(busy.refused.size(), Text(busy.text));
      std::vector<std::string> titles(busy.refused.size(), "Zorvane");
      // Neither page has a past run to show or to delete, which each says; the busy page refuses its
      // deletions first.
      const bool single = busy.page == PickPageKind::SinglePeriod;
      const std::string noPastRun = Text(texts::kNoPastRuns);
      const std::string noRun = Text(texts::kNoRunShown);
      const std::string later = Text(texts::kTryLater);
      texts.insert(texts.end(), {noPastRun, noPastRun, single ? deleting : noRun, single ? noRun : deleting,
                                 single ? deleting : noPastRun, single ? noPastRun : deleting});
      titles.insert(titles.end(),
                    {"Zorvane", "Zorvane", single ? later : "Zorvane", single ? "Zorvane" : later,
                     single ? later : "Zorvane", single ? "Zorvane" : later});
      const driver::MessagesSeen seen = driver::TakeMessagesWithTitles();
      EXPECT_EQ(seen.texts, texts);
      EXPECT_EQ(seen.titles, titles);
    }
  });
}

}  // namespace
}  // namespace zorvane::test
