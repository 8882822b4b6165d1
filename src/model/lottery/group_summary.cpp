/*
 * Condenses the ball groups into single figures: whether none, some or all of them have a non-zero
 * order or repeat value, and how long the longest ball cycle is.
 */
#include "model/lottery/group_summary.h"

#include <algorithm>
#include <numeric>

#include "model/lottery/ball_model.h"

namespace zorvane {
namespace {

GroupSummary Summarize(const CLotteryBall& lottery, int (*property)(const CBallGroup&)) {
  const auto count = std::ranges::count_if(lottery.Groups(), [&](auto& group) { return property(*group); });
  // Without this test an empty lottery would count 0 and be reported as kNoGroupHasIt.
  if (lottery.GetGroupCount() == 0) return kNoGroups;
  return count == 0 ? kNoGroupHasIt : count == lottery.GetGroupCount() ? kAllGroupsHaveIt : kSomeGroupsHaveIt;
}

}  // namespace

GroupSummary SummarizeOrder(const CLotteryBall& lottery) {
  return Summarize(lottery, [](const CBallGroup& group) { return group.GetOrder(); });
}

GroupSummary SummarizeRepeat(const CLotteryBall& lottery) {
  return Summarize(lottery, [](const CBallGroup& group) { return group.GetRepeat(); });
}

int GetMaxCycle(const CLotteryBall& groups) {
  int longest = 0;
  for (const auto& group : groups.Groups()) {
    const int balls = group->GetBallCount();
    const int results = group->GetResultBallCount();
    // Balls come up equally often once draws times results is a multiple of the balls: 33 balls
    // with 6 results have a divisor of 3 and need 11 draws. The condition also keeps the divisor
    // above zero.
    if (balls > 0 && results > 0) longest = std::max(longest, balls / std::gcd(balls, results));
  }
  return std::min(longest, kMaxCycle);
}

}  // namespace zorvane
