/*
 * Checks the computed report rows, the grid that shows them, the table of columns and the snapshot
 * of draws behind them. NaiveCells works out a group's cells from the scene's raw history rows
 * with plain loops, and ExpectNaiveFigures walks the computed rows from newest to oldest and
 * compares their cell texts with it. A ReportScene supplies the lottery, its rows (oldest first)
 * and the snapshot; a test that edits the rows passes them to draws.Take before it computes
 * anything. The grid tests show rows on a stage and wait for loading to end before they read
 * column widths.
 */
#include "report/history/report_rows.h"

#include <fmt/printf.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <map>

#include "datawindow/grid/grid_layout.h"
#include "driver/driver.h"
#include "model/lottery/user_region_sets.h"
#include "report/window/cell_painter.h"
#include "report/window/report_grid.h"
#include "support/report_scene.h"

namespace zorvane {
namespace {

using enum ReportLayout;
using enum ReportVariant;
using testing::ElementsAre;
using Texts = std::vector<std::string>;

// The three layouts are each paired with the five variants, except that Regions has no Hits
// report.
constexpr ReportKind kAllKinds[] = {
    {Balls, Hits},           {Balls, Frequency},         {Balls, Ranked},
    {Balls, ByPosition},     {Balls, ByPositionRanked},  {BallsByRegion, Hits},
    {BallsByRegion, Ranked}, {BallsByRegion, Frequency}, {BallsByRegion, ByPosition},
    {Regions, Frequency},    {Regions, Ranked},          {BallsByRegion, ByPositionRanked},
    {Regions, ByPosition},   {Regions, ByPositionRanked}};

// The choice has to be the one in the settings given to ComputeReportRows, so that columns and
// cells are picked alike; Rows takes both from the same settings.
ReportTable Table(const test::ReportScene& scene, ReportKind kind, const ColumnChoice& choice = {}) {
  return ConstructReport(kind, scene.Balls(), choice, [](const CBallGroup&) { return 26; }).value();
}

std::vector<CDataRow> Rows(test::ReportScene& scene, ReportKind kind, const ReportSettings& settings) {
  return ComputeReportRows(Table(scene, kind, settings.columns), scene.Balls(), scene.draws, settings);
}

// One group's cells in one row, worked out the long way from the history's rows.
class NaiveCells {
 public:
  // The row counts from 0 in the scene's rows, and a row equal to their number means the coming
  // draw. Groups, sets, regions and positions count from 1, with position 0 for all positions
  // together. A single chosen region is not taken into account, so the settings must leave it
  // empty.
  NaiveCells(const test::ReportScene& scene, ReportKind kind, const ReportSettings& settings, int groupIndex,
             int row)
      : scene_(scene),
        kind_(kind),
        groupIndex_(groupIndex),
        group_(*scene.Balls().GetGroupAt(groupIndex)),
        row_(row),
        results_(group_.GetResultBallCount()),
        position_(settings.columns.position) {
    // A row can look back only on the draws before it: row 3 with 11 references asked for counts
    // 3, and row 0 counts none.
    Count(std::min(settings.referenceCount, row), settings.statistic);
    if (kind.layout == Balls) AddBalls(group_.Numbers());
    for (int s = 1; kind.HasRegions() && s <= group_.GetRegionSetCount(); ++s) {
      const CBallRegions& set = *group_.GetRegionSetAt(s);
      if (!settings.columns.regionSet.empty() && set.GetCode() != settings.columns.regionSet) continue;
      // A block is the unit within which a ranked report sorts: the whole group for Balls, one
      // region for BallsByRegion, one set for Regions.
      if (kind.layout == Regions) blocks_.emplace_back();
      for (int r = 1; r <= set.GetRegionCount(); ++r) {
        if (kind.layout == BallsByRegion) AddBalls(set.GetRegionAt(r)->Numbers());
        if (kind.layout == Regions) blocks_.back().push_back({set.GetRegionAt(r)->Numbers(), s, r});
      }
    }
  }

