/*
 * Checks the frame around the pages: which interfaces a component answers, how a shell divides its
 * width, what the title strip writes, and how the tab strip shows, asks and informs its pages. The
 * Pages fixture builds a shell with a title strip and a tab strip of three pages, and puts a
 * recording probe in the centre of each. Messages start from a probe or the shell and are followed
 * by what the other probes, the title and the stage receive.
 */
#include "datawindow/frame/shell.h"

#include <gmock/gmock.h>

#include "datawindow/frame/container.h"
#include "datawindow/frame/tab_strip.h"
#include "datawindow/frame/title_strip.h"
#include "driver/driver.h"
#include "foundation/esxml.h"
#include "platform/gbk.h"
#include "probe.h"
#include "support/recording_main_view.h"

namespace zorvane {
namespace {

using test::Probe;
using testing::ElementsAre;
using testing::IsEmpty;
using ui::Rect;
using ui::Size;
namespace driver = ui::driver;

TEST(Component, AnswersOnlyItsOwnIdentifiers) {
  Probe grid;
  CIDataWindowContainer0 containerView;
  CIDataWindowShell shell;
  CIDataWindowShell0 shellView;
  void* found = nullptr;
  EXPECT_EQ(grid.QueryInterface(kGridIid, &found), QueryResult::Found);
  EXPECT_EQ(found, Query<IDataWindow>(&grid).get());
  EXPECT_EQ(grid.QueryInterface(kGridIid, nullptr), QueryResult::NullOut);
  EXPECT_EQ(shell.QueryInterface(IDataWindow::kIid, &found), QueryResult::NoInterface);
  // The variable still held the grid's pointer from the first query, so null here shows that a
  // refused query clears it.
  EXPECT_EQ(found, nullptr);
  EXPECT_EQ(Query<IDataWindowShell>(&shell).get(), &shell);
  EXPECT_FALSE(Query<IDataWindowShell>(&shellView));
  EXPECT_EQ(Query<IView>(&shellView)->GetPreferredSize(), (Size{640, 480}));
  EXPECT_EQ(Query<IDataWindowContainer>(Query<IView>(&containerView).get()).get(), &containerView);
}

// A container or shell that is a view is entered by a click, which tells the main view, if there is one.
TEST(Component, TheViewVariantsReportAClickToTheMainView) {
  test::RecordingMainView mainView;
  driver::Stage stage;
  CEsXmlDocument host;
  CIDataWindowContainer0 container;
  CIDataWindowShell0 shell;
  int left = 0;
  for (IView* view : {Query<IView>(&container).get(), Query<IView>(&shell).get()}) {
    view->SetHostDocument(&host);
    ASSERT_TRUE(view->Create(&stage));
    view->GetHwnd()->SetBounds(Rect::At(left, 0, 200, 100));
    left += 200;
  }

  // With no main view set, the click still moves the focus but registers nothing; the list below
  // therefore starts with the shell.
  host.SetAttribute("imainview", "");
  driver::Click(container, {50, 50});
  EXPECT_TRUE(container.HasFocus());
  host.SetAttribute("imainview", mainView.Address());
  driver::Click(shell, {50, 50});
  driver::RightClick(container, {50, 50});
  EXPECT_THAT(mainView.registered, ElementsAre(&shell, &container));
}

TEST(Shell, SharesItsWidthBetweenTwoPanes) {
  driver::Stage stage;
  CIDataWindowShell shell;
  Probe& left = Seat<Probe>(shell, ShellSlot::Left, Size{100, 50});
  Probe& right = Seat<Probe>(shell, ShellSlot::Right, Size{80, 50});
  Probe& footer = Seat<Probe>(shell, ShellSlot::LeftFooter, Size{0, 20});
  ASSERT_TRUE(shell.Create(&stage));
  shell.SetBounds({0, 0, 506, 300});
  // Of 506 pixels, 6 go to the two borders and the splitter, 2 each, which leaves 500: the right
  // pane gets its minimum of 80 and the left 420.
  EXPECT_EQ(left.Bounds(), (Rect{2, 2, 422, 276}));
  EXPECT_EQ(footer.Bounds(), (Rect{2, 278, 422, 298}));
  EXPECT_EQ(right.Bounds(), (Rect{424, 2, 504, 298}));

  driver::Drag(shell, {423, 100}, {223, 100});
  EXPECT_EQ(right.Bounds().left, 224);
  // After the drag the right pane has 280 pixels. A narrower shell takes from the left one first:
  // 400 less 280 gives 120. With 300 to share, the left stops at its minimum of 100 and the right
  // gives way to 200.
  shell.SetBounds({0, 0, 406, 300});
  EXPECT_EQ(left.Bounds().Width(), 120);
  shell.SetBounds({0, 0, 306, 300});
  EXPECT_EQ(left.Bounds().Width(), 100);
  EXPECT_EQ(right.Bounds().Width(), 200);
  driver::Drag(shell, {103, 100}, {600, 100});
  EXPECT_EQ(right.Bounds().Width(), 80);
}

TEST(TitleStrip, NamesTheObjectTheRecordAndItsKey) {
  const struct {
    CurrentRecord record;
    const char* text;
  } cases[] = {
      {{.name = "7", .objectName = "History", .key = "12"}, "History: 7 [12]"},
      {{.name = "", .objectName = "History", .key = ""}, "History: "},
      {{.name = "a;b", .objectName = "c", .key = ""}, "c: a;b"},
  };
  driver::Stage stage;
  for (const auto& [record, text] : cases) {
    CIDataWindowCntCmdMsgInf strip("双色球"_gbk);
    ASSERT_TRUE(strip.Create(&stage));
    EXPECT_EQ(msg::kCurrentRecord.SendTo(strip, record), 0);
    EXPECT_EQ(strip.Text(), text);
  }
}

// The tree of the main window, with three pages.
class Pages : public testing::Test {
 protected:
  Pages() {
    shell->Create(&stage);
    for (const std::string& caption : {"开奖号码"_gbk, "选号规则"_gbk, "单期选号"_gbk}) {
      auto page = std::make_unique<CIDataWindowContainer2>();
      pages.push_back(page.get());
      tabs.AddPage(std::move(page), caption);
      grids.push_back(&Seat<Probe>(*pages.back(), ContainerSlot::Centre));
      // The size is read after push_back, so grids are numbered from 1 as in GetPage, and it is
      // captured by value because the vector goes on growing.
      grids.back()->onDeleted = [this, number = grids.size()] { deleted.push_back(number); };
    }
    shell->SetBounds(stage.ClientRect());
  }

