/*
 * Packs functions and lottery kinds into packages, installs them and checks what the program then
 * loads, shows and refuses. A test writes a description into a scratch folder, has it packed by
 * the zorvane-pack tool or by a helper without the tool's checks, and installs it through the
 * dialog or by a direct call. A Run is one program start, so what one Run installs is looked for
 * in the next one or after a reload of the features. Answers to dialogs, file choosers and
 * questions are queued before the step that opens them, since the opening call returns late.
 */
#include <fmt/core.h>
#include <fmt/printf.h>

#include <algorithm>
#include <map>
#include <optional>
#include <ranges>

#include "app/main_window_fixture.h"
#include "crypto/hex.h"
#include "crypto/install_file.h"
#include "crypto/sealed_text.h"
#include "dialogs/editor/list_moves.h"
#include "dialogs/filters/filter_page.h"
#include "dialogs/install/install_dlg.h"
#include "dialogs/picking/pick_dlg.h"
#include "model/texts/text_ids.h"
#include "package/feature_loader.h"
#include "pick/rows/detail_layout.h"
#include "platform/gbk.h"
#include "platform/number_text.h"
#include "platform/settings.h"
#include "platform/text.h"
#include "report/items/report_item.h"
#include "report/report_dialog.h"
#include "report/script/script_report_grid.h"
#include "support/child_process.h"
#include "support/failure_log.h"
#include "support/feature_scripts.h"
#include "support/test_database.h"

namespace zorvane::test {
namespace {

namespace driver = ui::driver;
namespace fs = std::filesystem;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;
using enum InstallResult;

// Both numbers are places, not ids. The filter page is reached by this path alone in AddFilter and
// in the unclassed function test, so it must match the place at which the rule editor offers its
// CFilterPage. In the same way the tab number must match where AddSchemePage puts its page.
constexpr int kFiltersNode = 6;
constexpr int kSchemesTab = 5;

// Pastes the arguments in unescaped, so they must already be valid inside a quoted attribute. An
// empty installFile gives installfile="" and does not drop the attribute, which is how tests
// describe an entry that names no copy of its own. The name is fixed to "n", which is why the
// function browser is expected to show "Twice - n".
std::string Entry(std::string_view code, std::string_view installFile,
                  std::string_view script = "function.esxml") {
  return fmt::format(R"(<function code="{}" name="n" dataclass="33" installfile="{}" datafile="{}"/>)", code,
                     installFile, script);
}

// Holds a folder in which packages are made, apart from the installation in lottery_ that receives
// them. The helpers form three layers: making a package, installing it, and running picks or
// schemes that call what was installed.
class PackagesTest : public MainWindowTest {
 protected:
  PackagesTest() {
    // Without options, fs::copy takes the files directly in a folder but not those of its
    // subfolders.
    fs::copy(FixturePath("packages"), workshop_.Path());
    // The libraries land beside the scripts, so a description can name both by plain file name. No
    // file may bear the same name in both folders, since copying onto an existing file throws.
    fs::copy(BuildFolder() / "plugins", workshop_.Path());
  }

  // Gives back the path even when writing failed, as a function with a result can only use EXPECT
  // here. A second write to the same name replaces the content behind a path handed out earlier.
  fs::path Write(const fs::path& name, std::string_view bytes) {
    EXPECT_TRUE(ReplaceFile(workshop_ / name, bytes));
    return workshop_ / name;
  }
  // The result is one fixed file, "package", so the next call overwrites it. Whoever needs the
  // bytes of an earlier package must read them before packing again, as the test of refused
  // packages does with its kind and its function.
  fs::path Pack(const fs::path& description) {
    const fs::path package = workshop_ / "package";
    EXPECT_EQ(ChildProcess({BuildFolder() / "bin/zorvane-pack", "package", description, package}).Wait(), 0);
    return package;
  }
  // The description goes into the workshop, where the fixture scripts and libraries lie, so the
  // file names in the entries are found next to it. Like Pack, it overwrites both the last
  // description and the last package.
  fs::path PackEntries(const std::string& entries) {
    return Pack(Write("description", "<esxml>" + entries + "</esxml>"));
  }
  // Packs script entries as the tool does, but without its checks: what only a forger would write.
  fs::path PackUnchecked(const std::string& entries) {
    // The entries are taken as they come and are not converted, so text outside ASCII must already
    // be GBK. Only the scripts are converted further down.
    CEsXmlDocument description;
    EXPECT_TRUE(description.ParseUnique("<esxml>" + entries + "</esxml>"));
    // Keyed by file name, so a script that two entries share goes into the package once, while
    // each of the entries still gets its digest.
    std::map<std::string, std::string> scripts;
    for (EsXmlNode& entry : description.Children()) {
      const std::string name(entry.Text("datafile"));
      if (name.empty()) continue;
      // The digest is taken over the GBK bytes because those are what AddScript stores below. A
      // digest of the UTF-8 file would differ for a script with characters outside ASCII, and the
      // package would then fail for a reason that the test did not intend.
      scripts[name] = Utf8ToGbkExact(ReadWholeFile(workshop_ / name).value()).value();
      entry.SetAttribute("data", BytesToHex(Md5OfBuffer(scripts[name])));
    }
    // The description is written out after the loop, since the loop adds the digests to it as
    // "data" attributes. Built earlier, the package would carry entries without them.
    InstallFileWriter package(ProtectText(description.WriteText(), settings::kProductKeyText).value());
    for (const auto& [name, script] : scripts) package.AddScript(name, script);
    // The file name shows in the failure log: the test of the log's lines expects them to begin
    // with "zorvane: package: forged: ".
    return Write("forged", package.Bytes());
  }

  // Through the dialog; answers the codes that it lists afterwards, and keeps their names in `listedNames_`.
  std::vector<std::string> Install(const fs::path& package, const std::vector<std::string>& messages,
                                   bool lottery = false) {
    std::vector<std::string> codes;
    // The names belong to the last install only. Row by row they match the codes that this call
    // returns.
    listedNames_.clear();
    driver::OnNextDialog([&](ui::Dialog& dialog) {
      // Queued before the click, because the click opens the file chooser and does not return
      // until that is answered.
      driver::AnswerNextFileDialog(package);
      driver::Click(dialog.Item(lottery ? CInstallDlg::kInstallLottery : CInstallDlg::kInstallFunction));
      // Read after the click, so it shows the list as the install attempt left it: with the new
      // entries on success, unchanged on a refusal.
      const auto& list =
          dialog.Item<ui::ColumnList>(lottery ? CInstallDlg::kKindList : CInstallDlg::kFunctionList);
      for (int row = 0; row < list.RowCount(); ++row) {
        codes.push_back(list.CellText(row, 0));
        listedNames_.push_back(list.CellText(row, 1));
      }
      EXPECT_THAT(driver::ClippedTexts(dialog), IsEmpty());
      driver::SavePicture(dialog, "install");
    });
    // Opens the dialog that the handler above then drives. The handler uses this function's locals
    // by reference, so it must have run before the function returns.
    ChooseMenu(texts::kMenuInstall);
    // Compares the whole sequence, so an extra message, a lacking one or a different order fails.
    // A question counts as a message too: an upgrade of a kind expects the question first and the
    // restart notice second. The caller queues the answer before it calls.
    EXPECT_EQ(driver::TakeMessages(), messages) << package;
    return codes;
  }
  std::vector<std::string> Install(const fs::path& package, int message, bool lottery = false) {
    // A message of 0 stands for none: the vector then has no element. Any other id gives a vector
    // with that one text.
    return Install(package, std::vector(message ? 1 : 0, CTextTable::GetText(message)), lottery);
  }
  // As the box shows it, with the kinds that the install would replace.
  static std::string Question(const std::string& kinds) {
    // The text table separates lines with "\r\n" while the texts taken from the box have "\n", so
    // the expected text is brought to the same form before it is compared.
    return ReplaceAll(fmt::sprintf(CTextTable::GetText(texts::kReplaceInstalledKinds), kinds), "\r\n", "\n");
  }
  // The example kind of the docs, with one text replaced.
  std::string FiveWith(std::string_view from, std::string_view to) {
    const std::string five = ReadWholeFile(SourceFolder() / "docs/examples/five.esxml").value();
    // If the text is not in the example, the replacement changes nothing and a test would run on
    // the plain example unnoticed. This check catches that when the documented example is edited.
    EXPECT_NE(five.find(from), std::string::npos) << from;
    // Replaces every occurrence, so `from` must be long enough to hit just the intended place.
    // Both texts are UTF-8, like the example file.
    return ReplaceAll(five, from, to);
  }
  // That kind's entry, packed without the tool's checks.
  fs::path PackKindUnchecked(std::string_view from, std::string_view to) {
    // Converted first, because PackUnchecked takes the entries as they are.
    std::string text = Utf8ToGbk(FiveWith(from, to));
    // Cuts the entry out of its <esxml> wrapper, since PackUnchecked adds one of its own. The
    // search works on the GBK text because "<" is below the range of a second byte in that
    // encoding, so it cannot turn up as half of a character.
    const std::size_t begin = text.find("<lotteryrule"), end = text.rfind("</esxml>");
    return PackUnchecked(text.substr(begin, end - begin));
  }
  // What a kind's install may change.
  std::map<fs::path, std::optional<std::string>> InstalledFiles() {
    // Maps each path to its content, so comparing two snapshots finds files that were added,
    // removed or altered. The value is optional, so an entry that cannot be read still counts by
    // its path. The walk meets folders as well, so a new empty folder also makes a difference.
    std::map<fs::path, std::optional<std::string>> files;
    for (const char* folder : {"Config", "Help"}) {
      // The directory iterator throws for a folder that does not exist, and "Help" need not be
      // there before an install has brought a help page.
      if (!fs::exists(lottery_.Root() / folder)) continue;
      for (const auto& file : fs::recursive_directory_iterator(lottery_.Root() / folder))
        files[file.path()] = ReadWholeFile(file.path());
    }
    return files;
  }
  InstallResult InstallDirectly(const fs::path& package) {
    // Skips the dialog, so the result code can be compared and no window is needed. The callback
    // answers false to whatever the installer may put to it, so an install that is expected to
    // succeed here does so without a yes.
    return InstallFunctionPackage(
        lottery_.Environment(), bridge_, [](const auto&) { return false; }, package);
  }
  // Empty when a restart would not load that function.
  std::string LoadedScript(std::string_view code) {
    // Fills the fixture's own catalog from the configuration and the installed copies, as they are
    // on disk and in the environment now. Only the list of filter functions is searched, so a
    // function of another kind also gives an empty text.
    LoadFeatures(lottery_.Environment(), bridge_, lottery_.Features());
    const CFunctionEntry* entry = lottery_.Features().Functions(FunctionListKind::Filter).FindByCode(code);
    return entry ? entry->scriptText : "";
  }

