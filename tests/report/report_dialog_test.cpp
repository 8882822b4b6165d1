/*
 * Drives the report dialog as a user would and checks the grid it shows. InDialog registers a
 * script for the next dialog and then opens the statistics report; the script receives a User,
 * which finds controls by id, clicks, types and reads cells. Most tests vary the lottery and the
 * number of draws through a ReportScene and then compare rows, columns and field texts.
 * ScriptedReport stands in for an installed report, and WatchedDraws wraps the draws to see which
 * thread reads them. The last test builds the dialog itself, because it has to put WatchedDraws
 * beneath the catalog.
 */
#include "report/report_dialog.h"
#include "model/texts/text_ids.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <chrono>
#include <fstream>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>

#include "datawindow/frame/title_strip.h"
#include "datawindow/grid/grid_layout.h"
#include "driver/driver.h"
#include "model/texts/text_table.h"
#include "platform/gbk.h"
#include "report/report_launcher.h"
#include "report/window/report_shell.h"
#include "support/report_scene.h"
#include "ui/wait.h"

namespace zorvane {
namespace {

namespace driver = ui::driver;
using testing::ElementsAre;
using testing::IsEmpty;
using Grid = CIDataWindowCntCoreHistoryReport01;

// The titles of the built-in reports follow one another, in the order of the tree.

enum ControlId {
  // These numbers have to agree with the ids of the dialog's controls, since Item looks the
  // controls up by them.
  kFirstDraw = 1033,
  kRowCount = 1034,
  kReferenceCount = 1042,
  kMode = 1035,
  kGroup = 1037,
  kPosition = 1038,
  kRegionSet = 1039,
  kRegion = 1040,
};

// The user in front of the dialog.
struct User {
  ui::TreeView& Tree() const { return dialog.Item<ui::TreeView>(ReportSelectDialog::kTree); }
  // Returns the reports below one top branch, 0 for the built-in ones and 1 for the installed
  // ones. A branch that does not exist throws from at() and so fails the test.
  std::vector<ui::TreeItem> Reports(int branch = 0) const {
    return Tree().ChildrenOf(Tree().ChildrenOf(ui::TreeItem::None).at(branch));
  }
  void Open(ui::TreeItem report) const { driver::DoubleClick(Tree(), Tree().Reveal(report).Center()); }
  // Places count from 1, as in the tree seen by the user; a place outside the branch throws.
  void Open(int place) const { Open(Reports().at(place - 1)); }
  ui::DropList& List(int id) const { return dialog.Item<ui::DropList>(id); }
  void Choose(int id, int line) const { driver::Choose(List(id), line); }
  void Run() const { driver::Click(dialog.Item(ReportSelectDialog::kRun)); }
  // Looks the grid up at every call, as opening or running a report may replace it. Throwing gives
  // a clear failure instead of a null reference.
  Grid& Shown() const {
    Grid* grid = driver::Find<Grid>(&dialog);
    return grid ? *grid : throw std::runtime_error("No report is shown");
  }
  std::string Cell(int row, int column) const { return Shown().dataSet.table.GetCell(row, column).value(); }
  // The lines of the three lists that depend on the group; -1 for one that is disabled.
  std::vector<int> DependentLines() const {
    // Tells a disabled list, -1, from one that is enabled but empty, 0.
    const auto lines = [&](int id) { return List(id).IsEnabled() ? List(id).Count() : -1; };
    return {lines(kPosition), lines(kRegionSet), lines(kRegion)};
  }

