// A player's whole road through the program itself, on a real X server with a window manager, driven and
// checked from outside: keys, clicks and pasted text in, window titles and the files on disk out.
#include <map>

#include "app/main_window_fixture.h"
#include "database/embedded_database.h"
#include "database/open_database.h"
#include "datawindow/bars/button_bar.h"
#include "dialogs/backup/backup_restore_dlg.h"
#include "dialogs/editor/editor_frame.h"
#include "dialogs/editor/simple_pages.h"
#include "dialogs/install/install_dlg.h"
#include "dialogs/picking/pick_dlg.h"
#include "model/texts/text_ids.h"
#include "package/package_installer.h"
#include "platform/text.h"
#include "report/report_dialog.h"
#include "report/window/report_grid.h"
#include "support/virtual_display.h"

namespace zorvane::test {
namespace {

namespace driver = ui::driver;
namespace fs = std::filesystem;

constexpr int kOptionsMenu = 1;
constexpr std::string_view kProgramName = "Zorvane";
// The fixture's script picks the lowest numbers: 1 to 6 and a blue 1.
constexpr std::string_view kChooser = "最小号码";
constexpr std::string_view kChooserPackage =
    R"(<esxml><function code="Lowest" name="最小号码" dataclass="3" datafile="chooser.esxml"/></esxml>)";
constexpr std::string_view kRuleName = "我的规则";
// How many draws a report covers.
constexpr int kReportPeriods = 1034;

// Where a dialog's controls are, from its window's corner, and the title that tells it is up.
struct DialogLayout {
  std::string title;
  std::map<int, ui::Point> items;
};

ui::Point Within(ui::Window& top, ui::Window& window, ui::Point point) {
  return window.ToScreen(point) - top.ScreenBounds().TopLeft();
}

DialogLayout Learn(ui::Dialog& dialog, std::initializer_list<int> ids) {
  DialogLayout layout{GbkToUtf8(dialog.Text()), {}};
  for (const int id : ids) {
    ui::Window& item = *driver::Find<ui::Window>(&dialog, id);
    layout.items[id] = Within(dialog, item, item.ClientRect().Center());
  }
  return layout;
}

class WholeRoadTest : public MainWindowTest {
 protected:
  static const PickDialog::Controls& PickControls(int tab) {
    return tab == kSinglePicksTab ? PickDialog::kSinglePeriod : PickDialog::kMultiPeriod;
  }

  WholeRoadTest() {
    fs::copy(FixturePath("packages/chooser.esxml"), workshop_.Path());
    EXPECT_TRUE(ReplaceFile(workshop_ / "description", kChooserPackage));
    EXPECT_EQ(
        ChildProcess({BuildFolder() / "bin/zorvane-pack", "package", workshop_ / "description", package_})
            .Wait(),
        0);
  }

