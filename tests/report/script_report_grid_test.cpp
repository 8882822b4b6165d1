/*
 * Puts report items into a script report's grid, links the charts of neighbouring cells and checks
 * single pixels of the drawn result. Each test builds item texts with small fill functions, hands
 * them to the fixture as rows and then reads colours from the picture that the fixture took of the
 * grid. The tests work out where a chart line must cross a cell border and look for its ink on
 * both sides of it.
 */
#include "report/script/script_report_grid.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "datawindow/grid/grid_layout.h"
#include "datawindow/grid/grid_scroller.h"
#include "driver/driver.h"
#include "platform/gbk.h"
#include "report/items/report_item.h"
#include "report/script/chart_links.h"
#include "support/test_lottery.h"

namespace zorvane {
namespace {

namespace driver = ui::driver;

// The literal is in two pieces because a hex escape swallows every hex digit after it: written in
// one, its start would read as the single character 0x1A followed by "id".
constexpr char kKey[] =
    "\x01"
    "aid\x01";
constexpr ui::Color kInk = 0xA00000;
constexpr int kWidth = 170;

std::string Item(const std::function<void(CReportItem&)>& fill) {
  CReportItem item;
  fill(item);
  return item.Text();
}

// Entries count from 1 and the vector from 0, hence the shift. Each entry gets 10 as its maximum,
// so a 6 stands at six tenths of the chart's height.
void SetChart(CReportItem& item, int box, int orientation, int correlation, std::vector<int> values, int main,
              ui::Color colour = kInk) {
  CReportItemValue2& chart = item.value2;
  chart.exist = 1;
  chart.color = static_cast<int>(colour);
  chart.box = box;
  chart.count = static_cast<int>(values.size());
  chart.mainindex = main;
  chart.correlation = correlation;
  item.layout.value2 = orientation;
  for (int index = 1; index <= chart.count; ++index) chart.SetValueInt(index, values[index - 1], 10, 5);
}

// A script report of two rows over four item columns, whose key lies hidden between the first two.
class ScriptReportGrid : public testing::Test {
 protected:
  // The hidden key still counts as a column: c1 is column 1, c2 column 3 and c3 column 4 for Cell.
  // Four widths of 170 make 680 of the stage's 720, and two rows of 146 make 292 of its 340, so
  // the item cells fit side by side.
  ScriptReportGrid() {
    table_.AddField({.name = "c1", .length = 4000, .visible = true, .title = "一"_gbk, .width = kWidth});
    table_.AddField({.name = kKey, .length = 10, .isKey = true, .keyLength = 10});
    for (const char* name : {"c2", "c3", "c4"}) {
      table_.AddField({.name = name, .length = 4000, .visible = true, .title = name, .width = kWidth});
    }
    grid_.Create(&stage_);
    grid_.SetBounds({0, 0, 720, 340});
    grid_.SetReportColumns(table_);
    grid_.rowHeight = 146;
  }

  // Linking needs the neighbouring cells, so it follows the rows. The picture comes last, once the
  // refresh has settled; taken earlier, it could lack the links.
  void Show(std::vector<CDataRow> rows) {
    ASSERT_TRUE(grid_.ShowRows(std::move(rows)));
    ASSERT_TRUE(LinkChartCells(grid_.dataSet.table, kKey));
    grid_.Refresh();
    driver::Settle();
    picture_ = driver::Picture(grid_);
  }

  ui::Rect Cell(int row, int column) { return grid_.Scroller().Layout().CellRect(row, column).value(); }
  ui::Color At(ui::Point point) {
    return picture_.PixelAt(grid_.ToScreen(point) - grid_.ScreenBounds().TopLeft());
  }

