/*
 * Checks that what the rule writers produce is read back as the same rule, using seeded random
 * models. RuleMaker fills the groups and items of a loaded rule, then ExpectToReadBack writes the
 * columns, loads the row and compares the result with a copy of the model. The Content functions
 * reduce steps, items and filters to comparable values, with calls and expressions as formatted
 * text. The maker must build models in the form that the reader itself yields, otherwise a correct
 * round trip would count as a difference.
 */
#include <random>

#include "expression/filter/parser.h"
#include "expression/filter/printer.h"
#include "expression/rule/rule_code_fixture.h"

namespace zorvane {
namespace {

// Builds rules straight in the model, so that neither the parser nor the writers shape them.
class RuleMaker {
 public:
  // The language is held by reference and must outlive the maker.
  RuleMaker(const FilterLanguage& language, unsigned seed) : language_(language), random_(seed) {}

  // Fills a rule that has its groups and items.
  void Fill(CRule& rule) {
    rule.requirements.clear();
    rule.filters = {{Any(0, 9), Any(0, 99)}, {Any(0, 9), Any(0, 99)}, {Any(0, 9), Any(0, 99)}};
    for (CRuleBallGroup& ruleGroup : rule.ballGroups) {
      // The helpers below draw sets, regions and balls from group_, so it has to be set before any
      // of them runs.
      group_ = language_.lottery.FindGroupByCode(ruleGroup.code);
      if (Coin()) rule.AddRequirement(Requirement());
      if (Coin()) rule.filters.items.push_back(Filter());
      for (CRuleGroupItem& item : ruleGroup.items) {
        item.stages.assign(Any(0, 2), {});
        for (CRulePickStage& stage : item.stages) {
          for (int left = Any(1, 3); left > 0; --left) stage.steps.push_back(Step());
        }
      }
    }
  }

 private:
  // Both ends are included. A range that starts below zero, such as Any(-2, 2) for a loop count,
  // makes three of five draws give no round at all.
  int Any(int low, int high) { return low + static_cast<int>(random_() % (high - low + 1)); }
  bool Coin() { return Any(0, 1) == 1; }
  // Sets and regions are numbered from 1, so the count itself is a valid position.
  const CBallRegions& AnySet() { return *group_->GetRegionSetAt(Any(1, group_->GetRegionSetCount())); }
  const CBallRegion& AnyRegion(const CBallRegions& set) {
    return *set.GetRegionAt(Any(1, set.GetRegionCount()));
  }

  std::vector<int> Balls() {
    std::vector<int> balls = group_->Numbers();
    std::shuffle(balls.begin(), balls.end(), random_);
    // The balls are distinct and in random order. The group needs at least six numbers, or resize
    // could pad the list with zeros.
    balls.resize(Any(1, 6));
    return balls;
  }

  CNumberEntrySet Choices(int lowest) {
    CNumberEntrySet choices;
    for (int runs = Any(1, 3); runs > 0; --runs) {
      const int first = Any(lowest, 9);
      // One run in ten has 150 numbers, more than the 100 the reader takes from a single ~ run, so
      // the writer has to split it.
      for (int length = Any(0, 9) == 0 ? 150 : Any(1, 3); length > 0; --length)
        choices.Add(first + length - 1);
    }
    return choices;
  }

  CGroupRequirement Requirement() {
    CGroupRequirement requirement{group_->GetCode(), group_->GetName()};
    for (int sets = Any(1, 3); sets > 0; --sets) {
      const CBallRegions& set = AnySet();
      const CBallRegion& region = AnyRegion(set);
      const int count = Any(0, 12);
      // The count goes into both last fields because the text holds one number per region.
      CRegionSetRequirement entry{.regions = {{"", "", Balls(), count, count}}};
      // Half of the entries get a set code and a named region beside the listed balls, so both
      // kinds must survive in one set. The count + 1 keeps the two regions apart.
      if (Coin()) {
        entry = {set.GetCode(), set.GetName(), entry.regions};
        entry.AddRegion({region.GetCode(), region.GetName(), region.Numbers(), count + 1, count + 1});
      }
      requirement.AddRegionSet(entry);
    }
    return requirement;
  }

  CFilterItem Filter() {
    CFilterItem item{Any(0, 50), Coin()};
    // Expressions do come from the filter parser; it is the rule code around them that is built by
    // hand.
    const std::string text =
        ":FunCheckCount(:FunGetAllNumber('" + group_->GetCode() + "'))>" + std::to_string(Any(0, 9));
    EXPECT_TRUE(ParseFilterExpression(language_, text, &item.expression));
    return item;
  }