  // The same layout inside this process tells where things will be.
  void SetUp() override {
    const FeatureBridge bridge(lottery_.Context());
    ASSERT_EQ(InstallFunctionPackage(
                  lottery_.Environment(), bridge, [](const auto&) { return false; }, package_),
              InstallResult::Installed);
    Run([this] {
      options_ = driver::MenuTitleCenter(Main(), kOptionsMenu).value() - Main().ScreenBounds().TopLeft();
      for (const int tab : {kHistoryTab, kRulesTab, kSinglePicksTab, kMultiPicksTab}) {
        OpenTab(tab);
        const TabPage& page = *Pages().Tabs().GetPage(tab);
        tabs_[tab] = Within(Main(), Pages().Tabs(), {page.x + page.width / 2, 12});
        auto& bar = *driver::Find<CIDataWindowCntInformationEx>(&Main());
        for (const FlatButton& button : bar.Buttons()) {
          buttons_[tab][GbkToUtf8(button.caption)] = Within(Main(), bar, button.face.Center());
        }
      }
      OpenTab(kHistoryTab);
      auto& navigator = *driver::Find<CIDataWindowCntEditTool>(&Main());
      for (const NavigatorButton button : {NavigatorButton::Save, NavigatorButton::Delete}) {
        navigator_[button] = Within(Main(), navigator, navigator.Button(button).face.Center());
      }
      const ui::Rect bar = navigator.ClientRect();
      const ui::Point barTop = Within(Main(), navigator, bar.TopLeft());
      const ui::Point barBottom = Within(Main(), navigator, {bar.right, bar.bottom});
      navigatorBar_ = {barTop.x, barTop.y, barBottom.x, barBottom.y};

      driver::OnNextDialog([this](ui::Dialog& dialog) {
        import_ = Learn(dialog, {CImportDataDlg::kTextEdit, ui::kIdOk});
      });
      Press("导入"_gbk);
      ImportAndSave(DrawLines(1, 3));

      OpenTab(kRulesTab);
      driver::OnNextDialog([this](ui::Dialog& editor) {
        auto& tree = editor.Item<ui::TreeView>(EditorFrame::kTree);
        for (const ui::TreeItem node : tree.ChildrenOf(ui::TreeItem::None)) {
          const ui::Point point = tree.Reveal(node).Center();
          driver::Click(tree, point);
          if (driver::Find<CNamePage>(&editor)) {
            editor_ = Learn(editor, {CNamePage::kEdit, ui::kIdOk});
            editor_.items[EditorFrame::kTree] = Within(editor, tree, point);
            break;
          }
        }
      });
      Press("编辑"_gbk);

      for (const int tab : {kSinglePicksTab, kMultiPicksTab}) {
        OpenTab(tab);
        driver::OnNextDialog([this, tab](ui::Dialog& dialog) {
          const PickDialog::Controls& ids = PickControls(tab);
          pick_[tab] = Learn(dialog, {ids.count, ids.choices, ui::kIdOk});
          chooser_ = dialog.Item<ui::DropList>(ids.choices).Find(Utf8ToGbk(kChooser));
        });
        Press("规则选号"_gbk);
      }
      driver::OnNextDialog([this](ui::Dialog& dialog) {
        backup_ = Learn(dialog, {CBackupRestoreDlg::kCreate, CBackupRestoreDlg::kRestore});
        driver::Click(dialog.Item(CBackupRestoreDlg::kCreate));
        auto& list = dialog.Item<ui::ColumnList>(CBackupRestoreDlg::kList);
        const ui::Rect row = list.Reveal(0);
        firstBackup_ = Within(dialog, list, row.Center());
        const ui::Point rowTop = Within(dialog, list, row.TopLeft());
        const ui::Point rowBottom = Within(dialog, list, {row.right, row.bottom});
        firstBackupRow_ = {rowTop.x, rowTop.y, rowBottom.x, rowBottom.y};
      });
      ChooseMenu(texts::kMenuBackup);
      driver::OnNextDialog(
          [this](ui::Dialog& dialog) { install_ = Learn(dialog, {CInstallDlg::kInstallFunction}); });
      ChooseMenu(texts::kMenuInstall);
      OpenTab(kHistoryTab);
      driver::OnNextDialog([this](ui::Dialog& dialog) {
        report_ = Learn(dialog, {kReportPeriods, ReportSelectDialog::kRun});
        auto& grid = *driver::Find<CIDataWindowCntCoreHistoryReport01>(&dialog);
        const ui::Rect client = grid.ClientRect();
        const ui::Point top = Within(dialog, grid, client.TopLeft());
        const ui::Point bottom = Within(dialog, grid, {client.right, client.bottom});
        reportFirstRow_ = {top.x, top.y, bottom.x, top.y + grid.rowHeight * 3 / 2};
        reportLaterRows_ = {top.x, top.y + grid.rowHeight * 3, bottom.x, bottom.y};
      });
      Press("统计分析图表"_gbk);
    });
  }

