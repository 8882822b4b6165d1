#include "model/rule/pick_plan.h"

namespace zorvane {

CGroupRequirement* PickPlan::AddRequirement(CGroupRequirement requirement) {
  return FindRequirement(requirement.code) ? nullptr : &requirements.emplace_back(std::move(requirement));
}

bool PickPlan::RemoveRequirement(std::string_view groupCode) {
  return std::erase_if(requirements, [groupCode](const auto& entry) { return entry.code == groupCode; }) != 0;
}

}  // namespace zorvane
