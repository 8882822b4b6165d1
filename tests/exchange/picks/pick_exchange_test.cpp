#include <gmock/gmock.h>

#include "database/odbc/odbc_database.h"
#include "exchange/picks/pick_import.h"
#include "exchange/picks/pick_request.h"
#include "exchange/picks/pick_text.h"
#include "model/table/data_set.h"
#include "pick/rows/run_store.h"
#include "pick/run/pick_method.h"
#include "platform/gbk.h"
#include "support/cutting_proxy.h"
#include "support/pick_scene.h"
#include "support/small_disk.h"

namespace zorvane {
namespace {

using testing::ElementsAre;
using enum PickPageKind;
using namespace std::string_literals;

TEST(PickText, ReadsBlocksAndReportsTheFirstFault) {
  using enum PickTextFault;
  const test::PickScene scene;
  const struct {
    std::string text;
    const char* blocks;
    PickTextFault fault = None;
    int line = 0;
  } cases[] = {
      {"007: x\n1,2 , 3 4 5 6,7,\n-3:\n1 2 3 4 5 6 8\n9:", "7*1 *1 "},
      {"1:\r\n2:\r\n1，2注3鎮4 5 6 7"_gbk, "2*1 "},
      // Numbers that are no pick of the kind: no ball of its group, a repeat, a number out of range.
      {"1 2 3 4 5 x 7\n1 1 3 4 5 6 7\n1 2 3 4 5 6 17\n1 2 3 4 5 6 16", "*1 ", BadLine, 1},
      {"1 2 3 4 5 6 号x7"_gbk, "", BadLine, 1},
      {"01 02 03 04 05 06 07\n01 01 02 03 04 05 07", "*1 ", BadLine, 2},
      {"1 2 3 4 5 6 7\r\n1 2 3 4 5 6 99999999999", "*1 ", BadLine, 2},
      // A period that no number holds starts a block without a target.
      {"5:\n1 2 3 4 5 6 7\n99999999999999999999:\n1 2 3 4 5 6 8", "5*1 *1 ", BadLine, 3},
      {"-99999999999999999999:\n1 2 3 4 5 6 7", "*1 ", BadLine, 1},
      {"1 2 3 4 5 6 7 8:", "8*1 "},
      {"1 2 3 4 5 6 7:\n1 2 3 4 5 6 7", "7*1 ", TooFewNumbers, 1},
      {"\r\n\n\r\r1 2 3 4 5 6 7 8\n1 2", "", TooManyNumbers, 4},
      {"1:\n1 2,,3 4 5 6 7", "", BadLine, 2},
  };
  for (const auto& [text, blocks, fault, line] : cases) {
    SCOPED_TRACE(GbkToUtf8(text));
    const ParsedPickText parsed = ParsePickText(scene.layout, text, SinglePeriod);
    std::string found;
    for (const CImportEntry& entry : parsed.list.entries) {
      found += entry.targetPeriod + "*" + std::to_string(entry.rows.size()) + " ";
      EXPECT_EQ(scene.layout.PlaceOf(entry.rows.front()), (DetailPlace{10001, 10001, DetailRowClass::Pick}));
    }
    EXPECT_EQ(found, blocks);
    EXPECT_EQ(parsed.fault, fault);
    EXPECT_EQ(parsed.faultLine, line);
  }
}

class PickImportTest : public testing::TestWithParam<test::Backend> {
 protected:
  static constexpr char kText[] =
      ":\r\n\t01 02 03 04 05 06, 07\r\n"
      "8:\r\n\t03 09 12 20 27 31, 16\r\n\t01 02 03 04 05 33, 01\r\n"
      // A pick keeps the order in which it was typed, in a group drawn without order too.
      "5:\r\n\t16 15 14 13 12 11, 02\r\n";

  std::optional<RunKey> Import(PickPageKind page) {
    return StoreImportedPicks(*scene_.database, scene_.layout, page,
                              ParsePickText(scene_.layout, kText, page).list, R"(a'\b)", scene_.bridge,
                              draws_);
  }
  std::vector<CDataRow> Rows(const RunKey& run) {
    return RunStore(*scene_.database, scene_.layout.lottery.schemas).LoadDetailRows(run).value();
  }
  std::vector<std::string> Runs() {
    auto runs =
        scene_.database.Lines("select id,description,tc,target,count from ssq_choose order by id desc");
    for (std::string& run : runs) run.erase(0, run.find('|') + 1);
    return runs;
  }

