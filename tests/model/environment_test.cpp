/*
 * Checks how an environment loads, saves and refuses its configuration, using real files under a
 * scratch folder. The usual order is LoadConfig, ReadSettings, then ActivateLottery and
 * BuildLotteryObjects; a second CCoreEnvironment on the same root plays the next program start, as
 * it meets the first one's work through the disk. The later tests graft user data into the loaded
 * tree, activate a kind and compare the region sets it shows with the text a save leaves behind.
 * File content is GBK while many expectations are written in UTF-8, hence the conversions.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "model/environment/config_fault.h"
#include "platform/files.h"
#include "platform/gbk.h"
#include "support/comma_locale.h"
#include "support/test_lottery.h"

namespace zorvane {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;

class ConfigTest : public testing::Test {
 protected:
  // A failed ASSERT here returns from this helper alone. The calling test is marked as failed but
  // runs on, possibly without its file.
  void WriteConfig(std::string_view text) {
    ASSERT_TRUE(MakeFolders(file_.parent_path()) && ReplaceFile(file_, text));
  }

  // Loads through the same environment_ each time, so a second call in one test also shows what a
  // reload does to earlier settings. The result is a copy and survives the next read. EXPECT is
  // used because ASSERT cannot stand in a function that returns a value.
  Settings ReadWith(const std::string& attributes) {
    WriteConfig("<esxml><zorvane><application " + attributes + "/></zorvane></esxml>");
    EXPECT_TRUE(environment_.LoadConfig() && environment_.ReadSettings());
    return environment_.GetSettings();
  }

  // The order of these members matters: scratch_ is built first because the other two take their
  // paths from it, and destroyed last, after the environment that works inside it.
  test::ScratchFolder scratch_;
  CCoreEnvironment environment_{scratch_ / "root"};
  fs::path file_ = scratch_ / "root/Config/config.xml";
};

TEST_F(ConfigTest, FirstStartWritesAPrivateDefaultThatTheNextStartReads) {
  // Nothing has been written yet, so the load itself has to produce the file that the next lines
  // read.
  ASSERT_TRUE(environment_.LoadConfig() && environment_.ReadSettings());
  EXPECT_THAT(ReadWholeFile(file_).value(), testing::AllOf(HasSubstr("双色球"_gbk), HasSubstr(">\r\n")));
  // The comparison is exact: one extra bit for the group or for others fails it, as would a lost
  // owner bit.
  EXPECT_EQ(fs::status(file_).permissions(), fs::perms::owner_read | fs::perms::owner_write);

  environment_.SetActiveReport("trend");
  ASSERT_TRUE(environment_.SaveConfig());
  CCoreEnvironment next(environment_.GetInstallRoot());
  ASSERT_TRUE(next.LoadConfig() && next.ReadSettings());
  EXPECT_EQ(next.GetSettings().activeReport, "trend");
  EXPECT_TRUE(next.ActivateLottery(next.GetSettings().activeLotteryCode));
  EXPECT_EQ(next.Context().definition.GetName(), "双色球"_gbk);
}

// Each is told with the file and what is wrong with it, down to where it stops being a configuration.
TEST_F(ConfigTest, NeverOverwritesAFileThatItCannotUnderstand) {
  // Here loads is what LoadConfig returns, while ReadSettings must fail in every case. A damaged
  // text can therefore still load, and the damage is reported one step later. Positions count from
  // 1 and in characters, not GBK bytes: the unfinished fourth line has 38 characters, three of
  // them Chinese, so its end is reported as 39, where bytes would give 42.
  const struct {
    std::string text;
    bool loads;
    std::string cause;
  } cases[] = {
      {"", false, "它是空的"},
      {"garbage", true, "从第1行第1个字符起,它不再是配置文件的格式"},
      {"<esxml>\r\n  <zorvane>\r\n    <application/>\r\n    <lotteryrule code=\"ssq\" name=\"双色球\"\r\n",
       true, "它在第4行第39个字符处就结束了,像是没有写完"},
      {"<esxml><zorvane><application/><broken", true, "它在第1行第38个字符处就结束了,像是没有写完"},
      {"<esxml>\n<zorvane>\n<application =\"x\"/></zorvane></esxml>", true,
       "从第3行第15个字符起,它不再是配置文件的格式"},
      {"<esxml><other/></esxml>", true, "其中没有本程序的设置(zorvane 元素)"},
  };
  for (const auto& [text, loads, cause] : cases) {
    WriteConfig(Utf8ToGbk(text));
    // Each case gets its own environment, so a fault or a tree left by the case before cannot
    // decide the result.
    CCoreEnvironment environment(environment_.GetInstallRoot());
    EXPECT_EQ(environment.LoadConfig(), loads) << text;
    EXPECT_FALSE(environment.ReadSettings()) << text;
    EXPECT_EQ(GbkToUtf8(DescribeConfigFault(environment.GetConfigFault(), file_)),
              "配置文件 " + file_.string() + " 不能使用:" + cause + "。")
        << text;
    // A save after a failed read must be refused: the environment holds no full picture of the
    // file, and writing would replace the user's text. The comparison below is byte for byte.
    EXPECT_FALSE(environment.SaveConfig()) << text;
    EXPECT_EQ(ReadWholeFile(file_), Utf8ToGbk(text));
  }
  // The counterpart to the cases above: a zorvane element without any content is enough for both
  // steps and leaves no fault.
  WriteConfig("<esxml><zorvane/></esxml>");
  EXPECT_TRUE(environment_.LoadConfig() && environment_.ReadSettings());
  EXPECT_EQ(environment_.GetConfigFault().kind, ConfigFault::Kind::None);
}

TEST_F(ConfigTest, AnUnreadableFileIsNotAMissingOne) {
  ASSERT_TRUE(MakeFolders(file_.parent_path()));
  // Opening the link fails with ELOOP rather than ENOENT. If the two were treated alike, the load
  // would take this for a first start and write a default over the user's file.
  fs::create_symlink(file_, file_);  // A loop, which not even the superuser can read.
  EXPECT_FALSE(environment_.LoadConfig());
  EXPECT_FALSE(environment_.SaveConfig());
  // is_symlink looks at the link itself. A save that replaced the path by a new file would turn it
  // into a regular one.
  EXPECT_TRUE(fs::is_symlink(file_));
  EXPECT_EQ(environment_.GetConfigFault().kind, ConfigFault::Kind::Unreadable);
  EXPECT_THAT(GbkToUtf8(DescribeConfigFault(environment_.GetConfigFault(), file_)),
              HasSubstr(file_.string() + " 不能使用:读取它时出错(" + std::strerror(ELOOP)));

  fs::remove(file_);
  // Creates a folder at the very path of the configuration file, which has a message of its own
  // instead of a system error text.
  ASSERT_TRUE(MakeFolders(file_));
  EXPECT_FALSE(environment_.LoadConfig());
  EXPECT_EQ(GbkToUtf8(DescribeConfigFault(environment_.GetConfigFault(), file_)),
            "配置文件 " + file_.string() + " 不能使用:那里是一个文件夹,不是文件。");
  // A file that this user may not read, as the superuser may read any.
  const ConfigFault noRights{.kind = ConfigFault::Kind::Unreadable, .error = EACCES};
  EXPECT_EQ(GbkToUtf8(DescribeConfigFault(noRights, file_)),
            "配置文件 " + file_.string() + " 不能使用:当前用户没有读取它的权限。");
}

TEST_F(ConfigTest, ClampsSettingsAndResetsThoseThatAreMissing) {
  Settings settings = ReadWith(R"(maxchoosecount="0" maxchoose2count="13" annealit="5000" annealic="90"
      annealdk="0.75" annealtc="901" annealtm="1" annealct="99999999999" databaseuser="me" activelotteryrule="")");
  // Numbers out of range move to the nearest bound: 5000 rises to 10000, 901 drops to 900, and 1
  // rises to 100000. The value 99999999999 does not fit into 32 bits and must still end at the
  // upper bound, 90000, not wrap round. A value within range, such as 90 or 0.75, passes
  // unchanged.
  EXPECT_THAT(settings.anneal, testing::FieldsAre(10000, 90, 0.75, 900, 100000, 90000));
  EXPECT_EQ(settings.maxChooseCount, 1);
  EXPECT_EQ(settings.maxChoose2Count, 12);
  EXPECT_EQ(settings.connection.user, "me");
  EXPECT_EQ(settings.activeLotteryCode, "");

  settings = ReadWith(R"(maxchoosecount="abc" maxchoose2count="" annealdk="0.95" annealit="nan")");
  // Text that is no number counts as absent and gives the default, so "nan" becomes 50000 and
  // "abc" becomes 6. In contrast 0.95 is a number and is clamped to 0.9. The attributes left out
  // here go back to their defaults and keep nothing from the first read.
  EXPECT_THAT(settings.anneal, testing::FieldsAre(50000, 20, 0.9, 200, 200000, 20000));
  EXPECT_EQ(settings.maxChooseCount, 6);
  EXPECT_EQ(settings.maxChoose2Count, 6);
  EXPECT_EQ(settings.connection.user, "");
  EXPECT_EQ(settings.activeLotteryCode, "ssq");
}

TEST_F(ConfigTest, RefusesAFileOverTheSizeLimit) {
  WriteConfig("<esxml><zorvane/></esxml>");
  // Growing the file pads it with zero bytes after the root element. The limit is inclusive: one
  // byte more is refused, exactly the limit loads, and the refusal does not keep the same
  // environment from loading afterwards.
  fs::resize_file(file_, CConfigDocument::kMaxFileSize + 1);
  EXPECT_FALSE(environment_.LoadConfig());
  fs::resize_file(file_, CConfigDocument::kMaxFileSize);
  EXPECT_TRUE(environment_.LoadConfig());
}

TEST_F(ConfigTest, DoesNotDependOnTheLocale) {
  // Joins the configuration that a new start writes with the definition text written from memory,
  // so one comparison covers both writers.
  const auto startAfresh = [] {
    test::TestLottery lottery;
    return ReadWholeFile(lottery.Environment().GetConfigPath()).value() +
           lottery.Context().definition.WriteText();
  };
  const std::string usual = startAfresh();
  // Must come after the first run, whose text is the reference. It stays in force to the end of
  // the test, so the reading below is covered as well as the writing.
  const test::CommaLocale locale;
  EXPECT_EQ(startAfresh(), usual);
  // A parser that follows a locale with a decimal comma would stop at the dot and give 12345 and 0
  // for the first and third fields.
  EXPECT_THAT(ReadWith(R"(annealit="12345.5" annealdk="0.75" annealtm="123456")").anneal,
              testing::FieldsAre(12345.5, 20, 0.75, 200, 123456, 20000));
}

TEST(Activation, CopiesDefaultColumnWidthsOnlyOnce) {
  test::TestLottery lottery(test::kDigits);
  // The reference is held across the second activation below, which must therefore leave the
  // entry's node in place.
  EsXmlNode& entry = *lottery.Environment().Config().FindLotteryEntry(test::kDigits);
  ASSERT_TRUE(entry.FindNode("colwidth"));
  EXPECT_EQ(entry.FindNode("colwidth")->Text("date"), "120");

  // Stands for a width the user has changed. Activating again must neither put 120 back nor append
  // a second colwidth, which the count of children would show.
  entry.FindNode("colwidth")->SetAttribute("date", "99");
  ASSERT_TRUE(lottery.Activate(test::kDigits));
  EXPECT_EQ(entry.Children().size(), 1u);
  EXPECT_EQ(entry.FindNode("colwidth")->Text("date"), "99");
}

TEST(Activation, RefusesAnEntryThatDoesNotHoldItsOwnDefinition) {
  test::TestLottery lottery;
  EXPECT_FALSE(lottery.Activate("unknown"));
  // The key differs from the definition's own code, "digits", by case alone, which is enough to be
  // refused.
  lottery.Install("DIGITS", test::DigitsDefinition());
  EXPECT_FALSE(lottery.Activate("DIGITS"));
  // Changes the entry in the loaded tree, not on disk. The kind was active from the start, so this
  // also shows that activation reads the entry again.
  lottery.Environment().Config().FindLotteryEntry("ssq")->SetAttribute("data", "0ABCDEF");
  EXPECT_FALSE(lottery.Activate("ssq"));
  // A refused activation does not leave the earlier definition standing in the context.
  EXPECT_EQ(lottery.Context().definition.GetCode(), "");
}

std::vector<std::string> RegionSetCodes(const CBallGroup& group) {
  std::vector<std::string> codes;
  for (const auto& set : group.RegionSets()) codes.push_back(set->GetCode());
  return codes;
}

// Takes the id after the group's last one, so it cannot collide with an existing set. The code
// must be new to the group, which refuses a code that it already holds.
void AddUserSet(CBallGroup& group, std::string_view code) {
  CBallRegions* set =
      group.AddRegionSet(std::make_unique<CBallRegions>(group.RegionSets().GetLastId() + 1, code));
  set->SetUserDefined(true);
  set->SetName("誠"_gbk);  // Its second byte is a backslash.
  CBallRegion* region = set->AddRegion(std::make_unique<CBallRegion>(7, "few"));
  region->SetBackgroundColour(0xFF);
  // Added out of order on purpose; the saved text is expected to list them as "2,10".
  for (const int number : {10, 2}) region->AddBall(number);
}

TEST(UserRegions, SurviveARestartInTheirOrderAndCanBeRemoved) {
  test::TestLottery lottery;
  CCoreEnvironment& environment = lottery.Environment();
  CLotteryBall edited;
  ASSERT_TRUE(environment.BuildLotteryObjects(&edited));
  AddUserSet(*edited.FindGroupByCode("blue"), "zz");
  AddUserSet(*edited.FindGroupByCode("blue"), "aa");
  ASSERT_TRUE(environment.ReplaceUserRegionSets(edited));
  // The live group shows the new sets with no activation in between, and in the order they were
  // added: sorting by code would put "aa" before "zz".
  EXPECT_THAT(RegionSetCodes(lottery.Group("blue")), ElementsAre("parity", "size", "zz", "aa"));
  // The region was built with 7 but is saved with ordr="1", its place in the set, and its colour
  // is padded to eight hexadecimal digits. No SaveConfig was called, so replacing the sets has
  // already written the file.
  EXPECT_THAT(ReadWholeFile(environment.GetConfigPath()).value(),
              HasSubstr(R"(code="few" name="" ordr="1" balls="2,10" bgcolor="0x000000FF")"));

  CCoreEnvironment next(lottery.Root());
  ASSERT_TRUE(next.LoadConfig() && next.ActivateLottery("ssq") && next.BuildLotteryObjects());
  // Looks up by id, not by place: "zz" is third in the list but carries the id 4.
  const CBallRegions* set = next.Context().balls.FindGroupByCode("blue")->FindRegionSetById(4);
  ASSERT_TRUE(set && set->IsUserDefined());
  EXPECT_EQ(set->GetCode(), "zz");
  EXPECT_EQ(set->GetName(), "誠"_gbk);
  EXPECT_EQ(set->GetRegionAt(1)->GetBackgroundColour(), 0xFFu);

  ASSERT_TRUE(environment.BuildLotteryObjects(&edited, RegionSources::User));
  EXPECT_THAT(RegionSetCodes(*edited.FindGroupByCode("blue")), ElementsAre("zz", "aa"));
  // A model built from the definition alone holds no user sets, so handing it over as the edited
  // one removes all that were stored.
  ASSERT_TRUE(environment.BuildLotteryObjects(&edited, RegionSources::Definition));
  ASSERT_TRUE(environment.ReplaceUserRegionSets(edited) && lottery.Activate("ssq"));
  EXPECT_THAT(RegionSetCodes(lottery.Group("blue")), ElementsAre("parity", "size"));
}

TEST(UserRegions, DamagedOnesAreSkippedWithoutFailingTheKind) {
  test::TestLottery lottery;
  // The blue group's count is far above its number of children and must not drive the reading. Its
  // "parity" collides with the kind's own set and "negative" has an order below zero, so both are
  // dropped. In the red group a note takes the second place, and "later" in the third must still
  // be found.
  ASSERT_TRUE(lottery.Environment().Config().FindProductElement()->AppendChild("lotteryuserdata").Parse(R"(
      <lotteryuserdata><myballregions><lottery code="ssq"><ballgroup code="blue" count="2000000000">
        <ballregions code="parity" ordr="1" count="0"/>
        <ballregions code="mine" ordr="2" count="9">
          <ballregion code="a" ordr="1" balls=",3,x,,99,1"/><ballregion code="a" ordr="2" balls="5"/>
        </ballregions>
        <ballregions code="negative" ordr="-1"/><ballregions code="behind" ordr="4"/>
      </ballgroup><ballgroup code="red" count="3">
        <ballregions code="mine" ordr="1" count="0"/><note/><ballregions code="later" ordr="2" count="0"/>
      </ballgroup></lottery></myballregions></lotteryuserdata>)"));
  ASSERT_TRUE(lottery.Activate("ssq"));
  ASSERT_THAT(RegionSetCodes(lottery.Group("blue")), ElementsAre("parity", "size", "mine", "behind"));
  EXPECT_THAT(RegionSetCodes(lottery.Group("red")), ElementsAre("parity", "size", "zone", "mine", "later"));
  const CBallRegions& mine = *lottery.Group("blue").GetRegionSetAt(3);
  ASSERT_EQ(mine.GetRegionCount(), 1);
  // Of ",3,x,,99,1" the empty items and the x are skipped, and 99 is dropped as it lies beyond
  // blue's last number, 16. The second region is refused because it repeats the code "a".
  EXPECT_THAT(mine.GetRegionAt(1)->Numbers(), ElementsAre(1, 3));
}

// The sets are found by their places among the group's children, so an element of another name at a place
// hides none of the later sets, and a save keeps what the reading passed over.
TEST(UserRegions, AreReadByPositionAndASaveKeepsWhatTheReadingPassedOver) {
  test::TestLottery lottery;
  CCoreEnvironment& environment = lottery.Environment();
  // The count of 5 covers every child: note, "setb", the set with an empty code, "minus" and
  // "setc". Were the note not counted as a place, the numbering would shift.
  ASSERT_TRUE(environment.Config().FindProductElement()->AppendChild("lotteryuserdata").Parse(R"(
      <lotteryuserdata><myballregions><lottery code="ssq"><ballgroup code="red" count="5">
        <note code="x"></note>
        <ballregions code="setb" name="b" ordr="2" count="2"><note/><ballregion code="r" ordr="2" balls="1,2"/></ballregions>
        <ballregions code="" ordr="3" count="0"/><ballregions code="minus" ordr="-1" count="0"/>
        <ballregions code="setc" name="c" ordr="5" count="0"/>
      </ballgroup></lottery></myballregions></lotteryuserdata>)"));
  ASSERT_TRUE(lottery.Activate("ssq"));
  EXPECT_THAT(RegionSetCodes(lottery.Group("red")), ElementsAre("parity", "size", "zone", "setb", "setc"));
  // The fourth set follows the kind's own three. Its region is second among the children, after a
  // note, but first in the model, where places have no gaps.
  const CBallRegion* region = lottery.Group("red").GetRegionSetAt(4)->GetRegionAt(1);
  ASSERT_NE(region, nullptr);
  EXPECT_THAT(region->Numbers(), ElementsAre(1, 2));

  CLotteryBall edited;
  ASSERT_TRUE(environment.BuildLotteryObjects(&edited));
  AddUserSet(*edited.FindGroupByCode("red"), "new");
  ASSERT_TRUE(environment.ReplaceUserRegionSets(edited) && lottery.Activate("ssq"));
  EXPECT_THAT(RegionSetCodes(lottery.Group("red")),
              ElementsAre("parity", "size", "zone", "setb", "setc", "new"));
  const std::string saved = ReadWholeFile(environment.GetConfigPath()).value();
  // The save writes ordr before code, the reverse of the input above, so these strings match the
  // written form and not the literal.
  for (const char* kept : {R"(<note code="x">)", R"(ordr="-1" code="minus")", R"(ordr="3" code="")"})
    EXPECT_THAT(saved, HasSubstr(kept)) << kept;
}

// A set that the group refused, here for the code of one of the kind's own sets, was never shown, and one
// beyond the group's count was never read; saves leave both in the file as they were and show neither.
TEST(UserRegions, SavesKeepTheSetsThatTheGroupRefusedOrThatLieBeyondItsCount) {
  test::TestLottery lottery;
  CCoreEnvironment& environment = lottery.Environment();
  // With a count of 2, "hidden" is the third child and lies outside, while "size" lies inside but
  // is refused.
  ASSERT_TRUE(environment.Config().FindProductElement()->AppendChild("lotteryuserdata").Parse(R"(
      <lotteryuserdata><myballregions><lottery code="ssq"><ballgroup code="blue" count="2">
        <ballregions code="size" name="twin" ordr="1" count="0"/><ballregions code="mine" ordr="2" count="0"/>
        <ballregions code="hidden" name="h" ordr="1" count="0"/>
      </ballgroup></lottery></myballregions></lotteryuserdata>)"));
  // Repeated because one save could go unnoticed: if it raised the count to cover what it kept,
  // "hidden" would appear in the next round's activation.
  for (int save = 0; save < 3; ++save) {
    ASSERT_TRUE(lottery.Activate("ssq"));
    EXPECT_THAT(RegionSetCodes(lottery.Group("blue")), ElementsAre("parity", "size", "mine")) << save;
    EXPECT_NE(lottery.Group("blue").GetRegionSetAt(2)->GetName(), "twin") << save;
    CLotteryBall edited;
    ASSERT_TRUE(environment.BuildLotteryObjects(&edited));
    ASSERT_TRUE(environment.ReplaceUserRegionSets(edited));
  }
  const std::string saved = ReadWholeFile(environment.GetConfigPath()).value();
  // Cuts the text down to the user data, so a match elsewhere in the file does not count. If the
  // element were gone, substr would throw and fail the test.
  const std::string regions = saved.substr(saved.find("<lotteryuserdata"));
  for (const char* kept : {R"(name="twin")", R"(name="h")"}) EXPECT_THAT(regions, HasSubstr(kept)) << kept;
}

}  // namespace
}  // namespace zorvane
