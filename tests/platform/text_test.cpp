/*
 * Checks GBK conversion, text helpers that step over two-byte characters, and number scanning.
 * Much of it rests on second bytes that look like ASCII, such as 0x5C, the backslash, in 錦 and
 * 0x41, the letter A, in the pair 81 41.
 */
#include "platform/text.h"

#include <gmock/gmock.h>

#include <cfloat>
#include <climits>

#include "platform/gbk.h"
#include "platform/number_text.h"

namespace zorvane {
namespace {

using testing::ElementsAre;

TEST(Gbk, ConvertsBothWaysAndMarksWhatCannotBeConverted) {
  EXPECT_EQ("双色球"_gbk, "\xCB\xAB\xC9\xAB\xC7\xF2");
  std::string longText;
  for (int i = 0; i < 2000; ++i) longText += "a錦";
  EXPECT_EQ(GbkToUtf8(Utf8ToGbk(longText)), longText);

  EXPECT_EQ(Utf8ToGbk("a😀球"), "a?\xC7\xF2");
  EXPECT_EQ(Utf8ToGbkExact("a😀"), std::nullopt);
  // A lead byte without a valid second byte is marked alone, so the quote after the first CB
  // survives.
  EXPECT_EQ(GbkToUtf8("\xCB'\xFF\xCB"), "\uFFFD'\uFFFD\uFFFD");
}

TEST(Gbk, CuttingNeverSplitsACharacter) {
  // The text has 1 + 2 + 2 = 5 bytes; a cut at 4 would halve the last character, so 3 remain.
  EXPECT_EQ(CutGbk("a双色"_gbk, 4), "a双"_gbk);
  EXPECT_EQ(CutGbk("双"_gbk, 1), "");
  EXPECT_EQ(WithoutLastChar("a錦"_gbk), "a");
  EXPECT_EQ(WithoutLastChar("錦a"_gbk), "錦"_gbk);
}

TEST(Text, LeavesSecondBytesAlone) {
  const std::string endsInA = "\x81\x41";  // One character.
  EXPECT_EQ(ToLower("A" + endsInA), "a" + endsInA);
  EXPECT_FALSE(EqualsNoCase(endsInA, "\x81\x61"));
  EXPECT_LT(CompareNoCase("a", "B"), 0);
  EXPECT_EQ(ReplaceAll("錦\\"_gbk, "\\", "\\\\"), "錦\\\\"_gbk);
  EXPECT_THAT(Split("錦\\b\\"_gbk, '\\'), ElementsAre("錦"_gbk, "b", ""));
}

TEST(NumberText, ScansLeadingNumbersAndSaturates) {
  // Scanning skips leading blanks, reads as far as the number goes and clamps what overflows;
  // parsing accepts only a whole text that fits, so " +12ab" scans as 12 and does not parse.
  const struct {
    const char* text;
    std::optional<int> scanned, parsed;
  } cases[] = {{"42", 42, 42}, {"-7", -7, -7},  {" +12ab", 12, {}},           {"", {}, {}},
               {"x1", {}, {}}, {"+-1", {}, {}}, {"99999999999", INT_MAX, {}}, {"-99999999999", INT_MIN, {}}};
  for (const auto& [text, scanned, parsed] : cases) {
    EXPECT_EQ(ScanInt(text), scanned) << text;
    EXPECT_EQ(ParseInt(text), parsed) << text;
  }

  // A point needs a digit beside it, a comma ends the number, and overflow clamps to the largest
  // finite double.
  const struct {
    const char* text;
    std::optional<double> value;
  } doubles[] = {{" -.5x", -0.5}, {"1,5", 1}, {"nan", {}}, {".", {}}, {"-1e999", -DBL_MAX}, {"1e-999", 0}};
  for (const auto& [text, value] : doubles) EXPECT_EQ(ScanDouble(text), value) << text;
}

}  // namespace
}  // namespace zorvane
