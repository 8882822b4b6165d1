#include "model/statistics/draw_statistic.h"

#include <gtest/gtest.h>

namespace zorvane {
namespace {

using Numbers = std::vector<int>;

CNumberStatisticGroup Group(const Numbers& balls, int resultCount, bool ordered) {
  CNumberStatisticGroup group{.code = "g", .resultCount = resultCount, .ordered = ordered};
  for (const int ball : balls) group.statistics.emplace_back(ball, resultCount + 1);
  return group;
}

// The value at that index for each ball.
Numbers Values(const CNumberStatisticGroup& group, int index) {
  Numbers values;
  for (const CNumberStatistic& statistic : group.statistics) {
    EXPECT_EQ(statistic.GetFirstValue(index), statistic.GetSecondValue(index));
    values.push_back(statistic.GetFirstValue(index));
  }
  return values;
}

TEST(NumberStatistic, KeepsToTheValuesItHolds) {
  const std::pair<int, int> counts[] = {{250, CNumberStatistic::kMaxValueCount}, {-5, 0}, {3, 3}};
  for (const auto& [asked, held] : counts) {
    CNumberStatistic statistic(7, asked);
    EXPECT_EQ(statistic.GetValueCount(), held);
    for (const int index : {-1, held}) {
      EXPECT_FALSE(statistic.SetFirstValue(5, index)) << asked;
      EXPECT_FALSE(statistic.SetSecondValue(5, index)) << asked;
      EXPECT_EQ(statistic.GetFirstValue(index) + statistic.GetSecondValue(index), 0) << asked;
    }
    if (held == 0) continue;
    EXPECT_TRUE(statistic.SetSecondValue(5, held - 1));
    EXPECT_EQ(std::pair(statistic.GetFirstValue(held - 1), statistic.GetSecondValue(held - 1)),
              std::pair(0, 5));
  }
}

TEST(DrawStatistic, WeighsNewerDrawsMore) {
  auto group = Group({1, 2, 3, 4, 5, 6}, 2, false);
  ASSERT_TRUE(CountDrawStatistics(group, Numbers{1, 2, 1, 3, 2, 5, 1, 6}, {.method = 3, .passes = 2}));
  EXPECT_EQ(Values(group, 0), (Numbers{6, 4, 2, 0, 1, 1}));
}

TEST(DrawStatistic, WeighsLaterPositionsOfAnOrderedGroupMore) {
  auto group = Group({0, 1, 2}, 2, true);
  ASSERT_TRUE(CountDrawStatistics(group, Numbers{2, 2, 0, 1, 1, 1, 2, 0}, {.method = 3, .passes = 2}));
  EXPECT_EQ(Values(group, 0), (Numbers{2, 4, 6}));
  EXPECT_EQ(Values(group, 1), (Numbers{2, 1, 3}));
  EXPECT_EQ(Values(group, 2), (Numbers{1, 3, 3}));
}

TEST(DrawStatistic, RoundsAnExactHalfUp) {
  // The oldest of six draws weighs exactly 3/6 with method 3.
  auto group = Group({1, 7, 30}, 1, false);
  ASSERT_TRUE(CountDrawStatistics(group, Numbers{1, 1, 1, 1, 1, 30}, {.method = 3, .passes = 1}));
  EXPECT_EQ(Values(group, 0), (Numbers{10, 0, 1}));
}

TEST(DrawStatistic, ClampsItsSetting) {
  const struct {
    StatisticSetting given;
    int draws;
    StatisticSetting used;
  } cases[] = {{{12, 15}, 90, {9, 9}}, {{1, 0}, 5, {1, 1}}, {{2, 9}, 4, {2, 4}},
               {{2, 3}, 10, {2, 3}},   {{0, 3}, 9, {0, 0}}, {{3, 3}, 0, {0, 0}}};
  for (const auto& [given, draws, used] : cases) EXPECT_EQ(EffectiveSetting(given, draws), used) << draws;
}

// Windows that move back one draw at a time, widen, shrink near the oldest draw, take in a number that is no
// ball and leave it again, or jump, as the rows of a report may.
TEST(DrawStatistic, EachWindowCountsWhatItWouldCountAlone) {
  Numbers draws;
  for (unsigned seed = 7; draws.size() < 120;)
    draws.push_back(static_cast<int>((seed = seed * 1103515245 + 12345) >> 16) % 6 + 1);
  draws[81] = 9;  // The second number of draw 40.
  const std::pair<int, int> windows[] = {{0, 25},  {1, 25},  {2, 24}, {3, 30}, {10, 30}, {11, 29}, {20, 40},
                                         {30, 12}, {41, 19}, {5, 3},  {59, 1}, {60, 0},  {0, 60}};
  for (const bool ordered : {false, true}) {
    for (const StatisticSetting setting : {StatisticSetting{1, 1}, {1, 3}, {1, 9}, {0, 2}, {4, 3}}) {
      const auto group = Group({1, 2, 3, 4, 5, 6}, 2, ordered);
      DrawStatisticWindows counter(group, draws, setting);
      for (const auto& [start, count] : windows) {
        SCOPED_TRACE(testing::Message() << ordered << " " << setting.method << "/" << setting.passes << " "
                                        << start << "+" << count);
        auto moved = group, alone = group;
        EXPECT_EQ(counter.Count(moved, start, count),
                  CountDrawStatistics(alone, std::span(draws).subspan(2 * start, 2 * count), setting));
        for (int index = 0; index <= 2; ++index) EXPECT_EQ(Values(moved, index), Values(alone, index));
      }
    }
  }
}

TEST(DrawStatistic, CountsAListAfreshAndFailsOnABadCell) {
  CNumberStatisticList list{{Group({1, 2, 9}, 2, false)}};
  std::optional<int> cells[2][2] = {{1, 9}, {2, 1}};
  const DrawReader read = [&cells](int draw, std::string_view, int position) {
    return cells[draw - 1][position - 1];
  };
  for (int run = 0; run < 2; ++run) ASSERT_TRUE(CountDrawStatistics(list, 2, read, {}));
  EXPECT_EQ(Values(list.groups[0], 0), (Numbers{2, 1, 1}));
  EXPECT_EQ(Values(list.groups[0], 2), (Numbers{1, 0, 1}));

  for (const std::optional<int> bad : {std::optional<int>(3), std::optional<int>()}) {
    cells[1][1] = bad;
    EXPECT_FALSE(CountDrawStatistics(list, 2, read, {}));
  }
  EXPECT_TRUE(CountDrawStatistics(list, 2, read, {.method = 0}));
  EXPECT_EQ(Values(list.groups[0], 0), (Numbers{0, 0, 0}));
}

}  // namespace
}  // namespace zorvane
