/*
 * Runs whole pick and tally jobs and compares the rows that a job hands back with those that the
 * database holds. PickScene joins a lottery, a database, a script bridge and a page; a job made
 * from a rule's cells is run and stored, and a tally later takes the run's key with the draws and
 * checks the stored picks. FlakyDatabase and CuttingProxy come between a job and its database to
 * refuse statements or cut the connection, while the scene's own database still reads what was
 * really stored. Expected lines give block, line and class number before the cells. The last tests
 * check prizes on single rows and run jobs on task lists.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <set>
#include <thread>

#include "database/database.h"
#include "database/odbc/odbc_database.h"
#include "database/sql_builders.h"
#include "expression/filter/parser.h"
#include "expression/filter/result_cache.h"
#include "foundation/task_list.h"
#include "foundation/unique_key.h"
#include "model/lottery/definition_reader.h"
#include "model/texts/text_ids.h"
#include "pick/rows/prize_check.h"
#include "pick/rows/row_builder.h"
#include "pick/rows/run_store.h"
#include "platform/gbk.h"
#include "platform/number_text.h"
#include "platform/text.h"
#include "script/engine/script_session.h"
#include "script/host/function_host.h"
#include "support/cutting_proxy.h"
#include "support/failure_log.h"
#include "support/feature_scripts.h"
#include "support/flaky_database.h"
#include "support/pick_scene.h"

namespace zorvane {
namespace {

using test::Backend;
using test::Cells;
using test::PickScene;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsSupersetOf;
using namespace std::string_literals;

// Gives the same pick each time, 03 09 12 20 27 31 and 07, so that hits and prizes can be known
// beforehand.
const Cells kFixedRule = {{"red01", "${31,3,20,9,27,12}+1(6)"}, {"blue01", "${7}+1"}};
// Its one filter item, 1=2, holds for no candidate, so a search for it goes on until a limit or a
// stop ends it.
const Cells kHopelessRule = {{"filters", "{0,1;0,0;0,0}:[1,0]1=2"}};

TEST(InitialRules, PickWholeTicketsWithoutAnyHistory) {
  const PickScene scene;
  const EsXmlNode* records =
      scene.lottery.Context().definition.FindNodeByAttribute("table", "name", "ssq_rule");
  ASSERT_TRUE(records && !records->Children().empty());
  for (const EsXmlNode& record : records->Children()) {
    Cells rule;
    // The attributes of a record in the definition are the cells of a rule, so each initial rule
    // can be run as it stands.
    for (const auto& [column, text] : record.Attributes()) rule[column] = text;
    const CPickJob job = scene.Run(scene.Job(rule, 20));
    ASSERT_EQ(job.state, PickJobState::Finished);
    const std::vector<CDataRow> picks = scene.Picks(job.resultRows);
    ASSERT_EQ(picks.size(), 20u);
    const CTableSchema& details = scene.lottery.Table(table_key::kChooseDetail);
    for (const CDataRow& pick : picks) {
      // Field positions count from 1 and values from 0, hence the -1. The range takes red01 and
      // the five cells after it, so the six reds must be neighbours in the table.
      const auto firstRed = pick.values.begin() + details.PositionOfField("red01") - 1;
      const std::set<std::string> reds(firstRed, firstRed + 6);
      // Six different texts, none of them empty, show both that each red is filled and that none
      // is repeated.
      EXPECT_THAT(reds, testing::AllOf(testing::SizeIs(6), testing::Not(Contains(""))));
      EXPECT_NE(pick.GetValue(details.PositionOfField("blue01")), "");
    }
  }
}

class OnBothBackends : public testing::TestWithParam<Backend> {};
// Each instance is named after its backend's printed form, which must therefore be made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Runs, OnBothBackends, testing::ValuesIn(test::kBackends),
                         testing::PrintToStringParamName());

TEST_P(OnBothBackends, APickIsStoredAndLaterTallied) {
  PickScene scene(test::kSsq, GetParam());
  CPickJob job = scene.Job(kFixedRule);
  // The quote and the backslash here, and the quote in the rule's id below, must come back
  // unchanged from each backend, whose SQL may escape them differently.
  job.description = R"(it's a\b)";
  job.tasks[0].ruleId = "A'1";
  job = scene.Run(job);
  ASSERT_EQ(job.state, PickJobState::Finished);
  EXPECT_THAT(scene.database.Lines("select description,tc,target,reference,rule,count from ssq_choose"),
              ElementsAre(R"(it's a\b|0|100|0|A'1|1)"));
  // The order of the stored rows is not compared here, just that the same lines are there.
  EXPECT_THAT(scene.Lines(scene.StoredRows(job)),
              testing::UnorderedElementsAreArray(scene.Lines(job.resultRows)));
  // The group cell keeps the rule's order, 31 first, while the ball columns hold the numbers
  // sorted.
  EXPECT_THAT(scene.Lines(job.resultRows),
              IsSupersetOf({"1001 1002 995 目标期号: 100"_gbk, "1001 1005 995 采纳规则: rule"_gbk,
                            "10001 1001 997 目标期号: 100"_gbk, "10001 3005 999 四等奖: 0"_gbk,
                            "10001 10001 1000 100 (31,03,20,09,27,12) (07) 03 09 12 20 27 31 07"_gbk}));

  // A stored line may have its value further to the right.
  CDataRow target = RowBuilder(scene.layout, {job.runAid, job.runId}).MakeTargetRow(10001, "", nullptr);
  // The period moves from the first group's cell, left empty here, to the second's. The tally must
  // still find that this target is period 100.
  target.SetValue(scene.layout.groups[1].groupCell, "100");
  ASSERT_TRUE(scene.database->Execute(BuildUpdateSql(target, scene.layout.table).value()));
  // Four reds, 3 9 12 20, and the blue 7 hit, while 1 and 2 miss: that is p4, the fourth prize.
  const auto draw = scene.Draw(100, {3, 9, 12, 20, 1, 2, 7});
  ASSERT_EQ(scene.Tally(job, {draw}), TallyJobState::Finished);
  const auto tallied = scene.Lines(scene.StoredRows(job));
  EXPECT_THAT(tallied, IsSupersetOf({"10001 1001 997 目标期号: 100 03 09 12 20 01 02 07"_gbk,
                                     "10001 3005 999 四等奖: 1"_gbk}));
  // After the balls come the red hits, 4, with six marks, the blue hit with its mark, and the
  // prize's code and name.
  EXPECT_THAT(tallied.back(), testing::EndsWith("31 07 4 1 1 1 1 0 0 1 1 p4 四等奖"_gbk));
  // A second tally with the same draw must change nothing, so the counts are made anew and not
  // added to the stored ones.
  ASSERT_EQ(scene.Tally(job, {draw}), TallyJobState::Finished);
  EXPECT_EQ(scene.Lines(scene.StoredRows(job)), tallied);

  // The corrected draw hits everything, so the fourth prize must fall back to 0 as the first rises
  // to 1.
  scene.Tally(job, {scene.Draw(100, {3, 9, 12, 20, 27, 31, 7})});  // The draw was mistyped.
  scene.database.Reopen();
  EXPECT_THAT(scene.Lines(scene.StoredRows(job)),
              IsSupersetOf({"10001 3002 999 一等奖: 1"_gbk, "10001 3005 999 四等奖: 0"_gbk}));
}

TEST_P(OnBothBackends, OnlyTheNewestRunsAreKept) {
  PickScene scene(test::kSsq, GetParam());
  const RunStore store(*scene.database, scene.lottery.Context().schemas);
  // A run of the other page has its own place in the limit: nine runs of this page must not push
  // it out.
  ASSERT_TRUE(store.InsertRun(
      {.key = {"other", "1"}, .dt = "2026-01-01 00:00:00", .page = PickPageKind::MultiPeriod}));
  std::vector<RunKey> made;
  for (int run = 0; run < 9; ++run) {
    const CPickJob job = scene.Run(scene.Job(kFixedRule));
    // The newest key goes in front, as ListRuns gives them.
    made.insert(made.begin(), {job.runAid, job.runId});
  }
  // A run that got no pick is not kept, so it must not cost an older run its place either.
  EXPECT_EQ(scene.Run(scene.Job({{"red01", "broken"}})).state, PickJobState::Built);

  made.resize(6);
  EXPECT_EQ(store.ListRuns(PickPageKind::SinglePeriod), made);
  EXPECT_EQ(store.ListRuns(PickPageKind::MultiPeriod)->size(), 1u);
  // The detail rows must go with their run: six owners are left, the same number as the runs. The
  // run of the other page was stored without any.
  const auto owners = scene.database.Lines("select aid from ssq_choose_detail");
  EXPECT_EQ(std::set(owners.begin(), owners.end()).size(), 6u);
}

TEST_P(OnBothBackends, ARunOfATakenSecondTakesTheNextSecondOfTheClock) {
  PickScene scene(test::kSsq, GetParam());
  const RunStore store(*scene.database, scene.lottery.Context().schemas);
  // The first ten characters of a time stamp reach down to the hour, so this is that hour's last
  // second, for example 20260101105959. The next key is then 20260101110000, where adding 1 to the
  // number would give second 60.
  const std::string lastOfTheHour = MakeUniqueKey(UniqueKeyKind::TimeStamp).substr(0, 10) + "5959";
  ASSERT_TRUE(store.InsertRun(
      {.key = {"earlier", lastOfTheHour}, .dt = "2026-01-01 00:00:00", .page = PickPageKind::SinglePeriod}));

  const std::string id = scene.Run(scene.Job(kFixedRule)).runId;
  const std::string later = MakeUniqueKey(UniqueKeyKind::TimeStamp);
  ASSERT_EQ(id.size(), 14u);
  EXPECT_GT(id, lastOfTheHour);
  // The clock may have passed into the next hour before the run, so a key up to the time read
  // after it is right as well. Keys of equal length compare as text in the order of time.
  EXPECT_LE(id, std::max(*NextTimeStamp(lastOfTheHour), later));
  EXPECT_LT(ToInt(id.substr(10, 2)), 60) << id;
  EXPECT_LT(ToInt(id.substr(12, 2)), 60) << id;
}

TEST_P(OnBothBackends, SeveralPeriodsAreSummedUp) {
  PickScene scene(test::kDigits, GetParam(), PickPageKind::MultiPeriod);
  CPickJob job =
      scene.Job({{"class", "1"}, {"d01", "${1}+1"}, {"d02", "${2}+1"}, {"d03", "${3}+1"}}, 2, {9, 8});
  const auto earlier = scene.Draw(8, {3, 2, 1});
  // Target 9 gets one reference, the draw of period 8, and that same draw is the result of the
  // second target. Target 9 itself stays undrawn until the tally.
  job.tasks[0].referencePeriods = 1;
  job.tasks[0].AddReference({"8", earlier});
  job.tasks[1].target = {"8", earlier};
  job = scene.Run(job);
  // The run's row names the first target and, in brackets, how many there are.
  EXPECT_THAT(scene.database.Lines("select tc,target from digits_choose"), ElementsAre("1|9(2)"));
  // Against 3 2 1 the pick 1 2 3 hits in the middle place alone, marks 0 1 0, but holds the same
  // digits and so wins "six". Both picks of target 8 do, while all four picks count in the
  // heading.
  const auto lines = scene.Lines(job.resultRows);
  EXPECT_THAT(lines, IsSupersetOf({"1001 1003 995 目标期数: 2"_gbk, "10001 2002 998 8 03 02 01"_gbk,
                                   "10002 10002 1000 8 (1)(2)(3) 1 2 3 1 0 1 0 six 组选六"_gbk,
                                   "2001 1001 996 全部目标期统计(注数 4): 直选 组选"_gbk,
                                   "2001 1003 996 组选六: 2"_gbk}));
  // The reference drew 3 in the first place, so 3 has been seen once and comes last; the digits
  // seen zero times stand before it in their own order.
  EXPECT_THAT(lines,
              Contains(HasSubstr("1(历史统计排序:0[0],1[0],2[0],4[0],5[0],6[0],7[0],8[0],9[0],3[1])"_gbk)));

  // Draw 1 2 3 matches both picks of target 9 exactly. They win in both game classes: two straight
  // prizes, and two more "six" on top of those of target 8.
  scene.Tally(job, {earlier, scene.Draw(9, {1, 2, 3})});
  EXPECT_THAT(scene.Lines(scene.StoredRows(job)),
              IsSupersetOf({"2001 1002 996 直选奖: 2 组选三: 0"_gbk, "2001 1003 996 组选六: 4"_gbk}));
}

// Whatever refused the third pick, a disk or a server, the run says in its row and its header that it holds
// two, and so does its name where the program gave it one; a name that the user typed stays, even one that
// reads as the program's.
TEST_P(OnBothBackends, ARunCutShortGivesTheNumberOfPicksItHolds) {
  PickScene scene(test::kSsq, GetParam());
  test::FlakyDatabase database(*scene.database);
  database.refuseIfContains = "'10001','10003'";
  const struct {
    const char* named;
    bool byProgram;
    const char* shown;
  } cases[] = {{"100<5>", true, "100<2>"}, {"100<5>", false, "100<5>"}, {"mine", false, "mine"}};
  for (const auto& [named, byProgram, shown] : cases) {
    SCOPED_TRACE(std::string(named) + (byProgram ? " by the program" : " by the user"));
    CPickJob job = scene.Job(kFixedRule, 5);
    job.description = named;
    job.namedByProgram = byProgram;
    // The services are put together by hand so that the job writes through the refusing database;
    // the scene's own reads around it.
    RunPickJob({scene.bridge, database, scene.page}, job);
    EXPECT_TRUE(job.storeRefused);
    EXPECT_THAT(
        scene.database.Lines("select count,description from ssq_choose where aid='" + job.runAid + "'"),
        ElementsAre("2|"s + shown));
    // The rows handed to the page must be those that were stored, without the refused pick and
    // with the counts already corrected.
    const auto lines = scene.Lines(job.resultRows);
    EXPECT_THAT(scene.Lines(scene.StoredRows(job)), testing::UnorderedElementsAreArray(lines));
    EXPECT_THAT(lines, IsSupersetOf({"1001 1003 995 选号数量: 2"_gbk,
                                     "10001 3001 999 本期统计(注数 2): "_gbk +
                                         scene.layout.prizes[0].gameClass->GetName()}));
    EXPECT_THAT(lines, Contains(testing::StartsWith("1001 1001 995 "s + shown + " ")));
  }
}

TEST(PickRun, TheInitialRulesGiveDifferentValidPicks) {
  const PickScene scene;
  const auto rules =
      scene.database->Query(BuildSelectSql(scene.lottery.Table(table_key::kRule))).value().rows;
  ASSERT_EQ(rules.size(), 2u);
  for (const CDataRow& rule : rules) {
    CPickJob job = scene.Job({}, 8);
    // The stored row itself is the job's rule here, so the cells given to Job stay empty.
    job.tasks[0].rule.row = std::make_shared<const CDataRow>(rule);
    job.tasks[0].referencePeriods = 1;
    job.tasks[0].AddReference({"99", scene.Draw(99, {1, 2, 3, 4, 5, 6, 1})});
    std::set<std::string> picks;
    for (const CDataRow& pick : scene.Picks(scene.Run(job).resultRows)) {
      // A pick that is not a valid simple one is left out of the set, so the count below asks for
      // valid picks as well as different ones.
      if (scene.layout.CheckPickRow(pick) == 1) picks.insert(scene.layout.FormatPickNumbers(pick));
    }
    EXPECT_GE(picks.size(), 7u);  // Two may be the same by chance.
  }
}

// Grouped picks are never checked against a draw, so their summary says so in place of prize counts, which
// would read as results; whether the draw was known at the run or came to a tally later.
TEST(PickRun, CompoundPicksHaveNoPrizesAndTheirSummarySaysTheyAreNotTallied) {
  const PickScene scene;
  // The first red group takes both of its two numbers and the second four of five, so that one
  // line stands for several tickets.
  const Cells grouped = {
      {"class", "2"}, {"red01", "[2]${9,1}+1(2)"}, {"red02", "[4]$$+1(5)"}, {"blue01", "[1]$$-1"}};
  const auto draw = scene.Draw(100, {1, 2, 3, 4, 5, 6, 16});
  const std::string summary = "10001 3001 999 本期统计(注数 2): 其中2注为组选号码,不统计奖项"_gbk;
  const auto summaries = [](const std::vector<std::string>& lines) {
    std::vector<std::string> found;
    std::ranges::copy_if(lines, std::back_inserter(found),
                         [](const std::string& line) { return line.starts_with("10001 300"); });
    return found;
  };

  // First with the draw known at the run: the pick's line still ends after its group cells,
  // without marks or a prize.
  CPickJob drawn = scene.Job(grouped, 2);
  drawn.tasks[0].target = {"100", draw};
  drawn = scene.Run(drawn);
  EXPECT_THAT(scene.Lines(drawn.resultRows),
              Contains("10001 10001 1000 100 [2](01,09)[4](02,03,04,05,06) [1](16)"));
  EXPECT_THAT(summaries(scene.Lines(drawn.resultRows)), ElementsAre(summary));

  const CPickJob undrawn = scene.Run(scene.Job(grouped, 2));
  EXPECT_THAT(summaries(scene.Lines(undrawn.resultRows)), ElementsAre(summary));
  // The tally of grouped picks ends as Finished although it has no prizes to give, and it must not
  // write prize lines over the note.
  EXPECT_EQ(scene.Tally(undrawn, {draw}), TallyJobState::Finished);
  EXPECT_THAT(summaries(scene.Lines(scene.StoredRows(undrawn))), ElementsAre(summary));

  // So does the summary of all targets.
  const PickScene multi(test::kSsq, Backend::Embedded, PickPageKind::MultiPeriod);
  std::vector<std::string> all;
  // Two picks for each of two targets make the 4 of the line.
  for (const std::string& line : multi.Lines(multi.Run(multi.Job(grouped, 2, {9, 8})).resultRows)) {
    if (line.starts_with("2001 ")) all.push_back(line);
  }
  EXPECT_THAT(all, ElementsAre("2001 1001 996 全部目标期统计(注数 4): 其中4注为组选号码,不统计奖项"_gbk));
}

// The run says how many picks it holds, and the user is told that the database refused one; the engineer
// learns in one line which target it was and what the database said.
TEST(PickRun, ARefusedPickIsNotShownAndEndsThePickingOfLaterTargets) {
  PickScene scene(test::kSsq, Backend::Embedded, PickPageKind::MultiPeriod);
  test::FlakyDatabase database(*scene.database);
  const auto storedCount = [&](const CPickJob& run) {
    return scene.database.Lines("select count from ssq_choose where aid='" + run.runAid + "'");
  };
  // The count in a run's row is that of one target: two targets of three picks each give 3. This
  // first run shows that the wrapped database alone refuses nothing.
  CPickJob whole = scene.Job(kFixedRule, 3, {9, 8});
  RunPickJob({scene.bridge, database, scene.page}, whole);
  EXPECT_FALSE(whole.storeRefused);
  EXPECT_THAT(storedCount(whole), ElementsAre("3"));

  // This is the second pick of the first target. One pick is stored, and target 8 comes after the
  // refusal and gets none.
  database.refuseIfContains = "'10001','10002'";
  CPickJob job = scene.Job(kFixedRule, 3, {9, 8});
  {
    // The log is caught for this one job, so it must go out of scope before the later checks.
    test::CapturedFailureLog log(true);
    RunPickJob({scene.bridge, database, scene.page}, job);
    EXPECT_THAT(log.Lines(), ElementsAre("zorvane: pick: target 9: the database refused a pick (database: "
                                         "refused on request)"));
  }

  EXPECT_EQ(job.state, PickJobState::FinishedWithFailures);
  EXPECT_TRUE(job.storeRefused);
  EXPECT_THAT(storedCount(job), ElementsAre("1"));
  EXPECT_EQ(scene.Picks(job.resultRows).size(), 1u);
  const auto lines = scene.Lines(job.resultRows);
  EXPECT_THAT(scene.Lines(scene.StoredRows(job)), testing::UnorderedElementsAreArray(lines));
  // The later target keeps its head line though it holds no pick, and the summary of all targets
  // counts the one pick that was stored.
  EXPECT_THAT(lines, IsSupersetOf({"10002 1001 997 目标期号: 8"_gbk,
                                   "2001 1001 996 全部目标期统计(注数 1): "_gbk +
                                       scene.layout.prizes[0].gameClass->GetName()}));
}

// A database that goes away part-way, as a stopped server does, leaves no run that claims the picks that were
// asked for: the run's row comes last, with the picks it holds, or not at all.
TEST(PickRun, ADatabaseThatGoesAwayPartWayLeavesNoRunThatClaimsMore) {
  for (const Backend backend : test::kBackends) {
    SCOPED_TRACE(backend);
    PickScene scene(test::kSsq, backend);
    test::FlakyDatabase database(*scene.database);
    // Few enough to run out before ten picks and the run's row are written, so the store ends in
    // the middle of the run.
    database.executesLeft = 12;
    CPickJob cut = scene.Job(kFixedRule, 10);
    RunPickJob({scene.bridge, database, scene.page}, cut);
    EXPECT_TRUE(cut.storeRefused);
    EXPECT_THAT(scene.database.Lines("select count from ssq_choose"), testing::IsEmpty());

    // -1 lifts the limit. The same object goes on serving, so a run after the trouble must come
    // out whole and be the one run listed.
    database.executesLeft = -1;
    CPickJob whole = scene.Job(kFixedRule, 10);
    RunPickJob({scene.bridge, database, scene.page}, whole);
    EXPECT_FALSE(whole.storeRefused);
    EXPECT_THAT(scene.database.Lines("select aid,count from ssq_choose"), ElementsAre(whole.runAid + "|10"));
  }
}

TEST(Tally, OneThatTheDatabaseCutShortIsDoneAgainByTheNext) {
  PickScene scene;
  const CPickJob run = scene.Run(scene.Job(kFixedRule, 3));
  const auto draw = scene.Draw(100, {3, 9, 12, 20, 1, 2, 7});
  test::FlakyDatabase database(*scene.database);
  // '10002' is the line of the second of three picks, so the tally gets through the first and is
  // refused at the next.
  database.refuseIfContains = "'10002'";
  CTallyJob tally{.runAid = run.runAid, .runId = run.runId, .draws = {}};
  tally.draws.emplace_back().row = draw;
  {
    test::CapturedFailureLog log(true);
    RunTallyJob({scene.bridge, database, scene.page}, tally);
    EXPECT_THAT(log.Lines(), ElementsAre("zorvane: tally: target 100: the database refused a checked pick "
                                         "(database: refused on request)"));
  }
  // The state stays at Tallying, which tells a tally that was cut short from one that was done.
  EXPECT_EQ(tally.state, TallyJobState::Tallying);
  EXPECT_TRUE(tally.storeRefused);

  // This tally goes straight to the scene's database. The three equal picks each have four reds
  // and the blue, and the one already checked must not count twice.
  EXPECT_EQ(scene.Tally(run, {draw}), TallyJobState::Finished);
  EXPECT_THAT(scene.Lines(scene.StoredRows(run)), Contains("10001 3005 999 四等奖: 3"_gbk));
}

// A server that goes away part-way through a run, or a tally, as one behind a cut connection does, keeps
// nothing of it: no run, no detail row that no list shows, no pick that the tally checked. The page tells
// that the server did not answer also once it answers again, as when it was restarted. Once the connections
// come through again, the same work is kept whole.
TEST(OnAServer, WorkThatTheServerLetsDownPartWayLeavesNothing) {
  PickScene scene(test::kSsq, Backend::MariaDb);
  // The job reaches the server through the proxy, while the scene keeps its direct connection. A
  // cut therefore leaves the scene able to look at the tables.
  test::CuttingProxy proxy(scene.database.Server()->Settings());
  CConnectionPool pool;
  OdbcDatabase database(pool, proxy.Settings());
  const PickServices services{.bridge = scene.bridge, .database = database, .page = scene.page};
  const auto stored = [&](const char* table) { return scene.database.Lines("select * from "s + table); };
  // Three lengths make the connection break at different stages of the work, and at each of them
  // nothing may be kept.
  for (const std::size_t cut : {300, 3'000, 30'000}) {
    SCOPED_TRACE(cut);
    proxy.CutAfter(cut);
    CPickJob job = scene.Job(kFixedRule, 100);
    test::CapturedFailureLog log(true);
    RunPickJob(services, job);
    EXPECT_THAT(log.Lines(), Contains(HasSubstr("pick: target 100: the server stored nothing of the run")));
    EXPECT_TRUE(job.storeRefused);
    // Without a stored run the job must give neither a key nor rows, or the page would show a run
    // that cannot be tallied.
    EXPECT_EQ(job.runAid, "");
    EXPECT_EQ(job.resultRows.size(), 0u);
    EXPECT_THAT(stored("ssq_choose"), testing::IsEmpty());
    EXPECT_THAT(stored("ssq_choose_detail"), testing::IsEmpty());
    proxy.Heal();
    ASSERT_TRUE(database.IsReachable());
    // The fallback text comes back, so the database itself no longer reports any trouble. What the
    // page tells below must have been noted by the job when the connection broke.
    ASSERT_EQ(ServerTroubleTextOr(&database, texts::kDataAccessFailed), texts::kDataAccessFailed);
    scene.page.OnPickJobDone(job);
    EXPECT_EQ(scene.page.TakeStoreRefusal(), CTextTable::GetText(texts::kServerNoAnswer));
  }
  // The same pool and database serve again after three cuts, so connections broken by them must
  // not spoil this run.
  CPickJob run = scene.Job(kFixedRule, 100);
  RunPickJob(services, run);
  ASSERT_FALSE(run.storeRefused);
  EXPECT_THAT(scene.database.Lines("select aid,count from ssq_choose"), ElementsAre(run.runAid + "|100"));
  EXPECT_EQ(scene.StoredRows(run).size(), run.resultRows.size());

  const auto draw = scene.Draw(100, {3, 9, 12, 20, 1, 2, 7});
  // The rows as they were before any check; after each cut tally they must be exactly these again.
  const auto before = stored("ssq_choose_detail");
  for (const std::size_t cut : {3'000, 30'000}) {
    SCOPED_TRACE(cut);
    proxy.CutAfter(cut);
    // A new job for each cut, as a tally's state and refusal are kept in the job itself.
    CTallyJob tally{.runAid = run.runAid, .runId = run.runId, .draws = {}};
    tally.draws.emplace_back().row = draw;
    RunTallyJob(services, tally);
    EXPECT_TRUE(tally.storeRefused);
    EXPECT_EQ(stored("ssq_choose_detail"), before);
    proxy.Heal();
    ASSERT_TRUE(database.IsReachable());
    scene.page.OnTallyJobDone(tally);
    EXPECT_EQ(scene.page.TakeStoreRefusal(), CTextTable::GetText(texts::kServerNoAnswer));
  }
  // All 100 picks are checked now, so none was left marked as done by the tallies that were cut.
  EXPECT_EQ(scene.Tally(run, {draw}), TallyJobState::Finished);
  EXPECT_THAT(scene.Lines(scene.StoredRows(run)), Contains("10001 3005 999 四等奖: 100"_gbk));
}

// On tables that keep no transactions a run or a tally would be stored row by row, and a server that let it
// down part-way would leave part of it: neither is begun, and the user is told why. The tables are altered
// while the kind is open, as another hand on the server may do.
TEST(OnAServer, NoWorkIsStoredOntoTablesWithoutTransactions) {
  PickScene scene(test::kSsq, Backend::MariaDb);
  const CPickJob run = scene.Run(scene.Job(kFixedRule, 3));
  const auto stored = [&] { return scene.database.Lines("select * from ssq_choose_detail"); };
  const auto before = stored();
  // MyISAM and Aria both lack transactions. The run's own table and the detail table are both
  // altered, as a job writes to both.
  scene.database.Server()->AskClient(
      "alter table ssq_choose engine=MyISAM; alter table ssq_choose_detail engine=Aria");
  const PickServices& services = scene.services;

  CPickJob job = scene.Job(kFixedRule, 3);
  RunPickJob(services, job);
  EXPECT_TRUE(job.storeRefused);
  EXPECT_EQ(job.runAid, "");
  // The run stored before the change stays, and the new one adds none.
  EXPECT_THAT(scene.database.Lines("select aid from ssq_choose"), ElementsAre(run.runAid));
  // The refusal has a text of its own, since trying again would not help while the tables stay as
  // they are.
  EXPECT_EQ(job.storeRefusalText, texts::kServerNoTransactions);

  CTallyJob tally{.runAid = run.runAid, .runId = run.runId, .draws = {}};
  tally.draws.emplace_back().row = scene.Draw(100, {3, 9, 12, 20, 1, 2, 7});
  RunTallyJob(services, tally);
  EXPECT_EQ(tally.storeRefusalText, texts::kServerNoTransactions);
  // The tally must be refused before its first write, as it could not be taken back here.
  EXPECT_EQ(stored(), before);
}

// A tally that a close or a switch of kind stops part-way stores nothing on a server, as one that the server
// let down does, rather than the targets it had checked without the summary of them all; the next tally
// checks them all again.
TEST(OnAServer, ATallyStoppedPartWayStoresNothing) {
  PickScene scene(test::kSsq, Backend::MariaDb, PickPageKind::MultiPeriod);
  // The first target has one pick and is done at once; the second is the long one during which the
  // stop falls.
  CPickJob job = scene.Job(kFixedRule, 1, {100, 101});
  job.tasks[1].pickCount = 3000;  // So that the stop comes while they are checked.
  const CPickJob run = scene.Run(job);
  const auto stored = [&] { return scene.database.Lines("select * from ssq_choose_detail"); };
  const auto before = stored();
  const std::vector draws{scene.Draw(100, {3, 9, 12, 20, 1, 2, 7}),
                          scene.Draw(101, {3, 9, 12, 20, 27, 2, 7})};
  CTallyJob tally{.runAid = run.runAid, .runId = run.runId, .draws = {}};
  for (const auto& draw : draws) tally.draws.emplace_back().row = draw;

  std::stop_source stop;
  scene.page.BeginTally();
  // The tally runs on this thread, so another must watch its progress. It asks for the stop when
  // one of two targets is done. The loop ends by that exact text alone, so a change to the
  // progress format, spaces included, would leave it waiting.
  std::thread closing([&] {
    while (!scene.page.ProgressText().ends_with(":  1/  2")) std::this_thread::yield();
    stop.request_stop();
  });
  RunTallyJob(scene.services, tally, stop.get_token());
  // The join comes before the ASSERT, which may leave the test: destroying a thread that is still
  // joinable ends the program.
  closing.join();
  ASSERT_NE(tally.state, TallyJobState::Finished) << "the stop came after the tally's end";
  EXPECT_FALSE(tally.storeRefused) << "a stop is the user's own";
  // Comparing inside EXPECT_TRUE keeps a failure from printing both lists of some three thousand
  // rows.
  EXPECT_TRUE(stored() == before) << "the tally stored part of its checks";

  EXPECT_EQ(scene.Tally(run, draws), TallyJobState::Finished);
  EXPECT_THAT(scene.Lines(scene.StoredRows(run)), IsSupersetOf({"10001 3005 999 四等奖: 1"_gbk}));
}

// Detail rows that a program left without their run, killed in a run on the file or let down by a server,
// go when the runs are listed, and when a new run makes room among the kept ones; those of the runs stay.
TEST(PickRun, DetailRowsWithoutTheirRunGoWhenTheRunsAreListedOrTrimmed) {
  for (const Backend backend : test::kBackends) {
    SCOPED_TRACE(backend);
    PickScene scene(test::kSsq, backend);
    const CTableSchema& details = scene.lottery.Table(table_key::kChooseDetail);
    // Writes three detail rows under a key without adding a run's row for it.
    const auto leaveRows = [&](const std::string& aid, const std::string& id) {
      for (const char* oid : {"1001", "1002", "10001"}) {
        ASSERT_TRUE(scene.database->Execute(
            InsertStatement(details.GetTableName(),
                            {{"aid", aid}, {"id", id}, {"iid", "1001"}, {"oid", oid}, {"class", "995"}})));
      }
    };
    const auto owners = [&] { return scene.database.Lines("select aid from ssq_choose_detail"); };

    const CPickJob run = scene.Run(scene.Job(kFixedRule, 3));
    // Each of these rows lacks its run in another way: a strange aid with the real id, the real
    // aid with a strange id, and both strange. The key is the pair, so matching one half must not
    // save a row.
    leaveRows("left", run.runId);
    leaveRows(run.runAid, "20260101000000");
    leaveRows(MakeUniqueKey(UniqueKeyKind::Guid), "20260101000000");
    const RunStore store(*scene.database, scene.lottery.Context().schemas);
    // The runs of the other page are listed here, so the clearing does not depend on which page
    // asks, and this page's run must keep its rows.
    EXPECT_EQ(store.ListRuns(PickPageKind::MultiPeriod)->size(), 0u);
    EXPECT_EQ(owners(), std::vector(run.resultRows.size(), run.runAid));

    leaveRows("left", run.runId);
    // With one run to be kept, the newer one pushes out the older, and the rows left above must go
    // in the same step.
    scene.services.settings.maxChooseCount = 1;
    const CPickJob newer = scene.Run(scene.Job(kFixedRule, 3));
    ASSERT_TRUE(newer.HasResult());
    EXPECT_EQ(owners(), std::vector(newer.resultRows.size(), newer.runAid));
  }
}

// On the file a run writes its detail rows before its own row. The other page may list its runs meanwhile,
// and a run makes room among the kept ones before it stores its row: neither takes the rows of a run that
// is still under way for rows left without their run.
TEST(PickRun, ARunUnderWayKeepsItsRowsWhileTheRunsAreListed) {
  // One older run and a limit of one make the new run remove something while its own rows still
  // lack their run.
  PickScene scene(test::kSsq, Backend::Embedded);
  const CPickJob older = scene.Run(scene.Job(kFixedRule, 3));
  scene.services.settings.maxChooseCount = 1;
  test::FlakyDatabase database(*scene.database);
  // This store works on the scene's database and not on the hooked one: its statements would
  // otherwise call the hook again from within the hook.
  const RunStore otherPage(*scene.database, scene.lottery.Context().schemas);
  int listings = 0;
  database.beforeStatement = [&] {
    // Every fiftieth statement lists the other page's runs in the middle of the picking. More than
    // 200 statements, as checked below, mean at least four such listings.
    if (++listings % 50 == 0) {
      EXPECT_TRUE(otherPage.ListRuns(PickPageKind::MultiPeriod));
    }
  };
  const PickServices services{
      .bridge = scene.bridge, .database = database, .page = scene.page, .settings = scene.services.settings};
  CPickJob run = scene.Job(kFixedRule, 200);
  RunPickJob(services, run);
  ASSERT_TRUE(run.HasResult());
  EXPECT_GT(listings, 200);
  EXPECT_FALSE(run.storeRefused);
  // No detail row may be missing, neither one written before a listing nor one written before the
  // older run was removed.
  EXPECT_EQ(scene.StoredRows(run).size(), run.resultRows.size());
  EXPECT_THAT(scene.database.Lines("select aid,count from ssq_choose"), ElementsAre(run.runAid + "|200"));
  EXPECT_NE(older.runAid, run.runAid);
}

TEST(PickRun, ARunThatCannotStartLeavesNoRows) {
  const PickScene scene(test::kSsq, Backend::Embedded, PickPageKind::MultiPeriod);
  // A job that asks for 0 picks stays at Built, and its target lines must not have been written
  // either.
  EXPECT_EQ(scene.Run(scene.Job(kFixedRule, 0)).state, PickJobState::Built);
  EXPECT_THAT(scene.database.Lines("select aid from ssq_choose_detail"), testing::IsEmpty());
}

// As the reports do, a run gives up on a kind whose numbers cannot be counted; the user and the engineer
// learn why.
TEST(PickRun, AKindWhoseNumbersCannotBeCountedPicksNothingAndSaysWhy) {
  PickScene scene(test::kDigits, Backend::Embedded, PickPageKind::MultiPeriod);
  std::string definition = test::DigitsDefinition();
  // repeat="3" is 10 characters long, which is the length replaced; the definition is then
  // installed and activated like any other.
  definition.replace(definition.find(R"(repeat="3")"), 10, R"(repeat="1")");
  scene.lottery.Install(test::kDigits, definition);
  ASSERT_TRUE(scene.lottery.Activate(test::kDigits));
  test::CapturedFailureLog log(true);
  const CPickJob job = scene.Run(scene.Job({}));
  EXPECT_EQ(job.state, PickJobState::Built);
  // The job carries the text for the user, and the log line below gives the engineer the reason.
  EXPECT_EQ(job.unfinishedText, texts::kPickUncountable);
  EXPECT_THAT(log.Lines(), ElementsAre(testing::StartsWith("zorvane: pick: nothing is picked: ")));
  EXPECT_THAT(scene.database.Lines("select aid from digits_choose"), testing::IsEmpty());
}

// The user is told of it, whether the rule's search ends the run or the scheme's fails its target.
TEST(PickRun, ASearchThatCannotBeMadeIsToldOf) {
  // Adds a filter function that is declared to give a Bool but whose script throws when it is
  // called.
  const auto withBrokenFilter = [](PickScene& scene) {
    CFunctionEntry& broken =
        *scene.lottery.Features().Functions(FunctionListKind::Filter).AddOrReplace("Broken");
    broken.returnClass = FilterValueType::Bool;
    broken.scriptText = test::FunctionText("throw 1");
  };
  PickScene rules;
  withBrokenFilter(rules);
  const CPickJob byRule = rules.Run(rules.Job({{"filters", "{0,1;0,0;0,0}:[1,0]:Broken()"}}));
  EXPECT_EQ(byRule.state, PickJobState::Built);  // It holds no pick, so it is not kept.
  EXPECT_TRUE(byRule.searchFailed);
  // The broken function is still in the list, but this rule does not call it: the mark belongs to
  // one job and is not carried over to the next.
  EXPECT_FALSE(rules.Run(rules.Job(kFixedRule)).searchFailed);

  PickScene schemes(test::kDigits);
  withBrokenFilter(schemes);
  const CPickJob byScheme = schemes.Run(schemes.SchemeJob({{"filters", "{0,0;0,0;0,0}:[1,0]:Broken()"}}));
  EXPECT_EQ(byScheme.state, PickJobState::Built);
  EXPECT_TRUE(byScheme.searchFailed);
  EXPECT_FALSE(schemes.Run(schemes.SchemeJob({})).searchFailed);
}

// A search that runs out of tries keeps its last candidate, which a strict filter item may have refused. The
// run counts those picks, by rule and by scheme, and the page tells them once; a refused tolerant item is
// the rule's own allowance and is not counted.
TEST(PickRun, PicksThatAStrictFilterRefusedAreCountedAndToldOnce) {
  const struct {
    std::string filters;
    // How many of the three picks are to be counted. The first and third cases have the same
    // refused item, 1=2, but the third allows for it and gives 0. In the second, one of two strict
    // items holds and the other does not, which still counts each pick once.
    int failing;
  } cases[] = {
      {"{0,1;0,0;0,0}:[1,0]1=2", 3},
      {"{0,2;0,0;0,0}:[1,0]1=1;[1,0]1=2", 3},
      {"{0,1;0,1;0,1}:[1,1]1=2", 0},
      {"{0,1;0,0;0,0}:[1,0]1=1", 0},
  };
  for (const auto& [filters, failing] : cases) {
    SCOPED_TRACE(filters);
    PickScene rules;
    // 1=2 holds for no candidate, so a small limit ends the search soon and leaves the last
    // candidate as the pick.
    rules.services.settings.anneal.candidateLimit = 20;
    Cells rule = kFixedRule;
    rule["filters"] = filters;
    CPickJob job = rules.Run(rules.Job(rule, 3));
    ASSERT_EQ(job.state, PickJobState::Finished);
    EXPECT_EQ(job.picksFailingFilters, failing);
    // The job is moved to the page, so its own count must be read before this.
    rules.page.OnPickJobDone(std::move(job));
    // Taking the count sets it back to 0, so the message comes up once.
    EXPECT_EQ(rules.page.TakePicksFailingFilters(), failing);
    EXPECT_EQ(rules.page.TakePicksFailingFilters(), 0);

    PickScene schemes(test::kDigits);
    schemes.services.settings.anneal.candidateLimit = 20;
    EXPECT_EQ(schemes.Run(schemes.SchemeJob({{"filters", filters}}, 3)).picksFailingFilters, failing);
  }
}

TEST(PickRun, AChoosersRecordTakesThePlaceOfTheRule) {
  PickScene scene;
  // Just the cells that the record gives are replaced: blue becomes 02 while the reds stay those
  // of the job's rule. The attribute "unknown" must not spoil the rest.
  scene.lottery.Features().ruleChoosers.AddOrReplace("A1")->rule =
      R"x(<esxml lotterycode="ssq"><record name="other" blue01="${2}+1" unknown="1"/></esxml>)x";
  const CPickJob job = scene.Run(scene.Job(kFixedRule));
  EXPECT_EQ(scene.layout.FormatPickNumbers(scene.Picks(job.resultRows).at(0)), "03 09 12 20 27 31, 02");
  // The run's head still names the rule that was asked for, not the "other" of the record.
  EXPECT_THAT(scene.Lines(job.resultRows), Contains("1001 1005 995 采纳规则: rule"_gbk));
}

// The check of a filter's call, which the job makes when it reads its rule and which knows nothing of the
// job, must still end when the job is stopped: a script that loops there would keep the queue from stopping.
TEST(PickRun, TheChecksOfAJobEndWithIt) {
  // Notes at each Execute whether the calling thread is in a scope that a stop can reach. It
  // answers 1 so that the script goes on.
  class Probe final : public EsObject<IFunctionObject> {
   public:
    bool Request(const char*, const char* text, char** reply) override {
      CEsXmlDocument request;
      // Requests other than Execute are accepted without a reply and are not noted.
      if (!request.Parse(text) || request.Text("code") != "Execute") return true;
      stoppable.push_back(ScriptStopScope::OfThisThread().stop_possible());
      return GiveText(R"(<esxml code="Execute"><result value="1"/></esxml>)", reply);
    }
    bool GetSyntax(char**) override { return false; }
    std::vector<bool> stoppable;
  };
  PickScene scene;
  CFunctionList& functions = scene.lottery.Features().Functions(FunctionListKind::Filter);
  CFunctionEntry& probe = *functions.AddOrReplace("Probe");
  probe.returnClass = FilterValueType::Bool;
  const auto prober = MakeRef<Probe>();
  probe.functionObject = prober;
  CFunctionEntry& checked = *functions.AddOrReplace("Checked");
  checked.returnClass = FilterValueType::Bool;
  // Probe is called from CheckParameters alone, so whatever it notes stems from the check of the
  // call and not from the search, which uses Execute.
  checked.scriptText =
      test::ScriptsText({{"CheckApplicability", test::kScriptSucceeds},
                         {"CheckParameters", "environment.execute(mmleparameters, 'Probe', 0); " +
                                                 std::string(test::kScriptSucceeds)},
                         {"Execute", test::kScriptSucceeds + std::string("true")}});

  std::stop_source stop;
  CPickJob job = scene.Job({{"filters", "{0,1;0,0;0,0}:[1,0]:Checked()"}});
  // No stop is ever asked for: the token of a real stop_source is enough to make stop_possible
  // true, where a default token gives false.
  RunPickJob(scene.services, job, stop.get_token());
  EXPECT_EQ(job.state, PickJobState::Finished);
  EXPECT_THAT(prober->stoppable, testing::Each(true));
  // Each(true) also holds for an empty list, so this shows that the probe was called at all.
  EXPECT_FALSE(prober->stoppable.empty());
  // The job's scope must be gone from the thread after it, or later scripts here would hang on a
  // finished job's stop.
  EXPECT_FALSE(ScriptStopScope::OfThisThread().stop_possible());
}

TEST(PrizeCheck, EveryHitCombinationGetsItsPrize) {
  const PickScene scene;
  const CDataRow pick = scene.Picks(scene.Run(scene.Job(kFixedRule)).resultRows).at(0);
  // The prizes by number of red hits, 0 to 6, and then by blue miss or hit: four reds with the
  // blue give p4, six without it p2.
  const char* const prizes[7][2] = {{"", "p6"},   {"", "p6"},   {"", "p6"},  {"", "p5"},
                                    {"p5", "p4"}, {"p4", "p3"}, {"p2", "p1"}};
  for (int red = 0; red <= 6; ++red) {
    for (int blue = 0; blue <= 1; ++blue) {
      // The draw starts as the pick's own reds, and those from index red onwards go up by 1. For
      // red = 2 it is 31 3 21 10 28 13, with two hits; none of the raised numbers is in the pick,
      // nor do two of them become equal. Blue 7 hits and 8 misses.
      std::vector<int> drawn = {31, 3, 20, 9, 27, 12, blue == 1 ? 7 : 8};
      for (int miss = red; miss < 6; ++miss) ++drawn[miss];
      CDataRow row = pick;
      ASSERT_TRUE(FillBallSuffixColumns(scene.layout, row, *scene.Draw(100, drawn)));
      EXPECT_EQ(scene.layout.GetRowCellByName(row, "red00p"), std::to_string(red));
      EXPECT_EQ(scene.layout.GetRowCellByName(row, "std00pc"), prizes[red][blue]) << red << '+' << blue;
    }
  }
  CDataRow row = pick;
  // A draw with 3 twice is not a valid one. The fill must refuse it before it changes any cell.
  EXPECT_FALSE(FillBallSuffixColumns(scene.layout, row, *scene.Draw(100, {3, 3, 4, 5, 6, 7, 7})));
  EXPECT_EQ(row.values, pick.values);
}

TEST(PrizeCheck, AConditionsExpressionSeesEachPickAndItsDraw) {
  PickScene scene(test::kDigits);
  CLotteryDefinition changed;
  ASSERT_TRUE(changed.Load(test::DigitsDefinition()));
  // The condition holds when the pick's third digit equals the draw's first, which no plain
  // comparison of hits would tell.
  changed.FindNode("condition")
      ->SetAttribute("expression", R"(:FunTargetChooseGetOneNumber("d",3)=:FunTargetGetOneNumber("d",1))");
  changed.FindNode("forballgroup")->SetAttribute("from", "1").SetAttribute("to", "1").SetAttribute("ok", 1);
  CLotteryPrize prizes;
  ASSERT_TRUE(ReadPrizeModel(
      changed, [&](std::string_view text) { return ParsePrizeCondition(scene.bridge.Language(), text); },
      prizes));
  // The layout's game class comes from prizes, which stays in place until the end of the test.
  scene.layout.prizes[0].gameClass = prizes.GetGameClassAt(1);

  CResultCache cache;
  CFunctionHost host(scene.bridge);
  // One cache serves all three picks below, so a result kept for one pick must not answer for
  // another.
  host.cache = &cache;
  const auto draw = scene.Draw(100, {4, 5, 6});
  host.SetTargetRow(draw.get());
  CDataRow row = RowBuilder(scene.layout, {}).MakeChooseDetailRow({});
  // The draw begins with 4, so a last digit of 4 wins and 7 does not. The 7 between them shows
  // that the old code is cleared from the same row, and the second 4 that it comes back.
  for (const int last : {4, 7, 4}) {
    const int digits[] = {4, 0, last};
    for (int i = 0; i < 3; ++i) row.SetValue(scene.layout.groups[0].balls[i], std::to_string(digits[i]));
    ASSERT_TRUE(FillBallSuffixColumns(scene.layout, row, *draw, &host));
    EXPECT_EQ(row.GetValue(scene.layout.prizes[0].code), last == 4 ? "exact" : "");
  }
}

TEST(PrizeCheck, StoredPrizesMayBeLists) {
  const PickScene scene;
  const struct {
    const char* cell;
    // The counts of p1 and p2. Without the comma, p2(1) after p1(2) is not read; a count of 0 adds
    // nothing, the unknown p9 is passed over, and an entry without its closing bracket is dropped.
    int first, second;
  } cases[] = {{"p2", 0, 1}, {"p1(2), p2(1)", 2, 1}, {"p1(2)p2(1)", 2, 0}, {"p1(0),p9(3),p2(4", 0, 0}};
  for (const auto& [cell, first, second] : cases) {
    CDataRow row = RowBuilder(scene.layout, {}).MakeChooseDetailRow({});
    row.SetValue(scene.layout.prizes[0].code, cell);
    CPrizeStatistics statistics = MakePrizeStatistics(scene.lottery.Context().prizes);
    CountRowPrizes(scene.layout, row, statistics);
    // One prize is read by its period count and the other by its count over all periods, so that
    // both counters are covered.
    EXPECT_EQ(statistics.classes[0].items[0].periodCount, first) << cell;
    EXPECT_EQ(statistics.classes[0].items[1].allPeriodsCount, second) << cell;
  }
}

TEST(Jobs, ATallyRunsBesideASearchThatStopsWhenAsked) {
  PickScene scene;
  // Two lists, so that a tally need not wait behind a long search.
  CTaskList picks, tallies;
  picks.Start();
  tallies.Start();
  ASSERT_TRUE(PostPickJob(picks, scene.services, scene.Job(kFixedRule, 20)));
  picks.WaitUntilIdle();
  const CPickJob shown = scene.page.TakeFinishedJob().value();
  // The page must know which run it shows, as the tally below asks for a reload of that run.
  scene.page.SetShownRun({shown.runAid, shown.runId});

  // Limits too high to be reached, so that the search for the hopeless rule can end by the stop
  // alone.
  constexpr int kNever = 1'000'000'000;
  scene.services.settings.anneal = {
      .coolingInterval = kNever, .rejectionLimit = kNever, .timeLimit = kNever, .candidateLimit = kNever};
  ASSERT_TRUE(PostPickJob(picks, scene.services, scene.Job(kHopelessRule, 1000)));
  while (scene.page.GetPickProgress().pickGroupsDone == 0) std::this_thread::yield();
  EXPECT_THAT(scene.page.ProgressText(), testing::EndsWith("(run)]:  1/1000"));
  // A second pick job is refused while one is under way, and not queued behind it.
  EXPECT_FALSE(PostPickJob(picks, scene.services, scene.Job(kFixedRule)));

  CTallyJob tally{.runAid = shown.runAid, .runId = shown.runId, .draws = {}};
  tally.draws.emplace_back().row = scene.Draw(100, {3, 9, 12, 20, 1, 2, 7});
  ASSERT_TRUE(PostTallyJob(tallies, scene.services, tally));
  // The tally must come to its end while the search is still running; on a shared list this wait
  // would not return.
  tallies.WaitUntilIdle();
  EXPECT_TRUE(scene.page.TakeReloadRequest());
  // The request is taken with the first call, so the page reloads once.
  EXPECT_FALSE(scene.page.TakeReloadRequest());

  // Stop has to break off the endless search. The job it ends leaves no finished run, no progress
  // text and no message behind.
  picks.Stop();
  EXPECT_FALSE(scene.page.TakeFinishedJob());
  EXPECT_EQ(scene.page.ProgressText(), "");
  EXPECT_EQ(scene.page.TakeStoreRefusal(), "") << "a stop is the user's own";
}

}  // namespace
}  // namespace zorvane
