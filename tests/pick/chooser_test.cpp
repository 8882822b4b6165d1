#include <gmock/gmock.h>

#include <functional>

#include "database/database.h"
#include "database/sql_builders.h"
#include "foundation/task_list.h"
#include "model/texts/text_ids.h"
#include "pick/rows/row_builder.h"
#include "pick/rows/run_store.h"
#include "platform/gbk.h"
#include "script/host/function_host.h"
#include "support/failure_log.h"
#include "support/feature_scripts.h"
#include "support/flaky_database.h"
#include "support/pick_scene.h"

namespace zorvane {
namespace {

using testing::ElementsAre;

// `pick` fills in a pick of that many red numbers, commits it, and notes the answer in the options.
constexpr char kPickRoutine[] = R"(
  function pick(reds, blue) {
    lotterychoose.addball('red', 0, 0, 12);
    for (var red = reds; red > 0; --red) lotterychoose.addball('red', 0, 1, red);
    lotterychoose.addball('blue', 0, 1, blue);
    environment.chooseoptions += lotterychoose.commitchoose() + ' ';
  })";

class ChooserTest : public testing::Test {
 protected:
  explicit ChooserTest(PickPageKind page = PickPageKind::MultiPeriod)
      : scene_{test::kSsq, test::Backend::Embedded, page} {}

  using Library = std::function<bool(IFunctionHost&)>;

  CPickJob RunScript(const std::string& script, CPickJob job) {
    chooser_.scriptText = test::ScriptsText({{"ChooseBall", kPickRoutine + script}});
    return scene_.Run(std::move(job));
  }

  void SetLibrary(Library library) {
    static Library current;
    current = std::move(library);
    chooser_.entryPoint = [](const char* definition, const char* text, char**) {
      CEsXmlDocument request;
      return *definition && request.Parse(text) && request.Text("code") == "Choose" &&
             current(*AddressFromText<IFunctionHost>(request.Text("ioi")));
    };
  }

  static std::string CommitOne(IFunctionHost& host, const char* tail) {
    IChooseAccess& pick = *host.GetChooseAccess();
    for (int red = 1; red <= 6; ++red) pick.AddBall("red", 0, 1, red);
    pick.AddBall("blue", 0, 1, 1);
    ReceivedText status;
    EXPECT_TRUE(pick.CommitChoose(tail, status.Out()));
    return std::string(status.View());
  }

  // The block, the line and the blue number of each pick of the job.
  std::string Picks(const CPickJob& job) const {
    std::string text;
    for (const CDataRow& row : scene_.Picks(job.resultRows)) {
      text += row.GetValue(scene_.layout.iid) + "/" + row.GetValue(scene_.layout.oid) + ":" +
              row.GetValue(scene_.layout.groups[1].balls[0]) + " ";
    }
    return text;
  }

  test::PickScene scene_;
  CChooserEntry& chooser_ = *scene_.lottery.Features().ruleChoosers.AddOrReplace("A1");
};

TEST_F(ChooserTest, AScriptsPicksAreStoredAndScored) {
  CPickJob job = scene_.Job({}, 2);
  job.chooseOptions = "7";
  job.tasks[0].target = {"100", scene_.Draw(100, {1, 2, 3, 4, 5, 6, 7})};
  job.tasks[0].referencePeriods = 1;
  job.tasks[0].AddReference({"99", scene_.Draw(99, {1, 2, 3, 4, 5, 6, 11})});
  job = RunScript(R"(pick(6, environment.chooseoptions);
                     pick(6, +lotteryhistory.checkhistoryrecorddataex(1, 'blue', 1) + environment.choosecount))",
                  job);
  EXPECT_EQ(job.state, PickJobState::Finished);
  EXPECT_EQ(Picks(job), "10001/10001:07 10001/10002:13 ");
  const std::vector<CDataRow> stored = scene_.Picks(scene_.StoredRows(job));
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_THAT(stored[0].values, testing::IsSupersetOf({"(12)"_gbk, "一等奖"_gbk}));
  EXPECT_EQ(scene_.layout.FormatPickNumbers(stored[1]), "01 02 03 04 05 06, 13");
}