  ChildProcess Start() const {
    return ChildProcess({BuildFolder() / "bin" / "zorvane"}, display_.Environment(root_.Path()));
  }
  void AwaitStart() {
    ASSERT_TRUE(AwaitActive(kProgramName));
    main_ = Xdotool({"getactivewindow"});
  }
  std::string Xdotool(std::vector<std::string> words) const { return display_.Xdotool(std::move(words)); }
  // Of the active window, on the screen. What xdotool tells of a window's place counts the frame's title in
  // twice, so the pointer is put on the corner and read back, which moves it.
  ui::Point ActiveCorner() const {
    const std::string shell = Xdotool({"getactivewindow", "mousemove", "--sync", "--window", "%1", "0", "0",
                                       "getmouselocation", "--shell"});
    const auto value = [&](std::string_view name) {
      const auto at = shell.find(std::string(name) + '=');
      return at == std::string::npos ? 0 : std::atoi(shell.c_str() + at + name.size() + 1);
    };
    return {value("X"), value("Y")};
  }
  std::string ActiveTitle() const { return display_.ActiveTitle(); }
  [[nodiscard]] bool AwaitActive(std::string_view title) const { return display_.AwaitActive(title); }
  [[nodiscard]] bool AwaitMain() const {
    return Eventually([&] { return Xdotool({"getactivewindow"}) == main_; });
  }
  // A message box has the program's name as its title.
  [[nodiscard]] bool AwaitMessage() const {
    return Eventually([&] { return ActiveTitle() == kProgramName && Xdotool({"getactivewindow"}) != main_; });
  }
  // A point of the active window.
  void Click(ui::Point point) const {
    Xdotool({"getactivewindow", "mousemove", "--window", "%1", std::to_string(point.x),
             std::to_string(point.y), "click", "1"});
  }
  void Keys(std::vector<std::string> keys) const {
    keys.insert(keys.begin(), "key");
    Xdotool(keys);
  }
  void Type(const std::string& text) const { Xdotool({"type", text}); }
  // Through the clipboard, into the control that has the focus, over what it holds.
  void Paste(const std::string& text) const {
    display_.Run(
        {"sh", "-c", R"(printf %s "$1" | xclip -selection clipboard -i >/dev/null 2>&1)", "-", text});
    ASSERT_TRUE(Eventually([&] {
      return display_.Run({"xclip", "-selection", "clipboard", "-o"}) == std::string(Trim(text));
    }));
    Keys({"ctrl+a", "ctrl+v"});
  }
  // Keeps the screen as NAME.png in the folder $ZORVANE_PICTURES, when that is set.
  void Snapshot(const std::string& name) const {
    if (const char* folder = std::getenv("ZORVANE_PICTURES")) {
      display_.Run({"import", "-window", "root", (fs::path(folder) / (name + ".png")).string()});
    }
  }
  // Opens the dialog with a click on the main window, and waits until it is up.
  void OpenDialog(ui::Point opener, const DialogLayout& dialog) const {
    Click(opener);
    ASSERT_TRUE(AwaitActive(dialog.title)) << dialog.title;
  }
  void OpenFromOptions(int item, const DialogLayout& dialog) const {
    Click(options_);
    for (int down = 0; down < item; ++down) Keys({"Down"});
    Keys({"Return"});
    ASSERT_TRUE(AwaitActive(dialog.title)) << dialog.title;
  }
  void CloseDialog() const {
    Keys({"Escape"});
    ASSERT_TRUE(AwaitMain());
  }
  void Quit(ChildProcess& program) const {
    ASSERT_TRUE(AwaitMain());
    EXPECT_EQ(display_.CloseAndWait(program), 0);
  }

