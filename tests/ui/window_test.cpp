#include "ui/window.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "driver/driver.h"
#include "platform/gbk.h"
#include "ui/application.h"
#include "ui/canvas.h"
#include "ui/menu.h"

namespace zorvane::ui {
namespace {

using namespace driver;
using testing::ElementsAre;
using testing::IsEmpty;

// Writes down what happens to it.
class Probe : public Window {
 public:
  std::vector<std::string> Take() { return std::exchange(log, {}); }

  std::vector<std::string> log;
  std::function<void()> onMouseUp;
  bool logsMoves = false;
  bool usesWheel = true;
  Key usedKey = Key::Other;
  Key previewedKey = Key::Other;

 protected:
  void Note(std::string_view what, const MouseEvent& event) {
    log.push_back(fmt::format("{}{} {},{}{}", event.button == MouseButton::Right ? "right " : "", what,
                              event.position.x, event.position.y, event.shift ? " shift" : ""));
  }
  void OnMouseDown(const MouseEvent& event) override { Note("down", event); }
  void OnDoubleClick(const MouseEvent& event) override { Note("double", event); }
  void OnMouseMove(const MouseEvent& event) override {
    if (logsMoves) Note("move", event);
  }
  void OnMouseUp(const MouseEvent& event) override {
    Note("up", event);
    if (const auto act = onMouseUp) act();
  }
  void OnMouseLeave() override {
    if (logsMoves) log.push_back("leave");
  }
  void OnCaptureLost() override { log.push_back("lost"); }
  bool OnWheel(const WheelEvent& event) override {
    if (usesWheel) log.push_back(fmt::format("wheel {}", event.Notches()));
    return usesWheel;
  }
  bool OnPreviewKey(const KeyEvent& event) override {
    if (event.key == Key::Other || event.key != previewedKey) return false;
    log.push_back("preview");
    return true;
  }
  bool OnKeyDown(const KeyEvent& event) override {
    if (event.key == Key::Other || event.key != usedKey) return false;
    log.push_back(event.shift ? "shift key" : "key");
    return true;
  }
  void OnText(std::string_view text) override { log.emplace_back(text); }
  void OnKillFocus() override { log.push_back("blur"); }
  void OnTimer(int id) override { log.push_back(fmt::format("timer {}", id)); }
  void OnDestroy() override { log.push_back("destroy"); }
  void OnScroll(Axis axis, ScrollAction action, int thumb) override {
    log.push_back(fmt::format("scroll {}", static_cast<int>(action)));
    if (action == ScrollAction::Thumb) SetScrollPosition(axis, thumb / 10 * 10);
  }
};

class WindowTest : public testing::Test {
 protected:
  WindowTest() {
    probe.Create(&stage, {.tabStop = true});
    probe.SetBounds(Rect::At(20, 30, 200, 100));
  }

