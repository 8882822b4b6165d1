/*
 * Keeps a plan to one requirement per code by looking before it appends.
 */
#include "model/rule/pick_plan.h"

namespace zorvane {

CGroupRequirement* PickPlan::AddRequirement(CGroupRequirement requirement) {
  return FindRequirement(requirement.code) ? nullptr : &requirements.emplace_back(std::move(requirement));
}

}  // namespace zorvane