  void ImportDraws(const std::string& lines, std::size_t stored) const {
    Click(tabs_.at(kHistoryTab));
    OpenDialog(buttons_.at(kHistoryTab).at("导入"), import_);
    Click(import_.items.at(CImportDataDlg::kTextEdit));
    Paste(lines);
    Snapshot("import");
    Click(import_.items.at(ui::kIdOk));
    ASSERT_TRUE(AwaitMain());
    SaveDraws(stored);
  }
  // An area of the active window, on the screen, while that stays where it is.
  ScreenArea OnScreen(ScreenArea area) const {
    const ui::Point corner = ActiveCorner();
    return {area.left + corner.x, area.top + corner.y, area.right + corner.x, area.bottom + corner.y};
  }
  // While a load of the history takes a while, its page's message strip comes up below the navigator and
  // lifts it from the place learned above, until the load ends. The strip's text is as red as a ball; the
  // navigator's own red is darker.
  [[nodiscard]] bool AwaitNavigatorInPlace() const {
    const ScreenArea navigator = OnScreen(navigatorBar_);
    return Eventually([&] { return !display_.ShowsRedBalls(navigator); });
  }
  void ClickNavigator(NavigatorButton button) const {
    ASSERT_TRUE(AwaitNavigatorInPlace());
    Click(navigator_.at(button));
  }
  // One click saves; then the file holds that many draws.
  void SaveDraws(std::size_t count) const {
    ClickNavigator(NavigatorButton::Save);
    ASSERT_TRUE(Eventually([&] { return Draws() == count; })) << Draws() << " draws stored";
  }
  void RenameRule(const std::string& name) const {
    Click(tabs_.at(kRulesTab));
    OpenDialog(buttons_.at(kRulesTab).at("编辑"), editor_);
    Click(editor_.items.at(EditorFrame::kTree));
    Click(editor_.items.at(CNamePage::kEdit));
    Paste(name);
    Snapshot("rule_editor");
    Click(editor_.items.at(ui::kIdOk));
    ASSERT_TRUE(AwaitMain());
    Click(buttons_.at(kRulesTab).at("保存修改"));
    ASSERT_TRUE(Eventually([&] {
      return Column("ssq_rule", "name") == std::vector{Utf8ToGbk(name), "均衡选号"_gbk};
    }));
  }
  // With the first rule unless `chooser`; waits until the run is stored.
  void Pick(int tab, int count, bool chooser = false) const {
    const std::size_t runs = Runs();
    Click(tabs_.at(tab));
    const DialogLayout& dialog = pick_.at(tab);
    OpenDialog(buttons_.at(tab).at("规则选号"), dialog);
    if (chooser) {
      Click(dialog.items.at(PickControls(tab).choices));
      Keys({"Home"});
      for (int down = 0; down < chooser_; ++down) Keys({"Down"});
      Keys({"Return"});
    }
    Click(dialog.items.at(PickControls(tab).count));
    Keys({"ctrl+a"});
    Type(std::to_string(count));
    Snapshot(tab == kSinglePicksTab ? "pick_one_period" : "pick_several_periods");
    Click(dialog.items.at(ui::kIdOk));
    ASSERT_TRUE(AwaitMain());
    ASSERT_TRUE(Eventually([&] { return Runs() == runs + 1; }));
  }
  void InstallPackage() const {
    OpenFromOptions(1, install_);
    Snapshot("install");
    Click(install_.items.at(CInstallDlg::kInstallFunction));
    ASSERT_TRUE(Eventually([&] {
      const std::string title = ActiveTitle();
      return title != install_.title && title != kProgramName && !title.empty();
    }));
    Type(package_.string());
    Snapshot("install_file");
    Keys({"Return"});
    ASSERT_TRUE(AwaitMessage());
    Snapshot("install_message");
    Keys({"Return"});
    ASSERT_TRUE(AwaitActive(install_.title));
    Snapshot("installed");
    CloseDialog();
  }

