/*
 * Compares evaluating a parsed filter expression with a handwritten C++ function that answers the
 * same question, whether exactly three red numbers are odd. Both judge the same 1000 candidates
 * 200 times per measurement, after a first pass has shown that they agree on each one.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <random>
#include <vector>

#include "ratio.h"
#include "support/filter_scene.h"

namespace zorvane {
namespace {

constexpr int kCandidateCount = 1000;
constexpr int kRounds = 200;

std::vector<CLotteryChoose> MakeCandidates() {
  std::mt19937 random(1);
  std::vector<int> balls(33);
  std::iota(balls.begin(), balls.end(), 1);
  std::vector<CLotteryChoose> candidates(kCandidateCount);
  for (CLotteryChoose& candidate : candidates) {
    // Taking the first six of a shuffled 1 to 33 gives distinct numbers, in no order.
    std::ranges::shuffle(balls, random);
    candidate.groups.push_back({.code = "red", .resultSets = {{}}});
    candidate.groups.front().resultSets.front().balls.Assign(std::span(balls).first(6));
  }
  return candidates;
}

// Kept out of line, with its vector made visible to DoNotOptimize, so that the compiler cannot
// fold the yardstick away.
[[gnu::noinline]] bool HasThreeOddNumbers(const CLotteryChoose& candidate) {
  std::vector<int> numbers = candidate.groups.front().resultSets.front().balls.Entries();
  benchmark::DoNotOptimize(numbers.data());
  return std::ranges::count_if(numbers, [](int number) { return number % 2 != 0; }) == 3;
}

// One filter judged for changing candidates, as a search does it, against the same test in plain C++.
double FilterRatio() {
  test::FilterScene scene;
  const CExpression filter = scene.Parse(R"(:FunCheckCountIn(:FunGetAllNumber("red"), red.parity.odd) = 3)");
  const auto passesFilter = [&](const CLotteryChoose& candidate) {
    scene.candidate = &candidate;
    // Results kept from the previous candidate must not answer for this one.
    scene.results.InvalidateFirstKind();
    return EvaluateExpression(filter, scene).value().Bool();
  };
  const std::vector<CLotteryChoose> candidates = MakeCandidates();
  // Both tests act as projections, so their answers are compared candidate by candidate: 3 9 12 20
  // 27 31 has four odd numbers and must be refused by both.
  if (!std::ranges::equal(candidates, candidates, {}, passesFilter, HasThreeOddNumbers)) std::abort();

  const auto time = [&candidates](const auto& passes) {
    return bench::Seconds([&] {
      for (int round = 0; round < kRounds; ++round) {
        benchmark::DoNotOptimize(std::ranges::count_if(candidates, passes));
      }
    });
  };
  return bench::PairedRatio([&] { return time(passesFilter); }, [&] { return time(HasThreeOddNumbers); });
}

}  // namespace
}  // namespace zorvane

int main(int argc, char** argv) {
  return zorvane::bench::Run(argc, argv, {{"filter", 15, zorvane::FilterRatio}});
}
