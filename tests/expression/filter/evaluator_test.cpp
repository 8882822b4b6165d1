/*
 * Checks the values that filter expressions give, the order in which their functions run, and when
 * a cached result may be used again. A scene parses and evaluates the text, supplies candidate,
 * target and history numbers, and records the runs of functions that a test defines. Evaluation
 * looks functions up by name, including the one behind the set operator "+". Cached results are
 * keyed by function and argument values, and an entry falls with the inputs or the unnamed sets it
 * was made from. The cache tests therefore change inputs and invalidate in a fixed order, then
 * count runs or entries.
 */
#include "expression/filter/evaluator.h"

#include <gtest/gtest.h>

#include "expression/filter/printer.h"
#include "model/expression/number_sets.h"
#include "platform/gbk.h"
#include "support/filter_scene.h"

namespace zorvane {
namespace {

using test::Describe;
using test::FilterScene;
using Type = FilterValueType;

// Makes a function body that ignores its arguments; an empty value makes the function fail.
FilterScene::Body Gives(std::optional<FilterValue> value) {
  return [value](CExpressionNode&) { return value; };
}

// Arguments and ball positions both count from 1. The sum shows at once whether a stale set was
// used.
std::optional<FilterValue> SumOfSet(CExpressionNode& call) {
  const auto set = Query<IBallSet>(call.GetArgument(1)->GetObjectValue());
  int sum = 0;
  for (int position = 1; position <= set->GetBallCount(); ++position) sum += set->GetBall(position);
  return FilterValue::OfInt(sum);
}

// Comparisons group from the left: 3>2>1 is TRUE>1, which is FALSE. "in" binds tighter than "*"
// and than a sign, so 5*2 in {2} is 5*TRUE, or 5. "!" stands between "*" and "+": !-0*3+4 negates
// -0*3 to TRUE and adds 4, giving 5, while !0+1 is TRUE+1, or 2.
TEST(FilterEvaluator, ComputesTheOperators) {
  FilterScene scene;
  // Dividing by zero leaves the left operand, and so does "%" with 0 or -2. "%" cuts reals to
  // integers first: 7.9%3.9 is 7%3. Integer results wrap at 32 bits, also for the lowest integer
  // divided by -1, which plain C++ arithmetic leaves undefined. A real too large for an integer
  // becomes 2147483647 when cut.
  const std::pair<std::string, const char*> cases[] = {// Precedence.
                                                       {"1+2*3", "7"},
                                                       {"(1+2)*3", "9"},
                                                       {"10-3-2", "5"},
                                                       {"24/4/2", "3"},
                                                       {"1 - (-2)", "3"},
                                                       {"-2+5", "3"},
                                                       {"3>2>1", "FALSE"},
                                                       {"1||0&&0", "TRUE"},
                                                       {"0&&0=0", "FALSE"},
                                                       {"5*2 in {2}", "5"},
                                                       {"-1 in {1}", "-1"},
                                                       {"!5 in {0}", "TRUE"},
                                                       {"!0+1", "2"},
                                                       {"!-0*3+4", "5"},
                                                       // Numbers.
                                                       {"-7/2", "-3"},
                                                       {"7/2.", "3.500000"},
                                                       {"7/0", "7"},
                                                       {"7.5/0", "7.500000"},
                                                       {"7%0", "7"},
                                                       {"7%(-2)", "7"},
                                                       {"(-7)%3", "-1"},
                                                       {"7.9%3.9", "1"},
                                                       {"TRUE+TRUE", "2"},
                                                       {"-TRUE", "-1"},
                                                       {"-1.5", "-1.500000"},
                                                       {"1<1.5", "TRUE"},
                                                       {"2<=2", "TRUE"},
                                                       {"2>=3", "FALSE"},
                                                       {"1!=1.0", "FALSE"},
                                                       {"2&&4", "TRUE"},
                                                       {"2147483647+1", "-2147483648"},
                                                       {"65536*65536", "0"},
                                                       {"(2147483647+1)/(-1)", "-2147483648"},
                                                       {"-(2147483647+1)", "-2147483648"},
                                                       {"99999999999.0%0", "2147483647"},
                                                       {std::string(400, '9') + ".*2%0", "2147483647"},
                                                       // Strings.
                                                       {"'A'<'a'", "TRUE"},
                                                       {"'a'='a'", "TRUE"},
                                                       {"'z'<'啊'"_gbk, "TRUE"},
                                                       // Sets.
                                                       {"3 in {1,3}", "TRUE"},
                                                       {"TRUE in {1}", "TRUE"},
                                                       {"{1,2} in {1,3}", "FALSE"},
                                                       {"{} in {}", "TRUE"},
                                                       {"null in {1}", "TRUE"},
                                                       {"{} in null", "FALSE"},
                                                       {"1 in null", "FALSE"},
                                                       {"!null", "TRUE"},
                                                       {"!{}", "FALSE"},
                                                       {"{1,2}+{2,5}*{5}-{1}", "{2,5}"},
                                                       {"null+{1}", "{1}"},
                                                       {"blue.size.small*blue.parity.odd", "{1,3,5,7}"}};
  // Strings compare by unsigned bytes, so a GBK character sorts after "z". One set is in another
  // when all its numbers are, which holds for the empty set in itself. Null differs from the empty
  // set: "!" gives TRUE for null and FALSE for {}, and nothing tested here is in null.
  for (const auto& [text, value] : cases) EXPECT_EQ(scene.Evaluate(text), value) << text;
  // An expression without tokens has no value, rather than a zero or FALSE.
  EXPECT_EQ(EvaluateExpression(CExpression(), scene), std::nullopt);
}

// A range of one value takes two comparisons: "in" binds tighter than "+", so a sum before it needs brackets,
// and a set names each of its numbers. A set may stand in place wherever a function takes one.
TEST(FilterEvaluator, WritesARangeAndASetInPlaceAsAnItemDoes) {
  FilterScene scene;
  // These add up to 84, the sum that the cases below look for.
  scene.SetCandidate("red", {10, 12, 14, 15, 16, 17});
  // Left without brackets on purpose, so that each case shows what the operator after it takes as
  // its operand.
  const std::string sum = R"(:FunGetOneNumber("red",1)+:FunGetOneNumber("red",2)+:FunGetOneNumber("red",3)+)"
                          R"(:FunGetOneNumber("red",4)+:FunGetOneNumber("red",5)+:FunGetOneNumber("red",6))";
  // In the fifth case only the last number, 17, is tested against {84}, so the result is 84-17, or
  // 67. Both last cases count 10 and 12: once as members of the given set, once as the first two
  // positions that are even.
  const std::pair<std::string, const char*> cases[] = {
      {sum, "84"},
      {sum + ">=70 && " + sum + "<=100", "TRUE"},
      {sum + ">=85 && " + sum + "<=100", "FALSE"},
      {"(" + sum + ") in {84,85}", "TRUE"},
      {sum + " in {84}", "67"},  // The last number in {84}, FALSE, is added as 0.
      {"84 in {70~100}", "refused"},
      {R"(:FunCheckCountIn(:FunGetAllNumber("red"),{1,2,3,4,5,6}) in {0})", "TRUE"},
      {R"(:FunCheckCountIn(:FunGetAllNumber("red"),{10,11,12}))", "2"},
      {R"(:FunCheckCountIn(:FunGetSomeNumber("red",{1,2}),red.parity.even))", "2"},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(scene.Evaluate(text), value) << text;
}

TEST(FilterEvaluator, RunsEveryCallWhenItsOperatorIsDue) {
  FilterScene scene;
  for (const char* name : {"a", "b", "c"}) scene.Define(name, Type::Int, 2, 0, Gives(FilterValue::OfInt(0)));
  EXPECT_EQ(scene.Evaluate(":a() && :b() + :c(:b(), :a())"), "FALSE");
  // "+" is due before "&&": it runs b, then the arguments b and a, then c. The a on the far left
  // runs last, when "&&" is due.
  EXPECT_EQ(scene.executed, "bbaca");
}

// "||" does not stop at a TRUE left side, so the failure on its right still counts. A body that
// returns another type than its function declares fails as well.
TEST(FilterEvaluator, FailsWithItsFunction) {
  FilterScene scene;
  scene.Define("fails", Type::Int, 0, 0, Gives(std::nullopt));
  scene.Define("lies", Type::Int, 0, 0, Gives(FilterValue::OfString("1")));
  for (const char* text : {"TRUE || :fails()", ":FunPickOneNumber({1},:fails())", ":lies()+1"}) {
    EXPECT_EQ(scene.Evaluate(text), "failed") << text;
  }
  // Nothing is cached from a failed evaluation, or a later one could take it for a result.
  EXPECT_EQ(scene.results.GetCount(), 0u);
}

TEST(FilterEvaluator, CallsByName) {
  FilterScene scene;
  const FilterValue set[] = {FilterValue::OfObject(MakeRef<CMMLEBalls>(std::vector{4, 5}))};
  scene.Define("outer", Type::Int, 0, 0, [&](auto&) { return CallFunction("FunCheckCount", set, scene); });
  // The inner call counts two balls, and 10+2*3 is 16.
  EXPECT_EQ(scene.Evaluate("10+:outer()*3"), "16");
  // This function takes a group's code, as in the cache cases below, and not a set.
  EXPECT_EQ(Describe(CallFunction("FunAskAllNumber", set, scene)), "failed");
  EXPECT_EQ(Describe(CallFunction("unknown", set, scene)), "failed");

  // Replacing the function changes what "+" does to two sets, so the operator goes through the
  // same lookup by name.
  scene.Define("FunAddCollection", Type::Object, 0, 0, Gives(set[0]));
  EXPECT_EQ(scene.Evaluate("{1}+{2}"), "{4,5}");
}

TEST(FilterCache, RunsAFunctionAgainOnlyWhenItsInputsChange) {
  // Two targets with two candidates each, evaluated twice, make eight evaluations. Each value is
  // how many of them must really run the function; with Always, nothing is reused.
  enum Runs { Once = 1, PerTarget = 2, PerCandidate = 4, Always = 8 };
  const std::pair<const char*, Runs> cases[] = {
      {":s(red.zone.z1)", Once},
      {":s({1,2}+:FunAskAllNumber('blue'))", Once},
      {":s(:FunHistoryGetAllNumber(1,'red'))", PerTarget},
      {":s(:FunPickSomeNumber(:FunGetNumberStatistic('red',0,1,5,1,1),{33}))", PerTarget},
      {":s(:FunGetAllNumber('red')-{1}+{2})", PerCandidate},
      {":s(:FunGetAllNumber('red')*:FunHistoryGetAllNumber(1,'red'))", PerCandidate},
      {":s(:FunTargetGetAllNumber('red'))", Always}};
  FilterScene scene;
  // A name of one letter makes the length of the record equal to the number of runs.
  scene.Define("s", Type::Int, 0, 0, SumOfSet);
  for (const auto& [text, runs] : cases) {
    const CExpression expression = scene.Parse(text);
    // Otherwise a result left by an earlier case could save a run and spoil the count.
    scene.results.Clear();
    std::size_t cachedRuns = 0;
    for (const int newest : {20, 21}) {
      scene.target = {{"red", {1, 2, 3, 4, 5, newest + 1}}};
      scene.history = {{{"red", {1, 2, 3, 4, 6, newest}}}};
      // Target and history have just changed, so what was computed from them must go before the
      // next evaluation.
      scene.results.InvalidateSecondKind();
      for (const int last : {20, 21}) {
        scene.SetCandidate("red", {1, 7, 8, 9, 10, last});
        // The expected value comes from a run without the cache; the record is then emptied so
        // that this run is not counted.
        const std::string uncached = Describe(EvaluateExpression(expression, scene, UseCache::No));
        scene.executed.clear();
        EXPECT_EQ(Describe(EvaluateExpression(expression, scene)), uncached) << text;
        // The same inputs again: the value must not change, and only the Always case may run the
        // function.
        EXPECT_EQ(Describe(EvaluateExpression(expression, scene)), uncached) << text;
        cachedRuns += scene.executed.size();
      }
    }
    EXPECT_EQ(cachedRuns, runs) << text;
  }
}

TEST(FilterCache, KeysHoldTheValues) {
  FilterScene scene;
  scene.Define("f", Type::Int, 0, 0, Gives(FilterValue::OfInt(1)));
  // Six calls but five runs: 1+1 and 2 share a key. The integer 2, the real 2.0 and 2.0000001 have
  // different keys, and the comma keeps (2,2) apart from (22).
  scene.Evaluate(":f(1+1) + :f(2) + :f(2.0) + :f(2.0000001) + :f(2,2) + :f(22)");
  EXPECT_EQ(scene.executed, "fffff");

  const auto unnamed = MakeRef<CMMLEBalls>();
  const FilterValue arguments[] = {FilterValue::OfString(R"(a"b'\)"), FilterValue::OfObject(nullptr),
                                   scene.Parse("red.zone.z1").tokens[0].value,
                                   FilterValue::OfObject(unnamed)};
  const CallKey key = FormatCallKey("f", arguments);
  // Quotes and backslashes are escaped, so a string cannot pass for the end of its argument. A
  // region goes by its name, a set without one by its object identifier.
  EXPECT_EQ(key.text, R"(f("a\"b'\\",NULL,red.zone.z1,)" + unnamed->ObjectId() + ")");
  // Only the unnamed set is a dependency; the region and the null object add none.
  EXPECT_EQ(key.dependsOn, std::vector{unnamed->ObjectId()});
}

TEST(FilterCache, KeepsDependantsWhileAnyEntryDefinesTheirSet) {
  const auto set = MakeRef<CMMLEBalls>();
  CResultCache cache;
  const CResultCacheEntry dependant{.value = FilterValue::OfInt(1), .dependsOn = {set->ObjectId()}};
  // Refused because no entry defines the set yet, so nothing would ever take the dependant down
  // with it.
  EXPECT_FALSE(cache.Add("dependant", dependant));
  EXPECT_TRUE(cache.Add("pick", {.value = FilterValue::OfObject(set), .reliantOnChoose = true}));
  EXPECT_TRUE(cache.Add("history", {.value = FilterValue::OfObject(set), .reliantOnHistory = true}));
  EXPECT_TRUE(cache.Add("dependant", dependant));
  // A key in use keeps its first value, which is why 1 is found below.
  EXPECT_FALSE(cache.Add("dependant", {.value = FilterValue::OfInt(2)}));

  // Only "pick" goes. "history" still defines the set, so the dependant stays: two of three
  // entries are left.
  cache.InvalidateFirstKind();
  EXPECT_EQ(cache.GetCount(), 2u);
  EXPECT_EQ(cache.Find("dependant")->Int(), 1);
  // The last entry defining the set goes and takes the dependant along.
  cache.InvalidateSecondKind();
  EXPECT_EQ(cache.GetCount(), 0u);
}

TEST(FilterCache, TakesAChainOfSetsDownWithItsFirstLink) {
  const auto first = MakeRef<CMMLEBalls>();
  const auto second = MakeRef<CMMLEBalls>();
  CResultCache cache;
  EXPECT_TRUE(cache.Add("first", {.value = FilterValue::OfObject(first), .reliantOnChoose = true}));
  EXPECT_TRUE(
      cache.Add("second", {.value = FilterValue::OfObject(second), .dependsOn = {first->ObjectId()}}));
  EXPECT_TRUE(cache.Add("third", {.value = FilterValue::OfInt(3), .dependsOn = {second->ObjectId()}}));
  EXPECT_TRUE(cache.Add("apart", {.value = FilterValue::OfInt(4)}));
  // No entry here relies on history, neither directly nor through a set, so all four stay.
  cache.InvalidateSecondKind();
  EXPECT_EQ(cache.GetCount(), 4u);
  // "first" takes "second" with it, and that takes "third", although neither carries the mark
  // itself.
  cache.InvalidateFirstKind();
  EXPECT_EQ(cache.GetCount(), 1u);
  EXPECT_EQ(cache.Find("apart")->Int(), 4);
  // What was defined by the chain is gone with it.
  EXPECT_FALSE(cache.Add("again", {.value = FilterValue::OfInt(5), .dependsOn = {second->ObjectId()}}));
}

TEST(FilterCache, IsClearedWhenItHasGrownTooLarge) {
  CResultCache cache;
  // Filling the cache exactly to its limit is still allowed. The entries rely on nothing, so
  // invalidating alone would not remove them.
  for (std::size_t key = 0; key < CResultCache::kMaxEntries; ++key) cache.Add(std::to_string(key), {});
  cache.InvalidateFirstKind();
  EXPECT_EQ(cache.GetCount(), CResultCache::kMaxEntries);
  cache.Add("one more", {});
  cache.InvalidateFirstKind();
  EXPECT_EQ(cache.GetCount(), 0u);
}

}  // namespace
}  // namespace zorvane
