#include "controls/chooser/value_chooser.h"

#include <gmock/gmock.h>

#include "driver/driver.h"
#include "platform/gbk.h"
#include "ui/icons.h"

namespace zorvane {
namespace {

namespace driver = ui::driver;
using testing::ElementsAre;
using ui::Key;
using ui::Rect;

TEST(ChooserModel, KeepsValuesUniqueOverAllCatalogues) {
  ChooserModel model;
  EXPECT_TRUE(model.AddCatalog("a") && model.AddCatalog("b") && model.AddItem("a", "1"));
  EXPECT_FALSE(model.AddCatalog("a") || model.AddCatalog("") || model.AddItem("c", "2"));
  EXPECT_FALSE(model.AddItem("b", "1") || model.SetActiveValue("2") || model.SetActiveCatalog("c"));
  EXPECT_EQ(model.FindItem("1")->display, "1");
  EXPECT_TRUE(model.RemoveCatalogById("a") && model.AddItem("b", "1") && model.RemoveItemByValue("1"));
  EXPECT_EQ(model.FindItem("1"), nullptr);
  EXPECT_EQ(model.ItemCount("b"), 0);
}

TEST(ChooserPlace, StaysOnTheScreen) {
  const struct {
    Rect cell;
    int height;
    Rect expected;
  } cases[] = {
      {{100, 100, 300, 120}, 42, {100, 121, 300, 163}}, {{10, 560, 50, 580}, 42, {0, 518, 80, 560}},
      {{780, 100, 840, 120}, 42, {720, 121, 800, 163}}, {{100, 200, 180, 220}, 500, {100, 221, 180, 600}},
      {{100, 400, 180, 420}, 500, {100, 0, 180, 400}},
  };
  for (const auto& [cell, height, expected] : cases) {
    EXPECT_EQ(PlaceChooser({80, height}, cell, {0, 0, 800, 600}), expected) << cell.left << "," << cell.top;
  }
}

class Chooser : public testing::Test {
 protected:
  Chooser() { driver::HoldTimers(); }

  // The values are the catalogue's id and a number from 0.
  void Fill(const std::string& id, int count, ChooserMode mode = ChooserMode::List,
            const ui::Image& icon = {}) {
    chooser.model.AddCatalog(id, "类"_gbk + id, mode, icon);
    for (int i = 0; i < count; ++i) {
      chooser.model.AddItem(id, id + std::to_string(i), "值"_gbk + std::to_string(i), icon);
    }
    chooser.visibleRows = count;
  }
  void Open(std::string_view value) {
    ASSERT_TRUE(chooser.ShowPopup(
        stage, Rect{20, 20, 200, 40}, {}, value, [this](const std::string& text, ChooserOutcome outcome) {
          results.push_back(outcome == ChooserOutcome::Chosen ? text : "kept " + text);
        }));
    driver::Settle();
  }
  ui::Point Item(int index) const { return layout.ItemBox(index).Center(); }

