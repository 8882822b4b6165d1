/*
 * Checks rule picks at three levels: single steps of the rule notation, whole searches over
 * generated rules, and the annealer alone. The first two write rule cells into a job, run it
 * through PicksOf and examine the detail rows, comparing exact numbers where the rule fixes them
 * and properties such as uniformity or repeats where chance is left. The annealer is fed hand-made
 * outcomes through Judge until IsFinished.
 */
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <random>
#include <set>

#include "pick/search/annealer.h"
#include "platform/number_text.h"
#include "platform/text.h"
#include "support/pick_scene.h"

namespace zorvane {
namespace {

using test::Cells;
using test::PickScene;

// Takes a copy, so callers keep their job. EXPECT is used because ASSERT needs a function
// returning void.
std::vector<CDataRow> PicksOf(const PickScene& scene, CPickJob job) {
  job = scene.Run(std::move(job));
  EXPECT_EQ(job.state, PickJobState::Finished);
  return scene.Picks(job.resultRows);
}

TEST(Steps, TakeWhatTheirCodeSays) {
  const PickScene scene;
  // Plus counts ranks from the front of the pool, minus from the back: of 31, 3, 20, -1 takes 20.
  // Ranks past the end stop there, so ${5,6}+1#+2 gives 6. A second signed number shifts the
  // number itself, on to one the requirement admits: 5 moves to 9 when one of 5 and 9 is required.
  // With groups in <> it shifts by group, from 10 to 30.
  const struct {
    const char* code;
    const char* pool;
    const char* requirement = "";
  } cases[] = {
      {"${31,3,20}+1(3)", "(31,03,20)"},
      {"${31,3,20}-1,${4,5,6}+9,${7,8,9}-9", "(20,06,07)"},
      {"${1,2,3,4}+1#+2,${5,6}+1#+2", "(03,06)"},
      {"${5}+1+1", "(09)", "red[({5,9}=1)]"},
      {"${9}+1-1", "(05)", "red[({5,9}=1)]"},
      {"${33}+1+4,${1}+1-4", "(33,01)"},
      {"${2,4,7}+1", "(07)", "red[parity(odd=1)]"},
      {"@${2,4,7}+1", "(02)", "red[parity(odd=1)]"},
      {"{@parity.even}${1,2,3}+1,{{30}}${5,7}+1", "(02,05)"},
      {"${8,6,4}+1(3);-1(2)", "(04,06)"},
      {"$$<{1},{2},{3}>+2,$$<{1},{2},{3}>+2,$$<{1},{2},{3}>+2", "(02,03,01)"},
      {"$$<{10},{20},{30}>+1+2", "(30)"},
      {"${1,2,3}$>>:FunNumberSourceKillSomeNumber({1,2})+1", "(03)"},
      {"${1,7,8}!0-1,${1,7,8}!0+1", "(01,08)"},  // Drawn twice, once and never.
      {"$$<{7},{1},{8}>!0-1", "(01)"},
  };
  for (const auto& [code, pool, requirement] : cases) {
    CPickJob job = scene.Job({{"red01", code}, {"ra", requirement}});
    job.tasks[0].referencePeriods = 2;
    // These draws hold 1 twice, 7 once and 8 not at all. !0 ranks the least drawn first, so -1
    // yields 1 and +1 yields 8.
    job.tasks[0].AddReference({"99", scene.Draw(99, {1, 2, 3, 4, 5, 6, 1})});
    job.tasks[0].AddReference({"98", scene.Draw(98, {1, 2, 3, 4, 5, 7, 1})});
    const auto picks = PicksOf(scene, job);
    ASSERT_EQ(picks.size(), 1u) << code;
    EXPECT_EQ(scene.layout.GetRowCellByName(picks[0], "red00"), pool) << code;
    EXPECT_EQ(scene.layout.CheckPickRow(picks[0]), 1) << code;
  }
  const auto picks = PicksOf(scene, scene.Job({{"red01", "$$?4(2)"}}));
  EXPECT_EQ(Split(scene.layout.GetRowCellByName(picks.at(0), "red00"), ',').size(), 8u);
}

TEST(Steps, SourceFiltersSeeEachPickAfresh) {
  const PickScene scene;
  // Blue takes the first number of a source filled from the same pick's reds. Reds stay within 1
  // to 10 because blue balls end at 16. A source kept from an earlier pick would soon differ.
  const Cells rule = {{"red01", "{@{1,2,3,4,5,6,7,8,9,10}}$$?6"},
                      {"blue01", R"($>>:FunNumberSourceAddSomeNumber(:FunGetAllNumber("red"))+1)"}};
  for (const CDataRow& pick : PicksOf(scene, scene.Job(rule, 50))) {
    EXPECT_EQ(scene.layout.GetRowCellByName(pick, "blue01"), scene.layout.GetRowCellByName(pick, "red01"));
  }
}

TEST(Steps, AnUnconstrainedRuleIsUniform) {
  const PickScene scene;
  constexpr int kPicks = 1100;
  constexpr double kExpected = kPicks * 6.0 / 33;
  for (const char* code : {"$$?6", "", "$$!0+1(6)"}) {
    std::map<int, int> counts;
    for (const CDataRow& pick : PicksOf(scene, scene.Job({{"red01", code}, {"om", "#0*1"}}, kPicks))) {
      for (const int number : ReadNumbers(pick, scene.layout.groups[0].balls)) ++counts[number];
    }
    double chiSquare = 0;
    for (int ball = 1; ball <= 33; ++ball) {
      // A ball is expected 1100 * 6 / 33 = 200 times. One that was not picked counts as 0 and adds
      // 200, which breaks the bound by itself.
      chiSquare += (counts[ball] - kExpected) * (counts[ball] - kExpected) / kExpected;
    }
    EXPECT_LT(chiSquare, 100) << code;  // Chance passes it less than once in a billion runs.
  }
}

// Makes rules for a kind's first group, which wants `odd` odd numbers and is filtered for none of 1 to 4.
class RandomRules {
 public:
  RandomRules(const CBallGroup& group, unsigned seed) : group_(group), random_(seed) {}

