#pragma once

#include <string>
#include <string_view>

#include "expression/rule/code_sink.h"
#include "model/rule/pick_plan.h"

// The "ra" column of rules and schemes: red[parity(odd=3:even=3);({1,2,3}=1)],blue[size(1:0)]
namespace zorvane {

class CLotteryBall;

// Replaces the plan's requirements; after an error it holds those read so far. `text` has been through
// WithoutSpaces. `sink` may be null, else it has entered the column.
bool ParseResultRequirements(const CLotteryBall& lottery, std::string_view text, PickPlan& plan,
                             CodeSink* sink);

std::string WriteResultRequirements(const PickPlan& plan);

}  // namespace zorvane