  void AppendTo(Texts& texts) {
    // The block is copied so that sorting leaves blocks_ in the model's order, which Maximum
    // depends on while the cells are written.
    for (std::vector<Item> block : blocks_) {
      const auto key = [&](const Item& item) {
        return Value(item.numbers, group_.GetOrder() ? position_ : 0);
      };
      // The lowest count comes first, and the stable sort leaves equal counts in the model's
      // order. A group without order is ranked by its totals even when a position is chosen.
      if (kind_.IsRanked()) std::ranges::stable_sort(block, {}, key);
      for (const Item& item : block) texts.push_back(Text(item));
    }
  }

 private:
  // The numbers one cell stands for: a single ball, or all balls of a region. Set and region are
  // filled in for regions only and stay 0 for balls.
  struct Item {
    std::vector<int> numbers;
    int set = 0;
    int region = 0;
  };

  int Drawn(int row, int position) const {
    const int column = scene_.lottery.Table("history").PositionOfField(group_.GetColumnName(position));
    return std::stoi(scene_.rows[row].GetValue(column));
  }

  // Fills counts_ with weighted hits, averaged over several passes. Each pass counts a window of
  // draws that ends just before the row, and the longer the window, the higher its pass number and
  // so its share in the average. With no references counts_ stays empty and every figure is 0.
  void Count(int references, StatisticSetting setting) {
    if (references == 0) return;
    // For 7 references in 3 passes the step is 2 and the windows are 7, 5 and 3 draws. For 2
    // references in 3 passes the step is 1 and the passes drop to 2, with windows 2 and 1, so that
    // no window is empty.
    const int step = std::max(references / setting.passes, 1);
    const int passes = std::min(setting.passes, (references + step - 1) / step);
    // Methods other than 1 give fractional weights, which are kept in thousandths and divided out
    // at the end.
    const int unit = setting.method == 1 ? 1 : 1000;
    for (int pass = passes; pass >= 1; --pass) {
      const int window = references - (passes - pass) * step;
      for (int back = 0; back < window; ++back) {
        for (int k = 1; k <= results_; ++k) {
          // The newest draw comes nearest to the window's full length. In an ordered group the
          // positions within a draw are graded as well: of three results the first adds 1/3 and
          // the last adds 1.
          const double recency = window - back - 1 + (group_.GetOrder() ? 1.0 * k / results_ : 1.0);
          // With method 4, a window of 7 and no order, the newest draw weighs 4000 and the oldest
          // 571. The 1e-9 keeps a product that lands a hair below a whole number from losing a
          // unit. With method 1 the quotient of older draws is cut to 0, and the floor of 1 turns
          // this into a plain count.
          const int weight = std::max(static_cast<int>(unit * setting.method * recency / window + 1e-9), 1);
          // Index 0 gathers the hits of all positions, index k those of position k alone.
          for (const int index : {0, k}) counts_[{Drawn(row_ - 1 - back, k), index}] += weight * pass;
        }
      }
    }
    // Each pass was multiplied by its number, so the divisor holds 1 + 2 + ... + passes: 6 for
    // three passes, or 6000 in thousandths. Rounding happens here for each number and position,
    // before Value adds up a region; rounding the sum instead could give a different figure.
    const int divisor = unit * passes * (passes + 1) / 2;
    for (auto& [key, count] : counts_) count = (count + divisor / 2) / divisor;
  }

  void AddBalls(const std::vector<int>& numbers) {
    blocks_.emplace_back();
    for (const int number : numbers) blocks_.back().push_back({{number}});
  }

  // Looking up a number that was not drawn inserts a zero into counts_, so neither this method nor
  // its callers can be const.
  int Value(const std::vector<int>& numbers, int index) {
    int sum = 0;
    for (const int number : numbers) sum += counts_[{number, index}];
    return sum;
  }

