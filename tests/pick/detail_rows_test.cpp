/*
 * Checks the lines of a lottery's detail table as they are built in memory, with nothing stored. A
 * test sets up a lottery, derives a DetailLayout from its context and then reads and writes cells
 * through the column positions that the layout gives. RowBuilder makes the pick, target, reference
 * and summary lines, and the layout reads back a row's place, its form and its formatted numbers.
 * The ssq kind has two groups and one game class, the digits kind one group with repeats and two
 * game classes.
 */
#include <gmock/gmock.h>

#include "model/statistics/prize_statistics.h"
#include "model/texts/text_table.h"
#include "pick/rows/prize_check.h"
#include "pick/rows/row_builder.h"
#include "platform/gbk.h"
#include "platform/text.h"
#include "support/test_lottery.h"

namespace zorvane {
namespace {

using testing::ElementsAre;

// A pick row with the numbers of each group, or a group cell's text where one is given in its place.
CDataRow Pick(const DetailLayout& layout, const std::vector<std::string>& groups) {
  CDataRow row = RowBuilder(layout, {"A", "1"}).MakeChooseDetailRow({10001, 10001, DetailRowClass::Pick});
  for (std::size_t g = 0; g < groups.size(); ++g) {
    const GroupColumns& columns = layout.groups[g];
    if (groups[g].starts_with('[')) {
      // A grouped text goes into the group's one cell, and the ball columns stay as the builder
      // left them.
      row.SetValue(columns.groupCell, groups[g]);
      continue;
    }
    const std::vector<std::string_view> numbers = Split(groups[g], ' ');
    // Fewer numbers than columns leave the last balls untouched, which the five-red case relies
    // on. There must be no more numbers than columns, as balls is indexed by their count.
    for (std::size_t i = 0; i < numbers.size(); ++i) row.SetValue(columns.balls[i], numbers[i]);
  }
  return row;
}

CDataRow Draw(const DetailLayout& layout, std::string_view period, const std::vector<int>& numbers) {
  CDataRow row = layout.lottery.schemas.FindTable(table_key::kHistory)->NewDefaultRow();
  row.SetValue(layout.drawPeriod, period);
  // One iterator runs on through all groups, so seven ssq numbers fill six reds and then the blue.
  // The list must hold a number for each drawn column of the layout.
  auto number = numbers.begin();
  for (const GroupColumns& group : layout.groups) {
    for (const int column : group.drawn) row.SetValue(column, std::to_string(*number++));
  }
  return row;
}

std::vector<std::string> Cells(const CDataRow& row, std::span<const int> columns) {
  std::vector<std::string> cells;
  for (const int column : columns) cells.push_back(row.GetValue(column));
  return cells;
}

TEST(DetailRows, TellSimpleAndCompoundPicks) {
  const test::TestLottery ssq;
  const test::TestLottery digits(test::kDigits);
  const DetailLayout ssqLayout(ssq.Context()), digitsLayout(digits.Context());
  const struct {
    const DetailLayout& layout;
    std::vector<std::string> groups;
    // 1 is a simple pick, 3 one with every group grouped, 0 neither. A red of 33 passes and 34
    // does not; a repeat is refused for ssq but not for digits, where 9 is the highest. One
    // grouped and one simple group together give 0.
    int form;
  } cases[] = {
      {ssqLayout, {"1 2 3 4 5 33", "16"}, 1},
      {ssqLayout, {"1 2 3 4 5 34", "16"}, 0},
      {ssqLayout, {"1 2 3 4 5 6", "0"}, 0},
      {ssqLayout, {"1 1 3 4 5 6", "7"}, 0},
      {ssqLayout, {"1 2 3 4 5", "7"}, 0},
      {ssqLayout, {"1 2 3 x 5 6", "7"}, 0},
      {ssqLayout, {"[7](01,02,03,04,05,06,07)", "7"}, 0},
      {ssqLayout, {"1 2 3 4 5 6", "[2](01,02)"}, 0},
      {ssqLayout, {"[7](01,02,03,04,05,06,07)", "[2](01,02)"}, 3},
      {digitsLayout, {"1 1 1"}, 1},
      {digitsLayout, {"0 9 0"}, 1},
      {digitsLayout, {"0 10 0"}, 0},
  };
  for (const auto& [layout, groups, form] : cases) {
    EXPECT_EQ(layout.CheckPickRow(Pick(layout, groups)), form) << Join(groups, ", ");
  }
}

TEST(DetailRows, MarkEachDrawnNumberAsAHitOnce) {
  test::TestLottery lottery(test::kDigits);
  const struct {
    // With "1" a number must come at its own position: 1 2 3 against 3 2 1 hits in the middle.
    // With "0" the place does not matter, but a drawn number is used up by its hit: 1 1 2 against
    // 1 3 4 marks just the first 1.
    const char* order;
    const char* pick;
    std::vector<int> draw;
    std::vector<std::string> marks;
    const char* hits;
  } cases[] = {
      {"1", "1 2 3", {3, 2, 1}, {"0", "1", "0"}, "1"},
      {"0", "1 2 3", {3, 2, 1}, {"1", "1", "1"}, "3"},
      {"0", "1 1 2", {1, 3, 4}, {"1", "0", "0"}, "1"},
      {"0", "5 5 5", {5, 5, 0}, {"1", "1", "0"}, "2"},
  };
  for (const auto& [order, pick, draw, marks, hits] : cases) {
    // The order is part of the definition, so it must be installed and activated again before the
    // layout is built from the context.
    lottery.Install(test::kDigits, ReplaceAll(test::DigitsDefinition(), " order=\"1\"",
                                              std::string(" order=\"") + order + "\""));
    ASSERT_TRUE(lottery.Activate(test::kDigits));
    const DetailLayout layout(lottery.Context());
    const GroupColumns& columns = layout.groups[0];

    CDataRow row = Pick(layout, {pick});
    ASSERT_TRUE(FillBallSuffixColumns(layout, row, Draw(layout, "9", draw)));
    EXPECT_EQ(Cells(row, std::span(columns.hitMarks).first(3)), marks) << order << ": " << pick;
    EXPECT_EQ(row.GetValue(columns.hitCount), hits) << order << ": " << pick;
  }
}

TEST(DetailRows, PutSummariesInTheValueCellOnlyForASingleGameClass) {
  const test::TestLottery ssq;
  const DetailLayout layout(ssq.Context());
  CPrizeStatistics prizes = MakePrizeStatistics(ssq.Context().prizes);
  // The two counts differ so that a heading that took the wrong one would show.
  prizes.periodBetCount = 3;
  prizes.allPeriodsBetCount = 5;
  prizes.classes[0].items[3].periodCount = 2;
  const RowBuilder rows(layout, {"A", "1"});
  const int valueCell = layout.groups[0].groupCell;
  const int prizeName = layout.prizes[0].name;

  const std::vector<CDataRow> target = rows.MakeSummaryRows(10002, prizes);
  ASSERT_EQ(target.size(), 7u);
  EXPECT_EQ(layout.PlaceOf(target[0]), (DetailPlace{10002, 3001, DetailRowClass::TargetSummary}));
  EXPECT_EQ(layout.PlaceOf(target[6]), (DetailPlace{10002, 3007, DetailRowClass::TargetSummary}));
  EXPECT_EQ(target[0].GetValue(layout.head), "本期统计(注数 3):"_gbk);
  EXPECT_EQ(target[0].GetValue(valueCell), "单式"_gbk);
  EXPECT_EQ(target[4].GetValue(layout.head), "");
  EXPECT_EQ(target[4].GetValue(valueCell), "四等奖: 2"_gbk);
  EXPECT_EQ(target[4].GetValue(prizeName), "");

  const std::vector<CDataRow> all = rows.MakeSummaryRows(kAllTargetsBlock, prizes);
  // The summary of all targets has its own block, 2001, and numbers its lines from 1001.
  EXPECT_EQ(layout.PlaceOf(all[1]), (DetailPlace{2001, 1002, DetailRowClass::AllTargetsSummary}));
  EXPECT_EQ(all[0].GetValue(layout.head), "全部目标期统计(注数 5):"_gbk);
  // Just the count of the period was set above; the count over all periods is still 0.
  EXPECT_EQ(all[4].GetValue(valueCell), "四等奖: 0"_gbk);

  // The statistics row names the class in the prize column even for a single game class, unlike
  // the summaries.
  const CDataRow statistics = rows.MakeStatisticsRow(10002, nullptr);
  EXPECT_EQ(statistics.GetValue(prizeName), "单式"_gbk);
  EXPECT_EQ(statistics.GetValue(valueCell), "");

  prizes.betFactor = 0;
  EXPECT_THAT(rows.MakeSummaryRows(10002, prizes), testing::IsEmpty());

  const test::TestLottery digits(test::kDigits);
  const DetailLayout twoClasses(digits.Context());
  const std::vector<CDataRow> lines =
      RowBuilder(twoClasses, {"A", "1"}).MakeSummaryRows(10001, MakePrizeStatistics(digits.Context().prizes));
  const std::vector<int> columns = {twoClasses.groups[0].groupCell, twoClasses.prizes[0].name,
                                    twoClasses.prizes[1].name};
  // The longer class sets the number of lines: a heading and two prizes make three, and the class
  // with one prize leaves its last cell empty.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_THAT(Cells(lines[0], columns), ElementsAre("", "直选"_gbk, "组选"_gbk));
  EXPECT_THAT(Cells(lines[1], columns), ElementsAre("", "直选奖: 0"_gbk, "组选三: 0"_gbk));
  EXPECT_THAT(Cells(lines[2], columns), ElementsAre("", "", "组选六: 0"_gbk));
}

TEST(DetailRows, TargetAndReferenceLinesCarryTheirDraws) {
  const test::TestLottery ssq;
  const DetailLayout layout(ssq.Context());
  const RowBuilder rows(layout, {"A", "1"});
  const GroupColumns& red = layout.groups[0];
  const GroupColumns& blue = layout.groups[1];

  // Without a draw the period stands in the first group's cell and the balls stay empty.
  const CDataRow undrawn = rows.MakeTargetRow(10001, "2026001", nullptr);
  EXPECT_EQ(undrawn.GetValue(red.groupCell), "2026001");
  EXPECT_THAT(Cells(undrawn, red.balls), testing::Each(""));

  // This draw has no period of its own, so the period of the target line can come just from the
  // argument.
  const CDataRow draw = Draw(layout, "", {1, 2, 3, 4, 5, 33, 7});
  const CDataRow target = rows.MakeTargetRow(10001, "2026001", &draw);
  EXPECT_EQ(layout.PlaceOf(target), (DetailPlace{10001, 1001, DetailRowClass::Target}));
  EXPECT_EQ(layout.GetRowHeadCell(target), "2026001");
  EXPECT_EQ(layout.FormatPickNumbers(target), "01 02 03 04 05 33, 07");

  const CDataRow reference = rows.MakeReferenceRow(10001, 2, draw);
  EXPECT_EQ(layout.PlaceOf(reference), (DetailPlace{10001, 2003, DetailRowClass::Reference}));
  EXPECT_EQ(reference.GetValue(layout.head), "");
  EXPECT_EQ(layout.GetRowHeadCell(reference), "0");  // The draw has no period.
  EXPECT_EQ(reference.GetValue(blue.balls[0]), "07");
  const CDataRow heading = rows.MakeReferenceHeading(10001);
  EXPECT_EQ(layout.PlaceOf(heading), (DetailPlace{10001, 2001, DetailRowClass::Reference}));
  EXPECT_EQ(heading.GetValue(layout.head), "参考期详情:"_gbk);
}

}  // namespace
}  // namespace zorvane
