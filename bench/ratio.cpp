#include "ratio.h"

#include <fmt/core.h>

#include <algorithm>
#include <chrono>
#include <limits>

namespace zorvane::bench {

double Seconds(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double BestRatio(const std::function<double()>& ours, const std::function<double()>& yardstick, int rounds) {
  double bestOurs = std::numeric_limits<double>::max();
  double bestYardstick = bestOurs;
  for (int round = 0; round < rounds; ++round) {
    bestOurs = std::min(bestOurs, ours());
    bestYardstick = std::min(bestYardstick, yardstick());
  }
  return bestOurs / bestYardstick;
}

int Run(int argc, char** argv, std::initializer_list<Ratio> ratios) {
  bool allWithinLimits = true;
  for (const Ratio& ratio : ratios) {
    if (argc > 1 && ratio.name != argv[1]) continue;
    const double value = ratio.measure();
    if (!ratio.limit) {
      fmt::print("{} {:.4f} -\n", ratio.name, value);
      continue;
    }
    fmt::print("{} {:.2f} {}\n", ratio.name, value, *ratio.limit);
    allWithinLimits &= value <= *ratio.limit;
  }
  return allWithinLimits ? 0 : 1;
}

}  // namespace zorvane::bench
