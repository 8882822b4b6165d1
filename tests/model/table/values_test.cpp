/*
 * Checks how values are normalised, compared, cut into key parts and matched with wildcards, and
 * how condition tables apply such rules to rows. The value tests feed lists of cases to free
 * functions. The condition tests build groups, let Prepare look up column names through
 * FindColumn, and then ask Matches about a row. The last two send tables through Save and Load.
 */
#include <gtest/gtest.h>

#include "model/table/condition_table.h"
#include "model/table/value_class.h"
#include "platform/gbk.h"

namespace zorvane {
namespace {

using enum ValueClass;

TEST(Values, HaveANormalForm) {
  // Each date or time part is clamped on its own, so 1899-13-40 becomes 1900-12-31, while
  // 2007-2-31 keeps its day because the month's length is not considered. With slashes only the
  // year is read, and the other parts take their lowest values.
  const struct {
    ValueClass valueClass;
    const char* text;
    const char* normal;
  } cases[] = {{Text, " 007 ", " 007 "},
               {Integer, " +007x", "7"},
               {Integer, "x", "0"},
               {DateTime, "2007-1-2   3:4:5", "2007-01-02 03:04:05"},
               {DateTime, "1899-13-40 25:61:61", "1900-12-31 23:59:59"},
               {DateTime, "2007/3/4 5:6:7", "2007-01-01 00:00:00"},
               {Date, "2007-2-31 10:00:00", "2007-02-31"},
               {Date, "", "1900-01-01"},
               {Time, "8", "08:00:00"},
               {Time, "-1:5:99", "00:05:59"}};
  for (const auto& [valueClass, text, normal] : cases)
    EXPECT_EQ(NormalForm(text, valueClass), normal) << text;
}

TEST(Values, CompareByClass) {
  EXPECT_GT(CompareValues("10", "9", Integer), 0);
  EXPECT_LT(CompareValues("10", "9", Text), 0);
  EXPECT_EQ(CompareValues("x", "0", Integer), 0);
  // GBK lead bytes start at 0x81, above the letter z, so this holds only if bytes compare as
  // unsigned.
  EXPECT_LT(CompareValues("z", "啊"_gbk, Text), 0);
  EXPECT_GT(CompareValues("8", "07:59:59", Time), 0);
  EXPECT_LT(CompareValues("2006-12-31 23:59:59", "2007-1-1", DateTime), 0);
  EXPECT_LT(CompareValues("2007-2-31", "2007-3-1", Date), 0);
}

TEST(Values, MakeKeyPartsOfFixedWidth) {
  // Text is cut or filled with \x01. Integers are shifted so that negative ones sort first: at
  // width 3, -5 gives 095 and 5 gives 105, while 12345 gives 124, the first digits of 12445. At
  // width 1 the 5 stays unshifted, and at width 20 the shift is 2^63.
  const struct {
    const char* text;
    ValueClass valueClass;
    int width;
    const char* part;
  } cases[] = {{"ab", Text, 4, "ab\x01\x01"},
               {"abcdef", Text, 4, "abcd"},
               {"ab", Text, 0, ""},
               {"-5", Integer, 3, "095"},
               {"5", Integer, 3, "105"},
               {"5", Integer, 1, "5"},
               {"12345", Integer, 3, "124"},
               {"0", Integer, 20, "09223372036854775808"},
               {"2007-1-2", Date, 0, "2007-01-02"}};
  for (const auto& [text, valueClass, width, part] : cases) EXPECT_EQ(KeyPart(text, valueClass, width), part);
}

TEST(Values, MatchWildcards) {
  // The pattern must cover the whole text. A doubled percent sign is a literal one, so 50%%% means
  // 50% and then anything. In a%a the two letters cannot share one character.
  const struct {
    const char* text;
    const char* pattern;
    bool matches;
  } cases[] = {{"abcd", "ab%", true},
               {"xabc", "ab%", false},
               {"xabab", "%ab", true},
               {"abx", "%ab", false},
               {"", "%", true},
               {"", "", true},
               {"a", "", false},
               {"11", "1", false},
               {"abab", "ab", false},
               {"50%", "50%%", true},
               {"50x", "50%%", false},
               {"a-b-c", "a%b%c", true},
               {"a-c-b", "a%b%c", false},
               {"a", "a%a", false},
               {"ABC", "abc", false},
               {"50%x", "50%%%", true},
               // The second byte of this character is a backslash.
               {"錦", "%\\", false},
               {"錦x", "%\\%", false},
               {"a錦", "%錦", true}};
  for (const auto& [text, pattern, matches] : cases) {
    // Only in GBK does the character hold a backslash byte, so without the conversion those cases
    // would prove nothing.
    EXPECT_EQ(MatchWildcard(Utf8ToGbk(text), Utf8ToGbk(pattern), true), matches) << text << " " << pattern;
  }
  EXPECT_TRUE(MatchWildcard("ABC", "ab%", false));
}

// The columns are named after their classes.
std::optional<ColumnBinding> FindColumn(std::string_view name) {
  // Column numbers count from 1: text is the first value of the row.
  if (name == "text") return ColumnBinding{1, Text};
  if (name == "integer") return ColumnBinding{2, Integer};
  if (name == "date") return ColumnBinding{3, Date};
  return std::nullopt;
}

TEST(Conditions, CompareAsTheColumnDoes) {
  const CDataRow row({"Abc", "012", "2007-3-4"});
  // The integer 012 is matched as 12, so the pattern 1% holds and 0012 does not, unless dc is
  // false. The operator like ignores case, LIKE does not.
  const struct {
    const char* v;
    const char* r;
    const char* d;
    bool holds;
    // With vc set, v is itself the value: te% matches the word text, although the row holds Abc.
    bool vc = false;
    bool dc = true;
  } cases[] = {{"text", "=", "Abc", true},          {"text", "!=", "abc", true},
               {"text", "like", "ab%", true},       {"text", "LIKE", "ab%", false},
               {"text", "like", "te%", true, true}, {"integer", "==", "12", true},
               {"integer", ">", "9", true},         {"integer", ">", "12", false},
               {"integer", ">=", "12", true},       {"integer", "<", "12", false},
               {"integer", "<=", "12", true},       {"integer", "like", "1%", true},
               {"integer", "like", "0012", false},  {"integer", "like", "0012", true, false, false},
               {"date", "<", "2007-10-1", true},    {"date", "like", "2007-03-04 00%", true}};
  for (const auto& [v, r, d, holds, vc, dc] : cases) {
    CConditionTable table(AndOr::AndOfOrs);
    table.AddGroup().FindOrAddCondition(v, r, d, vc, dc);
    ASSERT_TRUE(table.Prepare(FindColumn));
    EXPECT_EQ(table.Matches(row), holds) << v << r << d;
  }
}

TEST(Conditions, CombineGroupsByMode) {
  const struct {
    CDataRow row;
    bool andOfOrs;
    bool orOfAnds;
  } cases[] = {{CDataRow({"x", "1", "2007-1-1"}), true, true},
               {CDataRow({"x", "1", ""}), false, false},
               {CDataRow({"a", "1", ""}), false, true}};
  CConditionTable table(AndOr::AndOfOrs);
  table.AddGroup().FindOrAddCondition("text", "=", "a");
  table.groups.back().FindOrAddCondition("integer", "=", "1");
  // A group without conditions must count in neither mode. Taken as false it would fail the first
  // row under AndOfOrs; taken as true it would pass the second under OrOfAnds.
  table.AddGroup();
  table.AddGroup().FindOrAddCondition("date", "=", "2007-01-01");
  ASSERT_TRUE(table.Prepare(FindColumn));
  for (const auto& [row, andOfOrs, orOfAnds] : cases) {
    // The mode may change after Prepare, since Matches reads it at each call.
    table.andor = AndOr::AndOfOrs;
    EXPECT_EQ(table.Matches(row), andOfOrs);
    table.andor = AndOr::OrOfAnds;
    EXPECT_EQ(table.Matches(row), orOfAnds);
  }
}

TEST(Conditions, DoNotPrepareWithUnknownNames) {
  for (const auto& [v, r] : {std::pair{"other", "="}, {"text", "<>"}, {"text", "Like"}}) {
    CConditionTable table(AndOr::AndOfOrs);
    table.AddGroup().FindOrAddCondition(v, r, "");
    EXPECT_FALSE(table.Prepare(FindColumn)) << v << r;
  }
}

TEST(Conditions, HaveATextForm) {
  CConditionTable table(AndOr::AndOfOrs);
  table.AddGroup().FindOrAddCondition("class", "==", "1000");
  // An equal condition is found, not added again, so one col is saved.
  table.groups.back().FindOrAddCondition("class", "==", "1000");
  const std::string text = table.Save();
  EXPECT_EQ(text,
            "<esxml andor=\"1\">\r\n<row>\r\n<col dc=\"1\" vc=\"0\" d=\"1000\" r=\"==\" v=\"class\">\r\n"
            "</col>\r\n</row>\r\n</esxml>\r\n");

  // The empty group does not survive the round trip.
  table.AddGroup();
  CConditionTable loaded;
  ASSERT_TRUE(loaded.Load(table.Save()));
  EXPECT_EQ(loaded.Save(), text);

  const std::string withoutMode = "<esxml><row><col v=\"a\"></col></row></esxml>";
  EXPECT_FALSE(CConditionTable().Load(withoutMode));
  // Text without a mode loads only into a table that already has one, here from the Load above. A
  // missing dc reads as false.
  ASSERT_TRUE(loaded.Load(withoutMode));
  EXPECT_FALSE(loaded.groups.at(0).conditions.at(0).dc);
  EXPECT_FALSE(loaded.Load("<esxml andor=\"3\"><row><col v=\"a\"></col></row></esxml>"));
  // A failed Load leaves no groups from before.
  EXPECT_TRUE(loaded.groups.empty());
}

TEST(Conditions, ReadBackTheirModeAndGroups) {
  CConditionTable ranges(AndOr::OrOfAnds);
  for (const auto& [low, high] : {std::pair{"s806", "s807"}, {"s808", "s809"}}) {
    CConditionGroup& range = ranges.AddGroup();
    range.FindOrAddCondition("02", ">=", low);
    range.FindOrAddCondition("02", "<=", high);
  }
  const std::string text = ranges.Save();
  CConditionTable loaded;
  ASSERT_TRUE(loaded.Load(text));
  EXPECT_EQ(loaded.andor, AndOr::OrOfAnds);
  ASSERT_EQ(loaded.groups.size(), 2u);
  EXPECT_EQ(loaded.groups[1].conditions.at(1).d, "s809");
  EXPECT_TRUE(loaded.groups[1].conditions.at(1).dc);
  EXPECT_EQ(loaded.Save(), text);

  CConditionTable none;
  ASSERT_TRUE(none.Load("<esxml andor=\"2\"><row></row></esxml>"));
  EXPECT_TRUE(none.groups.empty());
  // Without groups there is nothing to fail, so the row passes, even with no Prepare.
  EXPECT_TRUE(none.Matches(CDataRow({"x"})));
}

}  // namespace
}  // namespace zorvane