  // Belongs to the dialog on screen. A User may be copied, but it must not be kept after its
  // script has ended.
  ReportSelectDialog& dialog;
};

void InDialog(test::ReportScene& scene, const std::function<void(User)>& script,
              const InstalledReportLoader& installed = {}) {
  // Has to come before the report is opened, because the script is run by the dialog that appears
  // there. The cast to a reference throws if a different kind of dialog turns up.
  driver::OnNextDialog([&](ui::Dialog& dialog) { script({dynamic_cast<ReportSelectDialog&>(dialog)}); });
  OpenStatisticsReport(nullptr, scene.lottery.Environment(), scene.draws, scene.page.table, installed);
  EXPECT_EQ(scene.draws.CheckHistoryRecordCount(), 0);
}

// Each region of a set holds one ball of the red group.
void AddUserSets(test::ReportScene& scene, const std::vector<std::pair<std::string, std::string>>& codes) {
  CLotteryBall edited;
  ASSERT_TRUE(scene.lottery.Environment().BuildLotteryObjects(&edited));
  CBallGroup& red = *edited.FindGroupByCode("red");
  for (const auto& [setCode, regionCode] : codes) {
    // The next free id keeps the new set apart from those the group already has.
    auto* set = red.AddRegionSet(std::make_unique<CBallRegions>(red.RegionSets().GetLastId() + 1, setCode));
    set->SetName("我的"_gbk);
    // Marks the set as the user's before the edited objects are passed to ReplaceUserRegionSets.
    set->SetUserDefined(true);
    CBallRegion* region = set->AddRegion(std::make_unique<CBallRegion>(1, regionCode));
    region->SetName("幸运"_gbk);
    region->AddBall(7);
  }
  ASSERT_TRUE(scene.lottery.Environment().ReplaceUserRegionSets(edited));
}

TEST(ReportDialog, ShowsEveryReportThatFitsWithAnyHistory) {
  const struct {
    std::string_view lottery;
    int draws;
    std::size_t reports;
    int rows;
  } cases[] = {
      {test::kSsq, 60, 8, 36}, {test::kDigits, 60, 14, 36}, {test::kDigits, 1, 14, 1}, {test::kSsq, 0, 8, 0}};
  for (const auto& [lottery, draws, reports, rows] : cases) {
    test::ReportScene scene(lottery, draws);
    InDialog(scene, [&](User user) {
      EXPECT_THAT(driver::ClippedTexts(user.dialog), IsEmpty());
      // A report is already shown when the dialog comes up, before anything is opened.
      EXPECT_EQ(user.Shown().rowCount, rows);
      ASSERT_EQ(user.Reports().size(), reports);
      for (std::size_t place = 1; place <= reports; ++place) {
        EXPECT_EQ(user.Tree().TextOf(user.Reports()[place - 1]),
                  CTextTable::GetText(texts::kDrawDistributionReport + static_cast<int>(place) - 1));
        user.Open(place);
        // Without draws there is still the coming one, for the reports that count.
        EXPECT_EQ(user.Shown().rowCount, std::max<int>(rows, user.List(kMode).IsEnabled())) << place;
        driver::SavePicture(user.dialog, fmt::format("report_{}_{}_{:02}", lottery, draws, place));
      }
    });
  }
}

TEST(ReportDialog, AChoiceRefillsTheListsAndRunningRebuildsTheColumns) {
  test::ReportScene scene(test::kSsq, 40);
  InDialog(scene, [&](User user) {
    user.Open(4);
    EXPECT_EQ(user.dialog.ItemText(kReferenceCount), "16");
    // The newest drawn number is 1020 and the coming one 1021. This report could begin with the
    // coming draw, but it keeps the 1020 of the report shown first.
    EXPECT_EQ(user.Cell(1, 1), "1020,16,1,1") << "the first draw carries over";
    EXPECT_THAT(user.DependentLines(), ElementsAre(-1, -1, -1));
    // Choosing a group enables the list of region sets; the list of regions stays disabled until a
    // set is chosen as well.
    user.Choose(kGroup, 1);
    EXPECT_THAT(user.DependentLines(), ElementsAre(-1, 4, -1));
    user.Choose(kRegionSet, 3);
    EXPECT_THAT(user.DependentLines(), ElementsAre(-1, 4, 4));
    // Nothing has been run since the report was opened, so the choices have changed the lists but
    // not yet the columns.
    EXPECT_EQ(user.Shown().ColumnCount(), 1 + 7 + 4);

    user.Choose(kRegion, 2);
    user.Choose(kFirstDraw, 0);
    user.Choose(kMode, 4);
    driver::Retype(user.dialog.Item<ui::Edit>(kRowCount), "3");
    user.Run();
    EXPECT_EQ(user.Shown().columns.back().name, "red_zone_z2");
    EXPECT_EQ(user.Shown().rowCount, 3);
    EXPECT_EQ(user.Cell(1, 1), "1021,16,5,1");

    user.Open(7);
    EXPECT_EQ(user.Shown().ColumnCount(), 1 + 11);
    // The first draw and the mode carry over to the next report: rows 1 to 3 stand for 1021, 1020
    // and 1019.
    EXPECT_EQ(user.Cell(3, 1), "1019,16,5,1");
    user.Open(1);
    EXPECT_EQ(user.Shown().ColumnCount(), 1 + 33);
    // This report has no coming draw, so the 1021 chosen earlier gives way to the newest drawn
    // one.
    EXPECT_EQ(user.Cell(1, 1), "1020");
    EXPECT_EQ(user.Shown().columns.back().width, 30) << "the group has no ball 0 to be sized by";
    EXPECT_FALSE(user.dialog.Item(kReferenceCount).IsEnabled());
  });
}

TEST(ReportDialog, CountsLeftOpenFollowTheDraws) {
  // "-1", "0" and an empty text all leave a count open. Ten draws then give 11 rows for a report
  // with a coming draw and 10 for one without.
  const struct {
    int draws;
    int report;  // Its place in the tree.
    std::string rows;
    std::string references;
    std::string shownRows;
    std::string shownReferences;
  } cases[] = {{10, 4, "-1", "0", "11", "10"},  // The coming draw and ten drawn ones.
               {50, 7, "", "-1", "36", "16"},   // The blue group needs sixteen draws.
               {10, 6, "0", "3", "10", ""}};    // Without frequencies there is no coming draw.
  for (const auto& [draws, report, rows, references, shownRows, shownReferences] : cases) {
    test::ReportScene scene(test::kSsq, draws);
    InDialog(scene, [&](User user) {
      // Set through the host because the edit does not take a sign, and before the report is
      // opened, since opening replaces open counts by numbers.
      ASSERT_TRUE(user.dialog.Host().SetControlValue("HCount", rows.c_str()));
      ASSERT_TRUE(user.dialog.Host().SetControlValue("RCount", references.c_str()));
      user.Open(report);
      EXPECT_EQ(user.dialog.ItemText(kRowCount), shownRows) << draws << " " << report;
      EXPECT_EQ(user.dialog.ItemText(kReferenceCount), shownReferences) << draws << " " << report;
      // The first draw carries over from the report shown before, which starts at the newest.
      EXPECT_EQ(user.Shown().rowCount, std::min(std::stoi(shownRows), draws)) << draws << " " << report;
    });
  }
}

TEST(ReportDialog, TheRowNumbersShowTheLargestWhole) {
  test::ReportScene scene(test::kSsq, 240);
  InDialog(scene, [&](User user) {
    for (const int report : {1, 4}) {
      user.Open(report);
      driver::Retype(user.dialog.Item<ui::Edit>(kRowCount), "256");
      user.Run();
      const Grid& grid = user.Shown();
      EXPECT_GE(grid.rowCount, 240) << report;
      // The padding and the indent are taken off on both sides; what is left must hold the highest
      // row number, here one of three digits.
      const int room = grid.rowHeaderWidth - 2 * (GridLayout::kCellPadding + GridLayout::kTextIndent);
      EXPECT_GE(room, ui::MeasureText(std::to_string(grid.rowCount)).width) << report;
    }
    driver::SavePicture(user.dialog, "report_row_numbers");
  });
}

// A report shows at most 256 rows; a larger count is not kept silently in the field, which shows the count
// that the rows follow.
TEST(ReportDialog, ACountPastTheLimitShowsTheCountUsed) {
  // More draws than the limit of 256, so that the limit and not the history decides the number of
  // rows.
  test::ReportScene scene(test::kSsq, 300);
  const struct {
    const char* typed;
    const char* shown;
    // The last case goes back to 100 to show that an earlier cut does not stick to the field.
    int rows;
  } cases[] = {{"300", "256", 256}, {"999999", "256", 256}, {"256", "256", 256}, {"100", "100", 100}};
  InDialog(scene, [&](User user) {
    // Report 1 has no reference count and report 4 has one, so both kinds are covered.
    for (const int report : {1, 4}) {
      user.Open(report);
      for (const auto& [typed, shown, rows] : cases) {
        driver::Retype(user.dialog.Item<ui::Edit>(kRowCount), typed);
        user.Run();
        EXPECT_EQ(user.dialog.ItemText(kRowCount), shown) << typed;
        EXPECT_EQ(user.Shown().rowCount, rows) << typed;
      }
    }
  });
}

// The edit takes no sign, but a script report may leave a negative count behind for the next report.
TEST(ReportDialog, ANegativeCountLeftBehindCanBeMended) {
  test::ReportScene scene(test::kSsq, 10);
  InDialog(scene, [&](User user) {
    // Unlike -1, which leaves the count open, -3 is taken as it is and gives no rows.
    ASSERT_TRUE(user.dialog.Host().SetControlValue("HCount", "-3"));
    user.Open(2);
    EXPECT_EQ(user.Shown().rowCount, 0);
    // The fields must stay enabled although the report is empty, or the user could not type a
    // better count.
    EXPECT_TRUE(user.dialog.Item(kRowCount).IsEnabled());
    EXPECT_TRUE(user.dialog.Item(kReferenceCount).IsEnabled());
    driver::Retype(user.dialog.Item<ui::Edit>(kRowCount), "2");
    user.Run();
    EXPECT_EQ(user.Shown().rowCount, 2);
  });
}

TEST(ReportDialog, APositionChangesTheRowsOrTheWidths) {
  test::ReportScene scene(test::kDigits, 30);
  InDialog(scene, [&](User user) {
    EXPECT_EQ(user.Shown().rowHeight, 33);
    user.Choose(kPosition, 2);
    user.Run();
    EXPECT_EQ(user.Shown().rowHeight, 30);
    user.Open(9);
    EXPECT_EQ(user.Shown().columns.back().width, 46);
    driver::SavePicture(user.dialog, "report_one_position");
    user.Choose(kPosition, 0);
    user.Run();
    EXPECT_EQ(user.Shown().columns.back().width, 86);
  });
}

TEST(ReportDialog, ShowsTheUsersRegionsAndRecoversFromAFailedRebuild) {
  test::ReportScene scene(test::kSsq, 20);
  // Group, set and region codes are joined by underscores, so "a" with "b_c" and "a_b" with "c"
  // both become red_a_b_c.
  AddUserSets(scene, {{"a", "b_c"}, {"a_b", "c"}});  // Their columns have one name.
  InDialog(scene, [&](User user) {
    user.Open(5);
    user.Choose(kGroup, 1);
    user.Choose(kRegionSet, 5);
    user.Run();
    EXPECT_THAT(user.Cell(1, 2), testing::ContainsRegex(",1,5,1,0,[01]$"));
    user.Open(4);
    EXPECT_EQ(user.Shown().columns.back().title, "幸运"_gbk);

    user.Choose(kRegionSet, 0);
    user.Run();
    EXPECT_EQ(user.Shown().columns.back().name, "red_a_b_c");
    // Back to a single set: the next run has to work and follow the new row count, whatever the
    // run before it left behind.
    user.Choose(kRegionSet, 5);
    driver::Retype(user.dialog.Item<ui::Edit>(kRowCount), "2");
    user.Run();
    EXPECT_EQ(user.Shown().rowCount, 2);
  });
}

// Stands for a report that runs an installed script.
class ScriptedReport : public CIDataWindowShellZorvaneReport {
 public:
  // The caller takes ownership of the returned object, as the raw pointer in the factory's
  // signature requires.
  static IReport* Make() { return std::make_unique<ScriptedReport>().release(); }

