/*
 * Builds a lottery kind with a candidate and a result cache, and evaluates filter expressions
 * given as text against them. Define stores a function's entry in the feature list and its body in
 * `bodies_` under the same name; when an expression calls it, ExecuteInstalledFunction finds the
 * body by that name. Evaluate turns each outcome, failures included, into a string that a test can
 * compare.
 */
#include "support/filter_scene.h"

#include <algorithm>
#include <stdexcept>

#include "expression/filter/parser.h"
#include "expression/filter/printer.h"
#include "functions/builtin_functions.h"
#include "platform/text.h"

namespace zorvane::test {

// TestLottery is the first base, so its context exists by the time PickContext is built from it.
// `pick` and `results` are members, constructed after the bases, so their addresses are assigned
// in the body.
FilterScene::FilterScene(std::string_view code)
    : TestLottery(code), PickContext({Context().balls, Context().features, this}) {
  InstallBuiltinFunctions(Features());
  candidate = &pick;
  cache = &results;
}

void FilterScene::SetCandidate(std::string_view group, const std::vector<int>& numbers) {
  if (!pick.FindGroup(group)) pick.groups.push_back({.code = std::string(group)});
  std::vector<CChooseBallSet>& sets = pick.FindGroup(group)->resultSets;
  sets.clear();
  // Positions count from 1: the numbers {7, 3} become ball 7 at position 1 and ball 3 at position
  // 2.
  for (int position = 0; const int number : numbers)
    sets.push_back({.position = ++position, .balls = {number}});
  // The cache outlives the candidate, so a change of numbers has to be followed by this. A test
  // that edits `pick` directly must do it itself.
  results.InvalidateFirstKind();
}

CFunctionEntry& FilterScene::Define(const std::string& name, FilterValueType type, int reliantOnChoose,
                                    int reliantOnHistory, Body body) {
  CFunctionEntry& entry = *Features().Functions(FunctionListKind::Filter).AddOrReplace(name);
  entry.returnClass = type;
  entry.reliantOnChoose = reliantOnChoose;
  entry.reliantOnHistory = reliantOnHistory;
  bodies_[name] = std::move(body);
  return entry;
}

CExpression FilterScene::Parse(std::string_view text) const {
  CExpression expression;
  // Parsing may stop before the end of the text, so anything short of its full length counts as a
  // failure.
  if (ParseFilterExpression(GetLanguage(), text, &expression) != text.size()) {
    throw std::invalid_argument("does not parse: " + std::string(text));
  }
  return expression;
}

std::string FilterScene::Evaluate(std::string_view text, UseCache useCache) {
  CExpression expression;
  if (ParseFilterExpression(GetLanguage(), text, &expression) != text.size()) return "refused";
  return Describe(EvaluateExpression(expression, *this, useCache));
}

bool FilterScene::CheckParameters(CExpressionNode& call) const {
  return std::ranges::count(call.arguments, FilterValueType::String, &CExpression::valueType) == 0;
}

std::optional<FilterValue> FilterScene::ExecuteInstalledFunction(CExpressionNode& call) {
  // Noted before the body runs, so a function that fails is listed too. The names are joined
  // without a separator: A and then B give "AB".
  executed += call.functionName;
  return bodies_.at(call.functionName)(call);
}

std::string Describe(const std::optional<FilterValue>& value) {
  if (!value) return "failed";
  std::vector<std::string> items;
  if (const auto set = Query<IOrderRepeatableBallSet>(value->Object())) {
    for (int i = 1; i <= set->GetBallCount(); ++i) items.push_back(std::to_string(set->GetBallAtOrder(i)));
    return "[" + Join(items, ",") + "]";
  }
  if (const auto set = Query<IStatisticBallSet>(value->Object())) {
    for (int rank = 1, statistic = 0; rank <= set->GetBallCount(); ++rank) {
      // The call also fills in `statistic`, so it must be complete before the line below reads it.
      const int number = set->GetBallWithStatisticOrder(rank, false, &statistic);
      items.push_back(std::to_string(number) + ":" + std::to_string(statistic));
    }
    return "<" + Join(items, ",") + ">";
  }
  // Any other value is wrapped as an expression of one constant token, so that it prints as it
  // would within a filter.
  CExpression constant;
  constant.tokens.emplace_back(FilterTokenKind::Constant).SetValue(*value);
  return FormatExpression(constant);
}

}  // namespace zorvane::test