  test::PickScene scene_{test::kSsq, GetParam()};
  std::vector<CSelectedRowRef> draws_;
};
INSTANTIATE_TEST_SUITE_P(Both, PickImportTest, testing::ValuesIn(test::kBackends),
                         testing::PrintToStringParamName());

TEST_P(PickImportTest, EachBlockBecomesARunAndThoseWithoutATargetListFirst) {
  const RunKey last = Import(SinglePeriod).value();
  EXPECT_THAT(Runs(), ElementsAre(R"(-------[1]:a'\b|0||1)", R"(5[1]:a'\b|0|5|1)", R"(8[2]:a'\b|0|8|2)"));
  EXPECT_EQ(FormatPickText(scene_.layout, Rows(last)), "5:\r\n\t16 15 14 13 12 11, 02\r\n");
}

TEST_P(PickImportTest, SeveralPeriodsGoRoundAsOneRun) {
  std::vector<CDataRow> rows = Rows(Import(MultiPeriod).value());
  EXPECT_THAT(Runs(), ElementsAre(R"(a'\b|1|(3)|0)"));
  EXPECT_THAT(scene_.database.Lines("select head from ssq_choose_detail"),
              testing::IsSupersetOf({"全部目标期统计(注数 4):"_gbk, "本期统计(注数 2):"_gbk}));
  EXPECT_EQ(FormatPickText(scene_.layout, rows), kText);

  for (CDataRow& row : rows) row.key = row.GetValue(scene_.layout.oid);
  EXPECT_EQ(FormatPickText(scene_.layout, rows, {"10002"}), ":\r\n8:\r\n\t01 02 03 04 05 33, 01\r\n5:\r\n");

  // A grouped rule's pick, which has no cell for each ball, is counted as left out rather than dropped.
  CDataRow* compound = nullptr;
  for (CDataRow& row : rows) {
    if (row.key == "10002") compound = &row;
  }
  ASSERT_NE(compound, nullptr);
  // As a grouped rule stores them: red, then blue.
  const char* cells[] = {"[2](01,09)[4](02,03,04,05,06)", "[1](16)"};
  ASSERT_EQ(scene_.layout.groups.size(), std::size(cells));
  for (const GroupColumns& group : scene_.layout.groups) {
    compound->SetValue(group.groupCell, cells[&group - scene_.layout.groups.data()]);
    for (const int ball : group.balls) compound->SetValue(ball, "");
  }
  LeftOutPicks leftOut{.count = -1};
  EXPECT_EQ(
      FormatPickText(scene_.layout, rows, {}, &leftOut),
      ":\r\n\t01 02 03 04 05 06, 07\r\n8:\r\n\t03 09 12 20 27 31, 16\r\n5:\r\n\t16 15 14 13 12 11, 02\r\n");
  // The example that the user is shown is the first as the grid shows it, group by group.
  EXPECT_THAT(leftOut, testing::FieldsAre(1, "[2](01,09)[4](02,03,04,05,06), [1](16)"));
  leftOut = {.count = -1};
  EXPECT_EQ(FormatPickText(scene_.layout, rows, {"10002"}, &leftOut), ":\r\n8:\r\n5:\r\n");
  EXPECT_THAT(leftOut, testing::FieldsAre(1, "[2](01,09)[4](02,03,04,05,06), [1](16)"));
}

// The picks of a drawn period are tallied as they are stored, as those of a pick run are, so that the
// summary's counts are a result and a tally afterwards finds nothing to change; those of a period still to
// be drawn wait for its draw.
TEST_P(PickImportTest, PicksForADrawnPeriodAreTalliedAsTheyAreStored) {
  const auto draw = scene_.Draw(8, {3, 9, 12, 20, 27, 31, 16});
  draws_.emplace_back().row = draw;
  const RunStore store(*scene_.database, scene_.layout.lottery.schemas);
  for (const PickPageKind page : {SinglePeriod, MultiPeriod}) {
    SCOPED_TRACE(static_cast<int>(page));
    ASSERT_TRUE(Import(page));
    std::vector<std::string> stored;
    std::vector<RunKey> runs = store.ListRuns(page).value();
    for (const RunKey& run : runs) std::ranges::move(scene_.Lines(Rows(run)), std::back_inserter(stored));
    const std::string block = page == SinglePeriod ? "10001" : "10002";
    EXPECT_THAT(stored,
                testing::IsSupersetOf(
                    {block + " 1001 997 " + "目标期号: 8 03 09 12 20 27 31 16"_gbk,
                     block + " 3002 999 " + "一等奖: 1"_gbk, block + " 3003 999 " + "二等奖: 0"_gbk,
                     block + " 10001 1000 8 3 9 12 20 27 31 16 6 1 1 1 1 1 1 1 1 p1 " + "一等奖"_gbk,
                     (page == SinglePeriod ? "10001" : "10003") + " 1001 997 "s + "目标期号: 5"_gbk}));
    if (page == MultiPeriod) {
      EXPECT_THAT(stored, testing::Contains("2001 1002 996 一等奖: 1"_gbk));
    }

    for (const RunKey& run : runs) {
      const std::vector<CDataRow> before = Rows(run);
      CPickJob job;
      job.runAid = run.aid;
      job.runId = run.id;
      EXPECT_EQ(scene_.Tally(job, {draw}), TallyJobState::Finished);
      EXPECT_EQ(scene_.Lines(Rows(run)), scene_.Lines(before));
    }
  }
}

// An import is stored whole or not at all, so that no run claims picks that it does not hold.
TEST_P(PickImportTest, ARefusedDetailRowStopsTheImportAndLeavesNoRun) {
  for (const PickPageKind page : {SinglePeriod, MultiPeriod}) {
    CImportList list = ParsePickText(scene_.layout, kText, page).list;
    list.entries[1].rows.push_back(list.entries[1].rows[0]);  // Its key is taken.
    EXPECT_FALSE(StoreImportedPicks(*scene_.database, scene_.layout, page, list, "", scene_.bridge, {}));
    EXPECT_THAT(Runs(), testing::IsEmpty());
    EXPECT_THAT(scene_.database.Lines("select aid from ssq_choose_detail"), testing::IsEmpty());
  }
}

// A server that goes away part-way through an import, as one behind a cut connection does, keeps none of it.
TEST(PickImportOnAServer, ACutConnectionLeavesNoRun) {
  const test::PickScene scene(test::kSsq, test::Backend::MariaDb);
  test::CuttingProxy proxy(scene.database.Server()->Settings());
  CConnectionPool pool;
  OdbcDatabase database(pool, proxy.Settings());
  std::string text = "2026006:\r\n";
  for (int pick = 0; pick < 300; ++pick) text += "\t01 02 03 04 05 06, 07\r\n";
  for (const PickPageKind page : {SinglePeriod, MultiPeriod}) {
    const CImportList list = ParsePickText(scene.layout, text, page).list;
    proxy.CutAfter(30'000);
    EXPECT_FALSE(StoreImportedPicks(database, scene.layout, page, list, "", scene.bridge, {}))
        << static_cast<int>(page);
    proxy.Heal();
    EXPECT_THAT(scene.database.Lines("select aid from ssq_choose"), testing::IsEmpty());
    EXPECT_THAT(scene.database.Lines("select aid from ssq_choose_detail"), testing::IsEmpty());
  }
  EXPECT_TRUE(StoreImportedPicks(database, scene.layout, SinglePeriod,
                                 ParsePickText(scene.layout, text, SinglePeriod).list, "", scene.bridge, {}));
  EXPECT_THAT(scene.database.Lines("select count from ssq_choose"), ElementsAre("300"));
}

// A disk that fills up part-way through a large import keeps none of it, also after a restart.
TEST(PickImportOnDisk, AFullDiskLeavesNoRun) {
  test::PickScene scene;
  scene.database.Close();
  const test::SmallDisk disk(scene.lottery.Root() / "Data");
  scene.database.Reopen();
  std::string text = "2026006:\r\n";
  for (int pick = 0; pick < 20'000; ++pick) text += "\t01 02 03 04 05 06, 07\r\n";
  const ParsedPickText parsed = ParsePickText(scene.layout, text, SinglePeriod);
  ASSERT_EQ(parsed.list.entries.at(0).rows.size(), 20'000u);
  EXPECT_FALSE(
      StoreImportedPicks(*scene.database, scene.layout, SinglePeriod, parsed.list, "", scene.bridge, {}));
  for (int open = 1; open <= 2; ++open) {
    EXPECT_THAT(scene.database.Lines("select count from ssq_choose"), testing::IsEmpty()) << open;
    EXPECT_EQ(scene.database.Lines("select aid from ssq_choose_detail").size(), 0u) << open;
    scene.database.Reopen();
  }
}

// However the history's rows are ordered, the planner walks back over the draws by period.
TEST(PickPlanner, WalksBackOverTheValidDraws) {
  const test::PickScene scene;
  for (const std::vector<int>& order :
       {std::vector{100, 8, 99, 9, 98}, {100, 99, 98, 9, 8}, {8, 9, 98, 99, 100}}) {
    CDataSet history;
    history.Describe(scene.lottery.Table(table_key::kHistory));
    EXPECT_EQ(PickPlanner(scene.layout.lottery, history.table, MultiPeriod).Presets().target, "");
    for (const int period : order) {
      CDataRow draw = *scene.Draw(period, {1, 2, 3, 4, 5, period == 98 ? 5 : 6, 7});
      draw.SetValue(history.table.FindColumn("aid"), std::to_string(period));
      ASSERT_TRUE(history.table.InsertRow(-1, draw));
    }
    const PickPlanner planner(scene.layout.lottery, history.table, MultiPeriod);
    const PickRequest presets = planner.Presets();
    EXPECT_EQ(std::tie(presets.target, presets.periods, presets.references), std::make_tuple("101", 5, 4));

    const auto plan = [&](const char* target, int periods) -> std::string {
      const auto job = planner.MakeJob({target, periods, 8, 2}, PickJobType::Rule, {});
      if (!job) return "refused";
      std::string text = job->description;
      for (const CPickTask& task : job->tasks) {
        text += " " + task.targetPeriod + (task.target.row ? "" : "?");
        for (const auto& draw : task.References()) text += "/" + draw.row->GetValue(scene.layout.drawPeriod);
      }
      return text;
    };
    EXPECT_EQ(plan("0101", 20), "101<5,8> 101?/100/99 100/99/9 99/9/8 9/8 8") << order[0];
    EXPECT_EQ(plan("9", 4), "9<4,8> 9/8 8") << order[0];
    EXPECT_EQ(plan("0", 4), "refused");
    // A name that the user typed is the user's, even where it reads as the one the program gives.
    for (const std::string typed : {"", "9<4,8>"}) {
      const auto job = planner.MakeJob({"9", 4, 8, 2, typed}, PickJobType::Rule, {});
      ASSERT_TRUE(job);
      EXPECT_EQ(job->description, "9<4,8>");
      EXPECT_EQ(job->namedByProgram, typed.empty()) << typed;
    }
  }
}

// Red comes round after 33 / gcd(33, 6) = 11 draws, blue after 16: the longer decides, unless there are fewer
// draws.
TEST(PickPlanner, OffersTheLongestCycleOfTheGroupsAsReferences) {
  const test::PickScene scene;
  CDataSet history;
  history.Describe(scene.lottery.Table(table_key::kHistory));
  for (int period = 1; period <= 20; ++period) {
    CDataRow draw = *scene.Draw(period, {1, 2, 3, 4, 5, 6, 7});
    draw.SetValue(history.table.FindColumn("aid"), std::to_string(period));
    ASSERT_TRUE(history.table.InsertRow(-1, draw));
    if (period == 15 || period == 20) {
      EXPECT_EQ(PickPlanner(scene.layout.lottery, history.table, SinglePeriod).Presets().references,
                std::min(period, 16));
    }
  }
}

TEST(PickChoices, AreTheChoosersAndThenTheRulesThatLoad) {
  test::PickScene scene;
  CChooserList& choosers = scene.lottery.Features().ruleChoosers;
  choosers.AddOrReplace("A1")->ruleClass = 2;
  CDataSet rules;
  rules.Describe(scene.lottery.Table(table_key::kRule));
  ASSERT_TRUE(rules.table.InsertRow(
      -1, scene.RuleRow({{"aid", "a"}, {"id", "1"}, {"name", "broken"}, {"red01", "${"}})));
  ASSERT_TRUE(rules.table.InsertRow(-1, scene.RuleRow({{"aid", "a"}, {"id", "2"}})));

  std::vector<std::string> leftOut;
  const auto choices = ListChoices(choosers, rules.table, *MakeRuleMethod(scene.bridge), &leftOut);
  ASSERT_EQ(choices.size(), 2u);
  EXPECT_THAT(leftOut, testing::ElementsAre("broken"));
  EXPECT_THAT(MakePlanItem(choosers, rules.table, choices[0]).row->values,
              testing::IsSupersetOf({"A1", "2", "#1*1"}));
  EXPECT_EQ(MakePlanItem(choosers, rules.table, choices[1]).row->values, rules.table.GetRowAt(2)->values);
}

}  // namespace
}  // namespace zorvane
