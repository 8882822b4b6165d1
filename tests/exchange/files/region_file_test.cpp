/*
 * Checks the text form of the user's region sets: the exact bytes written, that reading them
 * restores the sets, and what a reading takes from imperfect input. Small builders put the XML
 * together, and a fixture with the kind's ball groups receives the import and lists its sets as a
 * short string. A refused file changes nothing, while an accepted one is merged set by set into
 * those already there.
 */
#include "exchange/files/region_file.h"

#include <gtest/gtest.h>

#include "model/lottery/definition_values.h"
#include "model/lottery/user_region_sets.h"
#include "platform/gbk.h"
#include "support/test_lottery.h"

namespace zorvane {
namespace {

std::string Region(const std::string& code, const std::string& balls) {
  return "<ballregion code=\"" + code + "\" name=\"n\" balls=\"" + balls + "\"></ballregion>";
}

std::string Set(const std::string& code, const std::string& regions, const std::string& name = "n") {
  return "<ballregions code=\"" + code + "\" name=\"" + name + "\">" + regions + "</ballregions>";
}

std::string File(const std::string& sets, const std::string& kind = "ssq", const std::string& group = "red") {
  return "<esxml lotterycode=\"" + kind + "\"><ballgroup code=\"" + group + "\">" + sets +
         "</ballgroup></esxml>";
}

// The red group has the user's sets "a" and "b".
struct Kind {
  Kind(test::TestLottery& lottery) {
    lottery.Environment().BuildLotteryObjects(&balls);
    ReplaceUserSets(Red(), {{{"a", "A"}, {{{"r", "R"}, {1}}}}, {{"b", "B"}, {{{"r", "R"}, {2}}}}});
  }
  CBallGroup& Red() { return *balls.FindGroupByCode("red"); }
  // Keeps the stored order, so the starting sets read "a(r1)b(r2)" and a set that moves shows as
  // well as one that changes.
  std::string Sets() {
    std::string text;
    for (const UserRegionSet& set : UserSetsOf(Red())) {
      text += set.label.code + "(";
      for (const auto& region : set.regions) text += region.label.code + FormatNumberList(region.numbers);
      text += ")";
    }
    return text;
  }

  CLotteryBall balls;
};

TEST(RegionFile, HasItsExactFormAndReadsBack) {
  test::TestLottery lottery;
  Kind kind(lottery);
  // The numbers are out of order to show that they are written sorted and padded, as "02,10". The
  // second GBK byte of the name is a backslash, which is written doubled and must be undone by the
  // reading.
  ReplaceUserSets(kind.Red(), {{{"a", "誠"_gbk}, {{{"r", "R"}, {10, 2}, 0xFF}}, 0x8000}});
  const std::string file = WriteRegionFile(kind.balls, "ssq", " Name ");
  EXPECT_EQ(file,
            "<esxml lotterycode=\"ssq\" lotteryname=\"Name\">\r\n"
            "    <ballgroup code=\"red\" name=\"" +
                kind.Red().GetName() +
                "\" count=\"1\">\r\n"
                "        <ballregions code=\"a\" name=\"\xD5\\\\\" count=\"1\" ordr=\"1\" "
                "bgcolor=\"0x00008000\">\r\n"
                "            <ballregion code=\"r\" name=\"R\" ordr=\"1\" balls=\"02,10\" "
                "bgcolor=\"0x000000FF\">\r\n"
                "            </ballregion>\r\n        </ballregions>\r\n    </ballgroup>\r\n"
                "    <ballgroup code=\"blue\" name=\"" +
                lottery.Group("blue").GetName() +
                "\" count=\"0\">\r\n"
                "    </ballgroup>\r\n</esxml>\r\n" +
                '\0');

  // Emptied first, so that the red sets of the second writing can come only from the file.
  ReplaceUserSets(kind.Red(), {});
  EXPECT_TRUE(ReadRegionFile(file, "ssq", kind.balls).accepted);
  EXPECT_EQ(WriteRegionFile(kind.balls, "ssq", "Name"), file);
}

TEST(RegionFile, WritesSingleDigitsUnpadded) {
  test::TestLottery lottery(test::kDigits);
  const CLotteryBall& balls = lottery.Context().balls;
  AppendUserSet(*balls.GetGroupAt(1), {{"a", "A"}, {{{"r", "R"}, {0, 9}}}});
  EXPECT_NE(WriteRegionFile(balls, "digits", "").find("balls=\"0,9\""), std::string::npos);
}

TEST(RegionFile, MergesOnlyWhatIsUsable) {
  const std::string good = Region("x", "7");
  const std::string same = "a(r1)b(r2)";
  // A usable set replaces the one with its code and goes to the end; of two in one file the later
  // wins. Within a set the first region of a code wins, and one without a usable number is
  // dropped: ",5,, 3x,z,99,5," leaves 3 and 5, "0" leaves nothing. Sets with an unusable code,
  // name or regions are passed over, but another kind or cut text refuses the whole file, even the
  // good set before the cut.
  const struct {
    std::string file;
    bool accepted;
    std::string sets;
  } cases[] = {
      {File(Set(" a ", good)), true, "b(r2)a(x7)"},
      {File(Set("c", good) + Set("c", Region("y", "8"))), true, same + "c(y8)"},
      {File(Set("c", Region("x", ",5,, 3x,z,99,5,") + good + Region("y", "0"))), true, same + "c(x3,5)"},
      {File(Set("a", Region("x", "99") + Region("1x", "7"))), true, same},
      {File(Set("parity", good) + Set("1c", good) + Set("c-d", good) + Set(std::string(65, 'c'), good)), true,
       same},
      {File(Set("a", good, "n n") + Set("b", good, std::string(81, 'n'))), true, same},
      {File(Set("a", good), "ssq", "green"), true, same},
      {File(Set("a", good), "SSQ"), false, same},
      {File(Set("a", good) + "<ballregions code=\"c"), false, same},
      {"", false, same},
  };
  test::TestLottery lottery;
  for (const auto& [file, accepted, sets] : cases) {
    Kind kind(lottery);
    const RegionImport result = ReadRegionFile(file, "ssq", kind.balls);
    EXPECT_EQ(result.accepted, accepted) << file;
    EXPECT_EQ(kind.Sets(), sets) << file;
    EXPECT_EQ(result.lastSet != nullptr, sets != same) << file;
  }
}

}  // namespace
}  // namespace zorvane
