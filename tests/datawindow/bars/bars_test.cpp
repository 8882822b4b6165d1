/*
 * Drives the bars, the navigator, the message strip and the column list with simulated mouse,
 * keyboard and timer input. The Bars fixture is the parent of each panel: it answers the panel's
 * questions from its own fields, and other messages go on to Stage, whose received list the tests
 * compare. A test therefore sets state or kept before the input that makes a panel ask. Panels are
 * placed 600 pixels wide, and the pixel positions in the tests rely on that.
 */
#include <gmock/gmock.h>

#include "datawindow/bars/column_list.h"
#include "datawindow/bars/message_strip.h"
#include "datawindow/bars/navigator.h"
#include "datawindow/pages/page_bars.h"
#include "driver/driver.h"
#include "platform/gbk.h"
#include "platform/text.h"

namespace zorvane {
namespace {

namespace driver = ui::driver;
using testing::ElementsAre;
using Message = driver::Stage::Message;

// Answers a panel's questions as a grid would.
class Bars : public testing::Test, public driver::Stage {
 protected:
  void Place(DataWindow& panel, int height) {
    ASSERT_TRUE(panel.Create(this));
    panel.SetBounds({0, 0, 600, height});
    driver::Settle();
  }

  ui::LResult OnMessage(unsigned message, ui::WParam wParam, ui::LParam lParam) override {
    if (message == msg::kGetNavigatorState) {
      msg::kGetNavigatorState.From(wParam, lParam) = state;
    } else if (message == msg::kListEntries) {
      // The names are the indexes "0" to "29", so the text in toggled tells directly which row was
      // hit.
      for (int i = 0; i < 30; ++i) msg::kListEntries.From(wParam, lParam).push_back({std::to_string(i), "t"});
    } else if (message == msg::kShowEntry) {
      const EntryVisibility entry = msg::kShowEntry.From(wParam, lParam);
      // The request is noted before the refusal below, so toggled also holds changes that the grid
      // turned down.
      toggled += (entry.shown ? "+" : "-") + std::string(entry.name);
      if (entry.name == kept) return msg::kEntryKept;
    } else {
      // Only messages not answered above reach Stage, which keeps the panels' questions out of
      // received.
      Stage::OnMessage(message, wParam, lParam);
    }
    return 0;
  }