  // Starts a run and returns while it may still be going, which the tests of closing the window
  // rely on. Picks waits for its end. The page decides three things together: the tab, the set of
  // control ids and the button.
  void StartPick(PickPageKind page, const std::string& name, const std::string& count = "1") {
    const bool single = page == PickPageKind::SinglePeriod;
    const PickDialog::Controls& ids = single ? PickDialog::kSinglePeriod : PickDialog::kMultiPeriod;
    OpenTab(single ? kSinglePicksTab : kMultiPicksTab);
    driver::OnNextDialog([&](ui::Dialog& dialog) {
      auto& choices = dialog.Item<ui::DropList>(ids.choices);
      // The choice is found by the text shown in the list, so `name` has to be the displayed name
      // in GBK and not the function's code.
      driver::Choose(choices, choices.Find(name));
      driver::Retype(dialog.Item<ui::Edit>(ids.count), count);
      driver::Click(dialog.Item(ui::kIdOk));
    });
    Press(CTextTable::GetText(single ? texts::kSinglePickButton : texts::kMultiPickButton));
  }
  // The usual pair of starting a run with a count of one and waiting for its result.
  std::string Pick(PickPageKind page, const std::string& name) {
    StartPick(page, name);
    return Picks(page);
  }
  // The picks of the last run, once it has ended.
  std::string Picks(PickPageKind page) {
    // The waits build on each other. The job has to end first, then Settle lets the window handle
    // what the job's end set off, and only then does it mean something that the page is no longer
    // loading. Without the last two steps the export could show the rows of an earlier run.
    EXPECT_TRUE(driver::WaitUntil([&] { return !Session().Work(page).IsPicking(); }));
    driver::Settle();
    EXPECT_TRUE(driver::WaitUntil([&] { return !Pages().Picks(page).IsLoading(); }));
    std::string text;
    OpenTab(page == PickPageKind::SinglePeriod ? kSinglePicksTab : kMultiPicksTab);
    // Takes the picks from the export dialog's text and not from the table, so what is compared is
    // what a user could copy, such as "01 02 03 04 05 06, 08" behind a tab.
    driver::OnNextDialog([&](ui::Dialog& dialog) { text = dialog.ItemText(CExportPicksDlg::kTextEdit); });
    Press(CTextTable::GetText(texts::kPicksExportButton));
    return text;
  }

  // Adds a filter through the rule editor, taking the function from the browser.
  void AddFilter(const std::string& function, std::initializer_list<std::string> rest) {
    OpenTab(kRulesTab);
    // The handlers nest as the dialogs do: the editor opens the keypad and the keypad opens the
    // browser. Each one has to be accepted from the inside out, as a filter confirmed in the
    // keypad still has to be kept by the editor.
    driver::OnNextDialog([&](ui::Dialog& editor) {
      moves::Open(moves::Visit<CFilterPage>(editor, {kFiltersNode}), CFilterPage::kAddButton,
                  [&](ui::Dialog& keypad) {
                    // StartCall leaves the expression open after the bracket, so `rest` supplies
                    // the argument, the closing bracket and the comparison. For "Twice" and the
                    // keys 7 ) = 1 4 the filter becomes ":Twice(7)=14".
                    moves::StartCall(keypad, CFilterExpressionDlg::kFunctionButton, function);
                    moves::PressKeys(keypad, rest);
                    moves::Accept(keypad);
                  });
      moves::Accept(editor);
    });
    Press("编辑"_gbk);
  }

  // A scheme "mine" on a page of its own, whose blue number comes from `blueSource`.
  void AddScheme(const std::string& blueSource) {
    Pages().AddSchemePage("策略"_gbk);
    OpenTab(kSchemesTab);
    CIDataWindowCntCoreScheme& schemes = *Pages().Schemes();
    // The new page has to have finished loading with no rows. Then the scheme added below is
    // surely row 1, which the cell changes address.
    AwaitRows(schemes, 0);
    // The editor is accepted untouched, to get a row with default values. The scheme's texts are
    // then written straight into its cells.
    driver::OnNextDialog([](ui::Dialog& editor) { moves::Accept(editor); });
    Press("添加"_gbk);
    // The first pair spells out its type because the list's element type is deduced from it, and
    // the bare braces behind it convert to the same type.
    for (const auto& [column, text] : {std::pair<std::string, std::string>{"name", "mine"},
                                       {"red00", "D[6;1,2,3,4,5,6]{1,2,3,4,5,6}"},
                                       {"blue00", blueSource}}) {
      EXPECT_TRUE(schemes.dataSet.table.SetCellByName(1, column, text));
    }
  }
  std::string PickByScheme(PickPageKind page, const std::string& choice) {
    // Runs by a scheme or by an installed scheme chooser, whichever has the displayed name
    // `choice`. The run is started by a command to the shell and not by a button, with the
    // dialog's handler queued before it.
    const bool single = page == PickPageKind::SinglePeriod;
    const PickDialog::Controls& ids = single ? PickDialog::kSinglePeriod : PickDialog::kMultiPeriod;
    driver::OnNextDialog([&](ui::Dialog& dialog) {
      auto& choices = dialog.Item<ui::DropList>(ids.choices);
      driver::Choose(choices, choices.Find(choice));
      driver::Retype(dialog.Item<ui::Edit>(ids.count), "1");
      moves::Accept(dialog);
    });
    msg::kAppCommand.SendToParent(Pages().Shell(),
                                  single ? AppCommand::PickByScheme : AppCommand::PickBySchemeMulti);
    return Picks(page);
  }

