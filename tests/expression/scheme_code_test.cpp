/*
 * Checks that the short code for a scheme's number sources means the same to the loader, which
 * reads a whole row, and to the editor's parser, which can also take one column and reports errors
 * and hints. The fixture writes code into the columns of one data row, and both readers take it
 * from there. Several tests go through ParseRed, which parses the whole row into scheme_ and then
 * red00 alone, so scheme_ carries over between calls within a test. WriteNumberSources turns
 * parsed settings back into text for comparison.
 */
#include "expression/scheme/scheme_code.h"

#include <gtest/gtest.h>

#include <random>

#include "platform/gbk.h"
#include "support/filter_scene.h"

namespace zorvane {
namespace {

class SchemeCodeTest : public testing::Test {
 protected:
  void Set(std::string_view column, std::string_view text) {
    row_.SetValue(context_.table.PositionOfField(column), text);
  }

  CodeReport ParseRed(std::string_view text, int caret = CodeSink::kNoCaret) {
    // This first pass still sees the previous text of red00. It is needed for the settings it
    // leaves in scheme_, since parsing one column fails on a scheme that has none.
    ParseSchemeCodeSection(context_, row_, scheme_);
    Set("red00", text);
    return ParseSchemeCodeSection(context_, row_, scheme_, "red00", caret);
  }
  // The canonical spelling, on which the loader and the editor's parser must agree.
  std::string Respell(std::string_view text) {
    // ParseRed also leaves the text in row_, where LoadScheme then reads it, so it has to run
    // first. The spelling returned comes from the loader's result, while scheme_ keeps what the
    // editor's parser made.
    const bool parsed = ParseRed(text).ok;
    CScheme loaded;
    EXPECT_EQ(LoadScheme(context_, row_, loaded), parsed) << text;
    return parsed ? WriteNumberSources(loaded.sourceSettings.at(0)) : "refused";
  }