  // Keeps the text, which later steers CheckApplicability, and reports an empty script as a
  // failure.
  bool SetScript(const char* script, bool) override { return !(script_ = script).empty(); }
  bool SetPlugin(const char* path, void*, void*, bool) override { return !(plugin_ = path).empty(); }
  // The script's text picks the outcome: "throw" fails with an exception, "fits" applies, and
  // anything else does not.
  bool CheckApplicability(int, int) override {
    return script_ == "throw" ? throw std::runtime_error("broken") : script_ == "fits";
  }
  const std::string& Plugin() const { return plugin_; }

 private:
  std::string script_;
  std::string plugin_;
};

TEST(ReportDialog, InstalledReportsAreProbedAndReplaceTheirNamesakes) {
  test::ReportScene scene(test::kSsq, 5);
  std::filesystem::create_directories(scene.lottery.Root() / "Help");
  // The temporary stream is closed at the end of the statement, so the page is complete on disk
  // before the dialog looks for it.
  std::ofstream(scene.lottery.Root() / "Help" / "BaseReport03.htm") << "help";
  const auto install = [&scene](ReportCatalog& catalog) {
    for (const char* script : {"throw", "no", "fits"}) {
      // Built anew in each round because AddModule takes the module over. The script doubles as
      // the title, so the tree shows which of the three namesakes was accepted.
      CReportModule module{
          .name = "BaseReport03", .title = script, .factory = ScriptedReport::Make, .script = script};
      // An entry with a script is given only that, even when it has a library too.
      module.library = std::make_unique<ExtractedLibrary>(scene.lottery.Root() / "absent.so");
      // Only its address matters, as an entry that is not null; being static, it outlives this
      // function.
      static int entry;
      module.pluginEntry = &entry;
      catalog.AddModule(std::move(module));
    }
    // A factory that yields no report is refused when the module is added, so it does not reach
    // the tree.
    EXPECT_FALSE(catalog.AddModule({.name = "null", .factory = []() -> IReport* { return nullptr; }}));
  };
  const auto script = [](User user) {
    // This lottery has eight built-in reports; the one named BaseReport03 has given way to the
    // installed report.
    EXPECT_EQ(user.Reports().size(), 7u);
    // Of the three modules, the one that throws and the one that does not apply are left out, and
    // neither keeps the dialog from opening.
    ASSERT_EQ(user.Reports(1).size(), 1u);
    EXPECT_EQ(user.Tree().TextOf(user.Reports(1).front()), "fits");
    ui::Control& help = user.dialog.Item(ReportSelectDialog::kHelp);
    // The report shown first has no help page, so the button stays hidden until the report with
    // BaseReport03.htm is opened.
    EXPECT_FALSE(help.IsVisible());
    user.Open(user.Reports(1).front());
    const ScriptedReport* shown = driver::Find<ScriptedReport>();
    ASSERT_TRUE(shown);
    // The plugin path stays empty although the module has a library and an entry, because its
    // script comes first.
    EXPECT_EQ(shown->Plugin(), "");
    driver::Click(help);
    EXPECT_THAT(driver::TakeOpenedUrls(), ElementsAre(testing::HasSubstr("BaseReport03.htm")));
    // Where no program opens the page, the dialog names it, and what to install.
    driver::RefuseNextUrl();
    driver::Click(help);
    driver::Settle();
    EXPECT_THAT(
        driver::TakeMessages(),
        ElementsAre(testing::AllOf(testing::StartsWith("打开帮助文件失败!"_gbk),
                                   testing::HasSubstr("/Help/BaseReport03.htm\n\n"),
                                   testing::EndsWith(CTextTable::GetText(texts::kNoProgramForPages)))));
    // The refused address is recorded too. There is just one, because the earlier call has already
    // taken the first.
    EXPECT_THAT(driver::TakeOpenedUrls(), ElementsAre(testing::HasSubstr("BaseReport03.htm")));
  };
  InDialog(scene, script, install);
}

TEST(ReportDialog, TheReportTakesTheRoomThatIsAdded) {
  test::ReportScene scene(test::kSsq, 5);
  InDialog(scene, [](User user) {
    const ui::Window& report = *driver::Find<CIDataWindowShellZorvaneReport>();
    const ui::Rect output = report.Bounds();
    const ui::Rect list = user.List(kRegion).Bounds();
    const ui::Rect whole = user.dialog.Bounds();
    // The added room goes to the report in both directions, while the lists keep their size and
    // move down with the lower edge.
    user.dialog.SetBounds({whole.left, whole.top, whole.right + 100, whole.bottom + 50});
    EXPECT_EQ(report.Bounds(), (ui::Rect{output.left, output.top, output.right + 100, output.bottom + 50}));
    EXPECT_EQ(user.List(kRegion).Bounds(), list.Moved(0, 50));
    // Measured from the first bounds, not from the enlarged ones, so this asks for less than the
    // dialog started with.
    user.dialog.SetBounds({whole.left, whole.top, whole.right - 100, whole.bottom - 50});
    EXPECT_EQ(report.Bounds(), output) << "the first size is the least";
  });
}

TEST(ReportDialog, TheHostRefusesWhatTheItemsDoNotPermit) {
  test::ReportScene scene(test::kSsq, 5);
  InDialog(scene, [](User user) {
    user.Open(2);
    IReportHost& host = user.dialog.Host();
    std::string value, title;
    // The text is read as a number: " 03" matches the permitted 3, and the value read back below
    // is plain "3".
    EXPECT_TRUE(host.SetControlValue("SMode", " 03"));
    EXPECT_FALSE(host.SetControlValue("SMode", "10"));
    // Control names are compared with their case, so "smode" is unknown although "SMode" exists.
    EXPECT_FALSE(host.SetControlValue("smode", "1"));
    EXPECT_TRUE(host.GetControlValue("SMode", value, title));
    EXPECT_EQ(value + " " + title, "3 3=单次号码出现所取最大计次值"_gbk);
    ReceivedText givenValue, givenTitle;
    // Both places for the result are required; without one for the title the call fails.
    EXPECT_FALSE(host.GetControlValueGlobal("SMode", givenValue.Out(), nullptr));
    EXPECT_TRUE(host.GetControlValueGlobal("SMode", givenValue.Out(), givenTitle.Out()));
    EXPECT_EQ(givenValue.View(), value);
    EXPECT_EQ(givenTitle.View(), title);

    CRangeValueList range("HCount", ValueClass::Integer, RangeClass::Ranges);
    range.Add("1", "9");
    EXPECT_TRUE(host.SetControlItems("HCount", range.ToDataRangeXml().c_str()));
    ReceivedText items;
    EXPECT_FALSE(host.GetControlItemsGlobal("Hcount", items.Out()));
    EXPECT_TRUE(host.GetControlItemsGlobal("HCount", items.Out()));
    EXPECT_EQ(items.View(), range.ToDataRangeXml());
    // The text is read as 12, which is outside the range of 1 to 9 just set, so both getters
    // return false but still hand out "12".
    driver::Retype(user.dialog.Item<ui::Edit>(kRowCount), "012");
    EXPECT_FALSE(host.GetControlValue("HCount", value, title));
    EXPECT_EQ(value, "12");
    EXPECT_FALSE(host.GetControlValueGlobal("HCount", givenValue.Out(), givenTitle.Out()));
    EXPECT_EQ(givenValue.View(), "12") << "a text that is not permitted is still handed out";
    EXPECT_FALSE(host.SetControlItems("SMode", range.ToDataRangeXml().c_str()));
    // The refused call is not without effect: it leaves the list of modes empty.
    EXPECT_EQ(user.List(kMode).Count(), 0);
  });
}

// The scene's draws, which note the threads that read a ball and, at the first ball of a fill, wait until
// the report's title says that it counts, so that the fill lasts long enough to show it.
class WatchedDraws final : public UncountedObject<IReportDataSource> {
 public:
  explicit WatchedDraws(DrawSnapshot& draws) : draws_(draws) {}

