#include "dialogs/filters/filter_edits.h"

#include <algorithm>
#include <limits>

#include "expression/filter/parser.h"
#include "expression/filter/printer.h"

namespace zorvane {
namespace {

void AddScore(int& sum, int score) {
  using Limits = std::numeric_limits<int>;
  sum = static_cast<int>(std::clamp<long long>(0LL + sum + score, Limits::min(), Limits::max()));
}

}  // namespace

FilterRanges ComputeFilterRanges(std::span<const CFilterItem> items) {
  FilterRanges ranges;
  for (const CFilterItem& item : items) {
    AddScore(ranges.filterScore.max, item.score);
    AddScore(item.tolerant ? ranges.toleratedScore.max : ranges.filterScore.min, item.score);
    if (item.tolerant) ++ranges.toleratedCount.max;
  }
  return ranges;
}

void ResetFilterRanges(FilterSettings& filters) {
  const FilterRanges ranges = ComputeFilterRanges(filters.items);
  filters.filterScore = ranges.filterScore;
  filters.toleratedCount = ranges.toleratedCount;
  filters.toleratedScore = ranges.toleratedScore;
}

std::optional<CExpression> ReadFilterExpression(const FilterLanguage& language, std::string_view text) {
  CExpression expression;
  const auto length = ParseFilterExpression(language, text, &expression, {FilterValueType::Bool});
  if (length != text.size() || expression.tokens.empty()) return std::nullopt;
  expression.text = FormatExpression(expression);
  return expression;
}

std::optional<CExpressionNode> ReadSourceFilter(const FilterLanguage& language, FunctionListKind list,
                                                std::string_view text) {
  CExpressionNode call;
  if (ParseFunctionCall(language, text, &call, list) != text.size()) return std::nullopt;
  call.text = FormatFunctionCall(call);
  return call;
}

}  // namespace zorvane