  // Class 2 writes one cell for the whole group, headed by its count; other classes fill single
  // positions and leave about a third empty. odd must not exceed the count, or the even share
  // turns negative.
  Cells Make(int pickClass, int odd) {
    const int count = group_.GetChooseBallCount();
    const std::string& code = group_.GetCode();
    Cells cells = {
        {"class", std::to_string(pickClass)},
        {"ra", fmt::format("{}[parity(odd={}:even={})]", code, odd, count - odd)},
        {"filters",
         fmt::format("{{0,9;0,0;0,0}}:[9,0]:FunCheckCountIn(:FunGetAllNumber(\"{}\"),{{1,2,3,4}})=0", code)}};
    if (pickClass == 2) {
      cells[code + "01"] = fmt::format("[{}]$$?{},", count, count) + Step();
      cells["blue01"] = "[1]" + Step();
      return cells;
    }
    for (int item = 1; item <= count; ++item) {
      if (Below(3) != 0) cells[group_.GetColumnName(item)] = Step() + OneOf({",", ";"}) + Step();
    }
    return cells;
  }

 private:
  int Below(int limit) { return static_cast<int>(random_() % limit); }
  std::string OneOf(const std::vector<std::string>& texts) { return texts[random_() % texts.size()]; }
  // An empty string leaves a part out, and listing it twice doubles that chance. The list from +1
  // to +{1~4} has none, so a step has a selection.
  std::string Step() {
    std::string step = OneOf({"", "", "{size.big}", "{@size.small}"});
    step += OneOf({"", "$$", "${1,2,3,8}", "${parity.odd}"});
    step += OneOf({"", "", "<size>", "<{1,2},{7}>"});
    step += OneOf({"", "!0", "!?", "!1"});
    step += OneOf({"+1", "-2", "?1", "?3", "+{1~4}"});
    step += OneOf({"", "(2)"});
    return step + OneOf({"", "", "+1", "-3", "#+2", "+{-1~1}"});
  }

