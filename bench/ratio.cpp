#include "ratio.h"

#include <fmt/core.h>

#include <QString>
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <vector>

#include "driver/screen_messages.h"
#include "platform/process.h"
#include "support/paths.h"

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

namespace {

// Calls the yardstick until its calls add up to `length` seconds, once at least, and answers their mean.
double MeanCall(const std::function<double()>& yardstick, double length) {
  double total = 0;
  int calls = 0;
  do {
    total += yardstick();
    ++calls;
  } while (total < length);
  return total / calls;
}

void PrintUnlessRoutine(QtMsgType, const QMessageLogContext&, const QString& message) {
  if (!test::IsRoutineScreenMessage(message.toStdString())) std::fprintf(stderr, "%s\n", qPrintable(message));
}

}  // namespace

double PairedRatio(const std::function<double()>& ours, const std::function<double()>& yardstick,
                   int rounds) {
  double length = ours();  // Unmeasured: its caches warm, and the yardstick learns how long to run.
  std::vector<double> ratios;
  for (int round = 0; round < rounds; ++round) {
    const double before = MeanCall(yardstick, length / 2);
    length = ours();
    const double after = MeanCall(yardstick, length / 2);
    ratios.push_back(length / ((before + after) / 2));
  }
  const auto middle = ratios.begin() + static_cast<std::ptrdiff_t>(ratios.size() / 2);
  std::ranges::nth_element(ratios, middle);
  return *middle;
}

int Run(int argc, char** argv, std::initializer_list<Ratio> ratios) {
  TuneHeap();
  // Only the figures and what went wrong are printed. The toolkit wants a folder of the session, which a
  // login would have made, and complains without one.
  const test::ScratchFolder session;
  setenv("XDG_RUNTIME_DIR", session.Path().c_str(), /*overwrite=*/0);
  qInstallMessageHandler(PrintUnlessRoutine);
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
