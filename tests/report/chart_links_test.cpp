/*
 * Builds small tables of chart cells, runs LinkChartCells over them and reads the cells back. A
 * link holds only when both neighbours ask for it and their charts match; Before() and After()
 * then give the neighbour's values. Correlation 1, 2 and 3 ask for the left, the right and both
 * sides, 4, 5 and 6 for the row above, the row below and both. Rows and columns count from 1 and
 * the key is column 2, so the data stands in columns 1, 3 and 4.
 */
#include "report/script/chart_links.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "report/items/report_item.h"

namespace zorvane {
namespace {

// Written in two pieces because a hex escape takes all hex digits that follow: with the a directly
// behind it, \x01 would become \x1a.
constexpr char kKey[] =
    "\x01"
    "aid\x01";

// A chart cell in short form. For two charts to link, their maximum, number of values, main, value
// class, head and orientation have to agree.
struct Chart {
  int correlation = 0;
  int maximum = 10;
  int orientation = 0;
  std::vector<double> values{4, 6, 8};
  int main = 2;
  // 0 stores whole numbers and cuts off a fraction; any other class stores doubles.
  int valueClass = 0;
  int head = 0;  // Where the head sits beside the chart.
};

// Lets CReportItem write the text, so no test depends on the cell format itself.
std::string Cell(const Chart& chart) {
  CReportItem item;
  CReportItemValue2& value2 = item.value2;
  value2.exist = 1;
  value2.valueClass = chart.valueClass;
  value2.count = static_cast<int>(chart.values.size());
  value2.mainindex = chart.main;
  value2.correlation = chart.correlation;
  item.layout.value2 = chart.orientation;
  item.layout.titleballvaluetovalue2 = chart.head;
  // Values count from 1 in the item and from 0 in the vector.
  for (int index = 1; index <= value2.count; ++index) {
    const double value = chart.values[index - 1];
    if (chart.valueClass != 0) {
      value2.SetValue(index, value, chart.maximum, 1.5);
    } else {
      value2.SetValueInt(index, static_cast<int>(value), chart.maximum, 1.5);
    }
  }
  return item.Text();
}

// A report whose key sits between the first and the second data column.
class ChartLinks : public testing::Test {
 protected:
  ChartLinks() {
    table_.AddColumn("a");
    table_.AddColumn(kKey, true, 8);
    table_.AddColumn("b");
    table_.AddColumn("c");
  }

  void AddRow(std::string a, std::string b = {}, std::string c = {}) {
    // The key is the number of the new row, so it is unique and starts at 1 again after
    // ClearRows().
    const std::string key = std::to_string(table_.GetRowCount() + 1);
    ASSERT_TRUE(
        table_.InsertRow(CDataTable::kAppend, CDataRow({std::move(a), key, std::move(b), std::move(c)})));
  }

  RefPtr<CReportItem> Item(int row, int column) const {
    RefPtr<CReportItem> item = MakeRef<CReportItem>();
    item->ReadText(table_.GetCell(row, column).value_or(""));
    return item;
  }
  int Correlation(int row, int column) const { return Item(row, column)->value2.correlation; }