  driver::Stage stage;
  CSelectPropertyProviderData chooser;
  const ChooserLayout& layout = chooser.GetLayout();
  std::vector<std::string> results;
};

TEST_F(Chooser, ChoosesTheItemThatIsPressedAndReleased) {
  Fill("a", 3);
  Open("a0");
  EXPECT_EQ(chooser.ScreenBounds(), Rect::At(stage.ToScreen({20, 41}), {180, 62}));
  EXPECT_EQ(driver::PixelAt(chooser, Item(0)), ui::Rgb(10, 36, 106));
  driver::Drag(chooser, Item(1), Item(2));
  ASSERT_TRUE(chooser.Exists());

  driver::MouseDown(chooser, Item(2));
  driver::MoveMouse(chooser, Item(0));
  driver::MoveMouse(chooser, Item(2));
  driver::MouseUp(chooser, Item(2));
  EXPECT_THAT(results, ElementsAre("a2"));
  EXPECT_FALSE(chooser.Exists());
}

TEST_F(Chooser, CancelsWithTheValueItWasOpenedWith) {
  Fill("a", 3);
  Open("a0");
  driver::Press(Key::Down);
  driver::Press(Key::Escape);
  Open("unknown");
  driver::Press(Key::Enter);
  Open("a1");
  driver::Click(stage, {400, 300});
  Open("a2");
  driver::FireTimer(chooser, chooser.kWatchTimer);
  EXPECT_TRUE(chooser.Exists());
  stage.SetBounds(stage.Bounds().Moved(10, 0));
  driver::FireTimer(chooser, chooser.kWatchTimer);
  EXPECT_THAT(results, ElementsAre("kept a0", "kept unknown", "kept a1", "kept a2"));
}

TEST_F(Chooser, ScrollsByWheelButtonsTrackAndThumb) {
  Fill("a", 40);
  Open("a20");
  EXPECT_EQ(layout.Position(), 100);
  driver::SavePicture(chooser, "chooser_list");
  driver::TurnWheel(chooser, Item(20), 240);
  EXPECT_EQ(layout.Position(), 60);

  const ui::Point down = layout.DownButton().Center();
  driver::MouseDown(chooser, down);
  driver::FireTimer(chooser, chooser.kRepeatTimer, 25);
  EXPECT_EQ(layout.Position(), 80);
  driver::FireTimer(chooser, chooser.kRepeatTimer, 1 + 7);
  EXPECT_EQ(layout.Position(), 120);
  driver::MoveMouse(chooser, Item(10));
  driver::FireTimer(chooser, chooser.kRepeatTimer, 20);
  driver::MouseUp(chooser, Item(10));
  EXPECT_EQ(layout.Position(), 120);

  driver::Click(chooser, down - ui::Point{0, 16});
  EXPECT_EQ(layout.Position(), 420);
  const ui::Point thumb = layout.Thumb().Center();
  driver::Drag(chooser, thumb, thumb - ui::Point{0, 83});
  EXPECT_EQ(layout.Position(), 220);
  driver::Click(chooser, {50, 10});
  EXPECT_THAT(results, ElementsAre("a11"));
}

TEST_F(Chooser, ShowsTwoToSixteenRowsAndScrollsByWholeRows) {
  Fill("a", 1);
  EXPECT_EQ(chooser.GetSize(), ui::Size(80, 42));
  chooser.model.RemoveAll();
  Fill("a", 17);
  EXPECT_EQ(chooser.GetSize(), ui::Size(80, 322));
  Open("a0");
  EXPECT_TRUE(layout.Tabs().empty());
  EXPECT_FALSE(layout.Track().IsEmpty());
  driver::Press(Key::Tab);
  driver::TurnWheel(chooser, Item(0), -119);
  EXPECT_EQ(layout.Position(), 0);
  driver::TurnWheel(chooser, Item(0), -600);
  EXPECT_EQ(layout.Position(), 20);
  driver::Press(Key::Enter);
  EXPECT_THAT(results, ElementsAre("a0"));
}

TEST_F(Chooser, EachTabKeepsItsCurrentItem) {
  Fill("a", 3);
  Fill("b", 7, ChooserMode::Icons, ui::ImageList{ui::Icon{1}}.At(0));
  Open("a2");
  driver::Press(Key::Down);
  driver::Press(Key::Tab, driver::kShift);
  // The first item, then a step, two rows of two, and a row that would lead past the end.
  for (const Key key : {Key::Up, Key::Right, Key::Down, Key::Down, Key::Down}) driver::Press(key);
  EXPECT_EQ(chooser.model.GetActiveValue(), "b5");
  driver::SavePicture(chooser, "chooser_icons");
  driver::Click(chooser, layout.Tabs()[0].Center());
  driver::Press(Key::Enter);
  // A press on the tab in front leaves the list where it was scrolled to.
  chooser.model.RemoveAll();
  Fill("c", 40);
  Fill("d", 1);
  chooser.visibleRows = 10;
  Open("c0");
  driver::TurnWheel(chooser, Item(5), -240);
  driver::Click(chooser, layout.Tabs()[0].Center());
  EXPECT_EQ(layout.Position(), 40);
  driver::Press(Key::Enter);
  EXPECT_THAT(results, ElementsAre("a2", "c0"));
}

TEST_F(Chooser, AsksWhatToDoWithAnUnknownValue) {
  Fill("a", 1);
  std::string known = "a0";
  std::string unknown = "x";
  EXPECT_EQ(chooser.ValidateText(known, true), ValueCheck::Valid);
  EXPECT_EQ(chooser.ValidateText(unknown, false), ValueCheck::Correct);
  driver::AnswerNextQuestion(false);
  EXPECT_EQ(chooser.ValidateText(unknown, true), ValueCheck::Abandon);
  EXPECT_EQ(unknown, "x");
  EXPECT_EQ(chooser.GetWorkingText(), "x");
  const driver::MessagesSeen seen = driver::TakeMessagesWithTitles();
  EXPECT_THAT(seen.texts, ElementsAre("请输入有效的值:0~1\n\n纠正输入请按[确定],取消输入请按[取消]"_gbk));
  EXPECT_THAT(seen.titles, ElementsAre("无效的属性值"_gbk));
}

TEST_F(Chooser, WantsTwoToSixteenRowsAndShowsItemsByTheirTexts) {
  const struct {
    int rows;
    int height;
  } sizes[] = {{0, 42}, {2, 42}, {3, 62}, {16, 322}, {40, 322}};
  for (const auto& [rows, height] : sizes) {
    chooser.visibleRows = rows;
    EXPECT_EQ(chooser.GetSize(), (ui::Size{80, height})) << rows;
  }
  Fill("a", 2);
  chooser.model.AddItem("a", "plain");
  EXPECT_EQ(chooser.DisplayTextOf("a1"), "值1"_gbk);
  EXPECT_EQ(chooser.DisplayTextOf("plain"), "plain");
  EXPECT_EQ(chooser.DisplayTextOf("b1"), std::nullopt);
}

}  // namespace
}  // namespace zorvane
