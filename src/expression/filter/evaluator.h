#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "expression/filter/filter_context.h"
#include "model/expression/expression.h"
#include "model/rule/filter_item.h"

// Computes checked expressions and calls. Each answers none when a function fails, and changes nothing in
// what it evaluates, so no caller needs a copy. Both operands of "&&" and "||" are always evaluated.
namespace zorvane {

enum class UseCache : bool { No, Yes };

std::optional<FilterValue> EvaluateExpression(const CExpression& expression, IFilterContext& context,
                                              UseCache useCache = UseCache::Yes);

// For a source filter: a call token on its own.
std::optional<FilterValue> EvaluateFunctionCall(const CExpressionNode& call, IFilterContext& context,
                                                UseCache useCache = UseCache::Yes);

// For scripts and plug-ins: looks a filter function up, has it check the arguments, and evaluates the call.
std::optional<FilterValue> CallFunction(std::string_view name, std::span<const FilterValue> arguments,
                                        IFilterContext& context, UseCache useCache = UseCache::Yes);

// What the filters of a rule or scheme say about the context's candidate.
std::optional<FilterOutcome> EvaluateFilters(const FilterSettings& filters, IFilterContext& context);

}  // namespace zorvane
