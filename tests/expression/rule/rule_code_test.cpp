/*
 * Exercises the rule code language through RuleBench: text goes into a column of the row, LoadRule
 * or ParseRuleCodeSection reads the row into the model, and the writers turn the model back into
 * text. Load answers with success or failure, while Parse also reports the first error or a hint,
 * tidies cells and leaves a partly read model that can be edited and written again. Most tests run
 * a table of cases on one bench, so text set by one case stays in the row until it is replaced.
 * Draw number validation is checked at the end without a bench.
 */
#include <gmock/gmock.h>

#include "expression/rule/draw_check.h"
#include "expression/rule/record_text.h"
#include "expression/rule/rule_code_fixture.h"
#include "foundation/esxml.h"
#include "support/failure_log.h"

namespace zorvane {
namespace {

using test::RuleBench;
using Numbers = std::vector<int>;

TEST(RuleCode, ReadsLooseSpellingsAndWritesCanonicalOnes) {
  // Numbers that are no ball of the group are dropped, as 99 is from {3,1,1,99,}, which also loses
  // its repeat and keeps its order as {3,1}. In ${...} a number already covered by a region goes
  // too: ${33,z1,1,20,99,} becomes ${33,zone.z1,20}. Lists that add up to a region or to the whole
  // group take the shorter name, so z1 with 12 to 16 is written as size.small and z1,z2,z3 as $$.
  const struct {
    const char* column;
    std::string text;
    const char* written;
  } cases[] = {
      {"ra", "", ""},
      {"ra", " red [ zone(3:2:1:) ", "red[zone(z1=3:z2=2:z3=1)]"},
      {"ra", "red[({3,1,1,99,}=2:{3,1}=0);({99}=0);],blue[size(big=1)]",
       "red[({3,1}=2:{3,1}=0);({}=0)],blue[size(big=1)]"},
      {"filters", "", "{0,0;0,0;0,0}:"},
      {"filters", "{1, 10; 2,3;4 ,5} : [5,7] true; [0,0]1==1&&\";\"=';';",
       "{1,10;2,3;4,5}:[5,1]TRUE;[0,0]1=1 && \";\"=\";\""},
      {"red01", "+1,", "+1,?0"},
      {"red01", "+1,;-2 ;", "+1;-2"},
      {"red01", "[3] @ 中 $$"_gbk, "@$$?0"},
      {"red01", "?{3~1,5}(0)", "?{1~3,5}"},
      {"red01", "?{1~500,101}(2)", "?{1~100,101}(2)"},
      {"red01", "?{1,2,", "?{1~2}"},
      {"red01", "+1#-{-1~-3,+2}", "+1#-{-3~-1,2}"},
      {"red01", "+1#+2,+1-2,+1#+0", "+1#+2,+1-2,+1"},
      {"red01", "{odd,}+1,{@{5,3,99}}+1", "{parity.odd}+1,{@{3,5}}+1"},
      {"red01", "{@zone.z1,big,@even}+1", "{@{2,4,6,8,10}}+1"},
      {"red01", "{big,@z1}+1;{{1},{99},{2,1}}+1;{{99},z1}+1;{@z1,@z2}+1",
       "{@zone.z1}+1;{{1,2}}+1;{zone.z1}+1;+1"},
      {"red01", "${33,z1,1,20,99,}+1", "${33,zone.z1,20}+1"},
      {"red01", "${z1,12,13,14,15,16,30}+1;${z1,z2,z3}+1", "${size.small,30}+1;$$+1"},
      {"red01", "$$$> >:FunNumberSourceKillSomeNumber(parity.odd)>>:FunNumberSourceAddOneNumber(1)+1",
       "$$$>>:FunNumberSourceKillSomeNumber(red.parity.odd)>>:FunNumberSourceAddOneNumber(1)+1"},
      {"red01", "$$$+1", "$$+1"},
      {"red01", "<zone,>+1,<{9,3,9},{99},>+1", "<zone>+1,<{09,03}>+1"},
      {"blue01", "<size,size.big>+1",
       "<{01,02,03,04,05,06,07,08},{09,10,11,12,13,14,15,16},{09,10,11,12,13,14,15,16}>+1"},
      {"red02", "!+1,!6+1,!7+1,!??2", "!0+1,!6+1,!0+1,!??2"},
  };
  RuleBench bench;
  // Regions marked @ are intersected and push out unmarked ones: {@zone.z1,big,@even} leaves
  // {@{2,4,6,8,10}}, and {@z1,@z2} has no ball in common, so the whole prefix vanishes. Unmarked
  // lists are joined instead, {1},{99},{2,1} giving {{1,2}}. A run is cut after 100 numbers, so
  // 1~500,101 becomes 1~100,101.
  for (const auto& [column, text, written] : cases) {
    bench.Set(column, text);
    ASSERT_TRUE(bench.Load()) << text;
    EXPECT_EQ(bench.Written(column), written);
  }
}

// Repeats mean something in an ordered group, so ${1,1,small} keeps both ones. A bare ! in d03
// depends on the pick class: under 1 each step gets the column's own position, !3, and under 0
// step n gets position n. The fourth step is past the last of the three positions and falls back
// to !0.
TEST(RuleCode, AnOrderedGroupKeepsRepeatsAndSortsByPosition) {
  RuleBench bench(test::kDigits);
  bench.Set("d03", "${1,1,small}!+1,!+1,!+1,!+1");
  const std::pair<const char*, const char*> cases[] = {{"1", "${1,1,size.small}!3+1,!3+1,!3+1,!3+1"},
                                                       {"0", "${1,1,size.small}!1+1,!2+1,!3+1,!0+1"}};
  for (const auto& [pickClass, written] : cases) {
    bench.Set("class", pickClass);
    ASSERT_TRUE(bench.Load());
    EXPECT_EQ(bench.Written("d03"), written);
  }
}

TEST(RuleCode, ReportsWhereTheFirstErrorStands) {
  // Position and length are in bytes, and a length of 0 marks a place where something is missing.
  // For ra and filters the position counts from the start of the column, but for red01 it counts
  // from the start of the trimmed step: in "+1, $>>" the error stands at 3, the end of "$>>", with
  // stage 1 and step 2. Stages and steps count from 1, and 0 means that the column has none.
  const struct {
    const char* column;
    const char* text;
    const char* error;
    int position, length = 0, stage = 0, step = 0;
  } cases[] = {
      {"class", "3", "类型错误: 0->统选, 1->单选, 2->组选", 0},
      {"ra", "red", "球组编码之后期待符号'['", 3},
      {"ra", "pink[", "球组编码无效", 0, 4},
      {"ra", "red[zone(1)],red[", "球组编码不能重复使用", 13, 3},
      {"ra", "red[zone(1);zone(", "球区集代码不能重复使用", 12, 4},
      {"ra", "red[area(", "球区集代码无效", 4, 4},
      {"ra", "red[(1:2)]", "需要首先指定球区集代码", 5},
      {"ra", "red[zone(z9=1)]", "球区代码无效", 9, 2},
      {"ra", "red[zone(z1=1:z1=22)]", "球区不能重复使用", 17, 2},
      {"ra", "red[zone(z2=1:1)]", "球区代码不能重复使用", 14, 1},
      {"ra", "red[zone(1:1:1:3)]", "超出总球区数量", 15, 1},
      {"ra", "red[({1}2)]", "期待符号'='", 8},
      {"ra", "red[zone(1", "期待符号':'或')'", 10},
      {"ra", "red[zone(1)]x", "期待符号','或者结束", 12},
      {"ra", "red[zone(1)],", "结果要求错误:?", 13},
      {"ra", "red[zone(1);]", "结果要求错误:?", 13},
      {"filters", "0", "期待符号'{'", 0},
      {"filters", "{0", "期待输入','", 2},
      {"filters", "{0,5;1,", "期待输入所要求结果容错数量范围最大值", 7},
      {"filters", "{0,0;0,0;0,0}:[1,0]", "期待输入过滤表达式", 19},
      {"filters", "{0,0;0,0;0,0}:[1,0] 1+1", "过滤表达式错误", 20},
      {"filters", "{0,0;0,0;0,0}:[1,0]true,", "期待输入';'", 23},
      {"red01", "[x", "期待组选分项结果数值", 1, 0, 1, 1},
      {"red01", "+1;;", "期待选球表达式", 0, 0, 2, 1},
      {"red01", "$$,+1", "期待选球表达式", 2, 0, 1, 1},
      {"red01", "+1, $>>", "期待选号来源过滤函数", 3, 0, 1, 2},
      {"red01", "$>>:FunCheckCount({1})+1", "选号来源过滤函数错误", 3, 0, 1, 1},
      {"red01", "$$$", "期待输入: 模糊选号输入'<'; 定制排序方式输入'!'; 取球操作输入'+','-','?'", 3, 0, 1, 1},
      {"red01", "{zone.odd}+1", "球区代码无效", 6, 3, 1, 1},
      {"red01", "${zone.}+1", "期待球区代码", 7, 0, 1, 1},
      {"red01", "<odd>+1", "球区集编码错误", 1, 3, 1, 1},
      {"red01", "<>+1", "期待球区集", 1, 0, 1, 1},
      {"red01", "+{}", "选球错误", 3, 0, 1, 1},
      {"red01", "+{-1}", "期待取球顺序号数值", 2, 0, 1, 1},
      {"red01", "?{1,2", "期待符号','或'~'或'}'", 5, 0, 1, 1},
      {"red01", "+1+2(3)", "期待符号','或';'或者结束", 4, 0, 1, 1},
      {"red01", "+1#", "期待符号'+'或'-'", 3, 0, 1, 1},
      {"red01", "+1,+2(2)#,+3", "期待符号'+'或'-'", 6, 0, 1, 2},
  };
  RuleBench bench;
  for (const auto& test : cases) {
    SCOPED_TRACE(test.text);
    bench.Set(test.column, test.text);
    // Load yields no more than the failure, so the row is parsed again to learn the details.
    EXPECT_FALSE(bench.Load());
    const auto [ok, error, hint] = bench.Parse();
    EXPECT_FALSE(ok);
    EXPECT_EQ(error.column, test.column);
    // Error texts are GBK while the expected strings are UTF-8, hence the conversion before
    // comparing.
    EXPECT_EQ(GbkToUtf8(error.text), test.error);
    EXPECT_EQ((Numbers{error.position, error.length, error.stage, error.step}),
              (Numbers{test.position, test.length, test.stage, test.step}));
    EXPECT_EQ(hint, "");
    // The first error of the row is the one reported, so a bad cell left behind, such as class
    // "3", could hide the error of the next case.
    bench.Set(test.column, "");
  }
}

// A run or the list of rules to pick by leaves out a rule that does not read; the engineer learns where its
// first error stands.
TEST(RuleCode, ARuleThatDoesNotLoadSaysWhyInOneLine) {
  RuleBench bench;
  bench.Set("name", "随机选号"_gbk);
  bench.Set("aid", "A1");
  bench.Set("id", "1");
  // A valid pick in red01 makes sure that the line logged for red02 comes from that column alone.
  bench.Set("red01", "$$?6");
  const struct {
    const char* column;
    const char* text;
    const char* line;
  } cases[] = {
      {"red02", "+1#", "zorvane: rule: 随机选号: red02 stage 1 step 1 at byte 3: 期待符号'+'或'-'"},
      {"class", "3", "zorvane: rule: 随机选号: class at byte 0: 类型错误: 0->统选, 1->单选, 2->组选"},
  };
  for (const auto& [column, text, line] : cases) {
    bench.Set(column, text);
    {
      // The inner scope ends this capture before the next one starts. With true the failed load
      // must leave exactly one line; with false the same load must still fail but leave none.
      test::CapturedFailureLog log(true);
      EXPECT_FALSE(bench.Load()) << line;
      EXPECT_THAT(log.Lines(), testing::ElementsAre(line));
    }
    test::CapturedFailureLog log(false);
    EXPECT_FALSE(bench.Load()) << line;
    EXPECT_THAT(log.Lines(), testing::IsEmpty());
    bench.Set(column, "");
  }
  // With the bad cells cleared again, a rule that loads must not log anything even while lines are
  // captured.
  test::CapturedFailureLog log(true);
  EXPECT_TRUE(bench.Load());
  EXPECT_THAT(log.Lines(), testing::IsEmpty());
}

TEST(RuleCode, HintsAtWhatMayStandAtTheCaret) {
  // A caret of -1 asks for the hint of the column as a whole; other values are byte offsets into
  // the column, not into a step. In "+1,@" caret 3 is the start of the second step, so the hint
  // lists everything a step may begin with. In "<zone>!" moving from 6 to 7 passes the "!" and
  // changes the hint to the sort values.
  const struct {
    const char* column;
    const char* text;
    int caret;
    const char* hint;
  } cases[] = {
      {"om", "", -1, "输入排序(计次值确定)方式"},
      {"ra", "red[zone(z1=2)", -1, "输入结果要求(球区绝对数量比): 球组编码[..."},
      {"ra", "red[zone(z1=2)", 0, "输入球组编码,随后输入'['"},
      {"ra", "red[zone(z1=2)", 12, "输入':'"},
      {"ra", "red[zone(z1=2)", 14, "输入';'或']'"},
      {"filters", "{", 1, "输入所要求过滤结果分值范围最小值,随后输入','"},
      {"filters", "{0,5;0,0;0,0}:", 3, "输入';',随后输入所要求结果容错数量范围最小值"},
      {"filters", "{0,5;0,0;0,0}:", 11, "输入'}',随后输入':'"},
      {"filters", "{0,5;0,0;0,0}:", 14, "输入过滤项目: [..."},
      {"filters", "{0,5;0,0;0,0}:[1,0]true", 20, "输入过滤表达式,随后输入';'"},
      {"red01", "+1", -1, ""},
      {"red01", "+1,@", 3,
       "如果禁用结果要求输入'@'; 要求强制或优先选择球区输入'{'; 提供直接选球来源输入'$'; 模糊选号输入'<'; "
       "定制排序方式输入'!'; 取球操作输入'+','-','?'"},
      {"red01", "<zone>!", 6, "定制排序方式输入'!'; 取球操作输入'+','-','?'"},
      {"red01", "<zone>!", 7, "输入排序方式值:0->按所有球历史排序; N->按第N号球历史排序; ?->随机排序"},
      {"red01", "+1(", 3, "输入重复操作次数"},
      {"red01", "+1+1", 4, "输入',',';'或者结束"},
  };
  RuleBench bench;
  // An untouched row has to parse without error before hints are looked at.
  ASSERT_TRUE(bench.Parse().ok);
  for (const auto& [column, text, caret, hint] : cases) {
    bench.Set(column, text);
    // Naming the column keeps the half-typed text that earlier cases left in other columns out of
    // the answer. The ok flag is not checked, since a hint is wanted for unfinished text too.
    EXPECT_EQ(GbkToUtf8(bench.Parse({.column = column, .caret = caret}).hint), hint) << text << " " << caret;
  }
}

TEST(RuleCode, TheEditorTidiesTheRowAndReadsPastAnError) {
  RuleBench bench;
  // Load refuses this value and must leave the cell as typed. Parse, further down, replaces it
  // with "#1*1" and reports ra as the first error, not om.
  bench.Set("om", " #10 * 2");
  EXPECT_FALSE(bench.Load());
  EXPECT_EQ(bench.Cell("om"), " #10 * 2");

  bench.Set("ra", "red [ bad");
  bench.Set("red01", " +1 , -2 ; $>> x ");
  bench.Set("filters", "{0,5;0,0;0,0}:[1,0]true");
  // The error in ra does not end the reading: red01 and filters are still read into the model, and
  // the cell of ra loses its spaces.
  EXPECT_EQ(bench.Parse().error.column, "ra");
  EXPECT_EQ(bench.Cell("om"), "#1*1");
  EXPECT_EQ(bench.Cell("ra"), "red[bad");
  EXPECT_EQ(bench.rule.pickClass, PickClass::Single);
  EXPECT_EQ(bench.Item("red01").stages.at(0).steps.at(1).text, "-2");
  // Blanks around a step are trimmed, but those inside a step that cannot be read stay, so " $>> x
  // " is kept as "$>> x".
  EXPECT_EQ(bench.Item("red01").stages.at(1).steps.at(0).text, "$>> x");
  // The expression is stored in its canonical spelling although the item lacks its closing ";",
  // which is an error in this column.
  EXPECT_EQ(bench.rule.filters.items.at(0).expression.text, "TRUE");

  // A section limited to om succeeds while ra and filters still hold bad text.
  bench.Set("om", "#0*7");
  EXPECT_TRUE(bench.Parse({"om"}).ok);
  EXPECT_EQ(bench.rule.statistic, (StatisticSetting{0, 7}));
}

TEST(RuleCode, WhatCallsAMissingFunctionIsNotLostWhenItsColumnIsRewritten) {
  RuleBench bench;
  // The call to Gone cannot be resolved, so this item keeps its typed text, blanks included. The
  // item before it is respelled as TRUE, while the one after it keeps its lowercase false.
  bench.Set("filters", "{0,5;0,0;0,0}:[1,0]true;[2,1]:Gone(1) > 2;[3,0]false;");
  bench.Set("red01", "+ 1,$$$>>:Gone()+2,-3;?4;");
  EXPECT_FALSE(bench.Parse().ok);
  // An item appended to the model must be written after the ones that were kept as text, without
  // displacing them.
  bench.rule.filters.items.push_back(bench.rule.filters.items.at(0));
  EXPECT_EQ(bench.Written("filters"), "{0,5;0,0;0,0}:[1,0]TRUE;[2,1]:Gone(1) > 2;[3,0]false;[1,0]TRUE");
  EXPECT_EQ(bench.Written("red01"), "+1,$$$>>:Gone()+2,-3;?4");
}

TEST(RuleCode, AFilterItemWhosePunctuationCannotBeReadIsWrittenBackAsItWas) {
  // From the first item whose punctuation fails, the rest of the column becomes one unread item.
  // In the first case "[3 0]" lacks its comma, so the 1==1 behind it is not respelled as 1=1,
  // while the [1,0]true before it becomes TRUE.
  const std::pair<const char*, const char*> cases[] = {
      {"[1,0]true;[3 0]false;[2,1]1==1", "[1,0]TRUE;[3 0]false;[2,1]1==1"},
      {"[1,0]true;[2,1]1==1,[3,0]false;", "[1,0]TRUE;[2,1]1==1,[3,0]false"},
      {"[1,0]true;(1=1)", "[1,0]TRUE;(1=1)"},
      {"[1,0]", "[1,0]"},
  };
  RuleBench bench;
  // The ranges are well formed here, so that the place where the items begin is known.
  const std::string header = "{0,5;0,0;0,0}:";
  for (const auto& [items, written] : cases) {
    SCOPED_TRACE(items);
    bench.Set("filters", header + items);
    EXPECT_FALSE(bench.Parse().ok);
    EXPECT_EQ(bench.Written("filters"), header + written);
    EXPECT_TRUE(bench.rule.filters.items.back().unread);
    // The first item may be unread only when it is also the last, as with "[1,0]", which has no
    // expression.
    EXPECT_FALSE(bench.rule.filters.items.front().unread && bench.rule.filters.items.size() > 1);
  }
}

// The groups read before the error stay in the model; the rest of the column comes back as it was typed,
// after whatever the editor has added, and reading that again keeps it so.
TEST(RuleCode, RequirementsAfterAnErrorAreWrittenBackAsTheyWere) {
  // A group counts as read once what follows it is right too: "red[zone(1)]x" gives 0 groups
  // although the brackets are complete. In the first case red is read, the x in blue is the error,
  // and blue and the second red come back as typed.
  const struct {
    const char* text;
    std::size_t groupsRead;
    const char* written;
  } cases[] = {{"red[zone(1:2:3)],blue[size(1:x)],red[parity(3:3)]", 1,
                "red[zone(z1=1:z2=2:z3=3)],blue[({7}=1)],blue[size(1:x)],red[parity(3:3)]"},
               {"pink[zone(1)],red[zone(1)]", 0, "blue[({7}=1)],pink[zone(1)],red[zone(1)]"},
               {"red[zone(1)]x", 0, "blue[({7}=1)],red[zone(1)]x"},
               {"red[zone(1)],red[parity(1)]", 1, "red[zone(z1=1)],blue[({7}=1)],red[parity(1)]"}};
  RuleBench bench;
  for (const auto& [text, groupsRead, written] : cases) {
    SCOPED_TRACE(text);
    bench.Set("ra", text);
    EXPECT_EQ(bench.Parse().error.column, "ra");
    EXPECT_EQ(bench.rule.requirements.size(), groupsRead);
    const CBallGroup& blue = *bench.lottery.Context().balls.FindGroupByCode("blue");
    if (!bench.rule.FindRequirement("blue")) bench.rule.AddRequirement({blue.GetCode(), blue.GetName()});
    // This stands for an edit made in the editor: a region set without a code that wants ball 7
    // once, written as ({7}=1) in front of the kept text.
    bench.rule.FindRequirement("blue")->regionSets.push_back(
        {.regions = {{.balls = {7}, .requiredCount = 1}}});
    EXPECT_EQ(bench.Written("ra"), written);
    // Reading the result again must fail in ra and write the same text. In the first case the
    // added blue group is now read and the kept blue[size(1:x)] behind it still is not, so nothing
    // is lost or doubled.
    bench.Set("ra", written);
    EXPECT_EQ(bench.Parse().error.column, "ra");
    EXPECT_EQ(bench.Written("ra"), written);
  }
}

// Where the items begin is not known, so all of the column is one item that could not be read. What is
// written back reads as before, or as the user meant it.
TEST(RuleCode, FiltersWhoseRangesCannotBeReadAreKeptWhole) {
  // Three ranges are expected. With two, {1,9;0,0}, the ranges written in front are the ones read,
  // filled up with 0,0, and the whole typed column follows as the unread item. Without any, zero
  // ranges are put in front, which makes "[1,0]true" readable, so the second pass respells it as
  // TRUE.
  const struct {
    const char* text;
    const char* written;
    const char* rewritten;
  } cases[] = {{"{1,9;0,0}:[1,0]true;[2,1]false", "{1,9;0,0;0,0}:{1,9;0,0}:[1,0]true;[2,1]false",
                "{1,9;0,0;0,0}:{1,9;0,0}:[1,0]true;[2,1]false"},
               {"[1,0]true", "{0,0;0,0;0,0}:[1,0]true", "{0,0;0,0;0,0}:[1,0]TRUE"}};
  RuleBench bench;
  for (const auto& [text, written, rewritten] : cases) {
    SCOPED_TRACE(text);
    bench.Set("filters", text);
    EXPECT_FALSE(bench.Parse().ok);
    ASSERT_EQ(bench.rule.filters.items.size(), 1U);
    EXPECT_TRUE(bench.rule.filters.items[0].unread);
    EXPECT_EQ(bench.Written("filters"), written);
    bench.Set("filters", written);
    bench.Parse();
    EXPECT_EQ(bench.Written("filters"), rewritten);
  }
}

TEST(RuleCode, AnItemWhosePrefixCannotBeReadIsWrittenBackAsItWas) {
  // Class 2 is the grouped pick, whose items start with a number in brackets. A missing prefix is
  // written as [0], so "+1,-2" becomes "[0]+1,-2" and still does not parse; a prefix that cannot
  // be read stays as typed, even under class 1.
  const struct {
    const char* pickClass;
    const char* text;
    const char* written;
  } cases[] = {{"1", "[x]+1,-2", "[x]+1,-2"},
               {"2", "[x]+1,-2", "[x]+1,-2"},
               {"2", "[3+1", "[3+1"},
               {"2", "+1,-2", "[0]+1,-2"},
               {"2", "[9] +1;-2", "[9]+1;-2"}};
  RuleBench bench;
  for (const auto& [pickClass, text, written] : cases) {
    SCOPED_TRACE(text);
    bench.Set("class", pickClass);
    bench.Set("red01", text);
    EXPECT_FALSE(bench.Parse().ok);
    EXPECT_EQ(bench.Written("red01"), written);
    // Reading the one column again must neither clear the error nor change what is written, for
    // example by adding a second prefix.
    EXPECT_EQ(bench.Parse({"red01"}).error.column, "red01");
    EXPECT_EQ(bench.Written("red01"), written);
  }
}

TEST(RuleCode, RereadsOneStepFromItsOwnText) {
  RuleBench bench;
  bench.Set("red01", "+1,@+2(3),+3");
  ASSERT_TRUE(bench.Parse().ok);
  // The reference is used across the Parse calls below, which relies on a single-step reread
  // updating the step in place.
  CRulePickStep& step = bench.Item("red01").stages[0].steps[1];
  step.text = "-5";
  // Stage 1, step 2 is stages[0].steps[1]. The step is read from its text member and not from the
  // cell, and nothing of the old @+2(3) survives: neither the @ nor the repeat count.
  EXPECT_TRUE(bench.Parse({"red01", 1, 2}).ok);
  EXPECT_EQ(bench.Written("red01"), "+1,-5,+3");

  step.text = "-5,+1";
  // Step 2 now holds a comma and so more than one step, and step 4 does not exist among three.
  // Both fail with an empty error text and leave the step's text alone.
  for (const int stepNumber : {2, 4}) {
    const CodeReport report = bench.Parse({"red01", 1, stepNumber});
    EXPECT_FALSE(report.ok);
    EXPECT_EQ(report.error.text, "");
  }
  EXPECT_EQ(step.text, "-5,+1");
}

TEST(RuleCode, AGroupedPickMustAddUp) {
  RuleBench bench;
  bench.Set("aid", "mine");
  bench.Set("class", "2");
  // The bracketed numbers of a group's items must add up to what the group draws, 6 for red. Here
  // red has 4, and the [2] given to red03 later completes it.
  bench.Set("red01", "[4]+1");
  bench.Set("blue01", "[1]+1");
  EXPECT_FALSE(bench.Load());
  EXPECT_EQ(bench.Parse().error.text, "组选结果总数错误"_gbk);
  // The total belongs to no single item, so its error carries the group code red, even when the
  // section asked for is filters. A section on blue01 is not held up by it.
  EXPECT_EQ(bench.Parse({"filters"}).error.column, "red");
  EXPECT_TRUE(bench.Parse({"blue01"}).ok);

  // An item on its own is wrong if it lacks the number or exceeds the group's 6, and that is
  // reported instead of the wrong total.
  for (const char* text : {"+1", "[7]+1"}) {
    bench.Set("red03", text);
    EXPECT_EQ(bench.Parse().error.text, "组选分项结果数值错误"_gbk);
  }
  bench.Set("red03", "[2]+1");
  ASSERT_TRUE(bench.Load());
  EXPECT_EQ(bench.Written("red03"), "[2]+1");

  bench.Set("red03", "");
  // With red03 empty the total is 4 again, but a rule whose aid is registered among the rule
  // choosers loads nevertheless.
  bench.lottery.Features().ruleChoosers.AddOrReplace("mine");
  EXPECT_TRUE(bench.Load());
  // Once red allows repeats, a grouped pick is refused even though [6] adds up and the chooser is
  // still registered.
  bench.lottery.Context().balls.FindGroupByCode("red")->SetRepeat(2);
  bench.Set("red01", "[6]+1");
  EXPECT_FALSE(bench.Load());
  EXPECT_EQ(bench.Parse().error.text, "不能使用组选"_gbk);
}

TEST(RuleCode, UserRegionsWithOddCodesReadBack) {
  RuleBench bench;
  CBallGroup& red = *bench.lottery.Context().balls.FindGroupByCode("red");
  // Each new set takes the id after the last one, so it cannot collide with the sets the lottery
  // already has.
  const auto addSet = [&red](std::string_view setCode, std::string_view regionCode, int ball) {
    red.AddRegionSet(std::make_unique<CBallRegions>(red.RegionSets().GetLastId() + 1, setCode))
        ->AddRegion(std::make_unique<CBallRegion>(1, regionCode))
        ->AddBall(ball);
  };
  // Codes that begin with or consist of digits could be taken for balls: 3way.0 must be read as a
  // region, and 0=1 as region 0 with count 1. Ball 31 is all that the other set's region holds,
  // yet it must come back as a plain number.
  addSet("3way", "0", 30);
  addSet("胆"_gbk, "a", 31);
  bench.Set("ra", "red[3way(0=1)]");
  bench.Set("red01", "${3way.0,31}+1");
  ASSERT_TRUE(bench.Load());
  for (const char* column : {"ra", "red01"}) EXPECT_EQ(bench.Written(column), bench.Cell(column));
}

TEST(RuleCode, RecordTextKeepsEveryCell) {
  RuleBench bench;
  // Quotes and a backslash would break the record if they were not escaped on writing. The
  // attribute count also shows that empty columns are written.
  bench.Set("description", "a \"b\" \\ c");
  CEsXmlDocument document;
  ASSERT_TRUE(document.ParseUnique(RuleRowToRecordXml(bench.context.table, bench.row)));
  const EsXmlNode& record = *document.FindNode("record");
  EXPECT_EQ(std::ssize(record.Attributes()), bench.context.table.GetFieldCount());
  EXPECT_EQ(record.Text("description"), bench.Cell("description"));
}

TEST(DrawCheck, WantsABallInEveryPositionWithinTheRepeatLimit) {
  test::TestLottery lottery(test::kDigits);
  const CTableSchema& history = lottery.Table("history");
  // Cells are compared as numbers, so "05" repeats "5" and fails under limit 0. A limit of 2
  // allows 5,5,7 but not 5,5,5. An empty cell or a 10 fails whatever the limit.
  const struct {
    int repeat;
    const char* cells[3];
    bool valid;
  } cases[] = {{0, {"5", "0", "07"}, true}, {0, {"5", "7", "05"}, false}, {2, {"5", "5", "7"}, true},
               {2, {"5", "5", "5"}, false}, {3, {"5", "", "7"}, false},   {3, {"5", "10", "7"}, false}};
  for (const auto& [repeat, cells, valid] : cases) {
    lottery.Context().balls.FindGroupByCode("d")->SetRepeat(repeat);
    CDataRow row = history.NewDefaultRow();
    // The offsets rely on the three position columns standing next to each other from d01 on.
    for (int i = 0; i < 3; ++i) row.SetValue(history.PositionOfField("d01") + i, cells[i]);
    EXPECT_EQ(ValidateDrawNumbers(lottery.Context(), row), valid) << repeat << " " << cells[1] << cells[2];
  }
}

}  // namespace
}  // namespace zorvane