TEST_F(ChooserTest, TheAnswersOfACommitDecideTheRun) {
  using enum PickJobState;
  const struct {
    const char* script;
    const char* answers;
    const char* picks;
    PickJobState state;
  } cases[] = {{"pick(6, 1)", "OK OK ", "10001/10001:01 10002/10001:01 ", Finished},
               {"pick(6, 1); pick(5, 2); environment.error = 0; pick(6, 3)", "OK BREAK BREAK ",
                "10001/10001:01 ", FinishedWithFailures},
               {"environment.error = 1; pick(6, 1); environment.error = 0; pick(6, 2)", "ERROR OK ERROR OK ",
                "10001/10002:02 10002/10002:02 ", Finished},
               {"environment.error = 1; pick(6, 1)", "ERROR ", "", Built},
               {"environment.error = -1; pick(6, 1)", "OK OK ", "", Built},
               {"pick(6, 1); throw 1", "OK OK ", "10001/10001:01 10002/10001:01 ", Finished},
               {"help", "", "", Built}};
  for (const auto& [script, answers, picks, state] : cases) {
    const CPickJob job = RunScript(script, scene_.Job({}, 2, {101, 100}));
    EXPECT_EQ(job.chooseOptions, answers) << script;
    EXPECT_EQ(Picks(job), picks) << script;
    EXPECT_EQ(job.state, state) << script;
  }
}

TEST_F(ChooserTest, TheFailureLogSaysInOneLineWhyAChooserFailed) {
  using testing::MatchesRegex;
  const struct {
    const char* script;
    const char* why;
  } cases[] = {
      {"pick(6, 1); throw new Error('no luck')",
       "zorvane: script: ChooseBall of the chooser A1: line [0-9]+: Error: no luck"},
      {"pick(6, 1); throw 'out'", "zorvane: script: ChooseBall of the chooser A1: it threw out"},
      {"pick(6, 1; ", "zorvane: script: ChooseBall of the chooser A1: line [0-9]+: SyntaxError: .*"},
      {"environment.error = 1; pick(6, 1)", "zorvane: pick: target 100: the chooser A1 reported an error"}};
  for (const auto& [script, why] : cases) {
    {
      test::CapturedFailureLog log(true);
      RunScript(script, scene_.Job({}));
      EXPECT_THAT(log.Lines(), ElementsAre(MatchesRegex(why))) << script;
    }
    test::CapturedFailureLog log(false);
    RunScript(script, scene_.Job({}));
    EXPECT_THAT(log.Lines(), testing::IsEmpty()) << script;
  }
}

TEST_F(ChooserTest, ALibrarySaysWhetherItSucceeded) {
  EXPECT_EQ(scene_.Run(scene_.Job({})).state, PickJobState::Built);  // It has no entry point.
  for (const bool succeeds : {true, false}) {
    SetLibrary([=](IFunctionHost& host) { return CommitOne(host, "why") == "OK" && succeeds; });
    const CPickJob job = scene_.Run(scene_.Job({}));
    EXPECT_EQ(job.state, succeeds ? PickJobState::Finished : PickJobState::FinishedWithFailures);
    EXPECT_EQ(job.chooserFailed, !succeeds);
    EXPECT_EQ(scene_.Picks(scene_.StoredRows(job)).at(0).GetValue(scene_.layout.tail), "why");
  }
}

// A chooser that could not run is told of, and leaves no run of no picks behind; the runs before it stay. One
// whose script failed after it had picked keeps its run.
TEST_F(ChooserTest, AChooserThatCannotRunIsToldAndStoresNoEmptyRun) {
  const auto runs = [this] { return scene_.database.Lines("select count(*) from ssq_choose"); };
  ASSERT_EQ(RunScript("pick(6, 1)", scene_.Job({})).state, PickJobState::Finished);
  const struct {
    std::string scripts;
    const char* runsAfter;
  } cases[] = {{test::ScriptsText({{"ChooseBall", "pick(6, 1; "}}), "1"},
               {test::ScriptsText({{"ChooseBall", "throw 1; pick(6, 1)"}}), "1"},
               {test::ScriptsText({{"ShowUserInterface", "pick(6, 1)"}}), "1"},
               {test::ScriptsText({{"ChooseBall", kPickRoutine + std::string("pick(6, 1); throw 1")}}), "2"}};
  for (const auto& [scripts, runsAfter] : cases) {
    chooser_.scriptText = scripts;
    const CPickJob job = scene_.Run(scene_.Job({}, 2, {101, 100}));
    EXPECT_TRUE(job.chooserFailed) << scripts;
    EXPECT_EQ(job.HasResult(), *runsAfter == '2') << scripts;
    EXPECT_THAT(runs(), ElementsAre(runsAfter)) << scripts;
  }
  chooser_.scriptText = test::ScriptsText({{"ChooseBall", kPickRoutine + std::string("pick(6, 1)")}});
  EXPECT_FALSE(scene_.Run(scene_.Job({})).chooserFailed);
}

