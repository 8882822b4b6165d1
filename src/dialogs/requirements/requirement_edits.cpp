/*
 * Changes the requirements of a pick plan and reports each result as a path, so that a caller can
 * find the affected entry again. Paths count from 1 and vectors from 0, hence the shifts by one
 * throughout. An empty code marks a custom set.
 */
#include "dialogs/requirements/requirement_edits.h"

#include <algorithm>

namespace zorvane {

CRegionSetRequirement NewRequirement(const CBallRegions& set) {
  CRegionSetRequirement requirement{set.GetCode(), set.GetName()};
  for (const auto& region : set.Regions()) {
    requirement.regions.push_back({region->GetCode(), region->GetName(), region->Numbers()});
  }
  return requirement;
}

bool IsComplete(const CRegionSetRequirement& set) {
  return !set.regions.empty() &&
         std::ranges::none_of(set.regions, [](const auto& region) { return region.balls.empty(); });
}

std::optional<RequirementPath> MergeRequirement(PickPlan& plan, const CBallGroup& group,
                                                CRegionSetRequirement set) {
  CGroupRequirement* requirement = plan.FindRequirement(group.GetCode());
  if (!requirement) requirement = plan.AddRequirement({group.GetCode(), group.GetName()});
  if (!requirement->AddRegionSet(std::move(set))) return std::nullopt;
  // The pointer must be an element of plan.requirements: the third one has distance 2 and becomes
  // group 3.
  return RequirementPath{static_cast<int>(requirement - plan.requirements.data()) + 1,
                         static_cast<int>(requirement->regionSets.size())};
}

// The path must name an existing group and set. Editing custom set 1 of 3 returns set 3, and the
// other two move up.
RequirementPath ApplyModification(PickPlan& plan, RequirementPath path, CRegionSetRequirement edited) {
  auto& sets = plan.requirements.at(path.group - 1).regionSets;
  if (!edited.code.empty()) {
    sets.at(path.set - 1) = std::move(edited);
    return path;
  }
  sets.erase(sets.begin() + (path.set - 1));
  sets.push_back(std::move(edited));
  return {path.group, static_cast<int>(sets.size())};
}

RequirementPath DeleteRequirement(PickPlan& plan, RequirementPath path) {
  auto& sets = plan.requirements.at(path.group - 1).regionSets;
  if (path.set != 0 && sets.size() > 1) {
    sets.erase(sets.begin() + (path.set - 1));
    // Deleting set 3 of 3 answers 2; deleting set 1 of 3 answers 1, the former second.
    return {path.group, std::min(path.set, static_cast<int>(sets.size()))};
  }
  plan.requirements.erase(plan.requirements.begin() + (path.group - 1));
  return {.group = plan.requirements.empty() ? 0 : 1};
}

}  // namespace zorvane
