/*
 * Runs scheme picks from end to end: a scene puts scheme cells into a job, runs it, and the tests
 * read the numbers back from the detail rows. Many schemes leave one possible result, so random
 * picking can be compared with exact numbers. Scripts and function objects go into the scene's
 * feature lists before a run, because the job calls them while it picks. The final state is
 * Finished after a full run, RunStored when a stop left a pick behind, and Built when no pick was
 * stored.
 */
#include <gmock/gmock.h>

#include <climits>
#include <thread>

#include "model/texts/text_ids.h"
#include "platform/gbk.h"
#include "platform/number_text.h"
#include "script/host/feature_request.h"
#include "script/host/function_host.h"
#include "support/feature_scripts.h"
#include "support/pick_scene.h"

namespace zorvane {
namespace {

using test::Cells;
using test::PickScene;
using Numbers = std::vector<int>;

// The numbers of each pick, group after group.
std::vector<Numbers> NumbersPicked(const PickScene& scene, const CPickJob& run) {
  // Reads through StoredRows, not run.resultRows, so an empty result means that nothing was
  // stored. Positions count from 1 and keep their order, so 5, 6, 4 differs from 4, 5, 6.
  const CTableSchema& table = scene.lottery.Table(table_key::kChooseDetail);
  std::vector<Numbers> picks;
  for (const CDataRow& row : scene.Picks(scene.StoredRows(run))) {
    Numbers& numbers = picks.emplace_back();
    for (const auto& group : scene.lottery.Context().balls.Groups()) {
      for (int i = 1; i <= group->GetChooseBallCount(); ++i) {
        numbers.push_back(ToInt(row.GetValue(table.PositionOfField(group->GetColumnName(i)))));
      }
    }
  }
  return picks;
}

// Leaves the body open: the caller must set scriptText or functionObject through the returned
// reference before the run. The entry belongs to the scene's list, so the reference must not
// outlive the scene.
CFunctionEntry& InstallSourceFilter(PickScene& scene, const char* name) {
  CFunctionEntry& entry =
      *scene.lottery.Features().Functions(FunctionListKind::SchemeSource).AddOrReplace(name);
  entry.returnClass = FilterValueType::Int;
  entry.reliantOnChoose = true;
  return entry;
}

TEST(SchemePick, FillsThePositionsFromTheirSourcesOnBothPagesAndIsTallied) {
  for (const PickPageKind page : {PickPageKind::SinglePeriod, PickPageKind::MultiPeriod}) {
    const PickScene scene(test::kSsq, test::Backend::Embedded, page);
    const Numbers periods = page == PickPageKind::MultiPeriod ? Numbers{101, 100} : Numbers{100};
    // D hands its numbers to the positions it lists and T fills the other four. The reds are
    // expected in ascending order, so 8 and 20 end up in positions 5 and 6. Two picks per period
    // make two or four in all.
    const CPickJob run = scene.Run(scene.SchemeJob(
        {{"name", "s"}, {"red00", "D[2;5,1]{8,20}T[4]{1,2,3,4}"}, {"blue00", "D[1]{7}"}}, 2, periods));
    ASSERT_EQ(run.state, PickJobState::Finished);
    const bool multi = page == PickPageKind::MultiPeriod;
    EXPECT_THAT(scene.database.Lines("select tc,target from ssq_choose"),
                testing::ElementsAre(multi ? "1|101(2)" : "0|100"));
    // The last line of the run's head names the scheme and keeps its row.
    const CDataRow& named = run.resultRows.at(multi ? 5 : 4);
    EXPECT_EQ(scene.layout.PlaceOf(named), (DetailPlace{1001, multi ? 1006 : 1005, DetailRowClass::Header}));
    EXPECT_EQ(named.GetValue(scene.layout.head),
              CTextTable::GetText(multi ? texts::kMultiRunScheme : texts::kSingleRunScheme));
    EXPECT_EQ(scene.layout.GetRowHeadCell(named), "s");
    EXPECT_THAT(named.GetValue(scene.layout.tail), testing::HasSubstr("D[2;5,1]{8,20}T[4]{1,2,3,4}"));
    EXPECT_EQ(NumbersPicked(scene, run), std::vector(2 * periods.size(), Numbers{1, 2, 3, 4, 8, 20, 7}));

    // Taken before the tally, to show the prize cell still empty. Only period 100 gets a draw; the
    // last pick matches it in 1, 2, 3, 4 and the blue 7, and four reds with the blue win the
    // fourth prize.
    const std::vector<CDataRow> before = scene.Picks(scene.StoredRows(run));
    ASSERT_EQ(scene.Tally(run, {scene.Draw(100, {1, 2, 3, 4, 30, 31, 7})}), TallyJobState::Finished);
    const int prizeName = scene.lottery.Table(table_key::kChooseDetail).PositionOfField("std00pn");
    EXPECT_EQ(before.back().GetValue(prizeName), "");
    EXPECT_THAT(GbkToUtf8(scene.Picks(scene.StoredRows(run)).back().GetValue(prizeName)),
                testing::HasSubstr("四等奖"));
  }
}

TEST(SchemePick, IsSteeredByEachPartOfTheScheme) {
  // Expected numbers stand in position order. In the first case D puts 4 in position 3 and 5 in
  // position 1, and T must give position 2 the 6, as its other numbers weigh 0. In the fourth, R
  // allows one 3, so the refused second 3 leaves position 2 to the spare 4 while 9 keeps position
  // 3. In the last, two items of score 1 must add up to 2, so T's draw has to be 2, 1.
  const struct {
    Cells scheme;
    Numbers always;
  } cases[] = {{{{"d00", "D[2;3,1]{4,5}T[1]{1(0),2(0),6}"}}, {5, 6, 4}},
               // Three weights of this size overflow an int.
               {{{"d00", "T[3]{7(2147483647),7(2147483647),7(2147483647),8(0)}"}}, {7, 7, 7}},
               // 1 loses its weight once it is picked, and 2 gains one while it is not.
               {{{"d00", "T[2]{1(1-1),2(0+1)}D[1]{0}"}}, {1, 2, 0}},
               {{{"d00", "R{3(1)}D[3]{3,3,9,4}"}}, {3, 4, 9}},
               // A limit of 0 keeps a number out however much it weighs.
               {{{"d00", "R{1(0)}T[3]{1(1000),2}"}}, {2, 2, 2}},
               {{{"d00", "T[3]{}>>:FunNumberSourceKillSomeNumber(:FunAskAllNumber('d')-{8})"}}, {8, 8, 8}},
               {{{"d00", "T[3]{1,2,3}"}, {"ra", "d[parity(even=3)]"}}, {2, 2, 2}},
               {{{"d00", "T[2]{1,2}D[1]{0}"},
                 {"filters", "{2,2;0,0;0,0}:[1,0]:FunGetOneNumber('d',1)=2;[1,0]:FunGetOneNumber('d',2)=1"}},
                {2, 1, 0}}};
  const PickScene scene(test::kDigits);
  for (const auto& [scheme, always] : cases) {
    const CPickJob run = scene.Run(scene.SchemeJob(scheme, 20));
    EXPECT_EQ(NumbersPicked(scene, run), std::vector(20, always)) << scheme.at("d00");
  }
}

TEST(SchemePick, DrawsInProportionToTheWeights) {
  const PickScene scene(test::kDigits);
  int ones = 0;
  for (const Numbers& pick :
       NumbersPicked(scene, scene.Run(scene.SchemeJob({{"d00", "T[3]{1(3),2}"}}, 400)))) {
    ones += static_cast<int>(std::ranges::count(pick, 1));
  }
  // 400 picks of three positions are 1200 draws, and weight 3 against 1 makes 900 of them ones.
  // The standard deviation is the root of 1200 * 0.75 * 0.25, or 15, so 110 leaves ample room for
  // chance.
  EXPECT_NEAR(ones, 900, 110);
}

TEST(SchemePick, AScriptFiltersAFreshCopyOfTheSourceForEachPosition) {
  PickScene scene(test::kDigits);
  CFunctionEntry& shift = InstallSourceFilter(scene, "Shift");
  // Position 3 is filled first and gets 1 + 3 * 1 = 4; position 2 follows with 1 + 2 * 2 = 5. Had
  // the first change stayed in the source, position 2 would start from 4 and end at 8. D gives the
  // free position 1 its 0.
  shift.scriptText = test::FunctionText(
      "choosesource.modsourceball(1, choosesource.getsourceball(1) + "
      "environment.activetargetorder * environment.activesourceorder)");
  const CPickJob run = scene.Run(scene.SchemeJob({{"d00", "T[2;3,2]{1}>>:Shift()D[1]{0}"}}, 2));
  EXPECT_EQ(NumbersPicked(scene, run), std::vector(2, Numbers{0, 5, 4}));
}

TEST(SchemePick, AChooserPicksByScriptOrLendsItsRecord) {
  PickScene scene(test::kDigits);
  CChooserEntry& chooser = *scene.lottery.Features().schemeChoosers.AddOrReplace("A1");
  const std::string script =
      "for (var i = 1; i <= 3; ++i) lotterychoose.addball('d', i, 1, 9 - i); lotterychoose.commitchoose();";
  // What the script throws after its pick is its own affair; every target is picked.
  for (const bool throws : {false, true}) {
    // The loop adds 9 - i for i from 1 to 3, hence 8, 7, 6 for both periods. The script commits
    // before it throws, so the pick has been handed over by then.
    chooser.scriptText = test::ScriptsText({{"ChooseBall", script + (throws ? "throw 1" : "")}});
    const CPickJob run = scene.Run(scene.SchemeJob({}, 1, {9, 8}));
    EXPECT_EQ(NumbersPicked(scene, run), std::vector(2, Numbers{8, 7, 6}));
    EXPECT_EQ(run.state, PickJobState::Finished);
  }
  chooser.scriptText = test::ScriptsText({{"ShowUserInterface", script}});
  EXPECT_EQ(scene.Run(scene.SchemeJob({})).state, PickJobState::Built);
  // A column that the scheme table lacks is passed over; a record for another kind is not used at all.
  const auto record = [](std::string_view kind) {
    return R"(<esxml lotterycode=")" + std::string(kind) + R"("><record zz="1" d00="D[3]{4,0,4}"/></esxml>)";
  };
  // The script still has no ChooseBall part, so these numbers can come from the record alone.
  chooser.rule = record(test::kDigits);
  EXPECT_EQ(NumbersPicked(scene, scene.Run(scene.SchemeJob({}))), std::vector(1, Numbers{4, 0, 4}));
  chooser.rule = record(std::string(test::kDigits) + "x");
  EXPECT_EQ(NumbersPicked(scene, scene.Run(scene.SchemeJob({{"d00", "D[3]{1,2,3}"}}))),
            std::vector(1, Numbers{1, 2, 3}));
}

TEST(SchemePick, StoresTheLastCandidateOfAHopelessSearchButNothingOfAStoppedOne) {
  const PickScene scene;
  const Cells hopeless = {{"filters", "{1,1;0,0;0,0}:[1,0]FALSE"}};
  const CPickJob run = scene.Run(scene.SchemeJob(hopeless, 1));
  EXPECT_THAT(scene.Picks(run.resultRows).at(0).GetValue(scene.layout.tail),
              testing::StartsWith("SchemeFilter:{[0,0]"));

  PickServices endless = scene.services;
  // The limits are raised in a copy of the services, so the scene keeps its own, and in practice
  // the stop is what ends this search.
  endless.settings.anneal = {
      .coolingInterval = INT_MAX, .rejectionLimit = INT_MAX, .timeLimit = INT_MAX, .candidateLimit = INT_MAX};
  CPickJob stopped = scene.SchemeJob(hopeless, 1);
  scene.services.page.BeginPick({});
  {
    // Leaving the block destroys the jthread, which requests the stop and then joins, so the job
    // is read after the worker is done with it.
    const std::jthread worker([&](const std::stop_token& stop) { RunPickJob(endless, stopped, stop); });
    while (scene.page.GetPickProgress().pickGroupsDone == 0) std::this_thread::yield();
  }
  EXPECT_EQ(stopped.state, PickJobState::Built);
  EXPECT_TRUE(NumbersPicked(scene, stopped).empty());
  EXPECT_THAT(scene.database.Lines("select count(*) from ssq_choose"), testing::ElementsAre("1"));
}

// An item that is false fails, tolerated or not, but one that cannot be evaluated fails the whole search.
TEST(SchemePick, ScoresEveryFilterItemAndGivesUpOnOneThatCannotBeEvaluated) {
  PickScene scene(test::kDigits);
  const CPickJob scored =
      scene.Run(scene.SchemeJob({{"filters", "{0,0;0,0;0,0}:[10,0]TRUE;[20,0]FALSE;[5,1]FALSE;[7,0]TRUE"}}));
  ASSERT_EQ(scored.state, PickJobState::Finished);
  // Items are written [score,tolerated]. All scores sum to 42, those of items not tolerated to 37,
  // and the passing items earn 10 + 7 = 17. One tolerated item failed, with score 5, which fills
  // the next two brackets. The closing digits are the items in order.
  EXPECT_EQ(scene.Picks(scored.resultRows).at(0).GetValue(scene.layout.tail),
            "SchemeFilter:{[0,0][0,37,42;0,0;17][0,1;0,0;1][0,5;0,0;5]}1&0&0&1");

  CFunctionEntry& broken =
      *scene.lottery.Features().Functions(FunctionListKind::Filter).AddOrReplace("Broken");
  broken.returnClass = FilterValueType::Bool;
  broken.scriptText = test::FunctionText("throw 1");
  const CPickJob failed =
      scene.Run(scene.SchemeJob({{"filters", "{0,0;0,0;0,0}:[1,0]TRUE;[1,0]:Broken()"}}, 3));
  EXPECT_EQ(failed.state, PickJobState::Built);
  EXPECT_TRUE(NumbersPicked(scene, failed).empty());
}

TEST(SchemePick, StoresNoCandidateWhoseSourceFilterWasStopped) {
  struct Stopper final : EsObject<IFunctionObject> {
    // request_stop() returns true to the call that makes the request, so the first Execute both
    // raises the stop and reports failure. The job gets this object's token, so the stop comes
    // from inside the filter call.
    bool Request(const char*, const char* text, char**) override {
      return std::string_view(text).find(kExecute) == std::string_view::npos || !stop.request_stop();
    }
    bool GetSyntax(char**) override { return false; }
    std::stop_source stop;
  };
  PickScene scene(test::kDigits);
  const auto stopper = MakeRef<Stopper>();
  InstallSourceFilter(scene, "Slow").functionObject = stopper;
  CPickJob job = scene.SchemeJob({{"d00", "T[3]{1}>>:Slow()"}});
  RunPickJob(scene.services, job, stopper->stop.get_token());
  EXPECT_EQ(job.state, PickJobState::Built);
  EXPECT_TRUE(NumbersPicked(scene, job).empty());
}

// A stop that comes while a pick is judged lets that pick be stored, but no further candidate is made.
TEST(SchemePick, AStopDuringOnePickKeepsTheNextFromStarting) {
  struct Halt final : EsObject<IFunctionObject> {
    bool Request(const char*, const char* text, char** reply) override {
      if (std::string_view(text).find(kExecute) == std::string_view::npos) return true;
      // The stop is requested first and the answer is still 1, so the pick being judged passes its
      // filter.
      stop.request_stop();
      return GiveText(R"(<esxml code="Execute"><result value="1"/></esxml>)", reply);
    }
    bool GetSyntax(char**) override { return false; }
    std::stop_source stop;
  };
  struct Count final : EsObject<IFunctionObject> {
    bool Request(const char*, const char* text, char**) override {
      calls += std::string_view(text).find(kExecute) != std::string_view::npos;
      return true;
    }
    bool GetSyntax(char**) override { return false; }
    int calls = 0;
  };
  PickScene scene(test::kDigits);
  const auto halt = MakeRef<Halt>();
  const auto count = MakeRef<Count>();
  CFunctionEntry& judge = *scene.lottery.Features().Functions(FunctionListKind::Filter).AddOrReplace("Halt");
  judge.returnClass = FilterValueType::Bool;
  judge.functionObject = halt;
  InstallSourceFilter(scene, "Count").functionObject = count;
  CPickJob job =
      scene.SchemeJob({{"d00", "T[3]{1,2,3}>>:Count()"}, {"filters", "{0,1;0,0;0,0}:[1,0]:Halt()"}}, 3);
  RunPickJob(scene.services, job, halt->stop.get_token());
  EXPECT_EQ(job.state, PickJobState::RunStored);
  EXPECT_EQ(NumbersPicked(scene, job).size(), 1u);
  // The three positions of one pick make three calls; a second candidate would raise the count.
  EXPECT_EQ(count->calls, 3);
}

}  // namespace
}  // namespace zorvane