  // From the next ball read on, until `title` shows `text` or a while has passed.
  void AwaitTitle(const CIDataWindowCntCmdMsgInf& title, std::string text) {
    title_ = &title;
    awaited_ = std::move(text);
  }
  bool SawTitle() const { return sawTitle_; }
  bool ReadOn(std::thread::id thread) {
    const std::scoped_lock guard(mutex_);
    return readers_.contains(thread);
  }

  bool GetLotteryText(char** out) override { return draws_.GetLotteryText(out); }
  bool GetLotteryTextStr(std::string& out) override { return draws_.GetLotteryTextStr(out); }
  int GetDrawRange(char** newest, char** oldest) override { return draws_.GetDrawRange(newest, oldest); }
  int GetDrawRangeStr(std::string& newest, std::string& oldest) override {
    return draws_.GetDrawRangeStr(newest, oldest);
  }
  bool GetDrawId(int position, char** out) override { return draws_.GetDrawId(position, out); }
  bool GetDrawIdStr(int position, std::string& out) override { return draws_.GetDrawIdStr(position, out); }
  int FindDrawNumber(const char* id) override { return draws_.FindDrawNumber(id); }
  // Passes the call on without noting the thread; of the ways to read a ball, GetDrawBallStr is
  // the one that is watched.
  bool GetDrawBall(int position, const char* group, int index, char** out) override {
    return draws_.GetDrawBall(position, group, index, out);
  }
  bool GetDrawCell(int position, const char* column, char** out) override {
    return draws_.GetDrawCell(position, column, out);
  }
  bool GetDrawBallStr(int position, const char* group, int index, std::string& out) override {
    {
      // The lock ends with this block, before the wait below, so ReadOn is not held up while the
      // reader sleeps.
      const std::scoped_lock guard(mutex_);
      readers_.insert(std::this_thread::get_id());
    }
    // Taking the pointer out lets one read do the waiting; the later ones find null and go
    // straight on.
    if (const CIDataWindowCntCmdMsgInf* title = std::exchange(title_, nullptr)) {
      // At most 40 looks 50 milliseconds apart, about two seconds, so a title that does not come
      // fails the test instead of hanging it.
      for (int look = 0; look < 40 && !sawTitle_; ++look) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        // The title belongs to the window's thread, so it is read there. This works only while
        // that thread still handles calls during the fill.
        ui::RunOnUiThread([&] { sawTitle_ = title->Text() == awaited_; });
      }
    }
    return draws_.GetDrawBallStr(position, group, index, out);
  }
  bool GetDrawCellStr(int position, const char* column, std::string& out) override {
    return draws_.GetDrawCellStr(position, column, out);
  }

