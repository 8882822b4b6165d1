#include "model/rule/pick_step.h"

#include "foundation/random.h"

namespace zorvane {
namespace {

int AnyOf(const CNumberEntrySet& choices) { return choices.Numbers()[GuidRandom(choices.GetCount() - 1)]; }

}  // namespace

int CRulePickStep::ResolveTakeOrder() const {
  return takeOrderChoices.IsEmpty() ? takeOrder : AnyOf(takeOrderChoices);
}

int CRulePickStep::ResolveResultAdjust() const {
  if (adjustChoices.IsEmpty()) return resultAdjust;
  const int choice = AnyOf(adjustChoices);
  return resultAdjust < 0 ? -choice : choice;
}

}  // namespace zorvane
