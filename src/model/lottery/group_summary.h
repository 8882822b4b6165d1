#pragma once

namespace zorvane {

class CLotteryBall;

// How many ball groups have a property, as scripts, plug-ins and reports are told.
enum GroupSummary { kNoGroups = -1, kNoGroupHasIt = 0, kAllGroupsHaveIt = 1, kSomeGroupsHaveIt = 2 };

GroupSummary SummarizeOrder(const CLotteryBall& lottery);
GroupSummary SummarizeRepeat(const CLotteryBall& lottery);

// No cycle is taken as longer than this many draws.
inline constexpr int kMaxCycle = 256;

// The most draws that some group needs for every ball to come up equally often, at most kMaxCycle; 0
// without groups.
int GetMaxCycle(const CLotteryBall& groups);

}  // namespace zorvane