  // Reads a copy, because the program has the file open. A copy taken while it writes may not open.
  SelectResult Stored(std::string_view table) const {
    std::optional<SelectResult> result;
    EXPECT_TRUE(Eventually([&] {
      EmbeddedDatabase copy;
      const std::string bytes = ReadWholeFile(DatabaseFilePath(root_.Path(), kSsq)).value_or("");
      if (!ReplaceFile(scratch_ / "copy", bytes) || !copy.OpenOrCreate(scratch_ / "copy", kSsq)) return false;
      result = copy.Query(Statement("select * from ").Append(table).Append(";"));
      return result.has_value();
    })) << table;
    return result.value_or(SelectResult());
  }
  std::vector<std::string> Column(std::string_view table, std::string_view column) const {
    const SelectResult result = Stored(table);
    const auto at = std::ranges::find(result.columnNames, column) - result.columnNames.begin();
    std::vector<std::string> values;
    for (const CDataRow& row : result.rows) values.push_back(row.values.at(at));
    return values;
  }
  std::size_t Draws() const { return Stored("ssq_history").rows.size(); }
  std::size_t Runs() const { return Stored("ssq_choose").rows.size(); }
  // The picks for that period; of them those that hit a ball; and those that won the first prize.
  std::tuple<int, int, int> Tally(std::string_view period) const {
    const SelectResult picks = Stored("ssq_choose_detail");
    int count = 0, hits = 0, first = 0;
    for (const CDataRow& row : picks.rows) {
      bool forPeriod = false, hit = false, won = false;
      for (std::size_t i = 0; i < picks.columnNames.size() && i < row.values.size(); ++i) {
        const std::string& name = picks.columnNames[i];
        const std::string& value = row.values[i];
        if (name == "tid") forPeriod = value == period;
        if (name.ends_with('p') && !value.empty() && value != "0") hit = true;
        if (name.ends_with("pn") && value == "一等奖"_gbk) won = true;
      }
      count += forPeriod;
      hits += forPeriod && hit;
      first += forPeriod && won;
    }
    return {count, hits, first};
  }
  std::size_t Backups() const {
    const fs::path folder = root_.Path() / "Backup";
    return fs::exists(folder) ? std::distance(fs::directory_iterator(folder), fs::directory_iterator()) : 0;
  }

