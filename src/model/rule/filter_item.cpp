/*
 * Adds the result of one filter item to a candidate's trace and running totals.
 */
#include "model/rule/filter_item.h"

namespace zorvane {

void FilterOutcome::Record(const CFilterItem& item, bool passed) {
  if (!trace.empty()) trace += '&';
  trace += passed ? '1' : '0';
  // Tolerance matters only on failure; a tolerant item that passes scores normally.
  if (passed) {
    passedScore += item.score;
  } else if (item.tolerant) {
    ++toleratedCount;
    toleratedScore += item.score;
  } else {
    ++failedCount;
  }
}

}  // namespace zorvane
