#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <string_view>

// A benchmark is the ratio of our cost to a yardstick's, both taken in the same run, so that its limit holds
// on any machine. Use benchmark::DoNotOptimize to keep measured work alive.
namespace zorvane::bench {

// A figure without a limit is only shown.
struct Ratio {
  std::string_view name;
  std::optional<double> limit;
  std::function<double()> measure;
};

// The time that one call takes, in seconds.
double Seconds(const std::function<void()>& work);

// Takes both costs in turn, `rounds` times, and divides the lowest of ours by the lowest of the yardstick.
double BestRatio(const std::function<double()>& ours, const std::function<double()>& yardstick,
                 int rounds = 5);

// For work that takes far longer than its yardstick. The machine's speed changes for hundreds of milliseconds
// at a time, and by a different factor for different work, so each round runs the yardstick just before and
// just after ours, repeated for about as long as ours takes, and divides ours by the yardstick's mean call.
// Answers the median of the rounds' ratios, so that the few rounds whose speed changed within them decide
// nothing.
double PairedRatio(const std::function<double()>& ours, const std::function<double()>& yardstick,
                   int rounds = 9);

// The body of main: prints "name ratio limit" for every benchmark, or for the one named by the first
// argument ("-" for a figure without a limit), and answers non-zero when one is over its limit.
int Run(int argc, char** argv, std::initializer_list<Ratio> ratios);

}  // namespace zorvane::bench
