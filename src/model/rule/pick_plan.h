#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/rule/filter_item.h"
#include "model/rule/requirement.h"

namespace zorvane {

// What a rule and a scheme have in common: the row's texts and the "ra" and "filters" columns. Code that
// needs no more than these serves both.
struct PickPlan {
  std::string rowKey;
  std::string aid;
  std::string id;
  std::string name;
  std::string description;
  std::vector<CGroupRequirement> requirements;  // At most one per ball group.
  // The "ra" column from the first group that could not be read on, which is written back after the others.
  std::string unreadRequirements;
  FilterSettings filters;

  // Null when the group has one already. The pointer is good until the requirements change.
  CGroupRequirement* AddRequirement(CGroupRequirement requirement);
  CGroupRequirement* FindRequirement(std::string_view groupCode) {
    return ElementWithCode(requirements, groupCode);
  }
  const CGroupRequirement* FindRequirement(std::string_view groupCode) const {
    return ElementWithCode(requirements, groupCode);
  }
};

}  // namespace zorvane
