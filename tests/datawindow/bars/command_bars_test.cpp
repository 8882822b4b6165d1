/*
 * Clicks and types into two bars seated above a grid, and checks what reaches the grid and the
 * page. The fixture stores five codes, seats the grid and loads it; a test then adds its bar with
 * SeatBar. The toolbar is judged by the grid's rows and sort state, the filter bar mostly by the
 * notices that the page records. Shown waits for a running load before it copies the rows, so
 * checks can follow a command directly.
 */
#include <gmock/gmock.h>

#include "database/sql_builders.h"
#include "datawindow/bars/command_tool.h"
#include "datawindow/bars/log_filter_bar.h"
#include "datawindow/frame/container.h"
#include "datawindow/grid/grid.h"
#include "datawindow/grid/grid_scroller.h"
#include "driver/driver.h"
#include "platform/clock.h"
#include "platform/gbk.h"
#include "platform/text.h"
#include "support/test_database.h"

namespace zorvane::test {
namespace {

namespace driver = ui::driver;
using testing::ElementsAre;
using Tool = CIDataWindowCntCommandTool;
using FilterBar = CIDataWindowCntCommandToolEx;

class RecordingPage : public CIDataWindowContainer {
 public:
  std::vector<std::string> logFilters;

 protected:
  ui::LResult OnMessage(unsigned message, ui::WParam wParam, ui::LParam lParam) override {
    if (message == msg::kSetLogFilter) logFilters.emplace_back(msg::kSetLogFilter.From(wParam, lParam));
    return CIDataWindowContainer::OnMessage(message, wParam, lParam);
  }
};

// A page whose grid has the one text column "02".
class CommandBars : public testing::Test {
 protected:
  CommandBars() {
    table.AddField({.name = "02",
                    .length = 16,
                    .isKey = true,
                    .keyLength = 16,
                    .visible = true,
                    .title = "Code",
                    .width = 100});
    EXPECT_EQ(database->CreateTable(table), TableCreation::Created);
    // These are in text order, not by number: "s810" comes after "s8088" because its third
    // character, 1, is greater than 0.
    for (const char* value : {"s805", "s8065", "s8075", "s8088", "s810"}) Store(value);
    page.Create(&stage);
    page.SetBounds(stage.ClientRect());
    grid.SetColumns(table, BuildSelectSql(table).Text());
    grid.Reload();
    EXPECT_EQ(Shown(), "s805,s8065,s8075,s8088,s810");
  }

  template <class Bar>
  Bar& SeatBar() {
    Bar& bar = Seat<Bar>(page, ContainerSlot::Top);
    page.Relayout();
    driver::Settle();
    return bar;
  }
  void Store(const std::string& value) {
    EXPECT_TRUE(database->Execute(BuildInsertSql(CDataRow({value}), table)));
  }
  std::string Shown() {
    grid.dataSet.table.WaitUntilLoaded();
    driver::Settle();
    std::vector<std::string> cells;
    for (const CDataRow& row : grid.dataSet.table.CopyRows()) cells.push_back(row.GetValue(1));
    return Join(cells, ",");
  }