  // The grid takes the lottery's balls and is created on the stage, so both are declared before it
  // and are destroyed after it.
  test::TestLottery lottery_;
  CTableSchema table_{"historyreportscript", "historyreportscript"};
  driver::Stage stage_{{720, 340}};
  CIDataWindowCntCoreHistoryReportScript grid_{lottery_.Context().balls};
  ui::Image picture_;
};

TEST_F(ScriptReportGrid, LinkedChartsMeetAcrossTheHiddenKey) {
  const auto linked = [](int correlation) {
    return Item([correlation](CReportItem& item) { SetChart(item, 1, 0, correlation, {3, 6, 2}, 2); });
  };
  Show({CDataRow({linked(2), "1", linked(1), "plain", ""})});
  const ui::Rect left = GridLayout::InnerRect(Cell(1, 1), false);
  const ui::Rect right = GridLayout::InnerRect(Cell(1, 3), false);
  // The main entry is the second, a 6 of 10, in both cells. With an inner height of 139 the line
  // would run (139 - 19) * 6 / 10 = 72 pixels above the bottom.
  const int y = left.bottom - (left.Height() - 19) * 6 / 10;
  EXPECT_EQ(At({left.right + 1, y}), kInk);
  EXPECT_EQ(At({right.left - 2, y}), kInk);
  EXPECT_EQ(At({left.right - 10, y + 3}), ui::kWhite) << "the line is level";

  const ui::Rect plain = GridLayout::InnerRect(Cell(1, 4), false);
  for (int x = plain.left; x < plain.right; ++x) EXPECT_EQ(At({x, plain.top + 5}), ui::kWhite) << x;
}

TEST_F(ScriptReportGrid, DrawsEveryPartOfAnItem) {
  const std::string head = Item([](CReportItem& item) {
    item.title.exist = 1;
    item.title.color = 0x800000;
    item.title.text = "红球\r\n走势"_gbk;
    item.ball.exist = 1;
    item.ball.ballgroupcode = "red";
    item.ball.ball = 7;
    item.ball.ballcount = 1;
    item.value.exist = 1;
    item.value.box = 1;
    item.value.color = 0x008000;
    item.value.SetValueInt(12);
    item.canvas.border = 0x0F;
    SetChart(item, 1, 0, 2, {3, 6, 2, 9, 4}, 3);
  });
  const std::string filled = Item([](CReportItem& item) {
    item.canvas.fixedhead = 40;
    item.canvas.border = 0x80;
    SetChart(item, 2, 0, 1, {1, 6, 8, 10, 0}, 3, 0x0080FF);
  });
  const auto level = [](int correlation, std::vector<int> values) {
    return Item([&](CReportItem& item) {
      item.layout.titleballvaluetovalue2 = 2;
      item.layout.title = 1;
      item.title.exist = 1;
      item.title.text = "竖排\r\n两列"_gbk;
      SetChart(item, 0, 1, correlation, std::move(values), 2, 0x008080);
    });
  };
  const std::string values = Item([](CReportItem& item) {
    item.layout.title2ball2value0 = 1;
    item.layout.title2ball2value1 = 5;
    item.title.exist = 1;
    item.title.text = "合计"_gbk;
    item.value.exist = 1;
    item.value.valueClass = 1;
    item.value.SetValue(3.14159);
    item.ball.exist = 1;
    item.ball.ballgroupcode = "blue";
    item.ball.ball = 16;
    item.canvas.border = 0xF0;
  });
  const std::string levelFilled = Item([](CReportItem& item) {
    item.layout.titleballvaluetovalue2 = 3;
    item.value.exist = 1;
    item.value.SetValueInt(-5);
    SetChart(item, 2, 1, 0, {2, 10, 4, 7}, 1, 0x0080FF);
    // Has to follow SetChart, which writes every entry: the third one goes from 4 to 3 here.
    item.value2.SetValueInt(3, 3, 10, 5);
    item.value2.box = 2;
    item.value2.valueClass = 0;
  });
  Show({CDataRow({head, "1", filled, level(5, {3, 7, 5}), values}),
        CDataRow({filled, "2", head, level(4, {6, 7, 2}), levelFilled})});
  driver::SavePicture(grid_, "script_report_grid");

  // The horizontal charts of the third column join across the rows.
  const ui::Rect upper = GridLayout::InnerRect(Cell(1, 4), false);
  const ui::Rect lower = GridLayout::InnerRect(Cell(2, 4), false);
  // Both main entries are 7, so the line crosses the border between the rows without a shift. Its
  // x is not worked out; ink anywhere along the edge counts.
  int upperInk = 0;
  int lowerInk = 0;
  for (int x = upper.left; x < upper.right; ++x) {
    upperInk += At({x, upper.bottom + 1}) == 0x008080;
    lowerInk += At({x, lower.top - 2}) == 0x008080;
  }
  EXPECT_GT(upperInk, 0);
  EXPECT_GT(lowerInk, 0);
}

}  // namespace
}  // namespace zorvane
