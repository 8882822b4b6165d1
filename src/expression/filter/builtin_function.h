#pragma once

#include <optional>
#include <span>

#include "model/expression/expression.h"

namespace zorvane {

class IFilterContext;

enum class ParameterType { Int, String, Set, BoolOrInt };

// A function that the type check and the evaluator reach directly, without a request text.
struct BuiltinFunction {
  using Arguments = std::span<const FilterValue>;

  // Whether the call has arguments of the parameters' number and types.
  bool Accepts(IValueList& call) const;

  std::span<const ParameterType> parameters;
  // Takes only arguments that are accepted.
  std::optional<FilterValue> (*execute)(Arguments arguments, IFilterContext& context);
  // Most built-in functions are quicker than a look into the cache.
  bool worthCaching = false;
};

}  // namespace zorvane