  const CBallGroup& group_;
  std::mt19937 random_;
};

void ExpectSoundPick(const PickScene& scene, const CDataRow& pick, int pickClass, int odd) {
  const CBallGroup& group = *scene.layout.groups[0].group;
  std::vector<int> numbers;
  if (pickClass == 2) {
    const std::string& cell = scene.layout.GetRowCellByName(pick, group.GetColumnName(0));
    ASSERT_THAT(cell, testing::StartsWith(fmt::format("[{}](", group.GetChooseBallCount())));
    for (const auto text : Split(std::string_view(cell).substr(4), ',')) numbers.push_back(ToInt(text));
    // This cell is a pool that may exceed the group's count, so it has just a lower bound and its
    // parity is not checked.
    EXPECT_GE(std::ssize(numbers), group.GetChooseBallCount());
  } else {
    for (int position = 1; position <= group.GetChooseBallCount(); ++position) {
      numbers.push_back(ScanInt(scene.layout.GetRowCellByName(pick, group.GetColumnName(position))).value());
    }
    EXPECT_EQ(std::ranges::count_if(numbers, [](int n) { return n % 2 == 1; }), odd);
    // The search may end at its candidate limit with the filter unmet; such a pick is stored too,
    // and its trace must say 0,0.
    const bool passes = std::ranges::none_of(numbers, [](int n) { return n >= 1 && n <= 4; });
    EXPECT_THAT(pick.GetValue(scene.layout.tail),
                testing::StartsWith(passes ? "RuleFilter:{[1,1]" : "RuleFilter:{[0,0]"));
  }
  for (const int number : numbers) {
    EXPECT_TRUE(group.FindBallByNumber(number)) << number;
    EXPECT_LE(std::ranges::count(numbers, number), std::max(group.GetRepeat(), 1));
  }
}

TEST(Search, RandomRulesGiveSoundPicks) {
  for (const std::string_view kind : {test::kSsq, test::kDigits}) {
    PickScene scene(kind);
    scene.services.settings.anneal.candidateLimit = 6;
    for (unsigned seed = 0; seed < 90; ++seed) {
      const int pickClass = static_cast<int>(seed % 3);
      // 90 seeds cover the 12 pairs of class and odd at least seven times each, and 3 odd numbers
      // still fit a three-digit pick.
      const int odd = static_cast<int>(seed % 4);
      const Cells rule = RandomRules(*scene.layout.groups[0].group, seed).Make(pickClass, odd);
      SCOPED_TRACE(fmt::format("{}", rule));
      const auto picks = PicksOf(scene, scene.Job(rule, 4));
      ASSERT_EQ(picks.size(), 4u);
      for (const CDataRow& pick : picks) ExpectSoundPick(scene, pick, pickClass, odd);
    }
  }
}

TEST(Search, TheTraceDescribesThePickThatIsStoredAtALimit) {
  PickScene scene;
  scene.services.settings.anneal = {.coolingInterval = 1, .coolingFactor = 0.01, .rejectionLimit = 3};
  const Cells rule = {{"filters", R"({9,9;0,0;0,0}:[0,0]1=2;[9,0]:FunGetOneNumber("blue",1)>8)"}};
  for (const CDataRow& pick : PicksOf(scene, scene.Job(rule, 40))) {
    // The last candidate judged need not be the one kept, so the second item is worked out again
    // from the stored blue ball.
    const bool big = ToInt(scene.layout.GetRowCellByName(pick, "blue01")) > 8;
    EXPECT_THAT(pick.GetValue(scene.layout.tail), testing::EndsWith(big ? "}0&1" : "}0&0"));
  }
}

FilterOutcome Outcome(const FilterSettings& filters, std::string_view passes) {
  FilterOutcome outcome;
  for (std::size_t i = 0; i < passes.size(); ++i) outcome.Record(filters.items[i], passes[i] == '1');
  return outcome;
}

TEST(Annealer, EndsAtSuccessOrAtALimit) {
  FilterSettings filters{{0, 99}, {0, 1}, {0, 20}, {{10, false, {}}, {20, true, {}}, {5, false, {}}}};
  Annealer succeeding({}, filters);
  EXPECT_TRUE(succeeding.Judge(Outcome(filters, "000")));
  EXPECT_FALSE(succeeding.IsFinished());
  EXPECT_TRUE(succeeding.Judge(Outcome(filters, "101")));
  EXPECT_TRUE(succeeding.IsFinished());
  // With 101 the tolerated 20 fails: the score is 10 + 5 = 15 of 35, and one failure worth 20 lies
  // within both tolerance limits. The upper score limit of 99 is cut to the reachable 35.
  EXPECT_EQ(succeeding.Summary("F"), "F:{[1,1][0,15,35;0,35;15][0,1;0,1;1][0,20;0,20;20]}1&0&1");

  const struct {
    AnnealSettings settings;
    int candidates;
  } limits[] = {{{.candidateLimit = 7}, 7},
                {{.timeLimit = 0}, 1},
                {{.coolingInterval = 1, .coolingFactor = 1e-9, .rejectionLimit = 4}, 5}};
  for (const auto& [settings, candidates] : limits) {
    Annealer annealer(settings, filters);
    // 110 scores 30 but fails an item that is not tolerated, so the search goes on with worse
    // candidates. Near zero temperature they are rejected: one accepted and four rejected make 5.
    annealer.Judge(Outcome(filters, "110"));
    while (!annealer.IsFinished()) annealer.Judge(Outcome(filters, "000"));
    EXPECT_EQ(annealer.CandidateCount(), candidates);
  }

  // A lower bound above the upper one drops the score condition: 35 is outside 60 to 40, yet the
  // search succeeds.
  filters.filterScore = {60, 40};
  Annealer withoutScore({}, filters);
  withoutScore.Judge(Outcome(filters, "111"));
  EXPECT_THAT(withoutScore.Summary("F"), testing::StartsWith("F:{[1,1][0,15,35;60,40;35]"));
}

}  // namespace
}  // namespace zorvane