  ScratchFolder workshop_;
  // Built from lottery_, which belongs to the base class and therefore exists already when this
  // member is initialised.
  const FeatureBridge bridge_{lottery_.Context()};
  std::vector<std::string> listedNames_;
};

TEST_F(PackagesTest, ScriptsAndLibrariesWorkAfterARestart) {
  using enum PickPageKind;
  using testing::HasSubstr;
  Run([&] {
    ImportAndSave(DrawLines(1, 3));
    // The codes come back in the order of the description, behind which nothing else is listed, as
    // no function was installed before.
    EXPECT_THAT(Install(Pack(workshop_ / "features.esxml"), texts::kRestartForFunction),
                ElementsAre("Twice", "Thrice", "AddEight", "AddNine", "Lowest", "Teens", "SchemeTeens",
                            "Mixed", "SchemeTwo", "SchemeNine", "DrawCount", "BallCharts", "DrawTotal"));
  });
  // The help page is stored under the function's code with ".htm" and not under the file name that
  // it has in the package.
  EXPECT_EQ(ReadWholeFile(lottery_.Root() / "Help/Lowest.htm"), ReadWholeFile(workshop_ / "chooser.htm"));
  // With the package gone, the next start can only use what the install itself stored.
  fs::remove(workshop_ / "package");

  Run([&] {
    const FeatureCatalog& features = Session().Lottery().features;
    const CFunctionEntry* twice = features.Functions(FunctionListKind::Filter).FindByCode("Twice");
    ASSERT_TRUE(twice && features.schemeChoosers.FindByCode("SchemeTeens"));
    // Name and description are compared as one text: "两倍" followed by "一个整数的两倍".
    EXPECT_EQ(twice->GetName() + twice->description, "两倍一个整数的两倍"_gbk);
    EXPECT_EQ(twice->functionClass, 0);

    // The rule makes its result depend on installed code. The blue source should give 8 through
    // AddEight, and the filter nests two calls: Thrice(7) is 21 and Twice(21) is 42, so a wrong
    // value from either function lets no pick through. As before, the first pair fixes the element
    // type.
    for (const auto& [column, text] : {std::pair{"class", "0"},
                                       {"name", "mine"},
                                       {"ra", ""},
                                       {"red01", "${1,2,3,4,5,6}+1(6)"},
                                       {"blue01", "$>>:AddEight()+1"},
                                       {"filters", "{0,1;0,0;0,0}:[1,0]:Twice(:Thrice(7))=42"}}) {
      ASSERT_TRUE(Pages().Rules().dataSet.table.SetCellByName(1, column, text));
    }
    // Both filters are true statements (2 x 7 = 14 and 3 x 7 = 21), so they can join the nested
    // one without shutting out the expected pick.
    AddFilter("Twice", {"7", ")", "=", "1", "4"});
    AddFilter("Thrice", {"7", ")", "=", "2", "1"});
    EXPECT_THAT(Pages().Rules().dataSet.table.GetCellByName(1, "filters").value_or(""),
                testing::AllOf(HasSubstr(":Twice(7)=14"), HasSubstr(":Thrice(7)=21")));
    // A library tells its syntax through the environment, or else when asked for it.
    const auto syntax = [&](FunctionListKind list, std::string_view code) {
      // A function that is not found gives an empty syntax, so the comparison fails with a
      // readable message where a null entry would crash the test.
      const CFunctionEntry* entry = features.Functions(list).FindByCode(code);
      return entry ? entry->syntax : "";
    };
    EXPECT_EQ(syntax(FunctionListKind::Filter, "Thrice"), ":Thrice(number)");
    EXPECT_EQ(syntax(FunctionListKind::RuleSource, "AddNine"), ":AddNine()");
    ASSERT_THAT(Pick(SinglePeriod, "mine"), HasSubstr("01 02 03 04 05 06, 08"));
    // Only the called function changes, from AddEight to AddNine, and the expected blue number
    // moves from 08 to 09. That ties the number to the function and not to the rest of the rule.
    Pages().Rules().dataSet.table.SetCellByName(1, "blue01", "$>>:AddNine()+1");
    ASSERT_THAT(Pick(SinglePeriod, "mine"), HasSubstr("01 02 03 04 05 06, 09"));
    for (const PickPageKind page : {SinglePeriod, MultiPeriod}) {
      EXPECT_THAT(Pick(page, "最小号码"_gbk), HasSubstr("01 02 03 04 05 06, 01"));
      EXPECT_THAT(Pick(page, "十几号"_gbk), HasSubstr("11 12 13 14 15 16, 02"));
      EXPECT_THAT(Pick(page, "脚本加库"_gbk), HasSubstr("21 22 23 24 25 26, 03"));
    }
    // The source names 7, yet 02 is expected here and 09 with SchemeNine below, so the number can
    // only come from the installed function. A call that was skipped would not pass by chance.
    AddScheme("D[1;1]{7}>>:SchemeTwo()");
    for (const PickPageKind page : {SinglePeriod, MultiPeriod}) {
      EXPECT_THAT(PickByScheme(page, "mine"), HasSubstr("01 02 03 04 05 06, 02"));
      EXPECT_THAT(PickByScheme(page, "方案十几号"_gbk), HasSubstr("11 12 13 14 15 16, 02"));
    }
    ASSERT_TRUE(Pages().Schemes()->dataSet.table.SetCellByName(1, "blue00", "D[1;1]{7}>>:SchemeNine()"));
    EXPECT_THAT(PickByScheme(SinglePeriod, "mine"), HasSubstr("01 02 03 04 05 06, 09"));

    OpenTab(kHistoryTab);
    driver::OnNextDialog([](ui::Dialog& dialog) {
      auto& tree = dialog.Item<ui::TreeView>(ReportSelectDialog::kTree);
      // Takes the last top-level node of the report tree as the place of the installed reports. A
      // further group behind it would break this lookup.
      const auto extended = tree.ChildrenOf(tree.ChildrenOf(ui::TreeItem::None).back());
      ASSERT_EQ(extended.size(), 3u);
      EXPECT_EQ(tree.TextOf(extended[0]), "开奖期数"_gbk);
      driver::DoubleClick(tree, tree.Reveal(extended[0]).Center());
      const auto children = dialog.Children();
      // The library draws its report in a window of its own, which is found among the dialog's
      // children by its text. The "3" in it is the number of imported draws.
      const auto bars = std::ranges::find(children, "3 draws", &ui::Window::Text);
      ASSERT_NE(bars, children.end());
      // A bar for each red number up to 30, the highest drawn; 2 is in one draw of three, 1 in none.
      const ui::Rect area = (*bars)->ClientRect();
      const int width = area.Width() / 30, bottom = area.Height() - 22;
      // The first probe is the middle of the second column, for ball 2, at its foot. One draw of
      // three should fill a third of the height, so with a bottom of 300 the bar ends at 200 and
      // the second probe, at 196, must be white. The third probe is the foot of the column for
      // ball 1, where there is no bar at all.
      EXPECT_EQ(driver::PixelAt(**bars, {width + width / 2, bottom}), ui::Rgb(32, 96, 192));
      EXPECT_EQ(driver::PixelAt(**bars, {width + width / 2, bottom * 2 / 3 - 4}), ui::kWhite);
      EXPECT_EQ(driver::PixelAt(**bars, {width / 2, bottom}), ui::kWhite);
      driver::SavePicture(dialog, "installed_library_report");

      EXPECT_EQ(tree.TextOf(extended[1]), "号码走势"_gbk);
      driver::DoubleClick(tree, tree.Reveal(extended[1]).Center());
      const auto* charts = driver::Find<CIDataWindowCntCoreHistoryReportScript>(&dialog);
      ASSERT_TRUE(charts);
      EXPECT_EQ(charts->rowCount, 3);
      EXPECT_EQ(charts->ColumnCount(), 1 + 1 + 33);
      CReportItem cell;
      // Row 3 is the oldest draw, so the rows run from the newest to the oldest. The cell text
      // holds a whole report item, which ReadText takes apart.
      EXPECT_TRUE(cell.ReadText(charts->dataSet.table.GetCellByName(3, "b2").value_or("")));
      EXPECT_EQ(cell.ball.ballcount, 1) << "the oldest draw has a 2";
      driver::SavePicture(dialog, "installed_script_report");

      EXPECT_EQ(tree.TextOf(extended[2]), "开奖总数"_gbk);
      driver::DoubleClick(tree, tree.Reveal(extended[2]).Center());
      const auto* total = driver::Find<CIDataWindowCntCoreHistoryReportScript>(&dialog);
      // The grid has the same class as the one before it. Its 3 columns, against 35 in the other,
      // show that the right report is open.
      ASSERT_TRUE(total && total->ColumnCount() == 3);
      EXPECT_TRUE(cell.ReadText(total->dataSet.table.GetCellByName(1, "draws").value_or("")));
      EXPECT_EQ(cell.title.text, "3");
      ASSERT_TRUE(cell.ReadText(total->dataSet.table.GetCellByName(1, "first").value_or("")));
      ASSERT_EQ(cell.value2.count, 3);
      EXPECT_EQ(cell.value2.mainindex, 1);
      // Entries count from 1. The third one holds the 2 that the chart above shows for the oldest
      // draw, and the pairs run 4, 3, 2, so a reversed order would be noticed.
      for (const auto& [draw, ball] : {std::pair{1, 4}, {2, 3}, {3, 2}}) {
        EXPECT_EQ(cell.value2.Entry(draw).value, ball) << draw;
        EXPECT_EQ(cell.value2.Entry(draw).maximum, 33) << draw;
      }
    });
    Press("统计分析图表"_gbk);
  });
  // Checked after the program has ended. Libraries pass through this folder to run, and none may
  // stay behind. The call throws when the folder does not exist, so it also shows that the folder
  // was made.
  EXPECT_TRUE(fs::is_empty(lottery_.Root() / "Dll"));
}

// An install writes each file under a temporary name first; a kill can leave those behind.
TEST_F(PackagesTest, WhatAKilledInstallLeftUnderATemporaryNameGoesAtTheNextStart) {
  const fs::path config = lottery_.Environment().GetConfigPath().parent_path();
  const fs::path help = lottery_.Root() / "Help";
  // Both names begin with a dot and end in ".tmp", one in the folder of the copies and one in that
  // of the help pages.
  const fs::path left[] = {config / ".{0D5A3F2E-8C61-4B7A-9E1D-2F4C6B8A0E13}.tmp", help / ".f1.htm.tmp"};
  // The counterparts lack that pattern: a plain copy, a plain help page and a file called just
  // "tmp". They prove that the start goes by the form of the name and does not sweep the folders.
  const fs::path kept[] = {config / "package.ins", help / "f1.htm", config / "tmp"};
  for (const auto& files : {std::vector<fs::path>(std::begin(left), std::end(left)),
                            std::vector<fs::path>(std::begin(kept), std::end(kept))}) {
    for (const fs::path& file : files) {
      ASSERT_TRUE(MakeFolders(file.parent_path()) && ReplaceFile(file, "partial")) << file;
    }
  }
  // An empty body is enough, as the clean-up belongs to the start itself.
  Run([] {});
  for (const fs::path& file : left) EXPECT_FALSE(fs::exists(file)) << file;
  for (const fs::path& file : kept) EXPECT_TRUE(fs::exists(file)) << file;
}

TEST_F(PackagesTest, ALotteryKindJoinsTheMenuAndKeepsItsSettingsOverAnUpgrade) {
  const std::string first = ReadWholeFile(FixturePath("digits.esxml")).value();
  // Replaces the first occurrence in a fresh copy of the fixture, so the changes of two calls do
  // not add up. If `from` is not found, replace throws and the test fails at once.
  const auto changed = [&](std::string_view from, std::string_view to) {
    return Pack(Write("changed", std::string(first).replace(first.find(from), from.size(), to)));
  };
  Run([&] {
    // Renaming the attribute takes the count away from the ball groups. The tool still packs this
    // description, as Pack expects its success, so it is the installer that has to refuse it.
    EXPECT_THAT(Install(changed("<ballgroups count", "<ballgroups other"), texts::kPackageRefused, true),
                ElementsAre("ssq"));
    EXPECT_THAT(Install(Pack(FixturePath("digits.esxml")), texts::kRestartForKind, true),
                ElementsAre("ssq", "digits"));
  });
  Run([&] {
    ASSERT_TRUE(driver::ChooseMenuItem(Main(), "三位数"_gbk));
    ASSERT_EQ(Session().Lottery().definition.GetCode(), kDigits);
    CConfigDocument& config = Session().Environment().Config();
    // Stands for something that the user has set for the kind. The upgrade replaces the kind's
    // definition, and this child of the same entry has to outlive it.
    config.FindLotteryEntry(kDigits)->AppendChild("setting");
    ImportAndSave("2026001 2026-01-01 1 2 3\n");
    // Queued for the question whether the installed kind may be replaced, which comes up in the
    // install below.
    driver::AnswerNextQuestion(true);
    EXPECT_THAT(
        Install(changed("三位数", "新三位数"),
                {Question("三位数(digits) → 新三位数"_gbk), CTextTable::GetText(texts::kRestartForKind)},
                true),
        ElementsAre("ssq", "digits"));
    EXPECT_TRUE(config.FindLotteryEntry(kDigits)->FindNode("setting"));
  });
  // Its tables are those of the first version, so it keeps the draws.
  Run([&] {
    EXPECT_EQ(Session().Lottery().definition.GetName(), "新三位数"_gbk);
    // An empty path means that no data file was put aside. The one imported draw is still there
    // under the kind's new name.
    EXPECT_EQ(Session().SetAsideData(), fs::path());
    EXPECT_EQ(StoredRows("history"), 1);
  });
}

// The example kind of the extension docs, packed and installed as they tell an author, and played through.
TEST_F(PackagesTest, TheDocumentedExampleKindInstallsImportsDrawsAndWinsEveryPrizeOfItsGameClass) {
  const fs::path example = SourceFolder() / "docs/examples/five.esxml";
  std::string shown;  // As the docs show it, as a block indented by four.
  // Rebuilds the block as Markdown holds it: four spaces before each line with text and none on an
  // empty line.
  for (const auto& line : std::views::split(ReadWholeFile(example).value(), '\n')) {
    if (!line.empty()) shown += "    " + std::string(line.begin(), line.end());
    shown += '\n';
  }
  // A file that ends in a newline splits into one more, empty, piece. "a\n" therefore becomes "
  // a\n\n", and the last newline has to go for the text to match the block in the docs.
  shown.pop_back();
  EXPECT_THAT(ReadWholeFile(SourceFolder() / "docs/extensions.md").value(), testing::HasSubstr(shown));

  fs::copy(example, workshop_ / "five.esxml");
  // The shell gets the workshop as $0 and the tool as $1. It changes into the folder first, so
  // that the file names can be given bare, as the docs give them to an author.
  ChildProcess tool({"/bin/sh", "-c", R"(cd "$0" && exec "$1" package five.esxml five.rlt)", workshop_.Path(),
                     BuildFolder() / "bin/zorvane-pack"});
  ASSERT_EQ(tool.Wait(), 0);
  Run([&] {
    EXPECT_THAT(Install(workshop_ / "five.rlt", texts::kRestartForKind, true), ElementsAre("ssq", "five"));
  });
  Run([&] {
    ASSERT_TRUE(driver::ChooseMenuItem(Main(), "五加一"_gbk));
    ASSERT_EQ(Session().Lottery().definition.GetCode(), "five");
    OpenTab(kRulesTab);
    // The kind brings three rules of its own. One of them is picked by its name below, so they
    // have to be loaded.
    AwaitRows(Pages().Rules(), 3);
    ImportAndSave("1 2026-01-01 1 3 8 12 20 2\r\n");
    // The rule that names a region in its source and in its requirement picks three odd main numbers.
    const std::string picked = Pick(PickPageKind::SinglePeriod, "三奇两偶"_gbk);
    // A pick reads as a period, a tab, the main numbers, a comma and the bonus number. For "1\t01
    // 03 05 08 10, 02" the tab is at 1 and the comma at 16, so 14 characters from place 2 are
    // taken: the five main numbers without the bonus.
    const std::size_t tab = picked.find('\t');
    ASSERT_NE(tab, std::string::npos) << picked;
    int odd = 0;
    for (const auto& number : std::views::split(picked.substr(tab + 1, picked.find(',', tab) - tab - 1), ' '))
      odd += ToInt(std::string_view(number.begin(), number.end())) % 2;
    EXPECT_EQ(odd, 3) << picked;
    OpenTab(kSinglePicksTab);
    // The picks are for period 2 and go in before its draw, 2 4 6 8 10 with bonus 5. Against that
    // draw they hit five and the bonus, five, four and the bonus, four, and three and the bonus.
    // That gives the first, second and third prize and then the fourth prize twice.
    driver::OnNextDialog([](ui::Dialog& dialog) {
      dialog.SetItemText(
          CImportPicksDlg::kTextEdit,
          "2:\r\n2 4 6 8 10 5\r\n2 4 6 8 10 1\r\n2 4 6 8 11 5\r\n2 4 6 8 11 1\r\n2 4 6 9 11 5\r\n");
      driver::Click(dialog.Item(ui::kIdOk));
    });
    Press(CTextTable::GetText(texts::kPicksImportButton));
    ImportAndSave("2 2026-01-02 2 4 6 8 10 5\r\n");
    OpenTab(kSinglePicksTab);
    Press("重新统计奖项"_gbk);
    const PickWork& work = Session().Work(PickPageKind::SinglePeriod);
    // Like Picks, this waits for the job, lets the window settle and then waits for the page to
    // reload. The prize cells read below would otherwise be those from before the count.
    ASSERT_TRUE(driver::WaitUntil([&] { return !work.IsTallying(); }));
    driver::Settle();
    ASSERT_TRUE(driver::WaitUntil([&] { return !Pages().Picks(PickPageKind::SinglePeriod).IsLoading(); }));
    const CDataTable& picks = Pages().Picks(PickPageKind::SinglePeriod).dataSet.table;
    std::vector<std::string> prizes;
    for (int row = 1; row <= picks.GetRowCount(); ++row) {
      // A cell without a prize is left out. The list may still hold more than the imported picks
      // won, because the rule's pick is on the page too, hence the comparison as a superset.
      const std::string prize = picks.GetCellByName(row, "basic00pn").value_or("");
      if (!prize.empty()) prizes.push_back(prize);
    }
    // The fourth prize, once for each of its two hit combinations.
    EXPECT_THAT(prizes, testing::IsSupersetOf(
                            {"一等奖"_gbk, "二等奖"_gbk, "三等奖"_gbk, "四等奖"_gbk, "四等奖"_gbk}));
  });
}

// A kind of the code of an installed one, such as the example with its code changed to that of the shipped
// kind, would take that kind's place and data. Enter keeps the installed kind. The new kind's tables differ,
// so it starts on a file of its own, and the draws of the one it replaced are kept under another name.
TEST_F(PackagesTest, AKindOfAnInstalledCodeReplacesItOnlyWhenTheUserSaysSo) {
  const fs::path second = Pack(Write("second.esxml", FiveWith(R"(code="five")", R"(code="ssq")")));
  const std::string question = Question("双色球(ssq) → 五加一"_gbk);
  const fs::path config = lottery_.Environment().GetConfigPath();
  const fs::path data = lottery_.Root() / "Data";
  // Sorted, because a directory is listed in no particular order.
  const auto dataFiles = [&] {
    std::vector<std::string> names;
    for (const auto& file : fs::directory_iterator(data)) names.push_back(file.path().filename().string());
    std::ranges::sort(names);
    return names;
  };
  Run([&] {
    ImportAndSave(test::DrawLines(2026001, 3));
    const auto before = InstalledFiles();
    // No answer is queued here, and the question then counts as refused. The second attempt
    // presses Enter, which has to come out the same way.
    EXPECT_THAT(Install(second, {question}, true), ElementsAre("ssq"));
    driver::AnswerNextQuestionWithEnter();
    EXPECT_THAT(Install(second, {question}, true), ElementsAre("ssq"));
    // The codes cannot tell the two kinds apart, as both are "ssq". Only the listed name shows
    // which one is installed.
    EXPECT_THAT(listedNames_, ElementsAre("双色球"_gbk));
    EXPECT_EQ(InstalledFiles(), before);
  });
  Run([&] {
    EXPECT_EQ(Session().Lottery().definition.GetName(), "双色球"_gbk);
    driver::AnswerNextQuestion(true);
    EXPECT_THAT(Install(second, {question, CTextTable::GetText(texts::kRestartForKind)}, true),
                ElementsAre("ssq"));
    EXPECT_THAT(listedNames_, ElementsAre("五加一"_gbk));
  });
  // Read between two runs, when the replaced kind has written its last. The next start has to move
  // exactly these bytes aside.
  const std::string kept = ReadWholeFile(data / "ssq.dat").value();
  Run([&] {
    EXPECT_EQ(Session().Lottery().definition.GetName(), "五加一"_gbk);
    const std::string setAside = Session().SetAsideData().filename().string();
    EXPECT_THAT(setAside, testing::MatchesRegex(R"(ssq-[0-9]{8}-[0-9]{6}\.dat)"));
    EXPECT_THAT(driver::TakeMessages(),
                ElementsAre(fmt::sprintf(CTextTable::GetText(texts::kKindDataSetAside), setAside)));
    // The order is certain: "-" sorts before ".", so "ssq-..." comes ahead of "ssq.dat".
    EXPECT_THAT(dataFiles(), ElementsAre(setAside, "ssq.dat"));
    EXPECT_EQ(ReadWholeFile(data / setAside), kept);
    ImportAndSave("1 2026-01-01 1 3 8 12 20 2\n");
    EXPECT_EQ(StoredRows("history"), 1);
  });
  Run([&] {
    EXPECT_EQ(StoredRows("history"), 1);
    // A further start finds tables that fit the new kind and must not put a second file aside.
    EXPECT_EQ(dataFiles().size(), 2u);
  });
}

// Whatever is wrong with the file, the user is told that it cannot be installed, and nothing changes.
TEST_F(PackagesTest, ARefusedPackageSaysSoAndChangesNothing) {
  // Read into memory at once, since the next line packs into the same file.
  const std::string kind = ReadWholeFile(Pack(FixturePath("digits.esxml"))).value();
  const std::string function = ReadWholeFile(PackEntries(Entry("F", "f.rfn"))).value();
  std::string flipped = kind;
  // One changed bit in the middle leaves the length and the beginning as they were, so the refusal
  // has to come from a check of the content.
  flipped[flipped.size() / 2] ^= 1;
  const fs::path large = Write("large.rlt", kind);
  // Grows the file to 50 MiB by appending zeros, so it starts like a proper package and is refused
  // all the same. The device /dev/zero goes further: it has no end, so a reader that waited for
  // one would hang the test.
  fs::resize_file(large, 50 << 20);
  const struct {
    fs::path file;
    bool lottery;
  } cases[] = {{Write("flipped.rlt", flipped), true},
               {Write("cut.rlt", kind.substr(0, kind.size() - 100)), true},
               {"/dev/zero", true},
               {large, true},
               {Write("function.rlt", function), true},
               {Write("kind.rfn", kind), false},
               {"/dev/zero", false},
               {PackKindUnchecked(R"(choosecount="5")", R"(choosecount="25")"), true}};
  Run([&] {
    const auto before = InstalledFiles();
    for (const auto& [file, lottery] : cases) {
      const std::vector<std::string> listed = Install(file, texts::kPackageRefused, lottery);
      // The kind list still shows the shipped kind, and the function list stays empty.
      EXPECT_EQ(listed, lottery ? std::vector<std::string>{"ssq"} : std::vector<std::string>{}) << file;
    }
    EXPECT_EQ(InstalledFiles(), before);
  });
}

// Codes that differ only in letter case name the same tables, so a kind whose code differs so from an
// installed one's is refused at its install and left out when the configuration holds it anyway. The
// installed kind keeps its rows on the server.
TEST_F(PackagesTest, AKindWhoseCodeDiffersOnlyInLetterCaseNeverReachesTheInstalledKindsTables) {
  const std::string five = ReadWholeFile(SourceFolder() / "docs/examples/five.esxml").value();
  const std::size_t begin = five.find("<lotteryrule"), end = five.rfind("</esxml>");
  const std::string kind = five.substr(begin, end - begin);
  // The description holds the example twice, the second time as "FIVE". Sending standard error to
  // standard output lets Output() see the tool's message, and exec hands the tool's exit status to
  // Wait().
  ChildProcess tool(
      {"/bin/sh", "-c", R"(exec "$0" "$@" 2>&1)", BuildFolder() / "bin/zorvane-pack", "package",
       Write("twins.esxml",
             five.substr(0, end) + ReplaceAll(kind, R"(code="five")", R"(code="FIVE")") + five.substr(end)),
       workshop_ / "twins.rlt"});
  EXPECT_EQ(tool.Wait(), 1);
  EXPECT_THAT(tool.Output(), testing::HasSubstr(R"(the entry "FIVE": another entry has this "code")"));

  // Has to be set up before the first run, so that the 30 draws are stored on the server, where
  // the last line counts them again.
  const ServerDatabase server;
  server.Configure(lottery_);
  const std::string twin = FiveWith(R"(code="five" name="五加一")", R"(code="SSQ" name="大写双色")");
  const std::string refusal =
      ReplaceAll(fmt::sprintf(CTextTable::GetText(texts::kKindCodeTaken), "大写双色(SSQ) - 双色球(ssq)"_gbk),
                 "\r\n", "\n");
  Run([&] {
    ImportAndSave(test::DrawLines(2026001, 30));
    const auto before = InstalledFiles();
    EXPECT_THAT(Install(Pack(Write("twin.esxml", twin)), {refusal}, true), ElementsAre("ssq"));
    EXPECT_EQ(InstalledFiles(), before);
  });

  // Goes round the installer and writes the twin next to the installed kind's entry, as a
  // configuration edited or copied from elsewhere might hold it. An entry's definition is
  // protected with the entry key, unlike a package's description, which PackUnchecked protects
  // with the product key.
  CConfigDocument& config = lottery_.Environment().Config();
  config.FindParent(config.FindNode("lotteryrule", 4))
      ->AppendChild("lotteryrule")
      .SetAttribute("code", "SSQ")
      .SetAttribute("name", "大写双色"_gbk)
      .SetAttribute("data", ProtectText(Utf8ToGbk(twin), settings::kEntryKeyText).value());
  // Makes the refused kind the one to open. The start therefore has to leave it out and also fall
  // back to "ssq".
  lottery_.Environment().SetActiveLotteryCode("SSQ");
  ASSERT_TRUE(lottery_.Environment().SaveConfig());
  CapturedFailureLog log(true);
  Run([&] {
    EXPECT_EQ(Session().Lottery().definition.GetCode(), kSsq);
    EXPECT_THAT(driver::MenuItems(Main(), 0), ElementsAre("双色球"_gbk));
    // The menu does not offer the twin, and a direct request by its code must fail as well.
    EXPECT_FALSE(Main().SwitchLottery("SSQ"));
    EXPECT_EQ(StoredRows("history"), 30);
  });
  EXPECT_THAT(log.Lines(),
              testing::Contains(testing::HasSubstr(
                  "the kind SSQ is left out, as its code differs only in letter case from that of ssq")));
  EXPECT_THAT(driver::TakeMessages(), ElementsAre(CTextTable::GetText(texts::kCheckConfiguration)));
  EXPECT_EQ(server.AskClient("select count(*) from ssq_history"), "30\n");
}

// An install could not take effect, and saving the configuration would change a file that the program
// refused.
TEST_F(PackagesTest, NothingIsInstalledWhileTheConfigurationIsRefused) {
  const fs::path kind = Pack(FixturePath("digits.esxml"));
  const fs::path function = PackEntries(Entry("F", "f.rfn"));
  const fs::path config = lottery_.Environment().GetConfigPath();
  const std::string whole = ReadWholeFile(config).value();
  std::string withoutCode = whole;
  // The 10 is the length of code="ssq" with its quotes. The result is still a complete document,
  // whose kind has no code, whereas the second case below breaks off after 300 characters.
  withoutCode.replace(whole.find(R"(code="ssq")"), 10, R"(code="")");
  for (const std::string& refused : {withoutCode, whole.substr(0, 300)}) {
    ASSERT_TRUE(ReplaceFile(config, refused));
    std::map<fs::path, std::optional<std::string>> before;
    Run([&] {
      // Taken inside the run, when the start is over and the refusal has been told, and compared
      // after the window has closed. A save on closing would therefore be noticed too.
      before = InstalledFiles();
      EXPECT_THAT(driver::TakeMessages(),
                  ElementsAre(testing::StartsWith(CTextTable::GetText(texts::kCheckConfiguration))));
      EXPECT_THAT(Install(kind, texts::kCheckConfiguration, true), IsEmpty());
      EXPECT_THAT(Install(function, texts::kCheckConfiguration), IsEmpty());
    });
    EXPECT_EQ(InstalledFiles(), before);
    EXPECT_TRUE(ReadWholeFile(config) == refused);
  }
}

// A group that picks or draws more numbers than its balls give could never be played, unless its numbers
// may come again.
TEST_F(PackagesTest, TheToolAndTheInstallerRefuseAGroupOfMoreNumbersThanItsBallsGive) {
  // The group "main" has 20 balls. The cases go past that with the picked numbers (25), with the
  // drawn ones (21) and with both, where one message has to name both. Then come the limit itself,
  // 20 of 20, and 25 with repeat="2", which are both accepted.
  const struct {
    std::string_view from, to;
    bool refused;
    std::string_view named = {};  // The attribute that the tool's message names.
  } cases[] = {{R"(choosecount="5")", R"(choosecount="25")", true, R"(: choosecount="25" is too large)"},
               {R"(resultcount="5" choosecount="5")", R"(resultcount="21" choosecount="5")", true,
                R"(: resultcount="21" is too large)"},
               {R"(resultcount="5" choosecount="5")", R"(resultcount="22" choosecount="23")", true,
                R"(: resultcount="22" and choosecount="23" are too large)"},
               {R"(resultcount="5" choosecount="5")", R"(resultcount="20" choosecount="20")", false},
               {R"(choosecount="5" count="1"
          order="0" orderex="0" repeat="0")",
                R"(choosecount="25" count="1"
          order="0" orderex="0" repeat="2")",
                false}};
  for (const auto& [from, to, refused, named] : cases) {
    const fs::path description = Write("kind.esxml", FiveWith(from, to));
    // Standard error is joined to the output, as the message is looked for there.
    ChildProcess tool({"/bin/sh", "-c", R"(exec "$0" "$@" 2>&1)", BuildFolder() / "bin/zorvane-pack",
                       "package", description, workshop_ / "kind.rlt"});
    EXPECT_EQ(tool.Wait(), refused ? 1 : 0) << to;
    if (refused) {
      EXPECT_THAT(tool.Output(), testing::HasSubstr(R"(the ball group "main" draws)")) << to;
      EXPECT_THAT(tool.Output(), testing::HasSubstr(named)) << to;
    }
    CapturedFailureLog log(true);
    // The same change reaches the installer without the tool's checks, and both have to agree. The
    // callback says yes, so a refusal comes from the group and not from a declined question, and
    // an accepted case may replace the one installed before.
    EXPECT_EQ(InstallLotteryPackage(lottery_.Environment(), PackKindUnchecked(from, to),
                                    [](const auto&) { return true; }),
              refused ? Rejected : Installed)
        << to;
    if (refused) {
      EXPECT_THAT(log.Lines(), ElementsAre(testing::HasSubstr(R"(the ball group "main" draws)"))) << to;
    }
  }
}

