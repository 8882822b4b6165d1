#include "functions/builtin_functions.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "expression/filter/parser.h"
#include "model/pick/choose_source.h"
#include "model/pick/rule_choose_source.h"
#include "platform/gbk.h"
#include "script/host/feature_bridge.h"
#include "script/host/function_host.h"
#include "support/filter_scene.h"

namespace zorvane {
namespace {

using test::FilterScene;
using Numbers = std::vector<int>;
using Cases = std::initializer_list<std::pair<const char*, const char*>>;

// The scene's data behind a host whose built-in functions are reached by request texts, as plug-ins are.
class RequestRoute {
 public:
  explicit RequestRoute(const FilterScene& scene) : lottery_(scene.Context().definition.GetCode()) {
    InstallBuiltinFunctions(lottery_.Features());
    for (const CFunctionList& list : lottery_.Features().functions) {
      for (const auto& entry : list) entry->builtin = nullptr;
    }
    host.candidate = scene.candidate;
    host.history = scene.history;
    host.target = scene.target;
    host.checkedPick = scene.checkedPick;
    host.environment.activeBallGroup = scene.activeBallGroup;
  }

  std::string Evaluate(std::string_view text) {
    CExpression expression;
    if (ParseFilterExpression(host.GetLanguage(), text, &expression) != text.size()) return "refused";
    return test::Describe(EvaluateExpression(expression, host));
  }

 private:
  test::TestLottery lottery_;
  const FeatureBridge bridge_{lottery_.Context()};

