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
