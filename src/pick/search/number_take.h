#pragma once

#include <functional>

#include "model/pick/rule_choose_source.h"
#include "model/rule/pick_step.h"

namespace zorvane {

// What the history says of a ball, for a step that sorts by it.
struct BallRanks {
  std::function<int(int number)> reference;  // As counted in the reference draws.
  std::function<int(int number)> working;    // Raised for each time that this pick has used the ball.
};

struct TakenNumber {
  int ranked = 0;  // The candidate that the step came to.
  int taken = 0;   // The same after the step's adjustment.
};

// One take of a step among the source's candidates, of which there must be some.
TakenNumber TakeNumber(const CRulePickStep& step, const CRuleChooseSource& source, const BallRanks& ranks);

}  // namespace zorvane
