#include "dialogs/filters/filter_edits.h"

#include <fmt/printf.h>

#include <algorithm>
#include <iterator>
#include <limits>

#include "expression/filter/printer.h"
#include "model/texts/text_ids.h"
#include "model/texts/text_table.h"
#include "platform/gbk.h"

namespace zorvane {
namespace {

// How much of the text after a fault its description quotes.
constexpr std::size_t kQuotedChars = 16;

// What a fault wanted, in the order of ParseFault::Wanted.
constexpr int kWantedTexts[] = {
    texts::kWantedOperand,       texts::kWantedOperator,         texts::kWantedCloseParenthesis,
    texts::kWantedCloseSet,      texts::kWantedCloseQuote,       texts::kWantedCall,
    texts::kWantedKnownFunction, texts::kWantedOpenArguments,    texts::kWantedNextArgument,
    texts::kWantedFittingTypes,  texts::kWantedShallowerNesting, texts::kWantedEnd,
};
static_assert(std::size(kWantedTexts) == static_cast<std::size_t>(ParseFault::Wanted::End) + 1);

int WantedText(ParseFault::Wanted wanted) { return kWantedTexts[static_cast<std::size_t>(wanted)]; }

// Whole characters from `offset`, at most `count` of them.
std::string_view CharsFrom(std::string_view text, std::size_t offset, std::size_t count) {
  std::size_t end = offset;
  for (; end < text.size() && count > 0; --count) end += std::max<std::size_t>(GbkCharLength(text, end), 1);
  return text.substr(offset, std::min(end, text.size()) - offset);
}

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

std::optional<CExpression> ReadFilterExpression(const FilterLanguage& language, std::string_view text,
                                                ParseFault* fault) {
  CExpression expression;
  ParseFault stop;
  const auto length = ParseFilterExpression(language, text, &expression, {FilterValueType::Bool}, &stop);
  if (length == text.size() && !expression.tokens.empty()) {
    expression.text = FormatExpression(expression);
    return expression;
  }
  // What follows a whole expression could only have gone on with an operator.
  if (length) stop = {.position = *length, .wanted = ParseFault::Wanted::Operator};
  if (fault) *fault = stop;
  return std::nullopt;
}

std::optional<CExpressionNode> ReadSourceFilter(const FilterLanguage& language, FunctionListKind list,
                                                std::string_view text, ParseFault* fault) {
  CExpressionNode call;
  ParseFault stop;
  const auto length = ParseFunctionCall(language, text, &call, list, {}, &stop);
  if (length == text.size()) {
    call.text = FormatFunctionCall(call);
    return call;
  }
  if (length) stop = {.position = *length, .wanted = ParseFault::Wanted::End};
  if (fault) *fault = stop;
  return std::nullopt;
}

std::string DescribeParseFault(const ParseFault& fault, std::string_view text) {
  const std::size_t position = std::min(fault.position, text.size());
  std::size_t character = 1;
  for (std::size_t offset = 0; offset < position; ++character)
    offset += std::max<std::size_t>(GbkCharLength(text, offset), 1);
  const std::string_view quoted = CharsFrom(text, position, kQuotedChars);
  const std::string there = quoted.empty() ? CTextTable::GetText(texts::kFaultAtEnd)
                                           : "\"" + std::string(quoted) +
                                                 (position + quoted.size() < text.size() ? "…\""_gbk : "\"");
  return fmt::sprintf(CTextTable::GetText(texts::kFaultAt), character, there,
                      fmt::sprintf(CTextTable::GetText(WantedText(fault.wanted)), fault.name));
}

}  // namespace zorvane
