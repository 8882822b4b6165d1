#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "model/statistics/number_statistic.h"

// How often and how lately each ball was drawn. Pick runs, filter functions and reports all count here, in
// integers, so they agree to the last digit.
//
// The draws are counted in several passes over ever shorter windows that start at the newest draw; of P
// passes the widest weighs P and the shortest 1. Within a window a hit in the newest draw counts `method`,
// older ones linearly less (with method 1 every hit counts 1), and in an ordered group later positions count
// as newer. A ball's figure is the weighted mean over the passes, halves rounded up.
namespace zorvane {

struct StatisticSetting {
  static constexpr int kMaxMethod = 9;
  static constexpr int kMaxPasses = 9;

  int method = 1;
  int passes = 1;

  friend bool operator==(const StatisticSetting&, const StatisticSetting&) = default;
};

// What is really used for that many draws: both numbers clamped, and no more passes than windows fit.
// Both are 0 when nothing is counted, for lack of draws or with a method below 1.
StatisticSetting EffectiveSetting(StatisticSetting setting, int drawCount);

// Overwrites both values of every statistic. `draws` holds the group's `resultCount` numbers for each
// draw, newest draw first. False, with all values 0, when a counted number is no ball of the group.
bool CountDrawStatistics(CNumberStatisticGroup& group, std::span<const int> draws, StatisticSetting setting);

// Counts one group over windows of draws that move towards the older draws, as a report counts the reference
// draws of one row after the other, and gives what CountDrawStatistics would give for each. Where every hit
// weighs 1, as with method 1, a window is counted from the one before by adding and taking away the draws at
// its ends, so that a long run of wide windows costs about one walk through the draws; otherwise each is
// counted afresh.
class DrawStatisticWindows {
 public:
  // `draws` holds the group's `resultCount` numbers for each draw, newest draw first, and must outlive this.
  DrawStatisticWindows(const CNumberStatisticGroup& group, std::span<const int> draws,
                       StatisticSetting setting);
  DrawStatisticWindows(DrawStatisticWindows&&) noexcept;
  DrawStatisticWindows& operator=(DrawStatisticWindows&&) noexcept;
  ~DrawStatisticWindows();

  // Whether the windows are counted from each other under that setting.
  static bool Slides(StatisticSetting setting);

  // Overwrites `group`, which has the statistics of the group given, with those of the `count` draws from
  // the draw at `start` (from 0) on. Cheapest where `start` grows by one from call to call.
  bool Count(CNumberStatisticGroup& group, int start, int count);

 private:
  struct Window;
  struct State;
  std::unique_ptr<State> state_;
};

// The number at a position (from 1) of a group in a draw (1 is the newest); none for an empty cell.
using DrawReader = std::function<std::optional<int>(int draw, std::string_view groupCode, int position)>;

// The same for every group of the list, reading each cell once. It also fails for an empty list or cell.
bool CountDrawStatistics(CNumberStatisticList& list, int drawCount, const DrawReader& read,
                         StatisticSetting setting);

}  // namespace zorvane
