/*
 * Settles the values for one run of a step, where listed choices go before the fixed fields.
 */
#include "model/rule/pick_step.h"

#include "foundation/random.h"

namespace zorvane {

int CRulePickStep::ResolveTakeOrder() const {
  return takeOrderChoices.IsEmpty() ? takeOrder : AnyNumberOf(takeOrderChoices.Numbers());
}

int CRulePickStep::ResolveResultAdjust() const {
  if (adjustChoices.IsEmpty()) return resultAdjust;
  const int choice = AnyNumberOf(adjustChoices.Numbers());
  // With `resultAdjust` -1, a drawn 3 becomes -3; zero counts as positive.
  return resultAdjust < 0 ? -choice : choice;
}

}  // namespace zorvane