  void AddSources(CRulePickStep& step) {
    const CBallRegions& set = AnySet();
    const CBallRegion& region = AnyRegion(set);
    if (Coin()) step.regions = {{"", SortedNumbers(Balls()), Coin()}};
    // This replaces the region chosen above, so a step has at most one. Listed balls are sorted
    // there because the reader sorts them.
    if (Coin()) step.regions = {{set.GetCode() + "." + region.GetCode(), region.Numbers(), Coin()}};
    for (int pieces = Any(0, 3); pieces > 0; --pieces) {
      for (const int ball : Coin() ? Balls() : AnyRegion(AnySet()).Numbers()) {
        // The reader drops repeated values unless the group allows repeats, so the model must not
        // hold them either.
        if (group_->GetRepeat() != 0 || !HoldsNumber(step.values, ball)) step.values.push_back(ball);
      }
    }
    for (int calls = Any(-2, 2); calls > 0; --calls) {
      EXPECT_TRUE(ParseFunctionCall(language_,
                                    ":FunNumberSourceKillOneNumber(" + std::to_string(Any(0, 9)) + ")",
                                    &step.sourceFilters.emplace_back(), FunctionListKind::RuleSource));
    }
    for (int items = Any(-2, 2); items > 0; --items) step.fuzzyPick.items.push_back({Balls()});
    // A set code goes with exactly the regions of that set, since <zone> stands for all of them.
    if (step.fuzzyPick.items.empty() && Coin()) {
      step.fuzzyPick.code = set.GetCode();
      for (const auto& each : set.Regions()) step.fuzzyPick.items.push_back({each->Numbers()});
    }
  }

  CRulePickStep Step() {
    CRulePickStep step{.requirementsDisabled = Coin(),
                       .sortMode = Any(kSortNone, group_->GetChooseBallCount()),
                       .takeOperation = TakeOperation{Any(0, 2)},
                       .repeatCount = Any(1, 3),
                       .resultAdjust = Any(-3, 3)};
    AddSources(step);
    if (Coin()) step.takeOrderChoices = Choices(0);
    // A step takes either one position or a list of choices, so the single position is set when
    // there is no list.
    if (step.takeOrderChoices.IsEmpty()) step.takeOrder = Any(0, 20);
    // With choices the text carries just the sign of the adjustment, which reads back as 1 or -1.
    if (std::abs(step.resultAdjust) == 1 && Coin()) step.adjustChoices = Choices(-9);
    // An adjustment of 0 is not written at all, so this flag would be lost with it.
    step.adjustTakeOrder = step.resultAdjust != 0 && Coin();
    return step;
  }

  const FilterLanguage& language_;
  std::mt19937 random_;
  const CBallGroup* group_ = nullptr;
};

auto Content(const CRulePickStep& step) {
  std::vector<std::string> calls;
  for (const CExpressionNode& call : step.sourceFilters) calls.push_back(FormatFunctionCall(call));
  return std::tuple(step.requirementsDisabled, step.regions, step.values, calls, step.fuzzyPick,
                    step.sortMode, step.takeOperation, step.takeOrder, step.takeOrderChoices,
                    step.repeatCount, step.adjustTakeOrder, step.resultAdjust, step.adjustChoices);
}

auto Content(const CRuleGroupItem& item) {
  std::vector<std::vector<decltype(Content(CRulePickStep{}))>> stages;
  for (const CRulePickStage& stage : item.stages) {
    stages.emplace_back();
    for (const CRulePickStep& step : stage.steps) stages.back().push_back(Content(step));
  }
  return stages;
}

auto Content(const FilterSettings& filters) {
  std::vector<std::tuple<int, bool, std::string>> items;
  for (const CFilterItem& item : filters.items) {
    items.emplace_back(item.score, item.tolerant, FormatExpression(item.expression));
  }
  return std::tuple(filters.filterScore, filters.toleratedCount, filters.toleratedScore, items);
}

void ExpectToReadBack(test::RuleBench& bench) {
  // Load overwrites the bench's rule, so the expected content is copied first.
  const CRule made = bench.rule;
  for (const char* column : {"ra", "filters"}) bench.Set(column, bench.Written(column));
  for (const CRuleBallGroup& group : made.ballGroups) {
    for (const CRuleGroupItem& item : group.items) bench.Set(item.code, bench.Written(item.code));
  }
  ASSERT_TRUE(bench.Load()) << bench.Cell(bench.Parse().error.column);
  EXPECT_TRUE(bench.rule.requirements == made.requirements) << bench.Cell("ra");
  EXPECT_TRUE(Content(bench.rule.filters) == Content(made.filters)) << bench.Cell("filters");
  for (const CRuleBallGroup& group : made.ballGroups) {
    for (const CRuleGroupItem& item : group.items) {
      EXPECT_TRUE(Content(bench.Item(item.code)) == Content(item)) << bench.Cell(item.code);
    }
  }
}

TEST(RuleRoundTrip, RandomRulesReadBackAsTheyWereWritten) {
  for (const std::string_view kind : {test::kSsq, test::kDigits}) {
    test::RuleBench bench(kind);
    // The first load creates the groups and items that Fill expects.
    ASSERT_TRUE(bench.Load());
    // Stopping at the first failure leaves the trace with the one seed that reproduces it.
    for (unsigned seed = 1; seed <= 200 && !HasFailure(); ++seed) {
      SCOPED_TRACE(seed);
      RuleMaker(bench.context.language, seed).Fill(bench.rule);
      ExpectToReadBack(bench);
    }
  }
}

}  // namespace
}  // namespace zorvane