// With the kept runs at their limit, the oldest goes only for a run that is kept.
TEST_F(ChooserTest, AChooserThatCannotRunCostsNoKeptRun) {
  scene_.services.settings.maxChoose2Count = 1;
  const CPickJob kept = RunScript("pick(6, 1)", scene_.Job({}));
  ASSERT_TRUE(kept.HasResult());
  chooser_.scriptText = test::ScriptsText({{"ChooseBall", "throw 1"}});
  EXPECT_TRUE(scene_.Run(scene_.Job({})).chooserFailed);
  EXPECT_THAT(scene_.database.Lines("select aid from ssq_choose"), ElementsAre(kept.runAid));
  const CPickJob newer = RunScript("pick(6, 1)", scene_.Job({}));
  EXPECT_THAT(scene_.database.Lines("select aid from ssq_choose"), ElementsAre(newer.runAid));
}

// However a run ends without a pick, it is not kept and costs no kept run, and the user is told why unless it
// was stopped. One that its chooser cut short after a pick is kept with the picks it holds, told of, and
// shown in place of the run that made room for it, which the page must not go on showing.
TEST_F(ChooserTest, ARunWithoutAPickIsNotKeptAndCostsNoKeptRun) {
  scene_.services.settings.maxChoose2Count = 1;
  const CPickJob kept = RunScript("pick(6, 1)", scene_.Job({}));
  ASSERT_TRUE(kept.HasResult());
  const auto runs = [this] { return scene_.database.Lines("select aid,count from ssq_choose"); };
  const auto details = [this] { return scene_.database.Lines("select count(*) from ssq_choose_detail"); };
  const std::vector<std::string> keptDetails = details();
  const struct {
    const char* script;
    int told;
  } cases[] = {{"pick(5, 1); pick(6, 2)", texts::kPickIncomplete},
               {"environment.error = 1; pick(6, 1)", texts::kPickChooserError},
               {"environment.error = -1; pick(6, 1)", texts::kPickNothing},
               {"", texts::kPickNothing}};
  for (const auto& [script, told] : cases) {
    const CPickJob job = RunScript(script, scene_.Job({}, 2, {101, 100}));
    EXPECT_EQ(job.state, PickJobState::Built) << script;
    EXPECT_FALSE(job.chooserFailed) << script;
    EXPECT_EQ(job.unfinishedText, told) << script;
    EXPECT_THAT(runs(), ElementsAre(kept.runAid + "|1")) << script;
    EXPECT_EQ(details(), keptDetails) << script;
  }

  chooser_.scriptText.clear();
  std::stop_source stop;
  SetLibrary([&](IFunctionHost&) { return stop.request_stop(); });
  CPickJob stopped = scene_.Job({}, 2);
  RunPickJob(scene_.services, stopped, stop.get_token());
  EXPECT_EQ(stopped.unfinishedText, 0);
  EXPECT_THAT(runs(), ElementsAre(kept.runAid + "|1"));
  EXPECT_EQ(details(), keptDetails);

  const CPickJob cutShort = RunScript("pick(6, 1); pick(5, 2)", scene_.Job({}, 3));
  EXPECT_EQ(cutShort.unfinishedText, texts::kPickIncomplete);
  EXPECT_THAT(runs(), ElementsAre(cutShort.runAid + "|1"));
  EXPECT_EQ(cutShort.state, PickJobState::FinishedWithFailures);
  EXPECT_EQ(Picks(cutShort), "10001/10001:01 ");
}

// The run keeps the pick before the refused one, and the page shows it as it does a run that a full disk cut
// short.
TEST_F(ChooserTest, ARowThatTheDatabaseRefusesBreaksTheRunThatKeepsThePicksBeforeIt) {
  std::vector<std::string> answers;
  SetLibrary([&](IFunctionHost& host) {
    answers.push_back(CommitOne(host, ""));
    // The place of the next pick is taken, so its key is refused. The run's own row comes at its end.
    const std::string run = scene_.database.Lines("select aid,id from ssq_choose_detail").front();
    const RowBuilder rows(scene_.layout, {run.substr(0, run.find('|')), run.substr(run.find('|') + 1)});
    const CDataRow squatter = rows.MakeChooseDetailRow({10001, 10002, DetailRowClass::Pick});
    EXPECT_TRUE(scene_.database->Execute(BuildInsertSql(squatter, scene_.layout.table)));
    answers.push_back(CommitOne(host, ""));
    return true;
  });
  const CPickJob job = scene_.Run(scene_.Job({}, 2, {101, 100}));
  EXPECT_THAT(answers, ElementsAre("OK", "BREAK"));
  EXPECT_EQ(Picks(job), "10001/10001:01 ");
  EXPECT_TRUE(job.storeRefused);
  EXPECT_EQ(job.state, PickJobState::FinishedWithFailures);
}