  // The count to be expected if hits were spread evenly, in hundredths: the group's total times
  // the item's share of the balls. A total of 10, one number and 16 balls give 2000 / 32 = 62.5,
  // which is 63 rounded and 62 cut.
  int Hundredths(const Item& item, int index, bool rounded) {
    const int balls = group_.GetBallCount();
    return (200 * Value(group_.Numbers(), index) * item.numbers.size() + (rounded ? balls : 0)) / (2 * balls);
  }

  // The top of the scale that a cell's count is set against. For balls it is taken over the whole
  // group, even where the report splits the group into regions. For regions it is taken over the
  // regions of all blocks, and must also have room for the expected count.
  int Maximum(int index) {
    int top = 0;
    if (kind_.layout != Regions) {
      for (const int number : group_.Numbers()) top = std::max(top, Value({number}, index));
      return top;
    }
    for (const auto& block : blocks_) {
      for (const Item& item : block) {
        const int expected = Value(group_.Numbers(), index) * item.numbers.size();
        top = std::max(top, Value(item.numbers, index));
        // The expected figure is still multiplied by the ball count here. A total of 60 and a
        // region of 11 out of 33 balls give 660, that is 20 hits; with a top of 18, 660 > 594
        // raises it to 21. The order of the walk matters: had a region with 20 hits come first,
        // the top would have stayed at 20.
        if (expected > top * group_.GetBallCount()) top = expected / group_.GetBallCount() + 1;
      }
    }
    return top;
  }

  std::string Triple(const Item& item, int index) {
    return fmt::sprintf("%d/%d:%.2f,", Value(item.numbers, index), Maximum(index),
                        Hundredths(item, index, true) / 100.0);
  }

  std::string Text(const Item& item) {
    int hits = 0;
    // The coming draw has no row yet, so the condition keeps Drawn from reading past the rows, and
    // the hits stay 0.
    for (int k = 1; row_ < std::ssize(scene_.rows) && k <= results_; ++k) {
      if (position_ == 0 || position_ == k) hits += std::ranges::count(item.numbers, Drawn(row_, k));
    }
    const int order = group_.GetOrder();
    const bool regions = kind_.layout == Regions;
    std::string text = fmt::sprintf("%d,%d,%d,", order, group_.GetRepeat(), position_);
    // An ordered group without a chosen position lists a figure for the total and one for each
    // position, so three results give "3;" and four entries. The hundredths are cut here, while
    // Triple rounds them.
    if (kind_.IsByPosition() && order && position_ == 0) {
      text += fmt::sprintf("%d;", results_);
      for (int k = 0; k <= results_; ++k) {
        text += fmt::sprintf("%d/%d:%d;", Value(item.numbers, k), Maximum(k), Hundredths(item, k, false));
      }
    } else if (kind_.HasFrequencies()) {
      // Region cells leave out the repeat figure in this form.
      if (regions) text = fmt::sprintf("%d,%d,", order, position_);
      // In an ordered group the second triple is for the chosen position and repeats the first
      // when that is 0. An unordered group gets a fixed text of zeros in its place.
      text += Triple(item, 0) + (order ? Triple(item, position_) : "0/0:0.00,");
    } else if (hits == 0) {
      // A report without frequencies shows only what was drawn, so the cell of any other number is
      // empty.
      return "";
    }
    if (regions && kind_.IsRanked()) text += fmt::sprintf("%d,%d,%d,", groupIndex_, item.set, item.region);
    return text + fmt::sprintf("%d,%d", regions ? 0 : item.numbers.front(), hits);
  }