  const ScratchFolder root_, scratch_, workshop_;
  const fs::path package_ = workshop_ / "road.rfn";
  const VirtualDisplay display_;
  const ChildProcess windowManager_{{"openbox", "--startup", "echo ready"}, display_.Environment()};
  std::string main_;
  ui::Point options_, firstBackup_;
  // Of the backup list's first row, from the dialog's corner.
  ScreenArea firstBackupRow_;
  std::map<int, ui::Point> tabs_;
  std::map<int, std::map<std::string, ui::Point>> buttons_;
  std::map<NavigatorButton, ui::Point> navigator_;
  DialogLayout import_, editor_, backup_, install_, report_;
  // Of the history page's navigator, from the main window's corner.
  ScreenArea navigatorBar_;
  // Of the report's grid, from the dialog's corner.
  ScreenArea reportFirstRow_, reportLaterRows_;
  std::map<int, DialogLayout> pick_;
  int chooser_ = -1;
};

TEST_F(WholeRoadTest, APlayersDayFromAnEmptyRootIsAllThereAfterARestart) {
  ASSERT_TRUE(Eventually([this] { return !windowManager_.Output().empty(); }));
  ASSERT_GE(chooser_, 0);
  {
    ChildProcess program = Start();
    AwaitStart();
    ImportDraws(DrawLines(1, 10), 10);
    RenameRule(std::string(kRuleName));
    Pick(kSinglePicksTab, 40);
    ASSERT_TRUE(Eventually([this] { return std::get<0>(Tally("11")) == 40; }));
    const std::size_t singlePicks = Stored("ssq_choose_detail").rows.size();
    Pick(kMultiPicksTab, 2);
    ASSERT_TRUE(Eventually([&] { return Stored("ssq_choose_detail").rows.size() > singlePicks; }));
    InstallPackage();
    Quit(program);
  }
  EXPECT_NE(ReadWholeFile(root_.Path() / "Config" / "config.xml").value_or("").find("Lowest"),
            std::string::npos);

  std::tuple<int, int, int> tallied;
  {
    ChildProcess program = Start();
    AwaitStart();
    const int picksFor11 = std::get<0>(Tally("11"));
    Pick(kSinglePicksTab, 1, true);
    ASSERT_TRUE(Eventually([&] { return std::get<0>(Tally("11")) == picksFor11 + 1; }));
    ImportDraws("11 2026-01-11 1 2 3 4 5 6 1\r\n", 11);
    Click(tabs_.at(kSinglePicksTab));
    Click(buttons_.at(kSinglePicksTab).at("重新统计奖项"));
    ASSERT_TRUE(Eventually([&] { return std::get<2>(Tally("11")) == 1; }));
    tallied = Tally("11");
    Snapshot("tallied");

    Click(tabs_.at(kHistoryTab));
    OpenDialog(buttons_.at(kHistoryTab).at("统计分析图表"), report_);
    const ScreenArea firstRow = OnScreen(reportFirstRow_), laterRows = OnScreen(reportLaterRows_);
    ASSERT_TRUE(Eventually([&] { return display_.ShowsRedBalls(laterRows); }));
    Snapshot("report");
    Click(report_.items.at(kReportPeriods));
    Keys({"ctrl+a"});
    Type("1");
    Click(report_.items.at(ReportSelectDialog::kRun));
    ASSERT_TRUE(
        Eventually([&] { return display_.ShowsRedBalls(firstRow) && !display_.ShowsRedBalls(laterRows); }));
    Snapshot("report_of_one_draw");
    CloseDialog();

    const std::size_t backupFiles = Backups();
    OpenFromOptions(2, backup_);
    Click(backup_.items.at(CBackupRestoreDlg::kCreate));
    ASSERT_TRUE(Eventually([&] { return Backups() > backupFiles; }));
    // The file is there from the start of its writing, and the dialog takes no keys until it lists it. Only
    // every fourth line of the screen is looked at, so any dark pixel of the row's text counts.
    const ScreenArea backupRow = OnScreen(firstBackupRow_);
    ASSERT_TRUE(Eventually([&] {
      return display_.Shows(
          [](std::uint32_t pixel) {
            return (pixel >> 16) < 0x60 && (pixel >> 8 & 0xFF) < 0x60 && (pixel & 0xFF) < 0x60;
          },
          backupRow);
    }));
    Snapshot("backup");
    CloseDialog();

    Click(tabs_.at(kHistoryTab));
    ClickNavigator(NavigatorButton::Delete);
    SaveDraws(10);
    OpenFromOptions(2, backup_);
    Click(firstBackup_);
    Click(backup_.items.at(CBackupRestoreDlg::kRestore));
    ASSERT_TRUE(AwaitMessage());
    Snapshot("restore_question");
    Keys({"Tab", "space"});  // From 否, which has the focus, to 是.
    ASSERT_TRUE(Eventually([this] { return Draws() == 11; }));
    ASSERT_TRUE(AwaitMessage());
    Snapshot("restore_told");
    Keys({"Return"});
    ASSERT_TRUE(AwaitActive(backup_.title));
    CloseDialog();
    Quit(program);
  }

  ChildProcess program = Start();
  AwaitStart();
  EXPECT_TRUE(Eventually([this] { return display_.ShowsRedBalls(); }));
  Snapshot("restarted");
  EXPECT_EQ(Draws(), 11u);
  EXPECT_EQ(Runs(), 3u);
  EXPECT_EQ(Tally("11"), tallied);
  EXPECT_EQ(Column("ssq_rule", "name").front(), Utf8ToGbk(kRuleName));
  EXPECT_GT(Backups(), 0u);
  EXPECT_NE(ReadWholeFile(root_.Path() / "Config" / "config.xml").value_or("").find("Lowest"),
            std::string::npos);
  Quit(program);
}

}  // namespace
}  // namespace zorvane::test
