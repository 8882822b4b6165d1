#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <numeric>
#include <optional>
#include <random>

#include "database/sql_builders.h"
#include "expression/filter/result_cache.h"
#include "expression/rule/rule_parser.h"
#include "pick/rows/run_store.h"
#include "pick/search/choose_engine.h"
#include "ratio.h"
#include "script/host/function_host.h"
#include "support/pick_scene.h"

namespace zorvane {
namespace {

constexpr int kCandidates = 50'000;
constexpr int kPicks = 1000;
constexpr int kRedBalls = 33;
constexpr int kRedPicked = 6;
constexpr int kBlueBalls = 16;

// No candidate passes the first two together, so the search runs to its limit.
constexpr char kFiveFilters[] = R"({0,50;0,0;0,0}:
    [10,0]:FunCheckCountIn(:FunGetAllNumber("red"),red.parity.odd)=3;
    [10,0]:FunCheckCountIn(:FunGetAllNumber("red"),red.parity.even)=2;
    [10,0]:FunCheckCountIn(:FunGetAllNumber("red"),red.size.small) in {2,3,4};
    [10,0]:FunCheckCountIn(:FunGetAllNumber("red"),red.zone.z1)>=1;
    [10,0]:FunCheckCountIn(:FunGetAllNumber("red"),red.zone.z3)<=3)";

void PlainCandidates() {
  std::mt19937 random(1);
  std::vector<int> balls(kRedBalls);
  std::iota(balls.begin(), balls.end(), 1);
  for (int turn = 0; turn < kCandidates; ++turn) {
    std::ranges::shuffle(balls, random);
    const std::span pick = std::span(balls).first(kRedPicked);
    std::ranges::sort(pick);
    benchmark::DoNotOptimize(std::ranges::count_if(pick, [](int n) { return n % 2 == 1; }));
    benchmark::DoNotOptimize(std::ranges::count_if(pick, [](int n) { return n % 2 == 0; }));
    benchmark::DoNotOptimize(std::ranges::count_if(pick, [](int n) { return n <= 16; }));
    benchmark::DoNotOptimize(std::ranges::count_if(pick, [](int n) { return n <= 11; }));
    benchmark::DoNotOptimize(std::ranges::count_if(pick, [](int n) { return n >= 23; }));
  }
}

// One long search by the rule with the five filters.
class RuleSearch {
 public:
  RuleSearch() {
    if (!LoadRule(RuleCodeContext(lottery_), row_, rule_)) std::abort();
    for (const auto& group : lottery_.balls.Groups()) {
      const CRuleBallGroup* plan = rule_.FindBallGroup(group->GetCode());
      if (!plan || !pick_.AddGroup(plan->code, plan->pickClass, group->GetChooseBallCount())) std::abort();
    }
    host_.cache = &cache_;
    host_.SetPickResult(&pick_);
    engine_.emplace(
        rule_, statistics_, host_,
        AnnealSettings{
            .coolingInterval = kCandidates, .rejectionLimit = kCandidates, .candidateLimit = kCandidates});
  }

  // Judges kCandidates.
  void Run() {
    if (engine_->Search({}) != SearchResult::Picked) std::abort();
  }

