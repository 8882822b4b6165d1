#pragma once

#include <optional>

#include "model/lottery/ball_model.h"
#include "model/rule/pick_plan.h"

// The changes that the editors make to result requirements. Nothing here has a window.
namespace zorvane {

// Names a group's requirement, or one of its region sets, by positions from 1. A level not reached is 0.
struct RequirementPath {
  int group = 0;
  int set = 0;

  friend bool operator==(const RequirementPath&, const RequirementPath&) = default;
};

// Every region of the set, with a count of 0.
CRegionSetRequirement NewRequirement(const CBallRegions& set);
// There is a region, and each has a number.
bool IsComplete(const CRegionSetRequirement& set);

// Appends the set to the group's requirement, which is made when the plan has none. None, and nothing
// changes, when a set of that code is required already.
std::optional<RequirementPath> MergeRequirement(PickPlan& plan, const CBallGroup& group,
                                                CRegionSetRequirement set);
// Replaces the set at `path` and tells where it is then: a custom set goes to the end of its group.
RequirementPath ApplyModification(PickPlan& plan, RequirementPath path, CRegionSetRequirement edited);
// Removes a group's requirement or one set; a group goes with its last set. Answers the set that follows, or
// else the one before; the first group when the group has gone.
RequirementPath DeleteRequirement(PickPlan& plan, RequirementPath path);

}  // namespace zorvane