// A region that lists a ball its group does not have leaves the kind without ball groups: the tool and the
// installer name the region and the ball, and a region of the group's own balls is packed.
TEST_F(PackagesTest, TheToolAndTheInstallerNameARegionThatListsABallItsGroupLacks) {
  const std::string_view from = R"(<ballregion ordr="1" code="small" name="小号" balls="1,2,3"/>)";
  // The two lists differ in one ball: with 9 the region is refused, without it the package is
  // made. This shows that the balls count and not the changed list as such.
  const struct {
    std::string_view to;
    bool refused;
  } cases[] = {{R"(<ballregion ordr="1" code="small" name="小号" balls="4,5,6,9"/>)", true},
               {R"(<ballregion ordr="1" code="small" name="小号" balls="4,5,6"/>)", false}};
  for (const auto& [to, refused] : cases) {
    const fs::path description = Write("kind.esxml", FiveWith(from, to));
    ChildProcess tool({"/bin/sh", "-c", R"(exec "$0" "$@" 2>&1)", BuildFolder() / "bin/zorvane-pack",
                       "package", description, workshop_ / "kind.rlt"});
    EXPECT_EQ(tool.Wait(), refused ? 1 : 0) << to;
    const std::string named =
        R"(the region "small" of the region set "size" of the ball group "bonus" lists the ball 9)";
    // Works in both directions: the message has to appear when the region is refused and must not
    // appear when it is packed.
    EXPECT_EQ(tool.Output().find(named) != std::string::npos, refused) << tool.Output();
    if (!refused) continue;
    CapturedFailureLog log(true);
    Run([&] {
      // The box shows the general refusal and, on a second line, the reason in the user's
      // language. The failure log, checked below, holds the same wording as the tool.
      Install(PackKindUnchecked(from, to),
              {CTextTable::GetText(texts::kPackageRefused) + "\n" +
               "号码组\"特别号\"的区域组\"大小\"中,区域\"小号\"列出了号码9,而该号码组没有这个号码。"_gbk},
              true);
    });
    EXPECT_THAT(log.Lines(), Contains(testing::HasSubstr(named)));
  }
}

