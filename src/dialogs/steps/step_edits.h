#pragma once

#include <span>
#include <string>
#include <vector>

#include "model/lottery/ball_model.h"
#include "model/rule/pick_step.h"

// What the choices on the page of a picking step mean for the step. Nothing here has a window.
namespace zorvane {

// The highest order number or repeat count on offer.
int CountCandidates(const CBallGroup& group);
// Those that are balls of the group, in their order.
std::vector<int> OnlyBallsOf(const CBallGroup& group, std::span<const int> numbers);

// The lines of the sort list are natural, random, by all balls and then, in an ordered group, by each ball.
// -1 for a mode that the group cannot have.
int SortModeToLine(const CBallGroup& group, int sortMode);
int SortModeOfLine(int line);

// The alternatives, or else the one fixed value; an adjustment's without its sign.
std::vector<int> TakeOrderValues(const CRulePickStep& step);
std::vector<int> AdjustValues(const CRulePickStep& step);

// Several values become alternatives, one the fixed value, and none 0.
void SetTakeOrderValues(CRulePickStep& step, std::span<const int> values);
// The same. `lowers` is the direction for a step that has none yet. A lone negative value reverses it.
void SetAdjustValues(CRulePickStep& step, std::span<const int> values, bool lowers);
void SetAdjustDirection(CRulePickStep& step, bool lowers);

// A group that allows no repeats gets each number once.
void SetSourceNumbers(CRulePickStep& step, const CBallGroup& group, std::span<const int> numbers);

// "set.region" of the group's first region with just those numbers; empty when there is none that rule code
// can name.
std::string FindRegionCode(const CBallGroup& group, std::span<const int> numbers);

}  // namespace zorvane
