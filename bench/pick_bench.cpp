#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <random>

#include "database/sql_builders.h"
#include "expression/filter/result_cache.h"
#include "expression/rule/rule_parser.h"
#include "pick/search/choose_engine.h"
#include "ratio.h"
#include "script/host/function_host.h"
#include "support/pick_scene.h"

namespace zorvane {
namespace {

constexpr int kCandidates = 50'000;
constexpr int kPicks = 1000;

// No candidate passes the first two together, so the search runs to its limit.
constexpr char kFiveFilters[] = R"({0,50;0,0;0,0}:
    [10,0]:FunCheckCountIn(:FunGetAllNumber("red"),red.parity.odd)=3;
    [10,0]:FunCheckCountIn(:FunGetAllNumber("red"),red.parity.even)=2;
    [10,0]:FunCheckCountIn(:FunGetAllNumber("red"),red.size.small) in {2,3,4};
    [10,0]:FunCheckCountIn(:FunGetAllNumber("red"),red.zone.z1)>=1;
    [10,0]:FunCheckCountIn(:FunGetAllNumber("red"),red.zone.z3)<=3)";

void PlainCandidates() {
  std::mt19937 random(1);
  std::vector<int> balls(33);
  std::iota(balls.begin(), balls.end(), 1);
  for (int turn = 0; turn < kCandidates; ++turn) {
    std::ranges::shuffle(balls, random);
    const std::span pick = std::span(balls).first(6);
    std::ranges::sort(pick);
    benchmark::DoNotOptimize(std::ranges::count_if(pick, [](int n) { return n % 2 == 1; }));
    benchmark::DoNotOptimize(std::ranges::count_if(pick, [](int n) { return n % 2 == 0; }));
    benchmark::DoNotOptimize(std::ranges::count_if(pick, [](int n) { return n <= 16; }));
    benchmark::DoNotOptimize(std::ranges::count_if(pick, [](int n) { return n <= 11; }));
    benchmark::DoNotOptimize(std::ranges::count_if(pick, [](int n) { return n >= 23; }));
  }
}

// One long search by a rule with five filters, against as many candidates made and counted in plain C++.
double SearchRatio() {
  const test::PickScene scene;
  const LotteryContext& lottery = scene.lottery.Context();
  const CDataRow row = scene.RuleRow({{"red01", "$$?6"}, {"blue01", "$$?1"}, {"filters", kFiveFilters}});
  CRule rule;
  if (!LoadRule(RuleCodeContext(lottery), row, rule)) std::abort();
  CLotteryChoose pick;
  for (const auto& group : lottery.balls.Groups()) {
    const CRuleBallGroup* plan = rule.FindBallGroup(group->GetCode());
    if (!plan || !pick.AddGroup(plan->code, plan->pickClass, group->GetChooseBallCount())) std::abort();
  }
  CResultCache cache;
  CFunctionHost host(scene.bridge);
  host.cache = &cache;
  host.SetPickResult(&pick);
  const CNumberStatisticList statistics = MakeStatisticList(lottery.balls).value();
  CChooseEngine engine(
      rule, statistics, host,
      {.coolingInterval = kCandidates, .rejectionLimit = kCandidates, .candidateLimit = kCandidates});
  const auto search = [&] {
    if (engine.Search({}) != SearchResult::Picked) std::abort();
  };
  return bench::BestRatio([&] { return bench::Seconds(search); },
                          [] { return bench::Seconds(PlainCandidates); });
}

// The same for a scheme, as the one pick of a whole run.
double SchemeRatio() {
  const test::PickScene scene;
  PickServices services = scene.services;
  services.settings.anneal = {
      .coolingInterval = kCandidates, .rejectionLimit = kCandidates, .candidateLimit = kCandidates};
  const auto search = [&] {
    CPickJob job = scene.SchemeJob({{"filters", kFiveFilters}});
    RunPickJob(services, job);
    if (job.state != PickJobState::Finished) std::abort();
  };
  return bench::BestRatio([&] { return bench::Seconds(search); },
                          [] { return bench::Seconds(PlainCandidates); });
}

// A stored run of unfiltered picks, against inserting its rows into another new database.
double PicksRatio() {
  CPickJob job;
  const auto run = [&job] {
    const test::PickScene scene;
    job = scene.Job({{"red01", "$$?6"}, {"blue01", "$$?1"}}, kPicks);
    const double seconds = bench::Seconds([&] { RunPickJob(scene.services, job); });
    if (job.state != PickJobState::Finished) std::abort();
    return seconds;
  };
  const auto insert = [&job] {
    const test::PickScene scene;
    return bench::Seconds([&] {
      for (const CDataRow& row : job.resultRows) {
        if (!scene.database->Execute(BuildInsertSql(row, scene.layout.table))) std::abort();
      }
      if (!scene.database->Sync()) std::abort();
    });
  };
  run();
  return bench::BestRatio(run, insert);
}

}  // namespace
}  // namespace zorvane

int main(int argc, char** argv) {
  return zorvane::bench::Run(argc, argv,
                             {{"search", 40, zorvane::SearchRatio},
                              {"scheme", 40, zorvane::SchemeRatio},
                              {"picks", 3, zorvane::PicksRatio}});
}
