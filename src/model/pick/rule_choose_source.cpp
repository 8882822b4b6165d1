/*
 * Tries up to three start lists and keeps what the filters leave of the best one. Narrow runs one
 * list through the filters in the shared buffer narrowed_, where NarrowBy applies and counts them.
 * BuildCandidates goes by those counts.
 */
#include "model/pick/rule_choose_source.h"

namespace zorvane {

bool CRuleChooseSource::BuildCandidates() {
  candidates.clear();
  int mostStagesPassed = 0;
  for (const std::vector<int>* start :
       {&sourceBalls.Entries(), &upperSourceBalls.Entries(), &std::as_const(allBalls)}) {
    const Narrowing narrowing = Narrow(*start);
    // On a tie the earlier list stays. A list that fails the first filter has the count 0 and is
    // not taken, so candidates can end up empty.
    if (narrowing.survived || narrowing.stagesPassed > mostStagesPassed) {
      mostStagesPassed = narrowing.stagesPassed;
      candidates.swap(narrowed_);
    }
    if (narrowing.survived) break;
  }
  return !candidates.empty();
}

// Leaves in `narrowed_` what remained of `start` after the last filter that it passed.
CRuleChooseSource::Narrowing CRuleChooseSource::Narrow(const std::vector<int>& start) {
  narrowed_ = start;
  Narrowing narrowing;
  const auto passes = [&](const CNumberEntrySet& filter) {
    return filter.IsEmpty() || NarrowBy(filter, narrowing);
  };
  narrowing.survived =
      NarrowBy(available, narrowing) && passes(allowed) && std::ranges::all_of(forcedRegions, passes);
  if (!narrowing.survived) return narrowing;
  // With 3, 5, 8 left, a region of 5 and 8 leaves those two; a next region of 3 would leave none,
  // so it and the later ones are ignored.
  for (const CNumberEntrySet& region : preferredRegions) {
    if (!passes(region)) break;
  }
  return narrowing;
}

// Changes nothing when the filter would leave no number.
bool CRuleChooseSource::NarrowBy(const CNumberEntrySet& filter, Narrowing& narrowing) {
  const auto isOutside = [&filter](int number) { return !filter.Contains(number); };
  if (std::ranges::all_of(narrowed_, isOutside)) return false;
  std::erase_if(narrowed_, isOutside);
  ++narrowing.stagesPassed;
  return true;
}

}  // namespace zorvane