// A region set or a prize's hit combination copied from the example of the docs, whose containers count one,
// would be lost without a word: rules that use the set are refused long after. The tool warns and packs; the
// installer asks, with 否 for Enter, and logs what it leaves out.
TEST_F(PackagesTest, TheToolAndTheInstallerWarnOfElementsBehindWhatTheirParentsCountReads) {
  // Each case adds a second element and leaves the parent's count at 1. `told` is what both the
  // tool and the failure log say, `asked` is what the dialog puts to the user. The codes differ so
  // that the second kind is new at its install and does not bring up the question about replacing
  // the first.
  const struct {
    std::string_view code, from, to, told, asked;
  } cases[] = {
      {"five",
       R"(        </ballregions>
      </ballgroup>
      <ballgroup ordr="2")",
       R"(        </ballregions>
        <ballregions ordr="2" code="zone" name="区间" count="2">
          <ballregion ordr="1" code="z1" name="一区" balls="1,2,3,4,5,6,7,8,9,10"/>
          <ballregion ordr="2" code="z2" name="二区" balls="11,12,13,14,15,16,17,18,19,20"/>
        </ballregions>
      </ballgroup>
      <ballgroup ordr="2")",
       R"(the ballgroup "main" holds 2 ballregions but its count="1" reads 1: the ballregions "zone" is left out)",
       R"(球组 main 有2个球区集,count="1"只读入1个:球区集 zone 不会被读入)"},
      {"alt",
       R"(ok="1"/>
          </condition>
        </prize>
        <prize order="2")",
       R"(ok="1"/>
          </condition>
          <condition ordr="2" code="m5" name="5" count="1">
            <forballgroup ordr="1" code="main" from="1,2,3,4,5" to="1,2,3,4,5" o="0" ok="5"/>
          </condition>
        </prize>
        <prize order="2")",
       R"(the prize "p1" holds 2 condition but its count="1" reads 1: the condition "m5" is left out)",
       R"(奖项 p1 有2个中奖条件,count="1"只读入1个:中奖条件 m5 不会被读入)"}};
  const auto tool = [&](const fs::path& description, const fs::path& package) {
    ChildProcess pack({"/bin/sh", "-c", R"(exec "$0" "$@" 2>&1)", BuildFolder() / "bin/zorvane-pack",
                       "package", description, package});
    EXPECT_EQ(pack.Wait(), 0) << description;
    return pack.Output();
  };
  // The example as it stands must pack without a word. Otherwise the warnings below could come
  // from something else in it.
  EXPECT_EQ(tool(SourceFolder() / "docs/examples/five.esxml", workshop_ / "five.rlt"), "");
  for (const auto& [code, from, to, told, asked] : cases) {
    const std::string kind =
        ReplaceAll(FiveWith(from, to), R"(code="five")", fmt::format(R"(code="{}")", code));
    const fs::path package = workshop_ / fmt::format("{}.rlt", code);
    EXPECT_EQ(tool(Write("kind.esxml", kind), package),
              fmt::format("zorvane-pack: warning: the entry \"{}\": {}\n", code, told));
    const std::string question = ReplaceAll(
        fmt::sprintf(CTextTable::GetText(texts::kUnreadKindElements), Utf8ToGbk(asked)), "\r\n", "\n");
    CapturedFailureLog log(true);
    Run([&] {
      const auto before = InstalledFiles();
      // Enter takes the default, which is to install nothing. The same package is then installed
      // with a yes, so the two outcomes differ in the answer alone.
      driver::AnswerNextQuestionWithEnter();
      EXPECT_THAT(Install(package, {question}, true), Not(Contains(code)));
      EXPECT_EQ(InstalledFiles(), before);
      driver::AnswerNextQuestion(true);
      EXPECT_THAT(Install(package, {question, CTextTable::GetText(texts::kRestartForKind)}, true),
                  Contains(code));
    });
    EXPECT_THAT(log.Lines(), Contains(testing::HasSubstr(told)));
  }
}

