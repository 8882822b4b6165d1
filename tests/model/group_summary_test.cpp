/*
 * Builds small models from lists of values and checks how the order and repeat settings of all
 * their groups are summed up in one answer.
 */
#include "model/lottery/group_summary.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "model/lottery/ball_model.h"

namespace zorvane {
namespace {

// One group for each value, which stands for both its order and its repeat.
void AddGroups(CLotteryBall& lottery, const std::vector<int>& values) {
  int id = 0;
  for (const int value : values) {
    ++id;
    auto group = std::make_unique<CBallGroup>(id, "g" + std::to_string(id));
    group->SetOrder(value, 0);
    group->SetRepeat(value);
    lottery.AddGroup(std::move(group));
  }
}

TEST(GroupSummary, TellsWhetherNoneSomeOrAllGroupsAreOrderedOrRepeat) {
  // A value other than 0 counts as having the property, whatever its size, so {1, 3} means all
  // groups. A model without groups has an answer of its own and is not reported as "none has it".
  const struct {
    std::vector<int> values;
    GroupSummary summary;
  } cases[] = {{{}, kNoGroups},
               {{0}, kNoGroupHasIt},
               {{0, 0}, kNoGroupHasIt},
               {{1, 3}, kAllGroupsHaveIt},
               {{1, 0}, kSomeGroupsHaveIt},
               {{0, 0, 2}, kSomeGroupsHaveIt}};
  for (const auto& [values, summary] : cases) {
    CLotteryBall lottery;
    AddGroups(lottery, values);
    EXPECT_EQ(SummarizeOrder(lottery), summary) << values.size();
    EXPECT_EQ(SummarizeRepeat(lottery), summary) << values.size();
  }
}

}  // namespace
}  // namespace zorvane