 private:
  // Held by reference: the scene that owns the draws has to outlive this object.
  DrawSnapshot& draws_;
  std::mutex mutex_;
  std::set<std::thread::id> readers_;
  const CIDataWindowCntCmdMsgInf* title_ = nullptr;
  std::string awaited_;
  bool sawTitle_ = false;
};

// A fill reads and counts on a thread of its own, so that the windows keep painting, and after a moment the
// report's title says how many rows are counted; then it shows the title again.
TEST(ReportDialog, AFillCountsAwayFromTheWindowAndItsTitleSaysHowFarItIs) {
  test::ReportScene scene(test::kSsq, 120);
  // Draws, catalog and dialog are declared in the order in which they depend on one another, so
  // the dialog is destroyed first.
  WatchedDraws draws(scene.draws);
  const ReportCatalog catalog(draws, scene.Balls());
  ReportSelectDialog dialog(catalog, scene.lottery.Root());
  dialog.CreateModeless(nullptr);
  dialog.Show();
  dialog.OnSelectReport(catalog.GetModuleAt(2)->name);
  // Fixes the number of rows, which the awaited title names as "0/20".
  dialog.Host().SetControlValue("HCount", "20");
  auto& report = dynamic_cast<CIDataWindowShellZorvaneReport&>(*dialog.Children().back());
  const auto* found = driver::Find<CIDataWindowCntCmdMsgInf>(&dialog);
  ASSERT_NE(found, nullptr);
  const auto& title = *found;
  // Taken before the fill, since the title changes while rows are counted and must return to
  // exactly this text.
  const std::string caption = title.Text();

  // Armed after the report has been selected, so that a fill made by the selection does not use up
  // the single wait.
  draws.AwaitTitle(title, caption + " - " + CTextTable::GetText(texts::kReportCounting) + ": 0/20");
  ASSERT_TRUE(report.DataFillReport());
  EXPECT_TRUE(draws.SawTitle());
  // Covers each ball read through GetDrawBallStr since the draws were wrapped, including those
  // made when the report was opened.
  EXPECT_FALSE(draws.ReadOn(std::this_thread::get_id()));
  EXPECT_EQ(title.Text(), caption);
  EXPECT_EQ(report.Grid()->rowCount, 20);
}

}  // namespace
}  // namespace zorvane