// A kind's code becomes part of its table and file names.
TEST_F(PackagesTest, TheToolAndTheInstallerRefuseAKindCodeOfOtherThanLettersDigitsAndUnderscores) {
  // A hyphen, a character outside ASCII, an apostrophe, a quote and a space. The quote is written
  // behind a backslash in the document as well, since it would end the attribute otherwise.
  for (const std::string code : {"fi-ve", "五", "fi'v", "fi\\\"v", "fi v"}) {
    const std::string attribute = fmt::format(R"(code="{}")", code);
    const fs::path description = Write("kind.esxml", FiveWith(R"(code="five")", attribute));
    ChildProcess tool({"/bin/sh", "-c", R"(exec "$0" "$@" 2>&1)", BuildFolder() / "bin/zorvane-pack",
                       "package", description, workshop_ / "kind.rlt"});
    EXPECT_EQ(tool.Wait(), 1) << code;
    EXPECT_THAT(tool.Output(), testing::HasSubstr(R"("code" may hold only ASCII letters, digits and "_")"))
        << code;
    // A refusal must leave no package behind that someone could then try to install.
    EXPECT_FALSE(fs::exists(workshop_ / "kind.rlt")) << code;
    // The callback agrees to everything, so the rejection rests on the code alone.
    EXPECT_EQ(InstallLotteryPackage(lottery_.Environment(), PackKindUnchecked(R"(code="five")", attribute),
                                    [](const auto&) { return true; }),
              Rejected)
        << code;
  }
}

// The codes of its ball groups and game classes become column names and parts of its texts, so the
// installer takes them only as it takes the kind's own.
TEST_F(PackagesTest,
       TheToolAndTheInstallerRefuseAGroupOrGameClassCodeOfOtherThanLettersDigitsAndUnderscores) {
  const struct {
    const char* from;
    const char* to;
    const char* named;
  } cases[] = {{R"(code="main")", R"(code="ma-in")", R"(the ballgroup "ma-in")"},
               {R"(code="bonus")", R"(code="奖")", R"(the ballgroup "奖")"},
               {R"(code="basic")", R"(code="ba sic")", R"(the gameclass "ba sic")"}};
  // The same two-sided check as for the kind's own code, where `named` tells which element the
  // tool has to point at.
  for (const auto& [from, to, named] : cases) {
    const fs::path description = Write("kind.esxml", FiveWith(from, to));
    ChildProcess tool({"/bin/sh", "-c", R"(exec "$0" "$@" 2>&1)", BuildFolder() / "bin/zorvane-pack",
                       "package", description, workshop_ / "kind.rlt"});
    EXPECT_EQ(tool.Wait(), 1) << to;
    EXPECT_THAT(tool.Output(), testing::HasSubstr(fmt::format(
                                   R"({}: "code" may hold only ASCII letters, digits and "_")", named)))
        << to;
    EXPECT_FALSE(fs::exists(workshop_ / "kind.rlt")) << to;
    EXPECT_EQ(InstallLotteryPackage(lottery_.Environment(), PackKindUnchecked(from, to),
                                    [](const auto&) { return true; }),
              Rejected)
        << to;
  }
}

// A function whose applicability check leaves its class at the default stands in no folder of the function
// browser, while a filter that names it is still read as a call.
TEST_F(PackagesTest, AFunctionThatGivesNoClassIsListedNowhereButAFilterStillCallsIt) {
  Write(
      "unclassed",
      ScriptsText({{"CheckApplicability", "environment.returnclass = 1; environment.scriptresult = 'TRUE';"},
                   {"CheckParameters", kScriptSucceeds},
                   {"Execute", kScriptSucceeds + std::string("7")}}));
  // Twice comes along in the same package as a control. The later check that no listed text
  // mentions Unclassed would also hold for an empty list, so one known function has to be found
  // there.
  ASSERT_EQ(InstallDirectly(PackEntries(
                Entry("Twice", "f.rfn") +
                R"(<function code="Unclassed" name="无类" dataclass="33" datafile="unclassed"/>)")),
            Installed);
  Run([&] {
    const CFunctionEntry* unclassed =
        Session().Lottery().features.Functions(FunctionListKind::Filter).FindByCode("Unclassed");
    ASSERT_TRUE(unclassed);
    EXPECT_EQ(unclassed->functionClass, CFunctionEntry::kNoFunctionClass);
    std::vector<std::string> listed;
    OpenTab(kRulesTab);
    driver::OnNextDialog([&](ui::Dialog& editor) {
      moves::Open(moves::Visit<CFilterPage>(editor, {kFiltersNode}), CFilterPage::kAddButton,
                  [&](ui::Dialog& keypad) {
                    moves::Open(keypad, CFilterExpressionDlg::kFunctionButton, [&](ui::Dialog& browser) {
                      const auto& tree = browser.Item<ui::TreeView>(CFunctionBrowserDlg::kTree);
                      for (const ui::TreeItem category : tree.ChildrenOf(ui::TreeItem::None)) {
                        // Notes each function with its folder, as "folder>function", to show both
                        // that Twice is listed and where.
                        for (const ui::TreeItem function : tree.ChildrenOf(category))
                          listed.push_back(tree.TextOf(category) + ">" + tree.TextOf(function));
                      }
                      // Closed without a choice, because the function under test cannot be chosen
                      // there. Its call is typed into the expression by hand instead.
                      driver::Close(browser);
                    });
                    keypad.SetItemText(CFilterExpressionDlg::kExpressionEdit, ":Unclassed()=7");
                    driver::Click(keypad.Item(CFilterExpressionDlg::kCheckButton));
                    EXPECT_THAT(driver::TakeMessages(),
                                ElementsAre(CTextTable::GetText(texts::kFilterCorrect)));
                    moves::Accept(keypad);
                  });
      moves::Accept(editor);
    });
    Press("编辑"_gbk);
    EXPECT_THAT(listed, Contains("常用>Twice - n"_gbk));
    EXPECT_THAT(listed, testing::Each(Not(testing::HasSubstr("Unclassed"))));
    EXPECT_THAT(Pages().Rules().dataSet.table.GetCellByName(1, "filters").value_or(""),
                testing::HasSubstr(":Unclassed()=7"));
  });
}

