#pragma once

#include <string>
#include <vector>

#include "model/expression/expression.h"

namespace zorvane {

// A condition on a candidate pick.
struct CFilterItem {
  int score = 0;
  bool tolerant = false;  // A candidate that does not meet it is tolerated rather than failed.
  CExpression expression;
  // The item's code could not be read even up to its expression: `expression` holds just that code as text.
  bool unread = false;

  // Its code is written back as it was typed. Since what follows it in the column is read as part of it,
  // items after it would not come back as items of their own.
  bool IsUnreadable() const { return unread || expression.tokens.empty(); }
};

// Both ends belong to the range.
struct RequiredRange {
  int min = 0;
  int max = 0;

  friend bool operator==(const RequiredRange&, const RequiredRange&) = default;
};

// The "filters" column of a rule or scheme.
struct FilterSettings {
  RequiredRange filterScore;     // Of the summed scores of the items that pass.
  RequiredRange toleratedCount;  // Of the number of tolerant items that do not.
  RequiredRange toleratedScore;  // Of their summed scores.
  std::vector<CFilterItem> items;
};

// What the filter items say about one candidate.
struct FilterOutcome {
  long long passedScore = 0;
  long long toleratedScore = 0;
  int toleratedCount = 0;
  int failedCount = 0;
  std::string trace;  // "1&0&1" for three items of which the second did not pass.

  // An item passes only when its expression gave the bool true.
  void Record(const CFilterItem& item, bool passed);
};

}  // namespace zorvane
