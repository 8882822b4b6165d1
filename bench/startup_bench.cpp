// The real program with 3,000 draws, until they are on the screen, against a Qt program with an empty window.
#include <stdexcept>

#include "database/sql_builders.h"
#include "platform/number_text.h"
#include "ratio.h"
#include "support/test_database.h"
#include "support/virtual_display.h"

namespace zorvane::bench {
namespace {

// Both figures come from a single start. Units don't matter to the result, since only ratios of
// like figures are used.
struct Cost {
  double seconds;
  double peakMemory;
};

void StoreDraws(test::TestLottery& lottery) {
  std::vector<Statement> inserts;
  for (int period = 1; period <= 3000; ++period) {
    // The varying ball runs from 1 to 16 (period 15 gives 16, period 16 gives 1), so it stays
    // below the fixed 17 and the red numbers of each draw are distinct and ascending.
    const std::string id = std::to_string(period), ball = std::to_string(period % 16 + 1);
    inserts.push_back(InsertStatement("ssq_history", {{"aid", id},
                                                      {"id", id},
                                                      {"date", "2026-01-01"},
                                                      {"red01", ball},
                                                      {"red02", "17"},
                                                      {"red03", "20"},
                                                      {"red04", "24"},
                                                      {"red05", "29"},
                                                      {"red06", "33"},
                                                      {"blue01", ball}}));
  }
  // One transaction takes all the inserts.
  if (!test::TestDatabase(lottery)->ExecuteTransaction(inserts))
    throw std::runtime_error("cannot store the draws");
}

// VmHWM is the largest resident size that the kernel has recorded for the process. It can be read
// only while the process still has its entry under /proc.
double PeakMemory(const test::ChildProcess& process) {
  constexpr std::string_view kField = "VmHWM:";
  const std::string status = ReadWholeFile("/proc/" + std::to_string(process.Id()) + "/status").value();
  return ToDouble(status.substr(status.find(kField) + kField.size()));
}

// Keeps one filled lottery folder and one display for all the starts of a measurement, so both
// programs meet the same conditions.
class Starter {
 public:
  Starter() { StoreDraws(lottery_); }

  Cost Ours() const {
    // Waits for the balls and not just for a window, so reading and painting the draws count as
    // part of the start.
    return Start("zorvane", [this] { return display_.ShowsRedBalls(); });
  }
  Cost Yardstick() const {
    return Start("empty_window", [this] { return IsLit(); });
  }

 private:
  bool IsLit() const {
    return display_.Shows([](std::uint32_t pixel) { return pixel != 0; });
  }

  Cost Start(const char* program, const std::function<bool()>& painted) const {
    // Declared outside the timed work, so that the program is still there when its memory is read,
    // and ends when this method returns.
    std::optional<test::ChildProcess> process;
    // The display is shared, so what the previous program left on it must be gone first, or it
    // would pass for the new window.
    bool shown = test::Eventually([this] { return !IsLit(); });
    const double seconds = Seconds([&] {
      process.emplace(std::vector<std::string>{test::BuildFolder() / "bin" / program},
                      display_.Environment(lottery_.Root()));
      // When the display never went dark, this wait is skipped and the start counts as failed.
      shown = shown && test::Eventually(painted);
    });
    if (!shown) throw std::runtime_error(std::string(program) + " shows nothing");
    return {seconds, PeakMemory(*process)};
  }

  test::TestLottery lottery_;
  const test::VirtualDisplay display_;
};

// A start is short beside the spells in which the machine runs slowly, and either side's best of a few
// starts may miss the quick spells that the other caught. Enough rounds give both sides their quick starts.
constexpr int kRounds = 15;

// Each start takes both figures and the member pointer picks the one to compare. With 15 rounds, a
// measurement makes 30 starts.
double Measure(double Cost::*cost) {
  const Starter starter;
  return BestRatio([&] { return starter.Ours().*cost; }, [&] { return starter.Yardstick().*cost; }, kRounds);
}

}  // namespace
}  // namespace zorvane::bench

int main(int argc, char** argv) {
  using namespace zorvane::bench;
  return Run(argc, argv,
             {{"startup", 3, [] { return Measure(&Cost::seconds); }},
              {"memory", 2, [] { return Measure(&Cost::peakMemory); }}});
}