// A description and a script are attribute documents: a double quote or a backslash in a value is written
// behind a backslash, and reaches the program as it was meant, as does a character whose GBK form ends in
// the byte of a backslash. XML's entities are kept as they stand, which the tool warns of.
TEST_F(PackagesTest, TheToolKeepsQuotesAndBackslashesAsGivenAndWarnsOfXmlEntities) {
  // In UTF-8, as an author writes it; a script's text is its bytes, so a GBK character stands in a comment.
  Write("quoted", ScriptsText({{"CheckApplicability", R"(with (environment) { returnclass = 3; ffclass = 0;
          syntax = ':fi"v()'; ruledescription = 'a"b\\c'; scriptresult = 'TRUE' }  // 嘰)"},
                               {"CheckParameters", kScriptSucceeds},
                               {"Execute", kScriptSucceeds}}));
  // Writes to the same package file each time, so it is installed before the next one is made.
  const auto tool = [&](std::string_view entry) {
    ChildProcess pack({"/bin/sh", "-c", R"(exec "$0" "$@" 2>&1)", BuildFolder() / "bin/zorvane-pack",
                       "package", Write("description", fmt::format("<esxml>{}</esxml>", entry)),
                       workshop_ / "quoted.rfn"});
    EXPECT_EQ(pack.Wait(), 0) << entry;
    return pack.Output();
  };
  // Reloads the fixture's catalog and returns a pointer into it. The tests below read each result
  // before the next call loads the catalog again.
  const auto installed = [&](std::string_view code) {
    EXPECT_EQ(InstallDirectly(workshop_ / "quoted.rfn"), Installed);
    LoadFeatures(lottery_.Environment(), bridge_, lottery_.Features());
    return lottery_.Features().Functions(FunctionListKind::Filter).FindByCode(code);
  };

  // In this raw string the code is fi\"v and the name n\\m嘰 as an author would write them. They
  // have to arrive as fi"v and n\m嘰, and the tool must not warn.
  EXPECT_EQ(
      tool(R"(<function code="fi\"v" name="n\\m嘰" dataclass="33" installfile="q.rfn" datafile="quoted"/>)"),
      "");
  const CFunctionEntry* quoted = installed("fi\"v");
  ASSERT_TRUE(quoted);
  // Syntax and description come from the script and have passed through two layers: the script
  // document's quoting and then the script's own string, in which 'a"b\\c' means a"b\c.
  EXPECT_EQ(std::tuple(quoted->GetName(), quoted->syntax, quoted->description),
            std::tuple("n\\m嘰"_gbk, ":fi\"v()", "a\"b\\c"));

  const auto warning = [](std::string_view attribute, std::string_view entity) {
    return fmt::format(
        "zorvane-pack: warning: the entry \"fi&quot;v\": \"{}\" holds \"{}\", which is kept as written: an "
        "attribute document has no entities, and a double quote in a value is written \\\" and a backslash "
        "\\\\\n",
        attribute, entity);
  };
  // One warning for each attribute, in the order in which they are written. The entities stay in
  // the code, so the function is found as "fi&quot;v" below and not as fi"v.
  EXPECT_EQ(
      tool(
          R"(<function code="fi&quot;v" name="n&#92;m" dataclass="33" installfile="l.rfn" datafile="quoted"/>)"),
      warning("code", "&quot;") + warning("name", "&#92;"));
  const CFunctionEntry* literal = installed("fi&quot;v");
  ASSERT_TRUE(literal);
  EXPECT_EQ(literal->GetName(), "n&#92;m");
}

TEST_F(PackagesTest, TheInstallerListsFunctionsUpToTheFirstEntryWithoutCodeOrName) {
  Run([&] {
    EsXmlNode& list = Session().Environment().Config().FindProductElement()->AppendChild("extend");
    // C has no name, so the listing ends there, and D is not shown although it is complete.
    for (const auto& [code, name] : {std::pair{"A", "a"}, {"B", "b"}, {"C", ""}, {"D", "d"}})
      list.AppendChild(kFeatureElement).SetAttribute("code", code).SetAttribute("name", name);
    std::vector<std::string> listed;
    driver::OnNextDialog([&](ui::Dialog& dialog) {
      const auto& functions = dialog.Item<ui::ColumnList>(CInstallDlg::kFunctionList);
      for (int row = 0; row < functions.RowCount(); ++row)
        listed.push_back(functions.CellText(row, 0) + functions.CellText(row, 1));
      driver::Close(dialog);
    });
    ChooseMenu(texts::kMenuInstall);
    EXPECT_THAT(listed, ElementsAre("Aa", "Bb"));
  });
}

TEST_F(PackagesTest, ASecondVersionReplacesTheFirstOrElseLeavesItWorking) {
  ASSERT_EQ(InstallDirectly(PackEntries(Entry("F", "f.rfn"))), Installed);
  const std::string first = LoadedScript("F");
  Write("second", FunctionText("2"));
  const fs::path second = PackEntries(Entry("F", "f.rfn", "second"));

  const fs::path config = lottery_.Environment().GetConfigPath();
  // A folder in the place of the configuration file makes saving fail after the package itself was
  // found good. The first function must still load then, so its copy has to be back in place.
  fs::remove(config);
  fs::create_directory(config);
  EXPECT_EQ(InstallDirectly(second), CannotStore);
  EXPECT_EQ(LoadedScript("F"), first);
  // Works because the folder is empty, and frees the name so that the same package can now be
  // installed.
  fs::remove(config);
  EXPECT_EQ(InstallDirectly(second), Installed);
  EXPECT_EQ(LoadedScript("F"), FunctionText("2"));

  // A folder under the name of the copy keeps the installer from storing it. The user is told, and
  // the list still holds F alone.
  fs::create_directory(config.parent_path() / "g.rfn");
  Run([&] {
    EXPECT_THAT(Install(PackEntries(Entry("G", "g.rfn")), texts::kDataAccessFailed), ElementsAre("F"));
  });
  // One byte less is enough for the copy not to be loaded any more.
  fs::resize_file(config.parent_path() / "f.rfn", fs::file_size(config.parent_path() / "f.rfn") - 1);
  EXPECT_EQ(LoadedScript("F"), "");
}

// Only a prize condition's expression can call an installed function, so the checks of the configuration's
// kinds at the start load no feature for kinds without one, and only the kind that opens loads them: a
// feature whose install file is gone is told once, whatever the number of kinds.
TEST_F(PackagesTest, AStartLoadsTheFeaturesOnlyForTheKindThatItOpens) {
  ASSERT_EQ(InstallDirectly(PackEntries(Entry("F", "f.rfn"))), Installed);
  // Puts a second kind straight into the configuration, so the start has two kinds to check.
  lottery_.Install(kDigits, DigitsDefinition());
  ASSERT_TRUE(lottery_.Environment().SaveConfig());
  // With its file gone, each attempt to load the function leaves a line in the log. The number of
  // lines thus tells how often the features were loaded.
  fs::remove(lottery_.Environment().GetConfigPath().parent_path() / "f.rfn");
  CapturedFailureLog log(true);
  Run([this] { EXPECT_THAT(driver::MenuItems(Main(), 0), ElementsAre("双色球"_gbk, "三位数"_gbk)); });
  const auto told = [](const std::string& line) {
    return line.find("installed f.rfn: its install file cannot be read") != std::string::npos;
  };
  EXPECT_EQ(std::ranges::count_if(log.Lines(), told), 1);
}

// The copy and the help page are the program's own files: links at their names are replaced, not written
// through, and an install that is undone puts the links back.
TEST_F(PackagesTest, LinksAtTheNamesOfAPackagesFilesAreReplacedAndTheFilesOutsideStayAsTheyWere) {
  const fs::path config = lottery_.Environment().GetConfigPath();
  const fs::path copy = config.parent_path() / "f.rfn", page = lottery_.Root() / "Help/F.htm";
  // An older package of the user's own, which the installer may take for an earlier copy.
  const std::string older = ReadWholeFile(PackEntries(Entry("G", "f.rfn"))).value();
  // The targets of the two links lie in the workshop, outside the folders of the program. Writing
  // through a link would change them.
  const fs::path outside[] = {Write("outside.rfn", older), Write("outside.htm", "mine")};
  ASSERT_TRUE(MakeFolders(page.parent_path()));
  fs::create_symlink(outside[0], copy);
  fs::create_symlink(outside[1], page);
  const fs::path package = PackEntries(
      R"(<function code="F" name="n" dataclass="33" installfile="f.rfn" datafile="function.esxml" )"
      R"(helpfile="chooser.htm"/>)");
  const auto expectOutsideUnchanged = [&] {
    EXPECT_EQ(ReadWholeFile(outside[0]), older);
    EXPECT_EQ(ReadWholeFile(outside[1]), "mine");
  };

  // As in the test of the second package, a folder in the place of the configuration makes the
  // install fail late, when the links have to be put back.
  fs::remove(config);
  fs::create_directory(config);
  EXPECT_EQ(InstallDirectly(package), CannotStore);
  expectOutsideUnchanged();
  EXPECT_EQ(fs::read_symlink(copy), outside[0]);
  EXPECT_EQ(fs::read_symlink(page), outside[1]);

  fs::remove(config);
  EXPECT_EQ(InstallDirectly(package), Installed);
  expectOutsideUnchanged();
  // symlink_status looks at the name itself. With status a link to a regular file would pass as
  // one.
  for (const fs::path& file : {copy, page})
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file))) << file;
  EXPECT_EQ(ReadWholeFile(page), ReadWholeFile(workshop_ / "chooser.htm"));
  EXPECT_NE(LoadedScript("F"), "");
}

TEST_F(PackagesTest, AnEntryReplacedUnderAnotherCopyNameTakesItsOldCopyAlongUnlessAnotherUsesIt) {
  const fs::path copies = lottery_.Environment().GetConfigPath().parent_path();
  ASSERT_EQ(InstallDirectly(PackEntries(Entry("F", "f.rfn"))), Installed);
  // H names no copy of its own and shares the one that comes with G, which the last checks depend
  // on.
  ASSERT_EQ(InstallDirectly(PackEntries(Entry("G", "shared.rfn") + Entry("H", ""))), Installed);
  ASSERT_EQ(InstallDirectly(PackEntries(Entry("F", "f2.rfn"))), Installed);
  // Nothing else refers to F's first copy, so it goes with the entry that it belonged to.
  EXPECT_FALSE(fs::exists(copies / "f.rfn"));
  ASSERT_EQ(InstallDirectly(PackEntries(Entry("G", "g2.rfn"))), Installed);
  EXPECT_TRUE(fs::exists(copies / "shared.rfn")) << "H still reads it";
  for (const std::string_view code : {"F", "G", "H"}) EXPECT_NE(LoadedScript(code), "") << code;
}

// The tool refuses, at packing time, what the installer would refuse silently, and names the attribute.
TEST_F(PackagesTest, TheToolRefusesWhatTheInstallerWouldAndNamesTheAttribute) {
  const struct {
    std::string entries;
    std::string_view said;
    // The name of the package itself matters in one case: without an "installfile" the copy takes
    // the package's name, and "config.xml" would meet the configuration. The case before it shows
    // that letter case makes no difference.
    std::string_view output = "refused";
  } cases[] = {
      {Entry("F", "../f.rfn"), R"("installfile" must be a plain file name)"},
      {Entry("F", "Config.XML"), R"("installfile" must not be the name of the program's configuration)"},
      {Entry("F", ""), R"(without an "installfile" the package is installed under its own name)",
       "config.xml"},
      {Entry("F", "f.rfn", "../function.esxml"), R"("datafile" must be a plain file name)"},
      {Entry("../F", "f.rfn"), R"("code" must be a plain file name)"},
      {R"(<function code="F" name="" dataclass="33" datafile="function.esxml"/>)",
       R"("name" must not be empty)"},
      {Entry("F", "f.rfn") + Entry("F", "g.rfn"), R"(another entry has this "code")"},
      {Entry("F", "f.rfn") + R"(<lotteryrule code="K" name="k"/>)", R"(every entry must be a "function")"},
  };
  for (const auto& [entries, said, output] : cases) {
    const fs::path description = Write("description", "<esxml>" + entries + "</esxml>");
    ChildProcess tool({"/bin/sh", "-c", R"(exec "$0" "$@" 2>&1)", BuildFolder() / "bin/zorvane-pack",
                       "package", description, workshop_ / output});
    EXPECT_EQ(tool.Wait(), 1) << entries;
    EXPECT_THAT(tool.Output(), testing::HasSubstr(said)) << entries;
    // Holds even though some refused packages have only one faulty entry: nothing is written in
    // part.
    EXPECT_FALSE(fs::exists(workshop_ / output)) << entries;
  }
}