  driver::Stage stage;
  // Declared before the shell and so destroyed after it, because the probes' onDeleted writes here
  // while the shell takes its pages down.
  std::vector<int> deleted;
  std::unique_ptr<CIDataWindowShell2> shell = std::make_unique<CIDataWindowShell2>();
  CIDataWindowCntCmdMsgInf& title =
      Seat<CIDataWindowCntCmdMsgInf>(*shell, ShellSlot::RightHeader, "双色球"_gbk);
  CIDataWindowSecondaryTab& tabs = Seat<CIDataWindowSecondaryTab>(*shell, ShellSlot::Right);
  std::vector<CIDataWindowContainer2*> pages;
  std::vector<Probe*> grids;
};

TEST_F(Pages, ShowsThePageWhoseTabIsClicked) {
  EXPECT_EQ(title.Bounds(), (Rect{2, 2, 638, 26}));
  EXPECT_EQ(tabs.Bounds(), (Rect{2, 28, 638, 478}));
  const int secondTab = tabs.GetPage(2)->x;
  // At heights 1 and 25 the clicks miss the second tab; 10 hits it.
  driver::Click(tabs, {secondTab, 1});
  driver::Click(tabs, {secondTab, 25});
  EXPECT_EQ(tabs.GetActivePage(), tabs.GetPage(1));

  driver::Click(tabs, {secondTab, 10});
  EXPECT_FALSE(pages[0]->IsVisible());
  EXPECT_TRUE(driver::IsOnScreen(*grids[1]));
  EXPECT_TRUE(pages[1]->HasFocus());
  EXPECT_EQ(pages[1]->Bounds(), (Rect{6, 27, 630, 446}));
  EXPECT_EQ(driver::PixelAt(tabs, {secondTab + 20, 23}), ui::kButtonFace) << "the frame opens under the tab";
  EXPECT_EQ(driver::PixelAt(tabs, {20, 23}), ui::kWhite);

  ASSERT_TRUE(tabs.RenamePage(pages[0], "开奖号码[自动下载]"_gbk));
  EXPECT_GT(tabs.GetPage(2)->x, secondTab);
  driver::SavePicture(stage, "tab_strip");
}

// Ctrl+Tab and Ctrl+PgDown go round from anywhere on a page and give the new page the focus; on the strip
// itself, which Tab reaches, the arrows and Home and End choose the page and the strip keeps the focus.
TEST_F(Pages, ChangeFromTheKeyboard) {
  const driver::With controlShift{.shift = true, .control = true};
  const struct {
    ui::Key key;
    driver::With keys;
    int shown;
  } onPage[] = {{ui::Key::PageDown, driver::kControl, 2}, {ui::Key::Tab, driver::kControl, 3},
                {ui::Key::Tab, driver::kControl, 1},      {ui::Key::Tab, controlShift, 3},
                {ui::Key::PageUp, driver::kControl, 2},   {ui::Key::PageUp, driver::kControl, 1},
                {ui::Key::PageUp, driver::kControl, 3}};
  tabs.ActivatePage(pages[0]);
  for (const auto& [key, keys, shown] : onPage) {
    driver::Press(key, keys);
    EXPECT_EQ(tabs.GetActivePage(), tabs.GetPage(shown)) << static_cast<int>(key);
    EXPECT_TRUE(pages[shown - 1]->HasFocus()) << static_cast<int>(key);
  }
  // The strip starts from page 3, where the keys above ended. Unlike Ctrl+Tab, the arrows stop at
  // the ends: Right stays on 3, and the third Left stays on 1.
  const std::pair<ui::Key, int> onStrip[] = {{ui::Key::Right, 3}, {ui::Key::Left, 2}, {ui::Key::Left, 1},
                                             {ui::Key::Left, 1},  {ui::Key::End, 3},  {ui::Key::Home, 1}};
  tabs.SetFocus();
  for (const auto& [key, shown] : onStrip) {
    driver::Press(key);
    EXPECT_EQ(tabs.GetActivePage(), tabs.GetPage(shown)) << static_cast<int>(key);
    EXPECT_TRUE(tabs.HasFocus()) << static_cast<int>(key);
  }
}

TEST_F(Pages, OwnsItsPages) {
  Probe stranger;
  EXPECT_FALSE(tabs.ActivatePage(&stranger));
  EXPECT_FALSE(tabs.RemovePage(&stranger));
  tabs.ActivatePage(pages[1]);
  ASSERT_TRUE(tabs.RemovePage(pages[1]));
  EXPECT_TRUE(pages[0]->IsVisible());
  EXPECT_EQ(tabs.GetPage(3), nullptr);
  // Page 2 went when it was removed; the other two go with the shell, 3 before 1. From here on the
  // fixture's title, tabs, pages and grids refer to destroyed objects and must not be used.
  shell.reset();
  EXPECT_THAT(deleted, ElementsAre(2, 3, 1));
  EXPECT_THAT(stage.Children(), IsEmpty());
}

TEST_F(Pages, AsksThePagesUntilOneObjects) {
  KeyQuestion question{"7"};
  msg::kAskReferences.SendToParent(*grids[0], question);
  EXPECT_EQ(question.text, "7");

  grids[1]->keyAnswer = 3;
  msg::kAskReferences.SendToParent(*grids[0], question);
  EXPECT_EQ(question.answer, 3);
  EXPECT_EQ(question.text, "选号规则"_gbk);

  // For this question page 1's answer of 0 counts as an objection and puts its caption in the
  // text, though 0 was none when references were counted.
  msg::kAskDeleteDependents.SendToParent(*grids[2], question);
  EXPECT_EQ(question.text, "开奖号码"_gbk);
  // Page 3 was asked once, in the first round. The second ended at page 2, and the third was its
  // own question, which the tab strip does not put back to it.
  EXPECT_THAT(grids[2]->received, ElementsAre(msg::kCountReferences));
}

TEST_F(Pages, RelaysNotices) {
  const CurrentRecord record{.name = "7", .objectName = "History", .key = "12"};
  msg::kCurrentRecord.SendToParent(*grids[0], record);
  EXPECT_EQ(title.Text(), "双色球"_gbk) << "the tab strip keeps a page's notice to the pages";
  msg::kCurrentRecord.SendTo(*shell, record);
  EXPECT_EQ(title.Text(), "History: 7 [12]");
  msg::kReloadById.SendTo(*shell, 5);
  // The first kMasterRecord came from page 1's notice, the second from the one sent to the shell;
  // both set out as kCurrentRecord and were changed on the way.
  EXPECT_THAT(grids[2]->received, ElementsAre(msg::kMasterRecord, msg::kMasterRecord, msg::kReloadById));

  msg::kReloadWanted.SendToParent(*grids[0], 5);
  msg::kAppCommand.SendToParent(*grids[0], AppCommand::StatisticsReport);
  // kReloadWanted stays inside the shell; the application command alone reaches the stage.
  EXPECT_THAT(stage.received, ElementsAre(driver::Stage::Message{msg::kAppCommand, 101, 0}));
}

}  // namespace
}  // namespace zorvane
