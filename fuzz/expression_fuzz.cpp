// Links: functions
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "expression/filter/evaluator.h"
#include "expression/filter/parser.h"
#include "expression/filter/pick_context.h"
#include "expression/filter/printer.h"
#include "expression/filter/result_cache.h"
#include "functions/builtin_functions.h"
#include "functions/set_arguments.h"
#include "model/lottery/ball_model.h"
#include "model/pick/lottery_choose.h"
#include "model/pick/rule_choose_source.h"

namespace zorvane {
namespace {

// Group "d" draws 3 of 0 to 9 and has the region "s.r".
struct Scene {
  Scene() {
    CBallGroup& group = *lottery.AddGroup(std::make_unique<CBallGroup>(1, "d"));
    group.SetResultCount(3);
    for (int number = 0; number <= 9; ++number) {
      group.AddBall(std::make_unique<CBall>(number, std::to_string(number)));
    }
    CBallRegions& regions = *group.AddRegionSet(std::make_unique<CBallRegions>(1, "s"));
    regions.AddRegion(std::make_unique<CBallRegion>(1, "r"))->AddBall(2);
    InstallBuiltinFunctions(features);
    // The pick holds 9 twice and out of order, so functions meet repeated and unsorted numbers.
    // Ball 2 is also the one in the region.
    pick.groups.push_back({.code = "d", .resultSets = {{.balls = {9, 2, 9}}}});
    // The context points at members of this same object, so a scene must stay where it was built.
    context.candidate = &pick;
    context.cache = &cache;
    // The draws include a repeated number and one place without a ball.
    context.history = {{{"d", {7, 7, 1}}}, {{"d", {1, 7, 2}}}, {{"d", {0, kNoBall, 2}}}};
  }

  CLotteryBall lottery;
  FeatureCatalog features;
  CLotteryChoose pick;
  CResultCache cache;
  // Initialized from the lottery and the features, which therefore have to be declared above it.
  PickContext context{{lottery, features}};
};

void Require(bool condition) {
  if (!condition) std::abort();
}

// Whatever parses has a value of its checked type, and its printed form is the same expression.
void TryExpression(PickContext& context, std::string_view text) {
  CExpression expression, again;
  // The text may leave its group out, since "d" fills in. The second parse gets no such default,
  // so the printed form has to name the group wherever one is needed.
  if (!ParseFilterExpression(context.GetLanguage(), text, &expression, {.defaultGroup = "d"})) return;
  const std::string printed = FormatExpression(expression);
  // The parser answers how much it consumed. The printed form must be consumed to its last
  // character, whereas the input only has to yield something.
  Require(ParseFilterExpression(context.GetLanguage(), printed, &again) == printed.size());
  Require(FormatExpression(again) == printed);

  // The first tree is evaluated with the cache and the reparsed one without it, so a wrong cache
  // entry and a wrong printed form both show up as a difference.
  const FilterValue cached = EvaluateExpression(expression, context).value();
  const FilterValue uncached = EvaluateExpression(again, context, UseCache::No).value();
  Require(cached.Type() == expression.valueType && cached.Bool() == uncached.Bool() &&
          cached.Int() == uncached.Int() && NumbersOf(cached) == NumbersOf(uncached));
}

void TrySourceFilter(PickContext& context, std::string_view text) {
  CExpressionNode call;
  if (!ParseFunctionCall(context.GetLanguage(), text, &call, FunctionListKind::RuleSource, "d")) return;
  CRuleChooseSource source;
  source.allBalls = {1, 2, 3};
  // The source is local while the context lives on in the static scene, so the pointer is taken
  // back before returning.
  context.ruleSource = &source;
  Require(EvaluateFunctionCall(call, context).has_value());
  context.ruleSource = nullptr;
}

}  // namespace
}  // namespace zorvane

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Built at the first input and reused, which spares each further input the setup.
  static zorvane::Scene scene;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // Results cached for an earlier input would otherwise reach this one, and a failure could depend
  // on the inputs before it.
  scene.cache.Clear();
  zorvane::TryExpression(scene.context, text);
  zorvane::TrySourceFilter(scene.context, text);
  return 0;
}
