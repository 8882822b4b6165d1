/*
 * Builds the empty pool and result sets of a pick and finds them by group code, kind and position.
 * The sets are laid out once, when a group is added; clearing later empties the numbers but keeps
 * the groups and positions.
 */
#include "model/pick/lottery_choose.h"

#include <utility>

namespace zorvane {

const CChooseBallSet* CChooseGroup::FindSet(BallSetKind kind, int position) const {
  for (const CChooseBallSet& set : kind == BallSetKind::Pool ? poolSets : resultSets) {
    if (set.position == position) return &set;
  }
  return nullptr;
}

CChooseBallSet* CChooseGroup::FindSet(BallSetKind kind, int position) {
  // Casting const away is sound here because this overload runs on a non-const group.
  return const_cast<CChooseBallSet*>(std::as_const(*this).FindSet(kind, position));
}

CChooseGroup* CLotteryChoose::AddGroup(std::string_view code, PickClass pickClass, int chooseCount) {
  if (pickClass == PickClass::None || FindGroup(code)) return nullptr;
  std::vector<CChooseBallSet> sets;
  if (pickClass == PickClass::Combined) {
    sets.push_back({.position = 0});
  } else {
    // A count of 3 gives positions 1, 2 and 3; a count below 1 gives a group without sets.
    for (int position = 1; position <= chooseCount; ++position) sets.push_back({.position = position});
  }
  // The list is copied twice, so pool and result start alike but change independently.
  return &groups.emplace_back(CChooseGroup{std::string(code), sets, sets});
}

void CLotteryChoose::ClearBalls() {
  for (CChooseGroup& group : groups) {
    for (CChooseBallSet& set : group.poolSets) set.balls.Clear();
    for (CChooseBallSet& set : group.resultSets) set.balls.Clear();
  }
}

CChooseBallSet* CLotteryChoose::FindSet(std::string_view code, int position, BallSetKind kind) {
  CChooseGroup* group = FindGroup(code);
  return group ? group->FindSet(kind, position) : nullptr;
}

}  // namespace zorvane