  const test::ReportScene& scene_;
  const ReportKind kind_;
  const int groupIndex_;
  const CBallGroup& group_;
  const int row_;  // In the scene's rows; the one after the last for the coming draw.
  // Initialised from group_, so it has to stay declared after it.
  const int results_;
  const int position_;
  std::map<std::pair<int, int>, int> counts_;  // By number and position.
  std::vector<std::vector<Item>> blocks_;
};

// `olderRows` is the number of the scene's rows that lie past the report's last row.
void ExpectNaiveFigures(test::ReportScene& scene, ReportKind kind, const ReportSettings& settings,
                        int olderRows = 0) {
  // A report with frequencies begins with the coming draw, one past the last row, while a report
  // of hits can begin no later than the last draw.
  int row = std::ssize(scene.rows) - (kind.HasFrequencies() ? 0 : 1);
  for (const CDataRow& computed : Rows(scene, kind, settings)) {
    Texts expected;
    for (int group = 1; group <= scene.Balls().GetGroupCount(); ++group) {
      const std::string& chosen = settings.columns.group;
      if (!chosen.empty() && scene.Balls().GetGroupAt(group)->GetCode() != chosen) continue;
      NaiveCells(scene, kind, settings, group, row).AppendTo(expected);
    }
    // The first value belongs to the row itself and not to a group, so the comparison starts at
    // the second.
    ASSERT_EQ(Texts(computed.values.begin() + 1, computed.values.end()), expected) << computed.values.front();
    --row;
  }
  // Catches a report that ends too early or runs on: after the right number of rows the index
  // rests just below the last one compared, which is -1 when the report reaches the first draw.
  EXPECT_EQ(row, olderRows - 1);
}

TEST(ReportRows, EveryReportAgreesWithANaiveCount) {
  const struct {
    std::string_view lottery;
    int references;
    StatisticSetting statistic;
    ColumnChoice columns;
  } cases[] = {{test::kSsq, 11, {1, 1}, {}},
               {test::kSsq, 7, {4, 3}, {"red", "zone"}},
               {test::kDigits, 10, {1, 2}, {"d"}},
               {test::kDigits, 100, {9, 3}, {"d"}},
               {test::kDigits, 8, {3, 2}, {"d", "size", "", 2}}};
  for (const auto& [lottery, references, statistic, columns] : cases) {
    test::ReportScene scene(lottery, 22);
    for (const ReportKind kind : kAllKinds) {
      SCOPED_TRACE(fmt::sprintf("%s, %d references, layout %d, variant %d", lottery, references,
                                static_cast<int>(kind.layout), static_cast<int>(kind.variant)));
      // The 22 draws are 981 to 1002, so 1003 is the coming one. Asking for 99 rows makes the
      // report run down to the first draw, where the references shrink to none.
      ExpectNaiveFigures(scene, kind, {"1003", 99, references, statistic, columns});
    }
  }
}

TEST(ReportRows, AgreeWithANaiveCountAlsoWhenTheRowsAreCountedOnSeveralThreads) {
  // Rows enough, with reference draws enough, for the counting to be shared out.
  constexpr int kDraws = 1556;
  test::ReportScene scene(test::kSsq, kDraws);
  const std::string coming = std::to_string(test::ReportScene::kFirstPeriod + kDraws);
  // 1556 is 256 + 1300: the oldest of the 256 rows has index 1301 and still finds 1300 draws
  // before it, so no row is cut short, and 1301 older rows remain.
  ExpectNaiveFigures(scene, {Balls, Frequency}, {coming, 256, 1300, {5, 3}, {}}, kDraws - 256 + 1);
}

// The limit of 256 rows counts from the newest possible row and not from the chosen draw. Hits
// reach from 1280 back to 1025, so a start at 1270 leaves 246 rows; frequencies reach from 1281
// back to 1026, so a start at 1024 gives none. The first cell holds the draw, the references found
// and the two statistic numbers as used: 1026 has 45 draws before it, {12, 0} becomes 9,1, and {2,
// 3} with two references becomes 2,2.
TEST(ReportRows, RunBackFromTheChosenDrawAndStopAtTheLimits) {
  test::ReportScene scene(test::kDigits, 300);  // The periods 981 to 1280.
  const struct {
    ReportVariant variant;
    ReportSettings settings;
    std::size_t rows;
    std::string first;
    std::string last;
  } cases[] = {{Hits, {"1281", 3}, 3, "1280", "1278"},
               {Hits, {"1270", 999}, 246, "1270", "1025"},
               {Frequency, {"1281", 999, 280, {12, 0}}, 256, "1281,280,9,1", "1026,45,9,1"},
               {Frequency, {"1100", 2, 2, {2, 3}}, 2, "1100,2,2,2", "1099,2,2,2"},
               {Frequency, {"1100", 1, 5, {0, 3}}, 1, "1100,5,0,0", "1100,5,0,0"},
               {Frequency, {"1024", 5, 5, {1, 1}}, 0},
               {Frequency, {"1280", 0, 5, {1, 1}}, 0}};
  for (const auto& [variant, settings, count, first, last] : cases) {
    const std::vector<CDataRow> rows = Rows(scene, {Balls, variant}, settings);
    ASSERT_EQ(rows.size(), count) << first;
    // An empty report has no front or back to look at.
    if (count == 0) continue;
    EXPECT_EQ(rows.front().GetValue(1), first);
    EXPECT_EQ(rows.back().GetValue(1), last);
  }
}

TEST(ReportRows, ABrokenReferenceDrawLeavesZerosAndNoRanks) {
  test::ReportScene scene(test::kDigits, 4);
  for (int position = 1; position <= 3; ++position) {
    const int column = scene.lottery.Table("history").PositionOfField(fmt::sprintf("d%02d", position));
    for (CDataRow& row : scene.rows) row.SetValue(column, "0");
    scene.rows.front().SetValue(column, "9");
  }
  // The snapshot takes the 9 under its own, wider rule. The definition below is loaded from text,
  // so narrowing it leaves the snapshot as it is.
  scene.draws.Take(scene.rows);
  // To a report whose model lacks the 9, the oldest draw is broken.
  CLotteryDefinition definition;
  ASSERT_TRUE(definition.Load(scene.draws.DefinitionText()));
  // Names, counts and the region's balls are cut down together, which leaves a model of two
  // numbers with one set of one region.
  definition.FindNode("ballgroup")->SetAttribute("ballnumbername", "0='0',1='1'").SetAttribute("count", 1);
  definition.FindNode("ballregions")->SetAttribute("count", 1);
  definition.FindNode("ballregion")->SetAttribute("balls", "0");
  CLotteryBall model;
  ASSERT_TRUE(ReadBallModel(definition, model));

  const struct {
    ReportKind kind;
    Texts cells;
  } cases[] = {{{Balls, Frequency}, {"1,3,0,0/0:0.00,0/0:0.00,0,3", "0,0,0,0/0:0.00,0/0:0.00,1,0"}},
               {{Balls, ByPosition}, {"0,0,0,0/0:0.00,0/0:0.00,0,3", "0,0,0,0/0:0.00,0/0:0.00,1,0"}},
               {{Balls, Ranked}, {"", ""}},
               {{Regions, ByPosition}, {"1,3,0,3;0/0:0;0/0:0;0/0:0;0/0:0;0,3"}}};
  for (const auto& [kind, cells] : cases) {
    const ReportTable table = ConstructReport(kind, model, {}, [](auto&) { return 0; }).value();
    const auto rows = ComputeReportRows(table, model, scene.draws, {"984", 2, 2, {1, 1}});
    // Draw 984 refers to 983 and 982, both whole, so it has figures. Draw 983 also refers to 981,
    // which holds the 9, and all its frequencies are zero. Its own three hits on 0 still show, but
    // ranked cells have no ranks to fill and stay empty.
    EXPECT_NE(rows.at(0).GetValue(2), cells.front());
    EXPECT_EQ(Texts(rows.at(1).values.begin() + 1, rows.at(1).values.end()), cells);
  }
}

// "name title width separator" for the columns at those positions.
Texts Describe(const ReportTable& table, std::initializer_list<int> positions) {
  Texts texts;
  for (const int position : positions) {
    const CFieldSchema& field = *table.schema.GetField(position);
    texts.push_back(fmt::sprintf("%s %s %d %d", field.name, field.title, field.width,
                                 field.displayAttr.value().boundary));
  }
  return texts;
}

// Counts over a large history reach five digits, and the grid widens each chart column whose figures would
// otherwise be cut, and only those.
TEST(ReportGrid, WidensTheChartColumnsWhoseFiguresDoNotFit) {
  test::ReportScene scene(test::kSsq, 20);
  constexpr ReportKind kind{Balls, Frequency};
  const ReportTable table = Table(scene, kind);
  std::vector<CDataRow> rows = Rows(scene, kind, {.firstDraw = "", .rowCount = 3, .referenceCount = 20});
  ASSERT_EQ(rows.size(), 3u);
  constexpr int kWide = 3;  // The third column of the grid, red 01.
  const std::string cell = rows[1].GetValue(kWide);
  const std::string big = "1,0,0,36332/40000:30000.00,0/0:0.00,1,0";
  // The column must hold a chart cell to begin with, or the text put in its place would prove
  // nothing about charts.
  ASSERT_FALSE(cell.empty());
  rows[1].SetValue(kWide, big);

  ui::driver::Stage stage({900, 500});
  CIDataWindowCntCoreHistoryReport01 grid(scene.Balls(), kind);
  grid.Create(&stage);
  grid.SetBounds(stage.ClientRect());
  grid.SetReportColumns(table.schema);
  const int usual = grid.GetColumn(kWide)->width;
  ASSERT_TRUE(grid.ShowRows(std::move(rows)));
  // Loading can go on after ShowRows has returned, so the widths are read only once it is over.
  ASSERT_TRUE(ui::driver::WaitUntil([&] { return !grid.IsLoading(); }));
  ui::driver::Settle();
  const CColumnDisplayAttr& attr = *grid.GetColumn(kWide)->displayAttr;
  // The width of the figures as drawn, plus the cell padding and one more on both sides.
  const int needed = ReportCellWidth(big, {kind, scene.Balls(), attr}) + 2 * (GridLayout::kCellPadding + 1);
  EXPECT_GT(needed, usual);
  EXPECT_EQ(grid.GetColumn(kWide)->width, needed);
  EXPECT_EQ(grid.GetColumn(kWide + 1)->width, usual);
}

// The widths of a grid's columns before any rows, after rows of which the fill told what their chart cells
// show, and after the same rows read from their cells.
struct Widths {
  std::vector<int> usual, told, read;
};

Widths WidthsEachWay(test::ReportScene& scene, ReportKind kind, const ReportSettings& settings) {
  const ReportTable table = Table(scene, kind, settings.columns);
  ChartLabels labels;
  const std::vector<CDataRow> rows =
      ComputeReportRows(table, scene.Balls(), scene.draws, settings, nullptr, &labels);
  ui::driver::Stage stage({900, 500});
  Widths widths;
  // Each way gets a new grid, because a column widened by one fill would otherwise pass its width
  // on to the next. The first grid is given no rows and keeps its usual widths.
  for (std::vector<int>* side : {&widths.usual, &widths.told, &widths.read}) {
    CIDataWindowCntCoreHistoryReport01 grid(scene.Balls(), kind);
    grid.Create(&stage);
    grid.SetReportColumns(table.schema);
    if (side == &widths.told) {
      // The labels were gathered by the same call that computed the rows, so both describe the
      // same cells.
      EXPECT_TRUE(grid.ShowReportRows(rows, labels));
    } else if (side == &widths.read) {
      EXPECT_TRUE(grid.ShowRows(rows));
    }
    EXPECT_TRUE(ui::driver::WaitUntil([&] { return !grid.IsLoading(); }));
    for (int column = 1; column <= grid.ColumnCount(); ++column)
      side->push_back(grid.GetColumn(column)->width);
  }
  return widths;
}

// Counts of four digits and more, in rows that are counted and rows that are not, in lists of positions and
// at one position: the grid fits its columns to what the fill says its cells show as it would to the cells.
TEST(ReportGrid, FitsItsColumnsToTheFiguresThatTheFillGathersAsToItsCells) {
  constexpr int kDraws = 12'000;
  bool widened = false;
  for (const std::string_view lottery : {test::kSsq, test::kDigits}) {
    test::ReportScene scene(lottery, kDraws);
    const std::string second = std::to_string(test::ReportScene::kFirstPeriod + 1);
    std::vector<ReportSettings> settings = {{"", 3, kDraws - 100, {5, 3}, {}}, {second, 3, 9, {1, 1}, {}}};
    // Group "d" belongs to the digits lottery, so only that one gets the setting for a single
    // position.
    if (lottery == test::kDigits) settings.push_back({"", 2, kDraws - 100, {1, 1}, {"d", "", "", 2}});
    for (const ReportKind kind : kAllKinds) {
      for (const ReportSettings& setting : settings) {
        SCOPED_TRACE(fmt::sprintf("%s from %s, layout %d, variant %d", lottery, setting.firstDraw,
                                  static_cast<int>(kind.layout), static_cast<int>(kind.variant)));
        const Widths widths = WidthsEachWay(scene, kind, setting);
        EXPECT_EQ(widths.told, widths.read);
        widened = widened || widths.read != widths.usual;
      }
    }
  }
  // Equal widths would mean little if no column had been widened in either way.
  EXPECT_TRUE(widened) << "no figure was wider than its bar";
}

TEST(ReportTable, NamesSizesAndSeparatesItsColumns) {
  const test::ReportScene ssq(test::kSsq, 0);
  // Column 1 is not a ball's, so the 33 red balls take columns 2 to 34 and the 16 blue ones 35 to
  // 50.
  EXPECT_THAT(Describe(Table(ssq, {Balls, Hits}), {2, 35, 50}),
              ElementsAre("red01 01 30 0", "blue01 01 30 1", "blue16 16 30 0"));
  // The 17 odd red balls fill columns 2 to 18 and the 16 even ones 19 to 34. Ranked columns are
  // titled by rank, such as N1, and not by ball. The last number is 1 where a new region begins
  // and 2 where a new set begins.
  EXPECT_THAT(Describe(Table(ssq, {BallsByRegion, Ranked}), {2, 19, 20, 35}),
              ElementsAre("red_parity_odd_01 N1 30 0", "red_parity_even_01 N1 30 1",
                          "red_parity_even_02 N2 30 0", "red_size_small_01 N1 30 2"));
  const ReportTable one = Table(ssq, {Regions, Ranked}, {"red", "zone", "z2"});
  EXPECT_EQ(one.schema.GetFieldCount(), 2);
  EXPECT_THAT(Describe(one, {2}), ElementsAre("red_zone_1 N1 66 0"));

  const test::ReportScene digits(test::kDigits, 0);
  // Without a chosen position a cell lists figures for every position and the column is 86 wide;
  // with one it needs only 46.
  EXPECT_THAT(Describe(Table(digits, {Balls, ByPosition}), {2}), ElementsAre("d00 0 86 0"));
  EXPECT_THAT(Describe(Table(digits, {Balls, ByPosition}, {.position = 1}), {2}), ElementsAre("d00 0 46 0"));
  EXPECT_THAT(Describe(Table(digits, {Regions, ByPositionRanked}), {4}), ElementsAre("d_size_1 N1 120 1"));
  EXPECT_THAT(Describe(Table(digits, {Regions, ByPositionRanked}, {.position = 3}), {3}),
              ElementsAre("d_parity_2 N2 86 0"));
}

TEST(DrawSnapshot, OrdersByNumberAndSkipsOnlyTheBadRows) {
  test::ReportScene scene(test::kSsq, 25);
  const CTableSchema& history = scene.lottery.Table("history");
  // This row is draw 984 and the next one 1004: one loses its id, the other gets a ball beyond 33,
  // the highest red number. Of 25 draws 23 remain.
  scene.rows[3].SetValue(history.PositionOfField("id"), "");
  scene.rows[23].SetValue(history.PositionOfField("red02"), "34");
  scene.draws.Take(scene.rows);

  std::string newest, oldest, text;
  EXPECT_EQ(scene.draws.GetDrawRangeStr(newest, oldest), 23);
  EXPECT_EQ(newest + " " + oldest, "1005 981");
  // Draws are numbered from the newest, which is 1. With 1004 skipped, 1003 follows 1005 as number
  // 2, and 0 means that the draw is not there.
  EXPECT_EQ(scene.draws.FindDrawNumber("1003"), 2);
  EXPECT_EQ(scene.draws.FindDrawNumber("1004"), 0);
  EXPECT_TRUE(scene.draws.GetDrawBallStr(23, "blue", 1, text));
  EXPECT_EQ(text, scene.rows[0].GetValue(history.PositionOfField("blue01")));

  // The reference stays valid after the pointer returned by Query is gone, because the scene owns
  // the snapshot.
  IHistoryAccess& access = *Query<IHistoryAccess>(static_cast<IReportDataSource*>(&scene.draws));
  ReceivedText received;
  EXPECT_TRUE(access.CheckHistoryRecordId(2, received.Out()));
  // Number 24 lies past the 23 draws, and the group "blue" has one result, so position 2 fails.
  // Neither call disturbs the text received before.
  EXPECT_FALSE(access.CheckHistoryRecordId(24, received.Out()));
  EXPECT_FALSE(access.CheckHistoryRecordDataEx(1, "blue", 2, received.Out()));
  EXPECT_EQ(received.View(), "1003");
  scene.draws.Clear();
  // With no draws left the call still succeeds and hands out an empty text.
  EXPECT_TRUE(access.CheckMaxHistoryRecordId(received.Out()));
  EXPECT_EQ(received.View(), "");
}

TEST(DrawSnapshot, HandsOutTheRuleWithTheUsersRegionSetsAfterTheBuiltInOnes) {
  test::ReportScene scene(test::kSsq, 0);
  CLotteryBall balls;
  ASSERT_TRUE(scene.lottery.Environment().BuildLotteryObjects(&balls));
  // The user's sets are stored with "ordr" counted from 1, and each id is that added to the last built-in
  // id plus one.
  const int base = balls.FindGroupByCode("blue")->RegionSets().GetLastId() + 1;
  // The base is taken before this call, since the new sets can change the last id.
  ReplaceUserSets(*balls.FindGroupByCode("blue"), {{{"mine", "Mine"}, {{{"few", "Few"}, {2, 10}}}},
                                                   {{"more", "More"}, {{{"one", "One"}, {3}}}}});
  // The snapshot's definition text shows the stored sets without another Take.
  ASSERT_TRUE(scene.lottery.Environment().ReplaceUserRegionSets(balls));

  CEsXmlDocument text;
  ASSERT_TRUE(text.Parse(scene.draws.DefinitionText()));
  const EsXmlNode* rule = text.FindNode("lotteryrule", 2);
  ASSERT_NE(rule, nullptr);
  EXPECT_EQ(rule->Text("code"), test::kSsq);
  const EsXmlNode* blue = text.FindNodeByAttribute("ballgroup", "code", "blue", 4);
  ASSERT_NE(blue, nullptr);
  std::vector<std::string> sets;
  for (const EsXmlNode* set : blue->ChildrenNamed("ballregions"))
    sets.push_back(fmt::format("{} {}", set->Text("code"), set->Text("ordr")));
  EXPECT_THAT(sets, ElementsAre("parity 1", "size 2", fmt::format("mine {}", base + 1),
                                fmt::format("more {}", base + 2)));
  // The attribute has to match the set nodes: two built-in sets and two of the user's.
  EXPECT_EQ(blue->Int("count"), 4);
}

}  // namespace
}  // namespace zorvane
