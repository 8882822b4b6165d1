#pragma once

#include <string>
#include <vector>

#include "model/expression/expression.h"
#include "model/pick/number_list.h"

namespace zorvane {

// Restricts where a step takes its numbers.
struct CStepRegion {
  std::string code;        // "set.region"; empty for a list of numbers.
  std::vector<int> balls;  // Distinct, in the order given.
  bool forced = false;     // Else preferred: it narrows the candidates only while some remain.

  friend bool operator==(const CStepRegion&, const CStepRegion&) = default;
};

struct CFuzzyPickItem {
  std::vector<int> balls;  // Distinct, in the order given.
  int rank = 0;            // Working value of a pick run.

  friend bool operator==(const CFuzzyPickItem&, const CFuzzyPickItem&) = default;
};

// Groups of numbers of which a step first chooses one, to take any of its numbers.
struct CFuzzyPick {
  std::string code;  // The region set's, when the items are exactly its regions.
  std::vector<CFuzzyPickItem> items;

  friend bool operator==(const CFuzzyPick&, const CFuzzyPick&) = default;
};

enum class TakeOperation {
  None = -1,     // The pick run skips the step.
  Forward = 0,   // "+": counting from the front of the ordered candidates.
  Backward = 1,  // "-"
  Random = 2,    // "?"
};

// Sort modes. A mode N from 1 up orders the candidates by the history of the draws' N-th ball.
constexpr int kSortNone = -2;
constexpr int kSortRandom = -1;
constexpr int kSortByAllBalls = 0;

// One picking step. The fields stand in the order of their marks in the rule code.
struct CRulePickStep {
  std::string text;                   // The step's code as it was typed.
  bool unread = false;                // The text has an error, so it says more than the fields below.
  bool requirementsDisabled = false;  // "@"
  std::vector<CStepRegion> regions;   // "{...}"
  std::vector<int> values;            // "${...}": the direct source; may repeat numbers.
  std::vector<CExpressionNode> sourceFilters;  // "$>>:Call()": call tokens.
  CFuzzyPick fuzzyPick;                        // "<...>"
  int sortMode = kSortNone;                    // "!"
  TakeOperation takeOperation = TakeOperation::None;
  int takeOrder = 0;                 // The place, from 1, at which a number is taken.
  CNumberEntrySet takeOrderChoices;  // When there are any, one of them stands in for the take order.
  int repeatCount = 1;               // "(N)"
  bool adjustTakeOrder = false;      // "#": the adjustment shifts the place, not the number taken.
  int resultAdjust = 0;
  CNumberEntrySet adjustChoices;  // When there are any, `resultAdjust` gives only the sign.

  // The values for one run of the step; each call draws anew among the choices.
  int ResolveTakeOrder() const;
  int ResolveResultAdjust() const;
};

}  // namespace zorvane