  Stage stage;
  Probe probe;
};

TEST_F(WindowTest, ReportsClicksInClientCoordinates) {
  Click(probe, {5, 6}, kShift);
  Click(probe, {5, 6});
  RightClick(probe, {7, 8});
  DoubleClick(probe, {9, 9});
  EXPECT_THAT(probe.Take(),
              ElementsAre("down 5,6 shift", "up 5,6 shift", "down 5,6", "up 5,6", "right down 7,8",
                          "right up 7,8", "down 9,9", "up 9,9", "double 9,9", "up 9,9"));
  EXPECT_EQ(probe.PointerPosition(), (Point{9, 9}));
}

TEST_F(WindowTest, FollowsADragOutsideAndLeavesOnlyAfterIt) {
  MouseDown(probe, {5, 5});
  probe.Take();
  probe.logsMoves = true;
  MoveMouse(probe, {300, -10});
  MouseUp(probe, {300, -10});
  EXPECT_THAT(probe.Take(), ElementsAre("move 300,-10", "up 300,-10", "leave"));

  MoveMouse(probe, {1, 1});
  MoveMouse(stage, {400, 400});
  EXPECT_THAT(probe.Take(), ElementsAre("move 1,1", "leave"));
}

TEST_F(WindowTest, AWheelAddsUpFractionsAndGoesToTheParentWhenUnused) {
  Probe child;
  child.Create(&probe);
  child.SetBounds({0, 0, 50, 50});
  TurnWheel(child, {5, 5}, -60);
  EXPECT_THAT(child.log, IsEmpty());
  TurnWheel(child, {5, 5}, -60);
  EXPECT_THAT(child.Take(), ElementsAre("wheel -1"));
  EXPECT_THAT(probe.log, IsEmpty());
  child.usesWheel = false;
  TurnWheel(child, {5, 5}, 240);
  EXPECT_THAT(probe.log, ElementsAre("wheel 2"));
}

TEST_F(WindowTest, KeysGoThroughTheParentsAndThenToTheFocus) {
  Probe child;
  child.Create(&probe);
  child.SetBounds({0, 0, 50, 50});
  child.SetFocus();
  child.usedKey = probe.previewedKey = Key::Enter;
  Press(Key::Enter);
  EXPECT_THAT(probe.Take(), ElementsAre("preview"));

  child.usedKey = Key::Tab;
  Press(Key::Tab, kShift);
  Type("a球"_gbk);  // Without an input method the Chinese character cannot come.
  child.EnableTextInput({0, 0, 1, 14});
  Type("球"_gbk);
  Press(Key{'C'}, kControl);
  EXPECT_THAT(child.Take(), ElementsAre("shift key", "a", "球"_gbk));

  child.usedKey = Key::Other;
  Press(Key::Tab);
  EXPECT_TRUE(probe.HasFocus());
  EXPECT_THAT(child.log, ElementsAre("blur"));
}

TEST_F(WindowTest, TheFocusFallsToTheParentAndOnlyHidingReportsIt) {
  probe.SetFocus();
  probe.Hide();
  EXPECT_TRUE(stage.HasFocus());
  probe.Show();
  probe.SetFocus();
  probe.Destroy();
  EXPECT_TRUE(stage.HasFocus());
  EXPECT_THAT(probe.log, ElementsAre("blur", "destroy"));
}

TEST_F(WindowTest, ChildrenGoWithTheirParentAndCanComeBack) {
  Probe child;
  ASSERT_TRUE(child.Create(&probe));
  child.SetTimer(1, 1);
  probe.Destroy();
  EXPECT_THAT(child.Take(), ElementsAre("destroy"));
  EXPECT_FALSE(child.Create(&probe));
  EXPECT_EQ(child.SendToParent(7), std::nullopt);

  ASSERT_TRUE(child.Create(&stage));
  EXPECT_FALSE(child.HasTimer(1));
  child.SendToParent(7, 8, -9);
  EXPECT_THAT(stage.received, ElementsAre(Stage::Message{7, 8, -9}));
  EXPECT_THAT(stage.Children(), ElementsAre(&child));
}

TEST_F(WindowTest, AHandlerMayDeleteItsOwnWindow) {
  auto doomed = std::make_unique<Probe>();
  doomed->Create(&probe);
  doomed->SetBounds({0, 0, 50, 50});
  doomed->onMouseUp = [&doomed] { doomed.reset(); };
  Click(probe, {5, 5});
  EXPECT_EQ(doomed, nullptr);
  Click(probe, {5, 5});
  EXPECT_THAT(probe.log, ElementsAre("down 5,5", "up 5,5"));
}

TEST_F(WindowTest, ScrollBarsTakeRoomAndMoveOnlyWhenTold) {
  probe.SetScrollBar(Axis::Vertical, ScrollRange{.total = 100, .page = 20, .position = 500});
  EXPECT_EQ(probe.ClientRect(), (Rect{0, 0, 184, 100}));
  EXPECT_EQ(probe.ScrollBar(Axis::Vertical)->position, 80);

  Click(probe, {192, 5});
  Click(probe, {192, 25});
  EXPECT_EQ(probe.ScrollBar(Axis::Vertical)->position, 80);
  Scroll(probe, Axis::Vertical, ScrollAction::Thumb, 37);
  EXPECT_EQ(probe.ScrollBar(Axis::Vertical)->position, 30);
  TurnWheel(probe, {192, 50}, 120);
  EXPECT_THAT(probe.log, ElementsAre("scroll 0", "scroll 2", "scroll 6", "wheel 1"));

  probe.SetScrollBar(Axis::Vertical, std::nullopt);
  EXPECT_EQ(probe.ClientRect().Width(), 200);
}

TEST_F(WindowTest, TimersRunUntilKilled) {
  probe.SetTimer(7, 1);
  ASSERT_TRUE(WaitUntil([&] { return probe.log.size() >= 2; }));
  probe.KillTimer(7);
  probe.Take();
  probe.SetTimer(8, 5);
  ASSERT_TRUE(WaitUntil([&] { return !probe.log.empty(); }));
  EXPECT_THAT(probe.log, testing::Each("timer 8"));
}

TEST_F(WindowTest, PostedWorkRunsInOrderOnTheUiThreadWhileTheWindowLives) {
  std::vector<int> ran;
  const auto post = [&, poster = probe.GetPoster(), ui = std::this_thread::get_id()](int number) {
    std::jthread(
        [&] { poster.Post([&, number] { ran.push_back(std::this_thread::get_id() == ui ? number : 0); }); });
  };
  post(1);
  post(2);
  Settle();
  post(3);
  probe.Destroy();
  probe.Create(&stage);
  post(4);
  Settle();
  EXPECT_THAT(ran, ElementsAre(1, 2));
}

TEST_F(WindowTest, APopupTakesMouseAndKeysUntilAClickOutside) {
  Probe popup;
  popup.usedKey = Key::Down;
  probe.SetFocus();
  MouseDown(probe, {5, 5});
  ASSERT_TRUE(popup.CreatePopup(&probe));
  popup.SetBounds(Rect::At(probe.ToScreen({0, 100}), {80, 40}));
  popup.Show();
  MouseUp(popup, {3, 3});
  EXPECT_THAT(probe.Take(), ElementsAre("down 5,5", "lost"));

  popup.Take();
  Press(Key::Down);
  Click(popup, {4, 4});
  Click(stage, {500, 400});
  EXPECT_THAT(popup.log, ElementsAre("key", "down 4,4", "up 4,4", "destroy"));
  EXPECT_TRUE(probe.HasFocus());
}

TEST_F(WindowTest, ShowsToolTipsAndTrackers) {
  probe.SetToolTip("<b>球</b>"_gbk, Rect{0, 0, 20, 20});
  EXPECT_EQ(ToolTipAt(probe, {5, 5}), "<b>球</b>"_gbk);
  EXPECT_EQ(ToolTipAt(probe, {50, 5}), "");

  probe.SetBackground(kWhite);
  stage.ShowTracker({30, 0, 34, 300});
  EXPECT_LT(RedOf(PixelAt(stage, {31, 50})), 200);
  stage.HideTracker();
  EXPECT_EQ(PixelAt(stage, {31, 50}), kWhite);
}

TEST_F(WindowTest, AMenuActionMayReplaceTheMenuBar) {
  int runs = 0;
  const auto replace = [&] {
    ++runs;
    stage.SetMenuBar({{"选项"_gbk, {{"A&B", [&] { ++runs; }, false}}}});
  };
  stage.SetMenuBar({{"选彩"_gbk, {}}, {"选项"_gbk, {{"备份"_gbk, {}, false}, {}, {"A&B", replace}}}});
  EXPECT_LT(stage.ClientRect().Height(), stage.Bounds().Height());
  EXPECT_THAT(MenuItems(stage, 1), ElementsAre("[备份]"_gbk, "-", "A&B"));
  EXPECT_TRUE(ChooseMenuItem(stage, "A&B"));
  EXPECT_FALSE(ChooseMenuItem(stage, "A&B"));
  EXPECT_EQ(runs, 1);
}

// The arrow that leads to the menus that do not fit is drawn in the bar's right end.
TEST(MenuBar, ShowsAnArrowForTheMenusThatDoNotFit) {
  Stage stage(Size{160, 120});
  std::vector<Menu> menus;
  for (const char* title : {"选彩", "开奖", "统计", "方案", "选项", "帮助"})
    menus.push_back({Utf8ToGbk(title), {}});
  stage.SetMenuBar(menus);
  Settle();

  const Image picture = Picture(stage);
  const int barHeight = stage.Bounds().Height() - stage.ClientRect().Height();
  const Rect arrowEnd = Rect::At(picture.Extent().width - barHeight, 0, barHeight, barHeight);
  const std::vector<Color> pixels = picture.Part(arrowEnd).Pixels();
  EXPECT_TRUE(std::ranges::any_of(pixels, [](Color pixel) { return RedOf(pixel) < 128; }));
}

}  // namespace
}  // namespace zorvane::ui
