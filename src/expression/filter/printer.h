#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/expression/expression.h"

namespace zorvane {

// The canonical spelling, which parses back to the same tokens. A token that no parse makes prints as "?".
std::string FormatExpression(const CExpression& expression);
std::string FormatFunctionCall(const CExpressionNode& call);

// What a call's result is cached under.
struct CallKey {
  std::string text;
  // The unique keys of the arguments that are sets without a code.
  std::vector<std::string> dependsOn;
};

// The arguments must all have values.
CallKey FormatCallKey(std::string_view functionName, std::span<const FilterValue> arguments);

// What stands for a set in a call key: its code, or else its unique key.
std::string GetObjectText(IFilterObject& object);

}  // namespace zorvane
