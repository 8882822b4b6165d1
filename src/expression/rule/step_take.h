#pragma once

#include "expression/rule/code_scanner.h"
#include "model/rule/pick_step.h"

namespace zorvane {

// A run of choices, "1~500", stands for no more than its first so many values.
constexpr int kMaxValuesInRun = 100;

// The end of a picking step, from its take operation on: "+1", "?{1~3,5}(2)", "-2#+{-1,1}".
// The scanner stands at the "+", "-" or "?".
bool ReadTake(CodeScanner& in, CRulePickStep& step);

}  // namespace zorvane