  // Members are built in this order and destroyed in reverse: the database is made from the
  // lottery, and the grid from the page and the database.
  TestLottery lottery;
  TestDatabase database{lottery};
  CTableSchema table{"log", "log"};
  driver::Stage stage{{900, 240}};
  RecordingPage page;
  CIDataWindowCntCore& grid = Seat<CIDataWindowCntCore>(page, ContainerSlot::Centre, &*database);
};

TEST_F(CommandBars, TheToolbarFindsSortsAndFilters) {
  Tool& tool = SeatBar<Tool>();
  const auto press = [&](int index) { driver::Click(tool, tool.Buttons()[index].face.Center()); };
  const auto enterColumn = [&] { driver::Click(grid, grid.Scroller().Layout().CellRect(1, 1)->Center()); };
  enterColumn();
  press(Tool::kFind);
  EXPECT_EQ(grid.currentRow, 4);
  press(Tool::kDescending);
  EXPECT_EQ(Shown(), "s810,s8088,s8075,s8065,s805");
  driver::Click(tool, {84, 20});   // A separator.
  driver::Click(tool, {120, 41});  // Just below a button.
  // The filter is applied with the descending sort still in force, so the larger of the two codes
  // stays first.
  press(Tool::kFilterWizard);
  EXPECT_EQ(Shown(), "s8088,s8065");
  enterColumn();  // A new filter leaves no column current.
  press(Tool::kAscending);
  EXPECT_EQ(Shown(), "s8065,s8088");
  press(Tool::kDescending);
  press(Tool::kClearSort);
  EXPECT_EQ(grid.columns[0].sortDirection, SortDirection::None);
  driver::MoveMouse(tool, {120, 20});
  driver::SavePicture(page, "command_tool");
}

TEST_F(CommandBars, AHeldButtonActsWhenAnotherWindowTakesTheMouse) {
  Tool& tool = SeatBar<Tool>();
  driver::Click(grid, grid.Scroller().Layout().CellRect(1, 1)->Center());
  driver::MouseDown(tool, tool.Buttons()[Tool::kDescending].face.Center());
  driver::SavePicture(page, "command_tool_pressed");
  EXPECT_EQ(Shown(), "s805,s8065,s8075,s8088,s810");
  ui::Window popup;
  ASSERT_TRUE(popup.CreatePopup(&tool));
  popup.SetBounds(ui::Rect::At(tool.ToScreen({0, 60}), {80, 40}));
  // Showing the popup takes the mouse from the held button, which then sorts without a release.
  // The later release lands in the popup and must not change the sort again.
  popup.Show();
  EXPECT_EQ(Shown(), "s810,s8088,s8075,s8065,s805");
  driver::MouseUp(popup, {3, 3});
  EXPECT_EQ(grid.columns[0].sortDirection, SortDirection::Descending);
}

TEST_F(CommandBars, AChangedFieldSendsAllValuesAndReloadsTheGrid) {
  FilterBar& bar = SeatBar<FilterBar>();
  const std::string today = bar.Editor(FilterBar::kDate).Text();
  // This row is stored behind the grid's back, so finding it after the first Enter shows that the
  // grid has reloaded.
  Store("s900");
  driver::Click(bar.Editor(FilterBar::kUser));
  driver::Retype(bar.Editor(FilterBar::kAddress), " 10.0.0.1 ");
  driver::Press(ui::Key::Down);
  EXPECT_THAT(page.logFilters, ElementsAre());
  driver::Press(ui::Key::Enter);
  EXPECT_THAT(Shown(), testing::EndsWith("s900"));

  // Moving from the changed command to the date sends one filter, still with today's date, and
  // Enter sends the next. The filter is seven fields joined by "&", so the "&" typed in the
  // command is dropped from it, while the editor keeps it.
  driver::Retype(bar.Editor(FilterBar::kCommand), "a&b");
  driver::Retype(bar.Editor(FilterBar::kDate), "2024-3-9");
  driver::Press(ui::Key::Enter);
  EXPECT_THAT(page.logFilters, ElementsAre(today + "&10.0.0.1&&&&&", today + "&10.0.0.1&&&ab&&",
                                           "2024-03-09&10.0.0.1&&&ab&&"));
  EXPECT_EQ(bar.Editor(FilterBar::kCommand).Text(), "a&b");
  driver::SavePicture(page, "log_filter_bar");

  // A cleared date comes back as today's, and a long text is cut to 255 bytes between two characters.
  std::string client;
  // Each character takes two bytes in GBK, 260 in all. The limit of 255 would split the 128th, so
  // 127 characters, 254 bytes, remain.
  for (int i = 0; i < 130; ++i) client += "客"_gbk;
  driver::Retype(bar.Editor(FilterBar::kClient), client);
  driver::Retype(bar.Editor(FilterBar::kDate), "");
  driver::Press(ui::Key::Enter);
  EXPECT_EQ(bar.Editor(FilterBar::kDate).Text(), today);
  client.resize(254);
  EXPECT_EQ(bar.Editor(FilterBar::kClient).Text(), client);
  // Leaving the client field sent the fourth filter and Enter the fifth, which is at index 4.
  ASSERT_EQ(page.logFilters.size(), 5u);
  EXPECT_EQ(page.logFilters[4], today + "&10.0.0.1&" + client + "&&ab&&");
}

TEST_F(CommandBars, FieldsThatDoNotFitAreCutOrHidden) {
  FilterBar& bar = SeatBar<FilterBar>();
  EXPECT_TRUE(bar.Editor(FilterBar::kCommandContent).IsVisible());
  page.SetBounds({0, 0, 200, 200});
  EXPECT_EQ(bar.Editor(FilterBar::kAddress).Bounds().right, bar.ClientRect().right - 4);
  EXPECT_FALSE(bar.Editor(FilterBar::kClient).IsVisible());
}

}  // namespace
}  // namespace zorvane::test
