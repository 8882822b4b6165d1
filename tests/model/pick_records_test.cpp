/*
 * Checks the records that a pick works with: lists and sets of numbers, the narrowing of
 * candidates, region requirements, filter results, references, imported rows and prize counts.
 * Each test builds its own objects, so none depends on another having run. Where chance is
 * involved, a test either compares with a standard container under a fixed seed or draws kDraws
 * times and compares the set of outcomes.
 */
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "model/pick/choose_source.h"
#include "model/pick/lottery_choose.h"
#include "model/pick/pick_job.h"
#include "model/pick/ranked_list.h"
#include "model/pick/rule_choose_source.h"
#include "model/rule/code_delimiter.h"
#include "model/rule/rule.h"
#include "model/statistics/prize_statistics.h"

namespace zorvane {
namespace {

using Numbers = std::vector<int>;

// Enough draws that missing one of a few outcomes is out of the question.
constexpr int kDraws = 300;

TEST(NumberList, KeepsBothOrdersThroughChanges) {
  NumberList list{8, 3, 8};
  EXPECT_EQ(list.NumberAtSorted(1), 3);
  EXPECT_EQ(list.NumberAtSorted(4), kNoNumber);
  EXPECT_EQ(list.CountOf(8), 2);
  // Places count from 1. The second argument picks an occurrence, counted from 0 and held to those
  // that exist: -1 gives the first 8 at place 1, while 1 and 5 both give the last at place 3. A
  // number not in the list gives 0.
  EXPECT_EQ((Numbers{list.PlaceOf(8, -1), list.PlaceOf(8, 1), list.PlaceOf(8, 5), list.PlaceOf(4)}),
            (Numbers{1, 3, 3, 0}));

  // The renumbered entry ranks behind the old 3 and before one added later.
  ASSERT_TRUE(list.Renumber(1, 3));
  list.Append(3);
  // The entries are now 3, 3, 8, 3.
  EXPECT_EQ((Numbers{list.PlaceOfRank(1), list.PlaceOfRank(2), list.PlaceOfRank(3)}), (Numbers{2, 1, 4}));
  EXPECT_TRUE(list.RemoveOne(3));
  EXPECT_EQ(list.Entries(), (Numbers{3, 8, 3}));
  EXPECT_EQ(list.RemoveAll(3), 2);
  EXPECT_EQ(list.RankOf(8), 1);
}

// Numbers on both sides of the small ones that a set keeps a mask of, and a negative one.
TEST(NumberEntrySet, AgreesWithAPlainSetThroughChanges) {
  std::mt19937 random(5);
  const auto anyNumber = [&random] { return static_cast<int>(random() % 300) - 20; };
  CNumberEntrySet set, other;
  std::set<int> expected, expectedOther;
  for (int turn = 0; turn < 3000; ++turn) {
    const int number = anyNumber();
    switch (random() % 6) {
      case 0:
      case 1:
        ASSERT_EQ(set.Add(number), expected.insert(number).second) << number;
        break;
      case 2:
        ASSERT_EQ(set.Remove(number), expected.erase(number) == 1) << number;
        break;
      case 3:
        other.Add(number);
        expectedOther.insert(number);
        break;
      case 4:
        // Removal in bulk is kept rare, about 25 times for KeepCommon and 10 for Clear in 3000
        // turns, so that the set can fill up in between.
        if (random() % 20 == 0) {
          set.KeepCommon(other);
          std::erase_if(expected, [&](int kept) { return !expectedOther.contains(kept); });
        }
        break;
      default:
        if (random() % 50 == 0) {
          set.Clear();
          expected.clear();
        }
    }
    ASSERT_EQ(set.Numbers(), Numbers(expected.begin(), expected.end()));
    const int probe = anyNumber();
    ASSERT_EQ(set.Contains(probe), expected.contains(probe)) << probe;
  }
}

TEST(RuleChooseSource, NarrowsTheFirstListThatSurvives) {
  // In "regions narrow" the first forced region turns 1 2 3 into 2 3, the empty one changes
  // nothing, and preferring 3 leaves 3; preferring 9 would leave nothing and is passed over. In
  // "the list that got furthest wins" the 2 already fails at allowed, while 3 4 becomes 4 and
  // fails only at the forced 9, so 4 is the answer although no list met every condition.
  const struct {
    const char* what;
    NumberList source, upper;
    CNumberEntrySet available, allowed;
    std::vector<CNumberEntrySet> forced, preferred;
    Numbers candidates;
  } cases[] = {
      {"nothing available", {1}, {2}, {}, {}, {}, {}, {}},
      {"no list has an available number", {1}, {2}, {9}, {}, {}, {}, {}},
      {"regions narrow", {1, 2, 3}, {}, {1, 2, 3}, {}, {{2, 3}, {}}, {{3}, {9}}, {3}},
      {"the upper source stands in", {1, 2, 3}, {5, 6}, {1, 2, 3, 5, 6}, {}, {{5}}, {{3}, {9}}, {5}},
      {"all balls stand in", {1}, {}, {2, 4}, {}, {}, {}, {2, 4}},
      {"a useless preference ends the later ones", {3, 1}, {}, {1, 3}, {}, {}, {{9}, {1}}, {3, 1}},
      {"a tie goes to the earlier list", {2}, {}, {1, 2, 3}, {9}, {}, {}, {2}},
      {"the list that got furthest wins", {2}, {3, 4}, {1, 2, 3, 4}, {1, 4}, {{9}}, {}, {4}},
      {"repeats stay", {2, 2, 5}, {}, {2, 5}, {2}, {}, {}, {2, 2}},
  };
  // One object serves all cases in turn, so BuildCandidates has to replace the candidates of the
  // case before.
  CRuleChooseSource source;
  source.allBalls = {1, 2, 3, 4, 5, 6};
  for (const auto& test : cases) {
    source.sourceBalls = test.source;
    source.upperSourceBalls = test.upper;
    source.available = test.available;
    source.allowed = test.allowed;
    source.forcedRegions = test.forced;
    source.preferredRegions = test.preferred;
    EXPECT_EQ(source.BuildCandidates(), !test.candidates.empty()) << test.what;
    EXPECT_EQ(source.candidates, test.candidates) << test.what;
  }
}

TEST(Requirement, OpenNumbersAreThoseThatStillHelp) {
  CGroupRequirement requirement{
      .regionSets = {
          {.regions = {{.balls = {1, 3, 5}, .requiredCount = 2}, {.balls = {2, 4}, .requiredCount = 1}}},
          {.regions = {{.balls = {4, 5}, .requiredCount = 1}, {.balls = {9}, .requiredCount = 1}}}}};
  // With nothing picked, the first set can use 1 to 5 and the second 4, 5 and 9, which have 4 and
  // 5 in common. Once 4 is picked, the first wants 1, 3 or 5 and the second 9; they share nothing,
  // and the numbers of the first set stand.
  const std::pair<Numbers, Numbers> cases[] = {
      {{}, {4, 5}}, {{2}, {5}}, {{4}, {1, 3, 5}}, {{1, 3, 4}, {9}}, {{1, 3, 4, 9}, {}}};
  CNumberEntrySet open;
  for (const auto& [picked, expected] : cases) {
    requirement.CountRemaining(picked);
    requirement.CollectOpenNumbers(open);
    EXPECT_EQ(open.Numbers(), expected);
  }
}

TEST(PickStep, DrawsAmongItsChoices) {
  CRulePickStep step{.takeOrder = 4, .resultAdjust = -1};
  EXPECT_EQ(step.ResolveTakeOrder(), 4);
  EXPECT_EQ(step.ResolveResultAdjust(), -1);
  step.takeOrderChoices = {7, 9};
  step.adjustChoices = {-1, 2};
  std::set<int> orders, adjustments;
  for (int i = 0; i < kDraws; ++i) {
    orders.insert(step.ResolveTakeOrder());
    adjustments.insert(step.ResolveResultAdjust());
  }
  EXPECT_EQ(orders, (std::set{7, 9}));
  // The fixed resultAdjust is added to the drawn choice: -1 and -1 make -2, 2 and -1 make 1. The
  // choices of takeOrder replace its fixed value instead, so 4 no longer turns up.
  EXPECT_EQ(adjustments, (std::set{-2, 1}));
}

TEST(CodeDelimiter, EndsANameOnlyAtPunctuationAndTheEnd) {
  std::string delimiters;
  for (int byte = 0; byte < 256; ++byte) {
    if (IsCodeDelimiter(static_cast<char>(byte))) delimiters += static_cast<char>(byte);
  }
  // The length is given because the text starts with a zero byte, which would otherwise end it at
  // once. No byte from 0x80 up is a delimiter.
  EXPECT_EQ(delimiters, std::string("\0!\"%&'()*+,-./:;<=>[\\]{|}", 25));
}

TEST(RankedList, ShufflesEqualRanksOnlyWhenAsked) {
  for (const AmongEquals among : {AmongEquals::Last, AmongEquals::Random}) {
    std::set<int> seconds;
    for (int i = 0; i < kDraws; ++i) {
      CNumberValueList list;
      for (const CNumberValue value : {CNumberValue{5, 10}, {-2, 20}, {5, 30}}) list.Insert(value, among);
      ASSERT_EQ(list.GetAtSorted(1)->number, 20);
      seconds.insert(list.GetAtSorted(2)->number);
    }
    // The entry with -2 ranks first, so the two with 5 compete for second place: Last keeps 30
    // behind 10, Random lets either lead.
    EXPECT_EQ(seconds, among == AmongEquals::Last ? std::set{10} : (std::set{10, 30}));
  }
}

TEST(FilterOutcome, SumsPassedAndToleratedItemsApart) {
  FilterOutcome outcome;
  outcome.Record({.score = 2}, true);
  outcome.Record({.score = 3, .tolerant = true}, false);
  outcome.Record({.score = 4, .tolerant = true}, true);
  outcome.Record({.score = 8}, false);
  // Scores 2 and 4 passed and make 6; the tolerant 3 that did not pass is summed apart. The failed
  // 8 enters neither sum, and the trace shows 0 for a tolerated item as for a failed one.
  EXPECT_EQ(std::pair(outcome.passedScore, outcome.toleratedScore), std::pair(6LL, 3LL));
  EXPECT_EQ(std::pair(outcome.toleratedCount, outcome.failedCount), std::pair(1, 1));
  EXPECT_EQ(outcome.trace, "1&0&1&0");
}

TEST(LotteryChoose, HasTheSetsOfItsClass) {
  CLotteryChoose pick;
  ASSERT_TRUE(pick.AddGroup("red", PickClass::Combined, 6));
  ASSERT_TRUE(pick.AddGroup("digit", PickClass::Single, 3));
  EXPECT_FALSE(pick.AddGroup("red", PickClass::Single, 6));
  pick.FindSet("red", 0, BallSetKind::Pool)->balls.Append(7);
  EXPECT_TRUE(pick.FindSet("red", 0, BallSetKind::Result)->balls.IsEmpty());
  // A Combined group answers at place 0 and not at 1, while a Single group of three answers at
  // place 3 and has nothing at 0.
  EXPECT_FALSE(pick.FindSet("red", 1, BallSetKind::Result));
  EXPECT_TRUE(pick.FindSet("digit", 3, BallSetKind::Result));
  EXPECT_FALSE(pick.FindSet("digit", 0, BallSetKind::Pool));
}

TEST(NumberSources, LimitsNeverExceedTheGroupsRepeat) {
  CNumberSourceSettings settings;
  EXPECT_TRUE(settings.AddRepeatLimit(4, 5));
  EXPECT_TRUE(settings.AddRepeatLimit(2, 0));
  EXPECT_FALSE(settings.AddRepeatLimit(4, 1));
  // Number 4 keeps its first limit, 5, cut down to the group's 3; a group repeat of 0 counts as 1.
  // The limit 0 bars number 2 altogether, and 9, which has no limit, gets the group's 3.
  EXPECT_EQ((Numbers{settings.UseLimit(4, 3), settings.UseLimit(4, 0), settings.UseLimit(2, 3),
                     settings.UseLimit(9, 3)}),
            (Numbers{3, 1, 0, 3}));
}

TEST(PickTask, FindsReferencesInAnyOrderAndRefusesRepeats) {
  CPickTask task;
  for (const char* period : {"09", "07", "03"}) ASSERT_TRUE(task.AddReference({period}));
  EXPECT_FALSE(task.AddReference({"07"}));
  EXPECT_EQ((Numbers{task.FindReference("09"), task.FindReference("03"), task.FindReference("05")}),
            (Numbers{1, 3, 0}));
  ASSERT_TRUE(task.AddReference({"10"}));
  EXPECT_EQ(task.FindReference("10"), 4);
}

TEST(ImportList, HasACommonRowCountOnlyWhenAllEntriesAgree) {
  CImportList list{.entries = std::vector<CImportEntry>(3, {.rows = std::vector<CDataRow>(3)})};
  EXPECT_EQ(list.CommonRowCount(), 3);
  list.entries.back().rows.emplace_back();
  // Entries of 3, 3 and 4 rows have no common count, which is reported as 0.
  EXPECT_EQ(list.CommonRowCount(), 0);
  EXPECT_EQ(list.TotalRowCount(), 10);
}

TEST(PrizeStatistics, KeepsTotalsAcrossPeriods) {
  CPrizeStatistics statistics{.classes = {{.code = "std", .items = {{.code = "p1"}}}}};
  // prize refers into statistics and is read again after EndPeriod, which therefore has to clear
  // the period counts in place and leave the items where they are.
  CPrizeStatisticsItem& prize = *statistics.FindClass("std")->FindItem("p1");
  statistics.CountBet();
  prize.periodCount = prize.allPeriodsCount = 1;
  statistics.EndPeriod();
  EXPECT_EQ((Numbers{statistics.periodBetCount, statistics.allPeriodsBetCount, prize.periodCount,
                     prize.allPeriodsCount}),
            (Numbers{0, 1, 0, 1}));
  EXPECT_EQ(statistics.FormatCount(3), "3");
  // 3 times 2000000000 is more than 32 bits hold, so the product has to be formed in a wider type.
  statistics.betFactor = 2'000'000'000;
  EXPECT_EQ(statistics.FormatCount(3), "3*2000000000=6000000000");
}

}  // namespace
}  // namespace zorvane
