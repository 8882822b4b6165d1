/*
 * Checks what the filter parser accepts, how far it reads, and that printed expressions read back
 * unchanged. Parsing returns the number of characters read, or nothing for a refusal, so a caller
 * has to look at what is left. Syntax and names are checked even without an output expression,
 * types only when one is built. The printer gives one spelling for each expression, and the last
 * test feeds that spelling back through parser and evaluator.
 */
#include "expression/filter/parser.h"

#include <gtest/gtest.h>

#include <random>

#include "expression/filter/printer.h"
#include "platform/gbk.h"
#include "support/comma_locale.h"
#include "support/filter_scene.h"

namespace zorvane {
namespace {

using test::FilterScene;

// Spaces may stand inside an operator, so "= =" reads as "==" and prints as "=". Sets come out
// sorted and without repeats, and a comma after the last item is dropped. Chinese characters
// outside a string are skipped.
TEST(FilterParser, PrintsTheCanonicalSpelling) {
  const FilterScene scene;
  // Reals print with six decimals, or more if digits would be lost. An integer that is too large
  // becomes 2147483647, and a real that is too small becomes zero. In a string the backslash only
  // protects the next character, so \n is the letter n.
  const std::pair<std::string, std::string> cases[] = {
      {"1>=1&&2in{3,1,2}", "1>=1 && 2 in {1,2,3}"},
      {" 1 = = 1 | | 1 < = 2 & & 1 ! = 2 ", "1=1 || 1<=2 && 1!=2"},
      {"2 IN { 3 , 1 , 3 , } + ( {} in nULL )", "2 in {1,3}+({} in NULL)"},
      {"- - + !True", "--+!TRUE"},
      {"true且&&假false"_gbk, "TRUE && FALSE"},
      {"1.5+1.", "1.500000+1.000000"},
      {"0.0000001+1.0000004", "0.0000001+1.0000004"},
      {"99999999999999999999999", "2147483647"},
      {"0." + std::string(400, '0') + "1", "0.000000"},
      {R"('it\'s "a\\b\n"')", R"("it\'s \"a\\bn\"")"},
      {"'红球'"_gbk, "\"红球\""_gbk},
      {"red . parity . odd", "red.parity.odd"},
      {": FunCheckCount ( :FunGetAllNumber('red') , )", R"(:FunCheckCount(:FunGetAllNumber("red")))"},
  };
  for (const auto& [text, printed] : cases) EXPECT_EQ(FormatExpression(scene.Parse(text)), printed);
}

TEST(FilterParser, DoesNotDependOnTheLocale) {
  // Must live through the whole test: number reading or printing that followed the locale would
  // use a decimal comma.
  const test::CommaLocale locale;
  FilterScene scene;
  EXPECT_EQ(FormatExpression(scene.Parse("1234.5+0.0000001+123456")), "1234.500000+0.0000001+123456");
  EXPECT_EQ(scene.Evaluate("1.5*2=3"), scene.Evaluate("TRUE"));
}

// Trailing spaces count as read: " 1 " gives 3 and "1 )" gives 2. A zero byte ends the expression
// like any other foreign character, and there are no exponents, so "1e5" stops after the 1.
TEST(FilterParser, StopsWhereTheExpressionEnds) {
  const FilterScene scene;
  const std::pair<std::string_view, std::size_t> cases[] = {
      {" 1 ", 3},        {"1 )", 2}, {"1 2", 2}, {"1=1 ;1=2", 4}, {"red.zone.z1.x", 11},
      {{"1\0+2", 4}, 1}, {"1e5", 1}};
  for (const auto& [text, consumed] : cases) {
    CExpression expression;
    EXPECT_EQ(ParseFilterExpression(scene.GetLanguage(), text, &expression), consumed) << text;
  }
}

// Spaces may split "&&" but not the word "in". The last case names a function that belongs to
// number sources and is unknown in a filter.
TEST(FilterParser, RefusesBadSyntaxAndUnknownNames) {
  const FilterScene scene;
  for (const char* text : {"",
                           " ",
                           "1+",
                           "!",
                           "1!2",
                           "1&2",
                           "1|2",
                           "2 if 3",
                           "2 i n{1}",
                           "()",
                           "(1",
                           ".5",
                           "truex",
                           "true.x",
                           "'a",
                           R"('a\')",
                           "{,1}",
                           "{-1}",
                           "{1 2}",
                           "{1",
                           "parity.odd",
                           "red.parity",
                           "red.parity.none",
                           "green.zone.z1",
                           ":",
                           ":FunCheckCount",
                           ":FunCheckCount(,{})",
                           ":FunCheckCount({}",
                           ":funcheckcount({})",
                           ":FunNumberSourceAddOneNumber(1)"}) {
    EXPECT_EQ(ParseFilterExpression(scene.GetLanguage(), text, nullptr), std::nullopt) << text;
  }
}

// Each text has sound syntax, so it passes without an output and is refused with one. A signed
// right operand needs brackets: 1 - -2 is refused, 1 - (-2) is not.
TEST(FilterParser, RefusesBadTypesOnlyWhenItBuilds) {
  FilterScene scene;
  scene.Define("any", FilterValueType::Int, 0, 0, {});
  scene.Define("untyped", FilterValueType::Unknown, 0, 0, {});
  for (const char* text : {"1 - -2",
                           "2 * -1",
                           "TRUE && !FALSE",
                           "{1}/{2}",
                           "{1}={1}",
                           "!1.5",
                           "-'a'",
                           "'a'+'b'",
                           "'1'=1",
                           "1.0 && TRUE",
                           "1.5 in {1}",
                           "1 in 1",
                           "-{1}",
                           ":FunCheckCount(1)",
                           ":FunCheckCount()",
                           ":FunCheckCount({},{})",
                           ":FunPickOneNumber({1},1.0)",
                           ":any('a')",
                           ":any(1 - -2)",
                           ":untyped()"}) {
    EXPECT_EQ(scene.Evaluate(text), "refused") << text;
    EXPECT_TRUE(ParseFilterExpression(scene.GetLanguage(), text, nullptr)) << text;
  }
  CExpression expression = scene.Parse(":any(1,{})");
  // This reads as 1+(1 in {1}), an integer where only a Bool is allowed. The refusal must leave
  // the earlier expression in place.
  EXPECT_FALSE(
      ParseFilterExpression(scene.GetLanguage(), "1+1 in {1}", &expression, {FilterValueType::Bool}));
  EXPECT_EQ(FormatExpression(expression), ":any(1,{})");
}

TEST(FilterParser, ReadsASourceFilterInItsGroup) {
  const FilterScene scene;
  const auto parse = [&scene](std::string_view text, std::string_view group) {
    CExpressionNode call;
    const auto end = ParseFunctionCall(scene.GetLanguage(), text, &call, FunctionListKind::RuleSource, group);
    // The text after the bar is what the call did not read; the space after its closing bracket
    // stays there.
    return end ? FormatFunctionCall(call) + "|" + std::string(text.substr(*end)) : "refused";
  };
  // A region without a group takes the given one, so size.big becomes blue.size.big, while
  // red.zone.z1 keeps its own.
  EXPECT_EQ(parse(" :FunNumberSourceKillSomeNumber(size.big*red.zone.z1) >>", "blue"),
            ":FunNumberSourceKillSomeNumber(blue.size.big*red.zone.z1)| >>");
  EXPECT_EQ(parse(":FunNumberSourceKillSomeNumber(zone.z1)", "blue"), "refused");
  // A filter function is not in the list for rule sources, even when called correctly.
  EXPECT_EQ(parse(":FunCheckCount({})", "blue"), "refused");
}

TEST(FilterParser, ReadsBackTheRegionsOfAGroupWhoseCodeStartsWithADigit) {
  CLotteryBall lottery;
  lottery.AddGroup(std::make_unique<CBallGroup>(1, "3d"))
      ->AddRegionSet(std::make_unique<CBallRegions>(1, "size"))
      ->AddRegion(std::make_unique<CBallRegion>(1, "big"));
  const FeatureCatalog features;
  // The first 3 is a number although "in" follows directly, but 3d must be read whole as a group's
  // code.
  const auto condition = ParsePrizeCondition({lottery, features}, "3in 3d.size.big");
  ASSERT_TRUE(condition);
  EXPECT_EQ(FormatExpression(*condition), "3 in 3d.size.big");
}

TEST(FilterParser, LimitsNestingButNotLength) {
  FilterScene scene;
  const auto repeat = [](std::string_view text, int count) {
    std::string repeated;
    while (count-- > 0) repeated += text;
    return repeated;
  };
  // Each opening piece gets one closing bracket, so the depth is exactly the count given.
  const auto nest = [&](std::string_view open, int depth) {
    return repeat(open, depth) + "1" + repeat(")", depth);
  };
  EXPECT_EQ(scene.Evaluate(nest("(", kMaxExpressionDepth)), "1");
  EXPECT_EQ(scene.Evaluate(nest("(", kMaxExpressionDepth + 1)), "refused");
  // Far beyond the limit, the text must be refused before the nesting can use up the stack.
  EXPECT_EQ(scene.Evaluate(nest(":FunPickOneNumber({1},", 50'000)), "refused");
  // Neither signs in a row nor a long sum counts as nesting. An odd number of "!" turns 1 into
  // FALSE, and 20,000 ones are added to that 0.
  EXPECT_EQ(scene.Evaluate(repeat("!", 20'001) + "1" + repeat("+(1)", 20'000)), "20000");
}

TEST(FilterParser, WhatItPrintsReadsBackTheSame) {
  FilterScene scene;
  scene.SetCandidate("red", {4, 1, 33, 20, 9, 12});
  const std::string operands[] = {"0",        "7",           "-3",          "0.1234567",
                                  "!1",       "(2.5*3)",     "(!{1})",      "true",
                                  "null",     "{9, 1}",      "red.zone.z2", ":FunGetAllNumber('red')",
                                  R"('\\"')", "(1 in {1,})", "(-(4%3))",    ":FunGetOneNumber('red',1+1)"};
  const std::string operators[] = {"+",  "-",  "*",  "/",  "%",  "<",  ">",
                                   "==", "<=", ">=", "!=", "&&", "||", " in"};
  // The fixed seed gives the same texts on every run, so a failure can be repeated.
  std::mt19937 random(6);
  const auto any = [&random](const auto& pieces) { return pieces[random() % std::size(pieces)] + " "; };
  int parsed = 0;
  for (int round = 0; round < 3000; ++round) {
    std::string text = any(operands);
    // Adds none to three further pairs of operator and operand.
    for (auto more = random() % 4; more > 0; --more) (text += any(operators)) += any(operands);
    const std::string value = scene.Evaluate(text);
    // Random pieces often have types that do not fit; those texts have no printed form to compare.
    if (value == "refused") continue;
    const std::string printed = FormatExpression(scene.Parse(text));
    // Printing must settle after one pass, and the value must survive it, which would show a lost
    // bracket or digit.
    ASSERT_EQ(FormatExpression(scene.Parse(printed)), printed) << text;
    ASSERT_EQ(scene.Evaluate(printed), value) << text;
    ++parsed;
  }
  // Keeps the test from passing when nearly all the texts are refused.
  EXPECT_GT(parsed, 1000);
}

}  // namespace
}  // namespace zorvane
