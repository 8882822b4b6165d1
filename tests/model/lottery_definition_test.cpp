/*
 * Takes lottery definitions from text to working models: first the value parsers, then the ball,
 * prize and table models built from a whole definition. Malformed variants are made by replacing a
 * piece of the digits definition, which keeps each case down to one change. The prize tests pair a
 * pick with a draw for each group and compare the code of the prize won. Separate tests cover the
 * plug-in interfaces, the function list and the longest cycle.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "model/expression/expression.h"
#include "model/lottery/definition_values.h"
#include "model/lottery/group_summary.h"
#include "platform/files.h"
#include "platform/gbk.h"
#include "platform/text.h"
#include "support/test_lottery.h"

namespace zorvane {
namespace {

using testing::ElementsAre;
using testing::FieldsAre;

// The search guards the cases: if the wanted text were not there, the replacement would do nothing
// and the case would run on an unchanged definition. Every occurrence is replaced, not just the
// first.
std::string DigitsWith(std::string_view wanted, std::string_view replacement) {
  const std::string original = test::DigitsDefinition();
  EXPECT_NE(FindText(original, wanted), std::string::npos) << wanted;
  return ReplaceAll(original, wanted, replacement);
}

TEST(DefinitionValues, ReadsNumberTextListsUpToTheFirstBadItem) {
  // Items read before the fault are kept and the list is marked incomplete, so "1='x',2" still
  // gives 1:x. An item followed by stray text is dropped itself, as in "1='x' y". Commas inside
  // quotes belong to the text, a backslash escapes the next character, and a trailing comma does
  // no harm. The last case ends on a backslash, where nothing is left to escape.
  const struct {
    const char* text;
    const char* items;
    bool complete;
  } cases[] = {{" 1= '01' ,2='a,b=c', ", "1:01 2:a,b=c ", true},
               {R"(1='a\'b\\')", R"(1:a'b\ )", true},
               {"", "", true},
               {"1='x',2", "1:x ", false},
               {"-1='x'", "", false},
               {"='x'", "", false},
               {"1=x", "", false},
               {"1='x' y", "", false},
               {"1='x", "", false},
               {"1='x\\", "", false}};
  for (const auto& [text, items, complete] : cases) {
    const NumberTextList list = ParseNumberTextList(text);
    std::string read;
    for (const auto& item : list.items) read += std::to_string(item.number) + ":" + item.text + " ";
    EXPECT_EQ(read, items) << text;
    EXPECT_EQ(list.complete, complete) << text;
  }
}

TEST(DefinitionValues, FieldsThatTheTextDoesNotReachKeepTheirDefaults) {
  EXPECT_THAT(ParseDisplayMode("2,1"), FieldsAre(2, 1, 1, 0, ""));
  // Reading stops at the x, so the 3 behind it is not taken and the third field keeps its default
  // of 1.
  EXPECT_THAT(ParseDisplayMode("2,x,3"), FieldsAre(2, 0, 1, 0, ""));
  // The text field ends at the space.
  EXPECT_THAT(ParseDisplayMode("1,2,3,4,disc shape"), FieldsAre(1, 2, 3, 4, "disc"));
  EXPECT_THAT(ParseBallColours(""), FieldsAre(0xFFFFFF, 0));
  EXPECT_THAT(ParseBallColours("FF0000, 0xffFFff"), FieldsAre(0xFF0000, 0xFFFFFF));
  EXPECT_EQ(ParseColour("red"), kDefaultBackground);
}

TEST(LotteryDefinition, BuildsTheShippedKind) {
  test::TestLottery lottery;
  const CBallGroup& red = lottery.Group("red");
  EXPECT_EQ(red.GetName(), "红球"_gbk);
  EXPECT_EQ(red.GetBallCount(), 33);
  EXPECT_EQ(lottery.Group("blue").GetLastBallNumber(), 16);
  for (const auto& group : lottery.Context().balls.Groups()) {
    for (const auto& set : group->RegionSets()) {
      std::vector<int> covered;
      for (const auto& region : set->Regions())
        covered.insert(covered.end(), region->Numbers().begin(), region->Numbers().end());
      // Compares with repeats, so the regions of each set must split the group exactly: a number
      // in no region fails, and so does one in two.
      EXPECT_THAT(covered, testing::UnorderedElementsAreArray(group->Numbers())) << set->GetCode();
    }
  }
}

TEST(LotteryDefinition, ReadsOptionalAttributesAndGroupsWithGaps) {
  CLotteryDefinition definition;
  // The groups come out by ordr, not by their place in the text, so "2nd" is first. The count of 2
  // leaves out the third element.
  ASSERT_TRUE(definition.Load(R"(<esxml><lotteryrule code="x"><ballgroups count="2">
      <ballgroup ordr="5" code="late" resultcount="4" orderex="1" ballnumbername="9='c',2='a',3='b',40='d'"
                 ballnumberbgcolor="3='0xFF',77='0'"/>
      <ballgroup ordr="1" code="2nd" resultcount="4" choosecount="7" order="1" orderex="2" ballnumbername="0='z'"/>
      <ballgroup code="uncounted"/></ballgroups></lotteryrule></esxml>)"));
  CLotteryBall balls;
  ASSERT_TRUE(ReadBallModel(definition, balls));
  ASSERT_EQ(balls.GetGroupCount(), 2);
  EXPECT_EQ(balls.GetGroupAt(1)->GetChooseBallCount(), 7);
  EXPECT_EQ(balls.GetGroupAt(1)->GetOrderEx(), 2);

  const CBallGroup& late = *balls.GetGroupAt(2);
  // Without a choosecount, the resultcount of 4 is used instead.
  EXPECT_EQ(late.GetChooseBallCount(), 4);
  // Its orderex="1" has no effect because the group has no order attribute; the other group has
  // both and keeps its 2.
  EXPECT_EQ(late.GetOrderEx(), 0);
  // Colours are matched by ball number. The one for 77 names no ball of this group and is passed
  // over.
  EXPECT_EQ(late.FindBallByName("b")->GetBackgroundColour(), 0xFFu);
  std::vector<int> positions;
  // The balls are 2, 3, 9 and 40, so 9 is at place 3 and the numbers in the gaps give 0. The two
  // extremes would show an overflow if a lookup subtracted the first number.
  for (const int number : {INT_MIN, 1, 2, 3, 4, 5, 9, 40, INT_MAX})
    positions.push_back(late.PositionOfBall(number));
  EXPECT_THAT(positions, ElementsAre(0, 0, 1, 2, 0, 0, 3, 4, 0));
}

TEST(LotteryDefinition, AMalformedOneFailsItsBuildAndLeavesTheModelEmpty) {
  // The values also serve as indexes into sizes below, so the two orders must agree.
  enum Stage { kBalls, kPrizes, kTables };
  const struct {
    const char* wanted;
    const char* replacement;
    Stage failing;
  } cases[] = {
      {"9='9'", "9='9',10", kBalls},
      {"9='9'", "9='9',-1='x'", kBalls},
      {"9='9'", "9='9',9='again'", kBalls},
      {"9='9'", "9='8'", kBalls},
      {"1,3,5,7,9", "1,3,5,7,9,11", kBalls},
      {"1,3,5,7,9", "1,3,5,7,9,9", kBalls},
      {R"(code="size")", R"(code="parity")", kBalls},
      {R"(<ballgroups count="1">)", R"(<ballgroups count="2000000000">)", kBalls},
      {R"(<ballgroups count="1">)", R"(<ballgroups count="1"><other/>)", kBalls},
      {R"(code="d")", R"(code="d;drop")", kBalls},
      {R"(code="direct")", R"(code="a b")", kPrizes},
      {R"(<lotteryprize count="2">)", "<lotteryprize>", kPrizes},
      {R"(code="all")", R"(code="all" expression="bad")", kPrizes},
      {R"(choosecount="3")", R"(choosecount="0")", kTables},
      {R"(choosecount="3")", R"(choosecount="2000000000")", kTables},
  };
  test::TestLottery lottery;
  const LotteryContext& context = lottery.Context();
  for (const auto& [wanted, replacement, failing] : cases) {
    // Activates a good kind first, so that the models have content. Otherwise a size of 0 might
    // just be left over from an empty start.
    ASSERT_TRUE(lottery.Activate(test::kSsq));
    lottery.Install(test::kDigits, DigitsWith(wanted, replacement));
    // The function stands in for the expression parser and rejects every text, which is what makes
    // the case with expression="bad" fail.
    EXPECT_FALSE(lottery.Activate(test::kDigits, [](std::string_view) { return nullptr; })) << replacement;
    const int sizes[] = {context.balls.GetGroupCount(), context.prizes.GetGameClassCount(),
                         context.schemas.GetTableCount()};
    EXPECT_EQ(sizes[failing], 0) << replacement;
  }

  // The key and the definition's own code agree here, so the refusal is due to the code itself and
  // not to a mismatch.
  lottery.Install("../x", DigitsWith(R"(code="digits")", R"(code="../x")"));
  EXPECT_FALSE(lottery.Environment().ActivateLottery("../x"));
}

TEST(BallModel, APlugInWalksItThroughTheInterfaces) {
  test::TestLottery lottery;
  CLotteryBall balls;
  ASSERT_TRUE(lottery.Environment().BuildLotteryObjects(&balls));
  const RefPtr<ILotteryBall> root = Query<ILotteryBall>(&balls);
  ASSERT_TRUE(root);
  IBallGroup* red = root->FindGroupByCode("red");
  IBallRegion* zone = red->FindRegionSetByCode("zone")->GetRegionAt(2);
  EXPECT_EQ(Query<IBallRegion>(zone).get(), zone);
  EXPECT_FALSE(Query<IBall>(zone));
  // Starts out as a valid pointer, to show that a failed query clears it.
  void* found = zone;
  EXPECT_EQ(zone->QueryInterface(IBall::kIid, &found), QueryResult::NoInterface);
  EXPECT_EQ(found, nullptr);
  EXPECT_EQ(red->QueryInterface(IBallGroup::kIid, nullptr), QueryResult::NullOut);
  // The model belongs to its owner: references are not counted, and no Release deletes.
  for (IEsObject* object : std::initializer_list<IEsObject*>{root.get(), red, zone, red->GetBallAt(1)}) {
    EXPECT_EQ(object->AddRef(), 0u);
    EXPECT_EQ(object->Release(), 0u);
    EXPECT_EQ(object->Release(), 0u);
  }
  EXPECT_EQ(red->GetBallCount(), 33);
  // HasBall gives the place within the region, counted from 1, and 0 if the number is not there.
  EXPECT_EQ(zone->HasBall(13), 2);
  EXPECT_EQ(zone->HasBall(5), 0);
  // Past the end a region answers with -1, as it deals in numbers, while a group answers with a
  // null pointer.
  EXPECT_EQ(zone->GetBallAt(12), -1);
  EXPECT_EQ(red->GetBallAt(34), nullptr);

  ReceivedText text;
  ASSERT_TRUE(zone->GetCode(text.Out()));
  EXPECT_EQ(text.View(), "z2");
  ASSERT_TRUE(zone->GetName(text.Out()));
  EXPECT_EQ(text.View(), "二区"_gbk);
  ASSERT_TRUE(red->FindBallByNumber(7)->GetName(text.Out()));
  EXPECT_EQ(text.View(), "07");
}

// Gives "-" where no prize is won, so a loss can be written in the same tables as the prize codes.
std::string WonCode(const CGameClass& gameClass, std::vector<PickAgainstDraw> groups,
                    const ExpressionTest& test = {}) {
  const CPrize* prize = gameClass.FindWonPrize(groups, test);
  return prize ? prize->GetCode() : "-";
}

TEST(PrizeModel, TheShippedKindPaysByExactHits) {
  test::TestLottery lottery;
  const CGameClass& game = *lottery.Context().prizes.GetGameClassAt(1);
  // The red draw is listed in descending order, while the picks ascend, so a comparison by place
  // would miss most hits.
  const int drawnRed[] = {6, 5, 4, 3, 2, 1}, drawnBlue[] = {1};
  const char* const expected[2][7] = {{"-", "-", "-", "-", "p5", "p4", "p2"},
                                      {"p6", "p6", "p6", "p5", "p4", "p3", "p1"}};
  for (const int blueHits : {0, 1}) {
    for (int redHits = 0; redHits <= 6; ++redHits) {
      int red[6];
      // Six consecutive numbers from 7 - redHits: with two hits they are 5 to 10, of which 5 and 6
      // were drawn; with none they are 7 to 12. The blue pick is 1 for a hit and 2 for a miss.
      for (int i = 0; i < 6; ++i) red[i] = 7 - redHits + i;
      const int blue[] = {2 - blueHits};
      EXPECT_EQ(WonCode(game, {{"red", red, drawnRed}, {"blue", blue, drawnBlue}}),
                expected[blueHits][redHits]);
    }
  }
  // A pick without any blue group wins nothing, although six reds with a missed blue would win p2.
  EXPECT_EQ(WonCode(game, {{"red", drawnRed, drawnRed}}), "-");
  EXPECT_EQ(game.GetPrizeAt(3)->money, 3000);
}

TEST(PrizeModel, DigitsWinByPlaceOrByValueCount) {
  // The first class compares place by place. The second compares how often each value occurs, so
  // {1, 1, 2} against {1, 2, 2} loses although both hold the same values. Three equal digits win
  // in the first class alone, and a pick that is too short wins in neither.
  const struct {
    std::vector<int> pick, draw;
    const char *direct, *group;
  } cases[] = {{{1, 2, 3}, {1, 2, 3}, "exact", "six"}, {{3, 1, 2}, {1, 2, 3}, "-", "six"},
               {{1, 1, 2}, {1, 2, 1}, "-", "three"},   {{1, 1, 2}, {1, 2, 2}, "-", "-"},
               {{7, 7, 7}, {7, 7, 7}, "exact", "-"},   {{1, 2}, {1, 2, 3}, "-", "-"}};
  test::TestLottery lottery(test::kDigits);
  const CLotteryPrize& prizes = lottery.Context().prizes;
  for (const auto& [pick, draw, direct, group] : cases) {
    EXPECT_EQ(WonCode(*prizes.GetGameClassAt(1), {{"d", pick, draw}}), direct)
        << testing::PrintToString(pick);
    EXPECT_EQ(WonCode(*prizes.GetGameClassAt(2), {{"d", pick, draw}}), group) << testing::PrintToString(pick);
  }
}

TEST(PrizeModel, ARangeSelectsByAscendingPositionWhateverTheOrderOfItsLists) {
  // Both lists are put in ascending order before they are paired. With {3, 1} and {1, 3}, places 1
  // and 3 of the pick {1, 9, 3} meet places 1 and 3 of the draw, and the 9 is ignored. In the last
  // case place 2 is listed twice but does not count as a third match.
  const struct {
    std::vector<int> from, to;
    bool ordered;
    std::vector<int> pick;
    bool holds;
  } cases[] = {
      {{3, 2, 1}, {1, 2, 3}, true, {1, 2, 3}, true},  {{1, 2, 3}, {3, 2, 1}, true, {1, 2, 3}, true},
      {{3, 1}, {1, 3}, true, {1, 9, 3}, true},        {{3, 2, 1}, {3, 2, 1}, true, {3, 2, 1}, false},
      {{3, 2, 1}, {1, 2, 3}, false, {2, 3, 1}, true}, {{2, 1, 2}, {1, 2, 3}, false, {1, 2, 3}, false}};
  const int draw[] = {1, 2, 3};
  for (const auto& [from, to, ordered, pick, holds] : cases) {
    CPrizeBallGroupRange range(1, "d");
    range.from = from, range.to = to, range.ordered = ordered;
    range.matchCount = static_cast<int>(from.size());
    EXPECT_EQ(range.Holds(pick, draw), holds) << testing::PrintToString(from) << testing::PrintToString(pick);
  }
}

TEST(PrizeModel, AConditionAlsoNeedsItsExpression) {
  test::TestLottery lottery;
  lottery.Install(test::kDigits, DigitsWith(R"(code="all")", R"(code="all" expression="x")"));
  ASSERT_TRUE(
      lottery.Activate(test::kDigits, [](std::string_view) { return std::make_shared<CExpression>(); }));
  const CGameClass& direct = *lottery.Context().prizes.GetGameClassAt(1);
  const int digits[] = {1, 2, 3};
  EXPECT_EQ(WonCode(direct, {{"d", digits, digits}}), "exact");
  // The same pick loses once the callback rejects the expression. Without a callback, as in the
  // line before, the expression does not stand in the way.
  EXPECT_EQ(WonCode(direct, {{"d", digits, digits}}, [](const CExpression&) { return false; }), "-");
}

TEST(FeatureCatalog, AReplacingEntryGoesLastAndTheOldLibraryFileIsDeleted) {
  test::ScratchFolder folder;
  ASSERT_TRUE(ReplaceFile(folder / "old.so", "no library"));
  CFunctionList list;
  // The file holds plain text and cannot be loaded, but the entry owns it all the same and has to
  // delete it when replaced.
  list.AddOrReplace("a")->library = std::make_unique<ExtractedLibrary>(folder / "old.so");
  EXPECT_FALSE(list.GetAt(1)->library->IsLoaded());
  list.AddOrReplace("b");
  // Replacing "a" removes the old entry and appends the new one, so "b" moves up to place 1.
  // Destroying the old entry deletes old.so, which the last check looks for.
  const CFunctionEntry* replacement = list.AddOrReplace("a");
  ASSERT_EQ(list.GetCount(), 2);
  EXPECT_EQ(list.GetAt(2), replacement);
  EXPECT_EQ(list.FindByCode("a"), replacement);
  EXPECT_TRUE(IsMissing(folder / "old.so"));
}

// Each expected figure equals the balls divided by their greatest common divisor with the results:
// 33 and 6 give 33 / 3 = 11, 10 and 3 give 10. With several groups the largest counts, here 16
// over 11, and 300 is cut to 256. A model without groups gives 0.
TEST(BallModel, TheLongestCycleIsCutAt256Draws) {
  const struct {
    std::vector<std::pair<int, int>> groups;  // Balls and results of each.
    int cycle;
  } cases[] = {{{{33, 6}}, 11}, {{{10, 3}}, 10}, {{{33, 6}, {16, 1}}, 16}, {{{300, 7}}, 256}, {{}, 0}};
  for (const auto& [groups, cycle] : cases) {
    CLotteryBall lottery;
    for (const auto& [balls, results] : groups) {
      const int id = lottery.GetGroupCount() + 1;
      CBallGroup& group = *lottery.AddGroup(std::make_unique<CBallGroup>(id, "g" + std::to_string(id)));
      group.SetResultCount(results);
      for (int number = 1; number <= balls; ++number)
        group.AddBall(std::make_unique<CBall>(number, std::to_string(number)));
    }
    EXPECT_EQ(GetMaxCycle(lottery), cycle) << groups.size();
  }
}

}  // namespace
}  // namespace zorvane
