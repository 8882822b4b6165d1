#pragma once

#include <optional>

#include "model/expression/filter_value.h"

// What the operators of the filter language take, give and compute.
namespace zorvane {

// The type of the result, or Unknown when the operator does not take such operands.
FilterValueType TypeUnary(FilterTokenKind prefix, FilterValueType operand);
FilterValueType TypeBinary(FilterTokenKind op, FilterValueType left, FilterValueType right);

// The operands must have types that the operator takes. Ints wrap around, and dividing by 0 changes nothing.
FilterValue EvalUnary(FilterTokenKind prefix, const FilterValue& operand);
// Fails for "in" on an object that is no set, and for arithmetic on sets, which is done by functions.
std::optional<FilterValue> EvalBinary(FilterTokenKind op, const FilterValue& left, const FilterValue& right);

}  // namespace zorvane
