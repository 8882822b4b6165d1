#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "expression/filter/language.h"
#include "expression/filter/parser.h"
#include "model/rule/filter_item.h"

// What the filter page and its dialogs work out. Nothing here has a window.
namespace zorvane {

struct FilterRanges {
  RequiredRange filterScore;
  RequiredRange toleratedCount;
  RequiredRange toleratedScore;
};

// All that a pick which fails no item can reach. A sum that is too large stops at the largest int.
FilterRanges ComputeFilterRanges(std::span<const CFilterItem> items);
// Requires no more than that.
void ResetFilterRanges(FilterSettings& filters);

// None unless the whole text is one bool expression, or one call of a function of that list, and then the
// fault, when asked for, says where and why. The result's `text` is the canonical spelling.
std::optional<CExpression> ReadFilterExpression(const FilterLanguage& language, std::string_view text,
                                                ParseFault* fault = nullptr);
std::optional<CExpressionNode> ReadSourceFilter(const FilterLanguage& language, FunctionListKind list,
                                                std::string_view text, ParseFault* fault = nullptr);

// The fault in the user's words: the character it is at, counted from 1, what stands there, and what was
// wanted there.
std::string DescribeParseFault(const ParseFault& fault, std::string_view text);

}  // namespace zorvane