 public:
  CFunctionHost host{bridge_};
};

void ExpectValues(FilterScene& scene, Cases cases) {
  RequestRoute byRequest(scene);
  for (const auto& [text, value] : cases) {
    EXPECT_EQ(scene.Evaluate(text), value) << text;
    EXPECT_EQ(byRequest.Evaluate(text), value) << text;
  }
}

std::string RunSourceFilter(PickContext& context, FunctionListKind list, const std::string& nameEnd) {
  CExpressionNode call;
  if (!ParseFunctionCall(context.GetLanguage(), ":FunNumberSource" + nameEnd, &call, list)) return "refused";
  return test::Describe(EvaluateFunctionCall(call, context));
}

TEST(BuiltinFunctions, ReadPicksAndDraws) {
  FilterScene scene;
  scene.SetCandidate("red", {30, 4, 17, 9, 22, 1});
  scene.history = {{{"red", {2, 3, 5, 7, 11, 13}}, {"blue", {8}}}, {{"red", {6, kNoBall, 8, 9, 10, 33}}}};
  scene.target = {{"red", {11, 12, 13, 14, 15, 16}}};
  scene.checkedPick = {{"red", {21, 22, 23, 24, 25, 26}}};
  ExpectValues(scene, {{":FunGetAllNumber('red')", "[1,4,9,17,22,30]"},
                       {":FunGetOneNumber('red',2)", "4"},
                       {":FunGetSomeNumber('red',{0,6,3,7})", "[9,30]"},
                       {":FunHistoryGetAllNumber(1,'blue')", "[8]"},
                       {":FunHistoryGetOneNumber(2,'red',3)", "8"},
                       {":FunHistoryGetSomeNumber(2,'red',{1,2,3})", "[6,8]"},
                       {":FunTargetGetAllNumber('red')", "[11,12,13,14,15,16]"},
                       {":FunTargetGetOneNumber('red',6)", "16"},
                       {":FunTargetGetSomeNumber('red',{1,2})", "[11,12]"},
                       {":FunTargetChooseGetAllNumber('red')", "[21,22,23,24,25,26]"},
                       {":FunTargetChooseGetOneNumber('red',6)", "26"},
                       {":FunTargetChooseGetSomeNumber('red',{1,2})", "[21,22]"},
                       {":FunCheckCountIn(:FunGetAllNumber('red'),red.parity.odd)", "3"},
                       {":FunGetOneNumber('red')", "refused"},
                       {":FunGetOneNumber(1,'red')", "refused"},
                       // What is missing is no failure.
                       {":FunGetAllNumber('blue')", "[]"},
                       {":FunGetOneNumber('green',1)", "-1"},
                       {":FunGetOneNumber('red',7)", "-1"},
                       {":FunGetSomeNumber('red',null)", "[]"},
                       {":FunHistoryGetAllNumber(3,'red')", "[]"},
                       {":FunHistoryGetOneNumber(0,'red',1)", "-1"},
                       {":FunTargetGetOneNumber('blue',1)", "-1"},
                       {":FunAskAllNumber('green')", "{}"},
                       {":FunGetNumberStatistic('red',0,1,2,1,1)", "<>"}});
}

TEST(BuiltinFunctions, KeepTheOrderAndRepeatsOfADigitGame) {
  FilterScene scene(test::kDigits);
  scene.SetCandidate("d", {9, 2, 9});
  ExpectValues(scene, {{":FunGetAllNumber('d')", "[9,2,9]"},
                       {":FunGetSomeNumber('d',{1,3})", "[9,9]"},
                       {":FunAskAllNumber('d')", "{0,1,2,3,4,5,6,7,8,9}"},
                       {":FunPickOneNumber(:FunGetAllNumber('d'),2)", "2"},
                       {":FunPickOneNumber({8,3},3)", "-1"},
                       {":FunPickSomeNumber(:FunAskAllNumber('d'),:FunGetAllNumber('d'))", "[8,1,8]"},
                       {":FunCheckCount(:FunGetAllNumber('d'))", "3"},
                       {":FunCheckCount(null)", "0"},
                       {":FunCheckCountIn(:FunGetAllNumber('d'),d.size.big)", "2"},
                       {":FunCheckCountIn(d.size.big,:FunGetAllNumber('d'))", "1"},
                       {":FunCheckCountIn({1},null)", "0"},
                       {":FunAddCollection(:FunGetAllNumber('d'),{0})", "{0,2,9}"},
                       {":FunSubCollection(:FunGetAllNumber('d'),null)", "{2,9}"},
                       {":FunMulCollection(:FunGetAllNumber('d'),{9,1})", "{9}"},
                       {":FunGetAllNumber('d') in {2,9}", "TRUE"}});
}

// A context hands out again a set that nothing refers to, so each answer must still look brand new.
TEST(BuiltinFunctions, AnswerASetThatNoOneElseSees) {
  FilterScene scene;
  const CExpression all = scene.Parse(":FunGetAllNumber('red')");
  const auto evaluate = [&](const Numbers& numbers) {
    scene.SetCandidate("red", numbers);
    return EvaluateExpression(all, scene).value();
  };
  const auto text = [](const FilterValue& value, bool (IFilterObject::*getter)(char**)) {
    ReceivedText received;
    (value.Object()->*getter)(received.Out());
    return std::string(received.View());
  };

  const FilterValue held = evaluate({1, 2, 3, 4, 5, 6});
  FilterValue identified = evaluate({13, 14});
  FilterValue named = evaluate({7, 8, 9, 10, 11, 12});
  EXPECT_EQ(test::Describe(held), "[1,2,3,4,5,6]");
  named.Object()->SetObjectCode("mine");
  named.Object()->SetObjectName("mine");
  const std::string identifiedId = text(identified, &IFilterObject::GetObjectId);
  named = identified = {};
  for (int round = 0; round < 3; ++round) {
    const FilterValue fresh = evaluate({round, 20, 21, 22, 23, 24});
    EXPECT_EQ(test::Describe(fresh), fmt::format("[{},20,21,22,23,24]", round));
    EXPECT_EQ(text(fresh, &IFilterObject::GetObjectCode), "");
    EXPECT_EQ(text(fresh, &IFilterObject::GetObjectName), "");
    EXPECT_NE(text(fresh, &IFilterObject::GetObjectId), identifiedId);
  }
  EXPECT_EQ(test::Describe(held), "[1,2,3,4,5,6]");
}

TEST(BuiltinFunctions, RankNumbersByTheirHistory) {
  FilterScene scene(test::kDigits);
  scene.history = {{{"d", {7, 7, 1}}}, {{"d", {1, 7, 2}}}, {{"d", {0, 2, 2}}}};
  ExpectValues(scene,
               {{":FunGetNumberStatistic('d',0,1,99,1,1)", "<3:0,4:0,5:0,6:0,8:0,9:0,0:1,1:2,2:3,7:3>"},
                {":FunGetNumberStatistic('d',3,2,2,1,1)", "<0:0,1:0,3:0,4:0,5:0,6:0,7:0,8:0,9:0,2:2>"},
                // The three positions of a single draw weigh a third, two thirds and all of the method.
                {":FunGetNumberStatistic('d',0,2,1,9,1)", "<0:0,3:0,4:0,5:0,6:0,8:0,9:0,1:3,7:6,2:9>"},
                {":FunPickSomeNumber(:FunGetNumberStatistic('d',0,1,3,1,1),{1,7,10})", "[3,0,7]"},
                {":FunGetNumberStatistic('d',4,1,3,1,1)", "<>"},
                {":FunGetNumberStatistic('d',0,4,3,1,1)", "<>"},
                {":FunGetNumberStatistic('e',0,1,3,1,1)", "<>"}});
}

TEST(BuiltinFunctions, ChangeTheSourceOfARuleOrAScheme) {
  const std::string statistic = ":FunGetNumberStatistic('d',0,1,1,1,1)";
  const struct {
    Numbers before;
    std::string call;
    Numbers after;
  } cases[] = {{{5}, "AddOneNumber(5)", {5, 5}},
               {{}, "AddOneNumber(-1)", {}},
               {{9}, "AddSomeNumber({2,1})", {9, 1, 2}},
               {{}, "AddOnSomeNumber({4,6,8},{1,3,4})", {4, 8}},
               {{}, "AddOnStatistic(" + statistic + ",{1,2},TRUE)", {7, 1}},
               {{}, "AddOnStatistic(" + statistic + ",{1,2},0)", {0, 2}},
               {{5, 3, 5}, "KillOneNumber(5)", {3}},
               {{}, "KillSomeNumber(d.size.big)", {0, 1, 2, 3, 4}},
               {{4, 6, 8}, "KillOnSomeNumber({6,8},{2})", {4, 6}},
               {{1, 7}, "KillOnStatistic(" + statistic + ",{1},1)", {1}}};
  FilterScene scene(test::kDigits);
  scene.history = {{{"d", {7, 7, 1}}}};
  scene.activeBallGroup = "d";
  RequestRoute byRequest(scene);
  for (PickContext* context : std::initializer_list<PickContext*>{&scene, &byRequest.host}) {
    for (const auto& [before, call, after] : cases) {
      CRuleChooseSource ofRule;
      ofRule.allBalls = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
      ofRule.sourceBalls.Assign(before);
      context->ruleSource = &ofRule;
      EXPECT_EQ(RunSourceFilter(*context, FunctionListKind::RuleSource, call), "TRUE");
      EXPECT_EQ(ofRule.sourceBalls.Entries(), after) << call;
      context->ruleSource = nullptr;

      CChooseSource ofScheme, expected;
      for (const int number : before) ofScheme.balls.Append({.number = number, .p0 = 1});
      for (const int number : after) expected.balls.Append({.number = number, .p0 = 1});
      context->schemeSource = &ofScheme;
      EXPECT_EQ(RunSourceFilter(*context, FunctionListKind::SchemeSource, call), "TRUE");
      EXPECT_TRUE(ofScheme.balls == expected.balls) << call;
      context->schemeSource = nullptr;
      EXPECT_EQ(RunSourceFilter(*context, FunctionListKind::SchemeSource, call), "failed");
    }
  }
}

TEST(BuiltinFunctions, KillFromTheUpperSourceWhatEachPickHoldsSoFar) {
  FilterScene scene;
  CRuleChooseSource source;
  source.allBalls = {1, 2, 3, 4};
  source.upperSourceBalls = {3, 1, 2};
  scene.ruleSource = &source;
  CExpressionNode call;
  ASSERT_TRUE(ParseFunctionCall(scene.GetLanguage(),
                                ":FunNumberSourceKillSomeNumber(:FunGetAllNumber('red'))", &call,
                                FunctionListKind::RuleSource));
  for (const auto& [picked, left] : {std::pair{1, Numbers{3, 2}}, std::pair{2, Numbers{3, 1}}}) {
    scene.SetCandidate("red", {picked});
    source.sourceBalls.Clear();
    EXPECT_TRUE(EvaluateFunctionCall(call, scene));
    EXPECT_EQ(source.sourceBalls.Entries(), left);
  }
}

TEST(BuiltinFunctions, AreListedWithTheirTexts) {
  FeatureCatalog features;
  InstallBuiltinFunctions(features);
  for (const CFunctionList& list : features.functions) {
    EXPECT_EQ(list.GetCount(), &list == features.functions ? 21 : 8);
    for (const auto& entry : list) EXPECT_NE(entry->GetName(), "") << entry->GetCode();
  }
  const CFunctionEntry& entry = *features.Functions(FunctionListKind::RuleSource).GetAt(7);
  EXPECT_EQ(entry.GetName(), "设置号源删除从多位号码"_gbk);
  EXPECT_EQ(entry.syntax, ":FunNumberSourceKillOnSomeNumber(号码集合,位置集合)"_gbk);
}

TEST(BuiltinFunctions, DescribeThemselvesOnRequest) {
  FilterScene scene;
  const CFunctionEntry& entry =
      *scene.Features().Functions(FunctionListKind::Filter).FindByCode("FunHistoryGetOneNumber");
  const auto traits = FeatureBridge(scene.Context()).CheckPluginFunction(*entry.functionObject);
  ASSERT_TRUE(traits);
  EXPECT_EQ(traits->returnClass, FilterValueType::Int);
  EXPECT_EQ(std::tuple(traits->reliantOnChoose, traits->reliantOnHistory, traits->functionClass),
            std::tuple(0, 1, 2));
  EXPECT_EQ(traits->description, entry.description);
  EXPECT_EQ(traits->syntax, entry.syntax);
}

}  // namespace
}  // namespace zorvane
