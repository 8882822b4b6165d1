#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "expression/filter/evaluator.h"
#include "expression/filter/pick_context.h"
#include "expression/filter/result_cache.h"
#include "model/pick/lottery_choose.h"
#include "support/test_lottery.h"

namespace zorvane::test {

// A lottery kind with the built-in functions, a cache and a candidate to evaluate expressions against.
// It also plays the part of scripts and plug-ins.
class FilterScene : private TestLottery, public PickContext, private IParameterChecker {
 public:
  using Body = std::function<std::optional<FilterValue>(CExpressionNode& call)>;

  explicit FilterScene(std::string_view code = kSsq);

  using TestLottery::Context;
  using TestLottery::Features;

  // Each number goes into a result set of its own position.
  void SetCandidate(std::string_view group, const std::vector<int>& numbers);
  // Installs a filter function that takes any arguments but strings.
  CFunctionEntry& Define(const std::string& name, FilterValueType type, int reliantOnChoose,
                         int reliantOnHistory, Body body);

  // Throws unless the whole text parses.
  CExpression Parse(std::string_view text) const;
  // The value as Describe gives it, or "refused" when the whole text does not parse.
  std::string Evaluate(std::string_view text, UseCache useCache = UseCache::Yes);

  CLotteryChoose pick;
  CResultCache results;
  std::string executed;  // The names of the installed functions that have run, in order.

 private:
  bool CheckParameters(CExpressionNode& call) const override;
  std::optional<FilterValue> ExecuteInstalledFunction(CExpressionNode& call) override;

  std::map<std::string, Body> bodies_;
};

// As a constant is printed, but a repeatable set as "[9,2,9]" and a statistic set, by rank, as "<3:0,5:2>".
// No value is "failed".
std::string Describe(const std::optional<FilterValue>& value);

}  // namespace zorvane::test