 private:
  const test::PickScene scene_;
  const LotteryContext& lottery_ = scene_.lottery.Context();
  const CDataRow row_ = scene_.RuleRow({{"red01", "$$?6"}, {"blue01", "$$?1"}, {"filters", kFiveFilters}});
  CRule rule_;
  CLotteryChoose pick_;
  CResultCache cache_;
  CFunctionHost host_{scene_.bridge};
  const CNumberStatisticList statistics_ = MakeStatisticList(lottery_.balls).value();
  std::optional<CChooseEngine> engine_;  // Once the rule is loaded.
};

// The long search against as many candidates made and counted in plain C++.
double SearchRatio() {
  RuleSearch search;
  return bench::PairedRatio([&] { return bench::Seconds([&] { search.Run(); }); },
                            [] { return bench::Seconds(PlainCandidates); });
}

// Every ticket of the lottery, judged by the five filters in plain C++, as no search could judge faster.
void JudgeEveryTicket() {
  std::array<int, kRedPicked + 1> ticket{};
  std::array<int, kRedPicked> red{};
  std::iota(red.begin(), red.end(), 1);
  int passed = 0;
  for (;;) {
    for (int blue = 1; blue <= kBlueBalls; ++blue) {
      std::ranges::copy(red, ticket.begin());
      ticket.back() = blue;
      benchmark::DoNotOptimize(ticket.data());
      const std::span reds = std::span(ticket).first(kRedPicked);
      const auto odd = std::ranges::count_if(reds, [](int n) { return n % 2 == 1; });
      const auto small = std::ranges::count_if(reds, [](int n) { return n <= 16; });
      const auto first = std::ranges::count_if(reds, [](int n) { return n <= 11; });
      const auto third = std::ranges::count_if(reds, [](int n) { return n >= 23; });
      passed +=
          (odd == 3) + (kRedPicked - odd == 2) + (small >= 2 && small <= 4) + (first >= 1) + (third <= 3);
    }
    int place = kRedPicked - 1;
    while (place >= 0 && red[place] == kRedBalls - (kRedPicked - 1 - place)) --place;
    if (place < 0) break;
    ++red[place];
    for (int next = place + 1; next < kRedPicked; ++next) red[next] = red[next - 1] + 1;
  }
  benchmark::DoNotOptimize(passed);
}

// Candidates judged per second by the long search, over the tickets judged per second in plain C++: how far
// from the most that a search could do it is. Only a figure.
double BoundFigure() {
  constexpr double kTickets = 17'721'088;  // 1,107,568 ways to draw the red balls, times 16 blue ones.
  constexpr int kRounds = 3;
  RuleSearch search;
  const double seconds = bench::BestRatio([] { return bench::Seconds(JudgeEveryTicket); },
                                          [&] { return bench::Seconds([&] { search.Run(); }); }, kRounds);
  return seconds * kCandidates / kTickets;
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
  return bench::PairedRatio([&] { return bench::Seconds(search); },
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

// Listing the runs of a file that keeps 12 runs of kPicks picks, which first looks for detail rows without
// their run, against reading the detail rows of one of them, as the page does to show it.
double ListingRatio() {
  constexpr int kKeptRuns = 12;
  test::PickScene scene;
  PickServices services = scene.services;
  services.settings.maxChooseCount = kKeptRuns;
  CPickJob last;
  for (int run = 0; run < kKeptRuns; ++run) {
    last = scene.Job({{"red01", "$$?6"}, {"blue01", "$$?1"}}, kPicks);
    RunPickJob(services, last);
    if (last.state != PickJobState::Finished) std::abort();
  }
  const RunStore store(*scene.database, scene.lottery.Context().schemas);
  if (store.ListRuns(PickPageKind::SinglePeriod)->size() != kKeptRuns) std::abort();
  const auto list = [&] {
    return bench::Seconds([&] { benchmark::DoNotOptimize(store.ListRuns(PickPageKind::SinglePeriod)); });
  };
  const auto load = [&] {
    return bench::Seconds([&] { benchmark::DoNotOptimize(store.LoadDetailRows({last.runAid, last.runId})); });
  };
  return bench::BestRatio(list, load);
}

}  // namespace
}  // namespace zorvane

int main(int argc, char** argv) {
  return zorvane::bench::Run(argc, argv,
                             {{"search", 15, zorvane::SearchRatio},
                              {"scheme", 12, zorvane::SchemeRatio},
                              {"bound", std::nullopt, zorvane::BoundFigure},
                              {"picks", 3, zorvane::PicksRatio},
                              {"listing", 0.5, zorvane::ListingRatio}});
}