TEST_F(ChooserTest, AStopStillStoresThePickInHand) {
  std::stop_source stop;
  SetLibrary([&](IFunctionHost& host) {
    stop.request_stop();
    return CommitOne(host, "") == "BREAK" && CommitOne(host, "") == "BREAK";
  });
  CPickJob job = scene_.Job({}, 2, {101, 100});
  RunPickJob(scene_.services, job, stop.get_token());
  EXPECT_EQ(Picks(job), "10001/10001:01 ");
  EXPECT_EQ(job.state, PickJobState::RunStored);
}

class SinglePeriodChooserTest : public ChooserTest {
 protected:
  SinglePeriodChooserTest() : ChooserTest(PickPageKind::SinglePeriod) {}

  // The run's row and the value of its header line of the number of picks, as stored.
  std::vector<std::string> Shown(const CPickJob& job) const {
    std::vector<std::string> shown =
        scene_.database.Lines("select count,description from ssq_choose where aid='" + job.runAid + "'");
    for (const CDataRow& row : scene_.StoredRows(job)) {
      const DetailPlace place = scene_.layout.PlaceOf(row);
      if (place.rowClass == DetailRowClass::Header && place.oid == kPickCountLine) {
        shown.push_back(row.GetValue(scene_.layout.head) + " " + scene_.layout.GetRowHeadCell(row));
      }
    }
    return shown;
  }

  static constexpr int kPickCountLine = 1003;
};

// A run that ends with fewer picks than asked for counts the picks it holds in its row. Where its chooser
// chose to pick fewer, the name that the program gave it and its header keep the asked count; where it was
// cut short, by a stop, an incomplete pick or a refused row, they say what it holds, as the list of runs
// shows them.
TEST_F(SinglePeriodChooserTest, OnlyARunCutShortNamesThePicksItHolds) {
  const auto job = [&] {
    CPickJob job = scene_.Job({}, 3);
    job.description = "100<3>";
    job.namedByProgram = true;
    return job;
  };
  const CPickJob chosen = RunScript("pick(6, 1)", job());
  EXPECT_EQ(chosen.state, PickJobState::Finished);
  EXPECT_FALSE(chosen.storeRefused);
  EXPECT_THAT(Shown(chosen), ElementsAre("1|100<3>", "选号数量: 3"_gbk));

  const CPickJob incomplete = RunScript("pick(6, 1); pick(5, 2)", job());
  EXPECT_EQ(incomplete.state, PickJobState::FinishedWithFailures);
  EXPECT_THAT(Shown(incomplete), ElementsAre("1|100<1>", "选号数量: 1"_gbk));

  chooser_.scriptText.clear();
  test::FlakyDatabase database(*scene_.database);
  for (const char* refused : {"", "'10001','3001'"}) {
    SCOPED_TRACE(refused);
    database.refuseIfContains = refused;
    std::stop_source stop;
    SetLibrary([&](IFunctionHost& host) {
      stop.request_stop();
      return CommitOne(host, "") == "BREAK";
    });
    CPickJob stopped = job();
    RunPickJob({scene_.bridge, database, scene_.page}, stopped, stop.get_token());
    EXPECT_EQ(stopped.state, PickJobState::RunStored);
    EXPECT_EQ(stopped.storeRefused, *refused != 0);
    EXPECT_THAT(Shown(stopped), ElementsAre("1|100<1>", "选号数量: 1"_gbk));
  }
}

TEST_F(ChooserTest, StoppingTheQueueEndsALoopingScript) {
  static std::atomic<bool> looping;
  looping = false;
  chooser_.scriptText = test::ScriptsText({{"ChooseBall", "environment.checkchooseoptions(''); while (1);"}});
  chooser_.entryPoint = [](const char*, const char*, char**) {
    looping = true;
    looping.notify_all();
    return true;
  };
  CTaskList queue;
  queue.Start();
  ASSERT_TRUE(PostPickJob(queue, scene_.services, scene_.Job({})));
  looping.wait(false);
  queue.Stop();
  EXPECT_EQ(queue.GetPendingCount(), 0);
}

}  // namespace
}  // namespace zorvane