  NavigatorState state;
  std::string toggled;
  std::string kept;  // An entry that the grid keeps as it is.
};

TEST_F(Bars, AButtonActsOnlyWhenReleasedInside) {
  const auto bar = MakePicksBar(nullptr, false);
  Place(*bar, 40);
  const ui::Point exportButton = bar->Buttons()[3].face.Center();
  driver::Drag(*bar, exportButton, bar->Buttons()[0].face.Center());
  EXPECT_TRUE(received.empty());
  driver::MouseDown(*bar, exportButton);
  // Leaving the button while it is held doesn't cancel the press; only the place of the release
  // counts. This sequence gives the first of the two expected messages, the plain click the
  // second.
  driver::MoveMouse(*bar, {2, 2});
  driver::MoveMouse(*bar, exportButton);
  driver::MouseUp(*bar, exportButton);
  driver::Click(*bar, exportButton);
  EXPECT_THAT(received, ElementsAre(Message{msg::kButton, 6, 0}, Message{msg::kButton, 6, 0}));
}

// Each page's bar, clicked from left to right: the captions in their order, and the number that each sends.
TEST_F(Bars, EachPageBarSendsItsNumbers) {
  // The codes don't follow the position: in the picks bar the fourth button sends 6 and the sixth
  // sends 4. The flag of MakeHistoryBar adds the leading button with code 0, while that of
  // MakePicksBar changes neither captions nor codes.
  const struct {
    std::unique_ptr<CIDataWindowCntInformationEx> bar;
    std::string captions;
    std::vector<int> codes;
  } pages[] = {
      {MakeHistoryBar(nullptr, true),
       "彩票说明 导入 导出 统计分析图表 脚本导入 导出脚本",
       {0, 1, 2, 3, 21, 22}},
      {MakeHistoryBar(nullptr, false), "导入 导出 统计分析图表 脚本导入 导出脚本", {1, 2, 3, 21, 22}},
      {MakeRuleBar(nullptr), "添加 删除 编辑 保存修改 取消修改 刷新 导入 导出", {1, 2, 3, 4, 5, 6, 7, 8}},
      {MakePicksBar(nullptr, false),
       "规则选号 查询历史选号 重新统计奖项 导出选号 导入选号 删除选号 删除所有选号",
       {1, 2, 3, 6, 7, 4, 5}},
      {MakePicksBar(nullptr, true),
       "规则选号 查询历史选号 重新统计奖项 导出选号 导入选号 删除选号 删除所有选号",
       {1, 2, 3, 6, 7, 4, 5}},
  };
  for (const auto& [bar, captions, codes] : pages) {
    Place(*bar, 40);
    std::vector<std::string> shown;
    std::vector<int> sent;
    for (const FlatButton& button : bar->Buttons()) {
      shown.push_back(GbkToUtf8(button.caption));
      // Cleared for each button, since the loop below reads the whole list and would otherwise add
      // earlier codes again.
      received.clear();
      driver::Click(*bar, button.face.Center());
      for (const Message& message : received) {
        if (message.message == msg::kButton) sent.push_back(static_cast<int>(message.wParam));
      }
    }
    EXPECT_EQ(Join(shown, " "), captions);
    EXPECT_EQ(sent, codes) << captions;
    bar->Destroy();
  }
}

TEST_F(Bars, TheFixedBarShowsThreeButtons) {
  CIDataWindowCntInformation0 bar;
  Place(bar, 40);
  const ui::Rect last = bar.Buttons()[2].face;
  driver::Click(bar, last.Center());
  // One button width further right there is nothing to press, so the single message shows that the
  // third button is the last.
  driver::Click(bar, last.Moved(last.Width(), 0).Center());
  EXPECT_THAT(received, ElementsAre(Message{msg::kBarDelete, 0, 0}));
}

TEST_F(Bars, TheNavigatorEnablesWhatTheGridAllows) {
  // Each digit of enabled stands for one button from left to right. On row 1 of 120 the first two
  // are off and the next two on; with current row 9 of 5 it is the reverse, and the text limits
  // the row to 5.
  const struct {
    NavigatorState state;
    const char* enabled;
    const char* text;
  } cases[] = {
      {{}, "0000000001", "Record 0 of 0"},
      {{120, 1, 0, true, true, true}, "0011111001", "Record 1 of 120"},
      {{5, 9, 1, false, false, true, 2}, "1100000111", "Record 5 of 5"},
      {{5, 0, 0, false, true, true, 0, 1}, "1111010001", "Record 0 of 5"},
  };
  for (const auto& expected : cases) {
    state = expected.state;
    CIDataWindowCntEditTool navigator;
    Place(navigator, 22);
    std::string enabled;
    for (const FlatButton& button : navigator.Buttons()) enabled += button.enabled ? '1' : '0';
    EXPECT_EQ(enabled, expected.enabled);
    EXPECT_EQ(navigator.Text(), expected.text);
  }
}

TEST_F(Bars, NextRepeatsWhileItIsHeldInside) {
  // Ticks now come only from FireTimer, which makes the step counts below exact.
  driver::HoldTimers();
  state = {.rowCount = 9, .currentRow = 2};
  CIDataWindowCntEditTool navigator;
  Place(navigator, 22);
  const ui::Point next = navigator.Button(NavigatorButton::Next).face.Center();
  // Returns the total number of messages so far, not those of the latest ticks.
  const auto stepsAfter = [&](int ticks) {
    driver::FireTimer(navigator, CIDataWindowCntEditTool::kRepeatTimer, ticks);
    return received.size();
  };
  driver::MouseDown(navigator, next);
  EXPECT_EQ(driver::ToolTipAt(navigator, next), "下一条记录"_gbk);
  // One step by tick 20, the second at tick 21, then two more within the next six ticks: a long
  // first delay followed by faster repeats.
  EXPECT_EQ(stepsAfter(20), 1u);
  EXPECT_EQ(stepsAfter(1), 2u);
  EXPECT_EQ(stepsAfter(6), 4u);
  // Still held but outside the button: the nine ticks that follow would be enough for further
  // steps, yet the count stays at 4.
  driver::MoveMouse(navigator, {300, 10});
  EXPECT_EQ(stepsAfter(9), 4u);
  driver::MoveMouse(navigator, next);
  driver::MouseUp(navigator, next);
  EXPECT_EQ(stepsAfter(9), 4u);
  EXPECT_THAT(received, testing::Each(Message{msg::kMoveRow, 2, 0}));
}

TEST_F(Bars, TheMessageStripShowsTheLastTextCutShortOfItsRightEdge) {
  CIDataWindowCntMessage strip;
  Place(strip, 24);
  std::string text;
  while (ui::MeasureText(text).width < 700) text += "正在选号"_gbk;
  msg::kShowMessage.SendTo(strip, "first");
  msg::kShowMessage.SendTo(strip, text);
  EXPECT_EQ(strip.Text(), text);
  driver::SavePicture(strip, "message_strip");
  // Looks for a strongly red pixel, the colour of the message text, in the columns from left up to
  // but not including right, over the full height of 24.
  const auto redIn = [&](int left, int right) {
    for (int x = left; x < right; ++x) {
      for (int y = 0; y < 24; ++y) {
        const ui::Color pixel = driver::PixelAt(strip, {x, y});
        if (ui::RedOf(pixel) > 128 && ui::GreenOf(pixel) < 128) return true;
      }
    }
    return false;
  };
  EXPECT_FALSE(redIn(0, 10));
  // The text is over 700 pixels wide in a strip of 600, so it has to reach close to the right edge
  // and still leave the last two columns free.
  EXPECT_TRUE(redIn(580, 598));
  EXPECT_FALSE(redIn(598, 600));

  // A message without text empties the strip, and the old pixels must go as well.
  EXPECT_EQ(strip.Send(msg::kShowMessage, 0, 0), 0);
  EXPECT_EQ(strip.Text(), "");
  EXPECT_FALSE(redIn(0, 600));
}

TEST_F(Bars, TheColumnListTogglesAndScrolls) {
  CIDataWindowCntColumnList list;
  Place(list, 200);
  list.Reset();
  // 30 entries, 11 of them visible at a time, scrolled to the top.
  EXPECT_EQ(list.ScrollBar(ui::Axis::Vertical), (ui::ScrollRange{30, 11, 0}));
  list.SetFocus();
  driver::Press(ui::Key::Left);
  driver::Press(ui::Key::Down);
  driver::Press(ui::Key::Space);
  // The keys end on entry 29, and showing it as the last of 11 visible rows puts the top at 30 -
  // 11 = 19.
  EXPECT_EQ(list.ScrollBar(ui::Axis::Vertical)->position, 19);
  // One page back moves the top from 19 to 8. The click at y 27 falls on the second visible row,
  // entry 9, and the one at y 45 on the third, entry 10.
  driver::Scroll(list, ui::Axis::Vertical, ui::ScrollAction::PageBack);
  driver::Click(list, {14, 27});
  driver::Click(list, {14, 27});
  // At x 60 the click selects the entry without toggling it, unlike those at x 14, so toggled gets
  // nothing for entry 10.
  driver::Click(list, {60, 45});
  EXPECT_EQ(toggled, "-29-9+9");
  EXPECT_EQ(list.SelectedEntry(), 10);

  // A column that the grid cannot hide yet keeps its tick; the next one goes as asked.
  kept = "10";
  toggled.clear();
  driver::Press(ui::Key::Space);
  driver::Press(ui::Key::Down);
  driver::Press(ui::Key::Space);
  // Both entries were asked for, but the answer kEntryKept leaves the tick of entry 10 in place,
  // and the refusal doesn't affect entry 11.
  EXPECT_EQ(toggled, "-10-11");
  EXPECT_TRUE(list.Entries()[10].shown);
  EXPECT_FALSE(list.Entries()[11].shown);
}

}  // namespace
}  // namespace zorvane
