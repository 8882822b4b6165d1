#pragma once

#include <string>
#include <string_view>

#include "expression/filter/language.h"
#include "expression/rule/code_sink.h"
#include "model/rule/pick_plan.h"

// The "filters" column of rules and schemes: three ranges, then the items with score and tolerance.
// {0,10;0,2;0,5}:[5,1]expression;[5,0]expression
namespace zorvane {

// Replaces the plan's filters; after an error it holds what was read so far. An item whose expression failed
// has no tokens, and all the rest of the column as its text, which the writer gives back; after an error in
// the ranges that item holds the whole column. `text` is trimmed.
// `sink` may be null, else it has entered the column.
bool ParseFilters(const FilterLanguage& language, std::string_view text, PickPlan& plan, CodeSink* sink);

std::string WriteRuleFilters(const PickPlan& plan);

}  // namespace zorvane