  // The order of these members matters: context_ is made from scene_, and row_ from the table in
  // context_.
  test::FilterScene scene_;
  const SchemeCodeContext context_{scene_.Context()};
  CDataRow row_ = context_.table.NewDefaultRow();
  CScheme scheme_;
};

TEST_F(SchemeCodeTest, WritesTheCanonicalSpelling) {
  // Besides dropping blanks and trailing commas, the spelling fills in omitted positions. In the
  // fourth row the middle source gets 2 and 3, the lowest that 4 and 1 leave free, and the last
  // one gets 5. A weight of 1 is left out, and a repeat limit of 2 comes back as 1.
  const std::pair<const char*, const char*> cases[] = {
      {" ", ""},
      {"R{ }", ""},
      {"R{ 3(2), 7(0), } D[2]{3,7,9} T[1;5]{1(5+2), 4(1), 8(2-+1),}",
       "R{3(1),7(0)}D[2;1,2]{3,7,9}T[1;5]{1(5+2),4,8(2+-1)}"},
      {"D[2;4,1]{1,1}T[2;]{}D[1]{3}", "D[2;4,1]{1,1}T[2;2,3]{}D[1;5]{3}"},
      {"T[1]{5(0)} >> :FunNumberSourceAddOneNumber( 3 )D[1]{2}",
       "T[1;1]{5(0)}>>:FunNumberSourceAddOneNumber(3)D[1;2]{2}"},
      {"T[1]{5(4294967296)}", "refused"},
      {"R{1(1),1(0)}", "refused"},
      {"D[1]{1}R{2(1)}", "refused"}};
  for (const auto& [text, spelling] : cases) EXPECT_EQ(Respell(text), spelling) << text;
}

TEST_F(SchemeCodeTest, NamesTheFirstErrorAndWhatMayBeTyped) {
  // Positions count GBK bytes from 0, and a length of 0 marks a place rather than a value. The
  // full-width comma follows six bytes and takes two, so its error stands at 8. 4294967297 is 1
  // modulo 2^32, so a wrapped number would pass as a valid 1.
  const struct {
    const char* text;
    int position, length;
    const char* error;
  } errors[] = {{"R", 1, 0, "期待输入'{'"},
                {"R{99(1)}", 2, 2, "期待输入有效号码"},
                {"D[0]{1}", 2, 1, "期待输入有效数量值(>0)"},
                {"D[1;2,3]{1}", 5, 0, "期待输入']'"},
                {"D[2;1,1]{1}", 6, 1, "期待输入有效位置值(1~号组结果选号总数,不能重复)"},
                {"D[1]{5(2)}", 6, 0, "期待输入',','}'"},
                {"D[1]{1，2}", 8, 0, "期待输入',','}'"},
                {"T[1]{5(2+", 9, 0, "期待输入权值增量值或者'-'"},
                {"T[1]{5(2147483648)}", 7, 10, "期待输入有效权值(>=0)"},
                // A number that an int cannot hold is refused where it stands, not taken modulo 2^32.
                {"T[1;1]{4(99999999999999999999+5)}", 9, 20, "期待输入有效权值(>=0)"},
                {"T[1]{5(2+4294967296)}", 9, 10, "期待输入有效权值增量值(>=0)"},
                {"T[1]{5(2-+4294967296)}", 10, 10, "期待输入有效权值减量值(>=0)"},
                {"D[1]{4294967297}", 5, 10, "期待输入有效号码"},
                {"D[4294967297]{1}", 2, 10, "期待输入有效数量值(>0)"},
                {"D[1;4294967297]{1}", 4, 10, "期待输入有效位置值(1~号组结果选号总数,不能重复)"},
                {"R{1(4294967297)}", 4, 10, "期待输入号码最大重复数"},
                {"D[1]{1}> >", 8, 0, "期待输入'>'"},
                {"D[1]{1}>>:FunCheckCount({1})", 9, 0, "期待输入有效号源过滤表达式(函数)"},
                {"D[4]{1}T[3]{2}", 14, 0, "定义选号数量超出号组所规定之选号总数"}};
  for (const auto& [text, position, length, error] : errors) {
    const CodeError found = ParseRed(Utf8ToGbk(text)).error;
    EXPECT_EQ(std::tuple(found.position, found.length, GbkToUtf8(found.text)),
              std::tuple(position, length, error))
        << text;
  }

  // The code stays the same and only the caret moves. One blank matters: at 12, right after the
  // brace, the hint speaks of the list of numbers, and at 13 of a single number.
  const std::pair<int, const char*> hints[] = {{-1, "输入号源设置: R..., D..., T..."},
                                               {0, "输入'R'或者'D','T'"},
                                               {1, "输入'{',随后输入号码及其最大重复数定义列表"},
                                               {2, "输入号码及其最大重复数,随后输入','或者'}'"},
                                               {7, "输入'D'或'T',随后输入'['; 或者结束"},
                                               {12, "输入号码列表,随后输入'}'"},
                                               {13, "输入号码,随后输入','或者'}'"}};
  for (const auto& [caret, hint] : hints)
    EXPECT_EQ(GbkToUtf8(ParseRed("R{1(2)}D[1]{ 1}", caret).hint), hint) << caret;
}

TEST_F(SchemeCodeTest, AnErrorEndsOnlyItsOwnColumnInTheEditor) {
  // The unfinished requirement in ra is the first error met, so the report names that column,
  // although blue00 is still parsed.
  Set("ra", "nosuch[");
  Set("blue00", "D[1]{7}");
  EXPECT_EQ(ParseSchemeCodeSection(context_, row_, scheme_).error.column, "ra");
  EXPECT_EQ(scheme_.sourceSettings.at(1).sources.at(0).displayText, "{7}");
  EXPECT_FALSE(LoadScheme(context_, row_, scheme_));
}

TEST_F(SchemeCodeTest, ALoadKeepsWhatStoodBeforeItsFirstErrorInGroupsThenFiltersOrder) {
  Set("ra", "red[zone(3:2:1:)]");
  Set("red00", "D[1]{1}");
  // The number 99 is refused after its source has been added, so blue keeps one source without
  // numbers, and the filters are not reached.
  Set("blue00", "D[1]{99}");
  Set("filters", "{1,10;2,3;4,5}:[5,7]true;");
  CScheme loaded;
  EXPECT_FALSE(LoadScheme(context_, row_, loaded));
  EXPECT_EQ(loaded.requirements.size(), 1u);
  EXPECT_EQ(WriteNumberSources(loaded.sourceSettings.at(0)), "D[1;1]{1}");
  EXPECT_TRUE(loaded.sourceSettings.at(1).sources.at(0).balls.IsEmpty());
  EXPECT_TRUE(loaded.filters.items.empty());
}

// A number twice in the repeat part names no error, and the editor's whole-row parse stops there.
TEST_F(SchemeCodeTest, ARepeatedLimitStopsEvenTheWholeRowParse) {
  Set("red00", "R{1(1),1(0)}D[1]{1}");
  Set("blue00", "D[1]{7}");
  const CodeReport report = ParseSchemeCodeSection(context_, row_, scheme_);
  EXPECT_FALSE(report.ok);
  EXPECT_TRUE(report.error.text.empty());
  // The one entry belongs to red; blue00 was not begun.
  EXPECT_EQ(scheme_.sourceSettings.size(), 1u);
}

TEST_F(SchemeCodeTest, OnlyOneColumnThatIsThereGetsAHint) {
  Set("red00", "D[1]{1}");
  // An empty column name asks for the whole row. That gives no hint even with a caret, but it
  // fills scheme_, which the next call needs.
  EXPECT_EQ(ParseSchemeCodeSection(context_, row_, scheme_, {}, 0).hint, "");
  const CodeReport unknown = ParseSchemeCodeSection(context_, row_, scheme_, "xyz", 0);
  EXPECT_TRUE(unknown.ok);
  EXPECT_EQ(unknown.hint, "");
  // One group's column needs the settings that a whole-row parse made.
  CScheme fresh;
  EXPECT_FALSE(ParseSchemeCodeSection(context_, row_, fresh, "xyz").ok);
}

TEST_F(SchemeCodeTest, WhatCallsAMissingFunctionIsNotLostWhenItsColumnIsRewritten) {
  // Gone is unknown, so the parse fails, yet the call is kept as typed, inner blanks included, and
  // the source after it is still read.
  EXPECT_FALSE(ParseRed("T[1;1]{ 1,2 }>>:FunNumberSourceAddOneNumber(3) >>:Gone( 1 )D[1;2]{9}").ok);
  CNumberSourceSettings& red = scheme_.sourceSettings.at(0);
  // The edits change the settings, so the text must be put together anew and cannot simply be what
  // was typed.
  red.AddRepeatLimit(4, 0);
  red.sources.at(0).balls.RemoveOne(1);
  EXPECT_EQ(WriteNumberSources(red),
            "R{4(0)}T[1;1]{2}>>:FunNumberSourceAddOneNumber(3)>>:Gone( 1 )D[1;2]{9}");
}

TEST_F(SchemeCodeTest, RandomSourcesGoRound) {
  std::mt19937 random(7);
  const auto below = [&random](int bound) { return static_cast<int>(random() % bound); };
  for (int round = 0; round < 300; ++round) {
    CNumberSourceSettings settings;
    for (int i = below(3); i > 0; --i) settings.AddRepeatLimit(1 + below(33), below(2));
    std::vector<int> positions = {1, 2, 3, 4, 5, 6};
    std::shuffle(positions.begin(), positions.end(), random);
    // The sources share out six positions. The first draw is at most 4 and so fits, which gives at
    // least one source. The loop ends when a draw asks for more than is left; with none left, even
    // 1 is too many.
    for (int count; (count = 1 + below(4)) <= std::ssize(positions);) {
      CChooseSource source{.kind = below(2) ? SourceKind::Fixed : SourceKind::Weighted, .count = count};
      // The source already has its own copy of count, so the loop may run count down. Taking
      // positions off the list keeps two sources from sharing one.
      for (; count > 0; --count, positions.pop_back()) source.positions.Append(positions.back());
      for (int i = below(5); i > 0; --i) {
        CSourceBall ball{.number = 1 + below(33)};
        // Only weighted sources get more than a number, because the list of a D source refuses
        // parentheses.
        if (source.kind == SourceKind::Weighted) ball = {ball.number, below(3), below(2), below(2)};
        if (ball.a || ball.s) ball.p1 = below(9);
        source.balls.Append(ball);
      }
      settings.sources.push_back(source);
    }
    const std::string text = WriteNumberSources(settings);
    ASSERT_EQ(Respell(text), text);
    for (std::size_t i = 0; i < settings.sources.size(); ++i) {
      // Respell compared what the loader read; scheme_ holds what the editor's parser read from
      // the same text, so both are checked.
      ASSERT_TRUE(scheme_.sourceSettings[0].sources.at(i).balls == settings.sources[i].balls) << text;
    }
  }
}

}  // namespace
}  // namespace zorvane
