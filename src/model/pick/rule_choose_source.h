#pragma once

#include <vector>

#include "model/pick/number_list.h"

namespace zorvane {

// The numbers that one picking step works on. The pick run refills the lists and sets, source filters may
// change the two source lists, and BuildCandidates then says what the step can take. One object serves a
// whole job, so after the first steps it allocates nothing.
class CRuleChooseSource {
 public:
  // The start lists, in the order they are tried.
  NumberList sourceBalls;       // The step's own numbers.
  NumberList upperSourceBalls;  // What the previous stage produced.
  std::vector<int> allBalls;    // Every ball of the group.

  // The filters, in the order they narrow. Apart from the first, an empty one does not narrow.
  CNumberEntrySet available;  // Numbers that the group's repeat limit still permits.
  CNumberEntrySet allowed;    // Numbers that fit the open result requirements.
  std::vector<CNumberEntrySet> forcedRegions;
  std::vector<CNumberEntrySet> preferredRegions;

  std::vector<int> candidates;

  // Narrows the first start list that survives every filter but the preferred regions, which count only
  // as long as they leave numbers. When none survives, the one that got furthest is used as far as it got.
  // True means that there is at least one candidate.
  bool BuildCandidates();

 private:
  struct Narrowing {
    int stagesPassed = 0;
    bool survived = false;
  };

  Narrowing Narrow(const std::vector<int>& start);
  bool NarrowBy(const CNumberEntrySet& filter, Narrowing& narrowing);

  std::vector<int> narrowed_;
};

}  // namespace zorvane
