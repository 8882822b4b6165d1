/*
 * Writes each table that a lottery is stored in as one line of text and compares it with the
 * expected layout. Outline makes the line for one table, Outlines the lines for a whole catalog.
 * One test pins the full layout of a lottery with red and blue balls. The other builds the tables
 * of a digit lottery several times, changing its ball group or the ball width in between, to see
 * which counts and widths the columns follow.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/gbk.h"
#include "platform/text.h"
#include "support/test_lottery.h"

namespace zorvane {
namespace {

// A key column is marked with "*", and a hidden one stands in parentheses.
std::string Outline(const CTableSchema& table) {
  std::vector<std::string> names;
  for (const CFieldSchema& field : table.Fields()) {
    // The star goes on before the parentheses, so a hidden key column reads "(id*)".
    const std::string name = field.name + (field.isKey ? "*" : "");
    names.push_back(field.visible ? name : "(" + name + ")");
  }
  return table.GetTableName() + ": " + Join(names, " ");
}

std::vector<std::string> Outlines(const CSchemaCatalog& catalog) {
  std::vector<std::string> outlines;
  for (const CTableSchema& table : catalog.Tables()) outlines.push_back(Outline(table));
  return outlines;
}

// Stored databases depend on these names and this order.
TEST(LotteryTables, HaveTheirStoredLayout) {
  test::TestLottery lottery;
  EXPECT_THAT(
      Outlines(lottery.Context().schemas),
      testing::ElementsAre(
          "ssq_serial: (id*) (class) name value description",
          "ssq_history: (aid*) id date (red00m) red01 red02 red03 red04 red05 red06 (blue00m) blue01",
          "ssq_rule: (aid*) (id*) name class om ra red01 red02 red03 red04 red05 red06 blue01 filters "
          "description",
          "ssq_scheme: (aid*) (id*) name ra red00 blue00 filters (class) (om) "
          "(red01) (red02) (red03) (red04) (red05) (red06) (blue01) description",
          "ssq_choose: (aid*) (id*) dt description (tc) target count reference rule",
          "ssq_choose_detail: (aid*) (id*) (iid*) (oid*) (class*) (tid) head red00 blue00 "
          "red01 red02 red03 red04 red05 red06 blue01 red00p (red01p) (red02p) (red03p) (red04p) (red05p) "
          "(red06p) blue00p (blue01p) (std00pc) std00pn tail"));
  // Of the twelve values only the fourth and the eleventh, the hidden red00m and blue00m, start as
  // 0; the others start empty.
  EXPECT_EQ(Join(lottery.Table("history").NewDefaultRow().values, ","), ",,,0,,,,,,,0,");
  EXPECT_EQ(lottery.Table("rule").FindField("class")->autoFill, "0");
  EXPECT_EQ(lottery.Table("rule").FindField("red02")->title, "规则2(红球)"_gbk);
}

TEST(LotteryTables, FollowTheCountsAndWidthsOfTheGroups) {
  test::TestLottery lottery(test::kDigits);
  CLotteryBall balls;
  ASSERT_TRUE(lottery.Environment().BuildLotteryObjects(&balls));
  // digits refers into balls, and describe captures balls by reference, so a change made through
  // digits shows in the next catalog that describe builds.
  CBallGroup& digits = *balls.GetGroupAt(1);
  digits.SetChooseCount(5);
  const auto describe = [&](int ballWidth) {
    return DescribeLotteryTables("3D", balls, lottery.Context().prizes,
                                 [=](const CBallGroup&) { return ballWidth; })
        .value();
  };

  const CSchemaCatalog narrow = describe(26);
  EXPECT_EQ(Outline(*narrow.FindTable("history")), "3d_history: (aid*) id date (d00m) d01 d02 d03");
  // Choosing five balls takes choose_detail up to d05p, while history stays at d03.
  EXPECT_TRUE(narrow.FindTable("choose_detail")->FindField("d05p"));
  EXPECT_EQ(narrow.FindTable("history")->FindField("d01")->width, 40);
  EXPECT_EQ(narrow.FindTable("choose_detail")->FindField("d05")->width, 38);
  EXPECT_EQ(narrow.FindTable("choose_detail")->FindField("d05")->displayAttr->groupCode, "d");

  // A ball 26 wide leaves the history column at 40, one 60 wide takes it to 64, and content 2 adds
  // another 4.
  EXPECT_EQ(describe(60).FindTable("history")->FindField("d01")->width, 64);
  digits.SetShape({.content = 2});
  EXPECT_EQ(describe(60).FindTable("history")->FindField("d01")->width, 68);
}

}  // namespace
}  // namespace zorvane