TEST_F(PackagesTest, ASecondLibraryReplacesTheFirstWhileThatIsStillLoaded) {
  const auto install = [&](std::string_view library) {
    return InstallDirectly(PackEntries(fmt::format(
        R"(<function code="L" name="n" dataclass="33" installfile="l.rfn" datafile2="{}"/>)", library)));
  };
  // Loads into a catalog given by the caller. A code that is not found gives Unknown, which
  // matches neither of the expected classes.
  const auto returnClass = [&](FeatureCatalog& features) {
    LoadFeatures(lottery_.Environment(), bridge_, features);
    const CFunctionEntry* entry = features.Functions(FunctionListKind::Filter).FindByCode("L");
    return entry ? entry->returnClass : FilterValueType::Unknown;
  };
  // Two catalogs, so that the first one and its library stay loaded while the second library is
  // installed under the same code. The return class, Int or Bool, tells which of the two libraries
  // has answered.
  FeatureCatalog first, second;
  ASSERT_EQ(install("function.so"), Installed);
  EXPECT_EQ(returnClass(first), FilterValueType::Int);
  ASSERT_EQ(install("source_filter.so"), Installed);
  EXPECT_EQ(returnClass(second), FilterValueType::Bool);
}

TEST_F(PackagesTest, ABadPackageChangesNothing) {
  const fs::path config = lottery_.Environment().GetConfigPath();
  // A script whose applicability check does nothing reports no success, so its function cannot be
  // used.
  Write("unfit", ScriptsText({{"CheckApplicability", ""}}));
  ASSERT_EQ(InstallDirectly(PackEntries(Entry("F", "f.rfn") + Entry("G", ""))), Installed);
  // A file in the folder of the copies that no package has put there. An entry that names it as
  // its copy must not overwrite it.
  ASSERT_TRUE(ReplaceFile(config.parent_path() / "machine-id", "1"));
  const auto before = ReadWholeFile(config);

  // F alone is refused here although it may replace itself elsewhere: it was installed together
  // with G, which names no copy of its own and has to load still at the end of the test. The other
  // cases are copy names outside the folder or already in use, an unusable script, alone or next
  // to a good entry, and a code given twice.
  for (const std::string& entries :
       {Entry("H", "../x"), Entry("H", "Config.XML"), Entry("H", "machine-id"), Entry("F", "f.rfn"),
        Entry("H", "h.rfn", "unfit"), Entry("F", "f.rfn") + Entry("G", "", "unfit"),
        Entry("H", "") + Entry("H", "")}) {
    EXPECT_EQ(InstallDirectly(PackUnchecked(entries)), Rejected) << entries;
  }
  const std::string good = ReadWholeFile(PackEntries(Entry("H", "h.rfn"))).value();
  // Changes one bit at each place in turn. No place may be left unchecked, so the reader has to
  // come back with no entry every time.
  for (std::size_t place = 0; place < good.size(); ++place) {
    std::string flipped = good;
    flipped[place] ^= 1;
    EXPECT_THAT(ReadPackage(flipped, kFeatureElement), IsEmpty()) << place;
  }

  // What the tool would not write. A library would have to go through the folder "Dll" to run.
  const std::string library = ReadWholeFile(workshop_ / "function.so").value();
  // `digested` is what the digest is taken from, apart from the library that is packed. Passing
  // other text gives a package that is well formed but whose digest does not fit.
  const auto forge = [&](std::string_view code, std::string_view name, std::string_view digested) {
    EsXmlNode entry(kFeatureElement);
    entry.SetAttribute("code", code)
        .SetAttribute("name", "n")
        .SetAttribute("dataclass", 33)
        .SetAttribute("datafile2", name)
        .SetAttribute("data2", BytesToHex(Md5OfBuffer(digested)));
    InstallFileWriter package(ProtectDescription(entry));
    package.AddFile(name, library);
    return InstallDirectly(Write("forged", package.Bytes()));
  };
  EXPECT_EQ(forge("H", "x", "other"), Rejected);
  EXPECT_EQ(forge("H", "../x", library), Rejected);
  EXPECT_EQ(forge("../x", "x", library), Rejected);
  // A rejected library must not have been unpacked for a trial run either, so the folder was not
  // even made.
  EXPECT_FALSE(fs::exists(lottery_.Root() / "Dll"));
  EXPECT_EQ(ReadWholeFile(config), before);
  EXPECT_NE(LoadedScript("G"), "");
  // The same helper with a fitting digest and plain names is accepted, so the three rejections
  // above come from the one thing that each has wrong. It comes last because it changes the
  // configuration compared before.
  EXPECT_EQ(forge("H", "x", library), Installed);
}

TEST_F(PackagesTest, ARefusedPackageTellsTheFailureLogWhyInOneLine) {
  Write("unfit", ScriptsText({{"CheckApplicability", ""}}));
  const struct {
    std::string entries;
    const char* why;
  } cases[] = {
      {Entry("H", "../x"), "the entry H: its installfile is not a plain file name"},
      {Entry("H", "Config.XML"), "its install file Config.XML is not a plain name, or is the configuration"},
      {Entry("H", "h.rfn", "unfit"), "H cannot be used here and is left out"},
      {Entry("H", "") + Entry("H", ""), "two entries have the code H"}};
  for (const auto& [entries, why] : cases) {
    // Each package is tried twice, with the log on and then off. The inner block ends the first
    // capture before the second begins.
    const fs::path package = PackUnchecked(entries);
    {
      CapturedFailureLog log(true);
      EXPECT_EQ(InstallDirectly(package), Rejected) << entries;
      EXPECT_THAT(log.Lines(), ElementsAre("zorvane: package: forged: " + std::string(why))) << entries;
    }
    CapturedFailureLog log(false);
    EXPECT_EQ(InstallDirectly(package), Rejected) << entries;
    EXPECT_THAT(log.Lines(), IsEmpty()) << entries;
  }
  CapturedFailureLog log(true);
  EXPECT_EQ(InstallDirectly(Write("noise", "no package")), Rejected);
  EXPECT_EQ(InstallDirectly(workshop_ / "missing"), Rejected);
  // The first line is compared whole. Of the second only the beginning is fixed, up to the
  // statement that the file cannot be read.
  EXPECT_THAT(log.Lines(), ElementsAre("zorvane: package: noise: it holds no function that can be read",
                                       testing::StartsWith("zorvane: package: missing: it cannot be read")));
}

TEST_F(PackagesTest, ClosingTheWindowEndsAnEndlessScript) {
  // The applicability check succeeds so that the chooser is offered at all. The loop then neither
  // ends nor looks at a request to stop.
  Write("endless", ScriptsText({{"CheckApplicability", kScriptSucceeds}, {"ChooseBall", "while(1);"}}));
  ASSERT_EQ(InstallDirectly(PackEntries(R"(<function code="E" name="E" dataclass="3" datafile="endless"/>)")),
            Installed);
  Run([&] {
    ImportAndSave(DrawLines(1, 2));
    StartPick(PickPageKind::SinglePeriod, "E");
    // A run's own row comes at its end; its detail rows show that it has begun.
    ASSERT_TRUE(driver::WaitUntil([&] { return StoredRows(table_key::kChooseDetail) > 0; }));
    // The run is still going when the body ends, so the window closes over it. The test passes by
    // coming back from Run, and a close that waited for the script would hang.
    EXPECT_TRUE(Session().Work(PickPageKind::SinglePeriod).IsPicking());
  });
}

// A close answered 否 asks nothing of the run: a chooser that waits before each pick until the job would be
// stopped is never told to stop, and the run ends with every pick it was asked for, named by that count.
TEST_F(PackagesTest, ACloseAnsweredNoLeavesAChoosersRunGoingToItsEnd) {
  // Pick number `pick`, from 0, takes the reds 1+pick to 6+pick, so 25 picks end at 25 to 30 and
  // no two are alike. Each waits up to 40 ms, which makes a full run last about a second. A set
  // interrupt cuts the waits short, and a commit that does not answer OK ends the loop early.
  constexpr char kSlowChooser[] = R"(
    for (var pick = 0; pick < environment.choosecount; ++pick) {
      var until = new Date().getTime() + 40;
      while (new Date().getTime() < until && environment.interrupt == 0) {}
      for (var red = 1; red <= 6; ++red) lotterychoose.addball('red', 0, 1, red + pick);
      lotterychoose.addball('blue', 0, 1, 1);
      if (lotterychoose.commitchoose() != 'OK') break;
    })";
  Write("slow", ScriptsText({{"CheckApplicability", kScriptSucceeds}, {"ChooseBall", kSlowChooser}}));
  ASSERT_EQ(InstallDirectly(PackEntries(R"(<function code="S" name="S" dataclass="3" datafile="slow"/>)")),
            Installed);
  Run([&] {
    const PickPageKind page = PickPageKind::SinglePeriod;
    ImportAndSave(DrawLines(1, 2));
    StartPick(page, "S", "25");
    // Some picks are stored and others are still to come, so the closes below fall into the middle
    // of the run.
    ASSERT_TRUE(driver::WaitUntil([&] { return StoredRows(table_key::kChooseDetail) > 10; }));
    // Closes three times, as a stop request left behind by one refused close would show at a later
    // one or in the number of picks.
    for (int close = 1; close <= 3; ++close) {
      driver::AnswerNextQuestion(false);
      driver::Close(Main());
      EXPECT_TRUE(Main().IsVisible());
    }
    EXPECT_TRUE(Session().Work(page).IsPicking());
    const std::string picks = Picks(page);
    // There is one tab for each pick, so counting the tabs counts the picks.
    EXPECT_EQ(std::ranges::count(picks, '\t'), 25) << picks;
    EXPECT_THAT(driver::TakeMessages(), testing::Each(CTextTable::GetText(texts::kCloseStopsPick)));
    const DetailLayout layout(Session().Lottery());
    std::vector<std::string> header;
    for (const CDataRow& row : Pages().Picks(page).dataSet.table.CopyRows()) {
      // The table also has rows for the picks themselves. Only those of the header block tell how
      // the run was named.
      if (layout.PlaceOf(row).iid != kHeaderBlock) continue;
      header.push_back(row.GetValue(layout.head) + " " + layout.GetRowHeadCell(row));
    }
    // Draws 1 and 2 were imported, so the run is for period 3, and the number in brackets is the
    // count asked for. A run that was cut short could not show 25 here and in the line below.
    EXPECT_THAT(header, Contains(testing::StartsWith("3<25> ")));
    EXPECT_THAT(header, Contains("选号数量: 25"_gbk));
  });
}

}  // namespace
}  // namespace zorvane::test