  CDataTable table_;
};

TEST_F(ChartLinks, SideBySideChartsThatAnswerEachOtherKeepTheirLinks) {
  AddRow(Cell({.correlation = 2, .values = {4, 6, 8}}), Cell({.correlation = 3, .values = {1, 2, 3}}),
         Cell({.correlation = 1, .values = {5, 7, 9}}));
  ASSERT_TRUE(LinkChartCells(table_, kKey));

  EXPECT_EQ(Correlation(1, 1), 2) << "across the key column";
  EXPECT_EQ(Correlation(1, 3), 3);
  EXPECT_EQ(Correlation(1, 4), 1);
  const RefPtr<CReportItem> middle = Item(1, 3);
  // The left chart holds 4, 6, 8, which is 2 * index + 2, and the right one 5, 7, 9, which is 2 *
  // index + 3.
  for (int index = 1; index <= 3; ++index) {
    EXPECT_EQ(middle->value2.Before(index), 2 * index + 2) << index;
    EXPECT_EQ(middle->value2.After(index), 2 * index + 3) << index;
  }
  EXPECT_EQ(Item(1, 1)->value2.After(2), 2);
  EXPECT_EQ(Item(1, 4)->value2.Before(3), 3);
  // A side without a link gives 0.
  EXPECT_EQ(Item(1, 4)->value2.After(3), 0);
}

TEST_F(ChartLinks, ALinkWithoutAMatchingNeighbourIsDropped) {
  // A 2 on the left needs a 1 or a 3 on the right. In the pair 3 and 3 each keeps only the side
  // that faces the other, which leaves 2 and 1; in the pair 1 and 1 the left chart does not
  // answer, so both fall to 0. Horizontal charts do not link side by side, even when they are
  // alike.
  const struct {
    Chart left;
    Chart right;
    int leftAfter;
    int rightAfter;
  } cases[] = {
      {{.correlation = 2}, {.correlation = 1}, 2, 1},
      {{.correlation = 2}, {.correlation = 1, .maximum = 12}, 0, 0},
      {{.correlation = 2}, {.correlation = 0}, 0, 0},
      {{.correlation = 2}, {.correlation = 2}, 0, 0},
      {{.correlation = 2}, {.correlation = 1, .values = {4, 6}}, 0, 0},
      {{.correlation = 2}, {.correlation = 1, .main = 1}, 0, 0},
      {{.correlation = 2}, {.correlation = 1, .valueClass = 1}, 0, 0},
      {{.correlation = 2}, {.correlation = 1, .head = 2}, 0, 0},
      {{.correlation = 2, .head = 3}, {.correlation = 1, .head = 3}, 2, 1},
      {{.correlation = 2, .orientation = 1}, {.correlation = 1, .orientation = 1}, 0, 0},
      {{.correlation = 3}, {.correlation = 3}, 2, 1},
      {{.correlation = 1}, {.correlation = 1}, 0, 0},
  };
  for (const auto& [left, right, leftAfter, rightAfter] : cases) {
    table_.ClearRows();
    AddRow(Cell(left), Cell(right));
    ASSERT_TRUE(LinkChartCells(table_, kKey));
    EXPECT_EQ(Correlation(1, 1), leftAfter) << left.correlation << "," << right.correlation;
    EXPECT_EQ(Correlation(1, 3), rightAfter) << left.correlation << "," << right.correlation;
  }
}

TEST_F(ChartLinks, RowsLinkOnlyHorizontalCharts) {
  // Row 2 asks for both directions. Row 3 answers but stands upright, so row 2 keeps only the link
  // upward and its 6 becomes 4.
  AddRow("", "", Cell({.correlation = 5, .orientation = 1, .values = {1, 2, 3}}));
  AddRow("", "", Cell({.correlation = 6, .orientation = 1, .values = {4, 5, 6}}));
  AddRow("", "", Cell({.correlation = 4, .orientation = 0}));
  AddRow("plain", Cell({.correlation = 6, .orientation = 1}), Cell({.correlation = 4, .orientation = 1}));
  // A cell that holds no chart has to keep its text unchanged.
  const std::string plain = table_.GetCell(4, 1).value();
  ASSERT_TRUE(LinkChartCells(table_, kKey));

  EXPECT_EQ(Correlation(1, 4), 5);
  EXPECT_EQ(Correlation(2, 4), 4) << "the row below is upright";
  EXPECT_EQ(Correlation(3, 4), 0);
  EXPECT_EQ(Correlation(4, 4), 0);
  EXPECT_EQ(Correlation(4, 3), 0) << "alone in the last row";
  // Between rows, Before is the row above and After the row below.
  EXPECT_EQ(Item(1, 4)->value2.After(1), 4);
  EXPECT_EQ(Item(2, 4)->value2.Before(3), 3);
  EXPECT_EQ(table_.GetCell(4, 1).value(), plain);
}

TEST_F(ChartLinks, AChartInTheFirstColumnHasNoLeftNeighbour) {
  AddRow(Cell({.correlation = 1}));
  AddRow(Cell({.correlation = 3}), Cell({.correlation = 1}));
  // The chart above is upright and there is no row below, so both halves of the 6 are lost.
  AddRow(Cell({.correlation = 6, .orientation = 1}));
  ASSERT_TRUE(LinkChartCells(table_, kKey));
  EXPECT_EQ(Correlation(1, 1), 0);
  EXPECT_EQ(Correlation(2, 1), 2);
  EXPECT_EQ(Correlation(3, 1), 0);
}

TEST_F(ChartLinks, RealChartsCarryRealNeighbours) {
  // These fractions are exact in binary, so the copies can be compared with EXPECT_EQ.
  AddRow(Cell({.correlation = 2, .maximum = 1, .values = {0.25, 0.75}, .main = 1, .valueClass = 1}),
         Cell({.correlation = 1, .maximum = 1, .values = {0.5, 0}, .main = 1, .valueClass = 1}));
  ASSERT_TRUE(LinkChartCells(table_, kKey));
  EXPECT_EQ(Item(1, 3)->value2.Before(1), 0.25);
  EXPECT_EQ(Item(1, 3)->value2.Before(2), 0.75);
  EXPECT_EQ(Item(1, 1)->value2.After(1), 0.5);
}

TEST_F(ChartLinks, ATableWithoutTheKeyIsRefused) {
  AddRow(Cell({.correlation = 1}));
  // The name has to match together with its \x01 marks, so a bare aid finds no key; a table with
  // the key but no rows is accepted.
  EXPECT_FALSE(LinkChartCells(table_, "aid"));
  EXPECT_TRUE(LinkChartCells(table_, kKey));
  table_.ClearRows();
  EXPECT_TRUE(LinkChartCells(table_, kKey));
}

}  // namespace
}  // namespace zorvane
