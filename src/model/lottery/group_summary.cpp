#include "model/lottery/group_summary.h"

#include <algorithm>

#include "model/lottery/ball_model.h"

namespace zorvane {
namespace {

GroupSummary Summarize(const CLotteryBall& lottery, int (*property)(const CBallGroup&)) {
  const auto count = std::ranges::count_if(lottery.Groups(), [&](auto& group) { return property(*group); });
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

}  // namespace zorvane
