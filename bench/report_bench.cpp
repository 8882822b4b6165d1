#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>

#include "platform/number_text.h"
#include "ratio.h"
#include "report/report_dialog.h"
#include "report/window/report_shell.h"
#include "support/report_scene.h"
#include "ui/application.h"

namespace zorvane {
namespace {

constexpr int kRows = 256;
constexpr int kReferences = 256;
constexpr StatisticSetting kSetting{.method = 5, .passes = 3};

// The newest draw first.
std::vector<int> DrawnNumbers(test::ReportScene& scene, const CNumberStatisticGroup& group) {
  std::vector<int> numbers;
  std::string text;
  for (int draw = 1; draw <= kRows + kReferences; ++draw) {
    for (int position = 1; position <= group.resultCount; ++position) {
      scene.draws.GetDrawBallStr(draw, group.code.c_str(), position, text);
      numbers.push_back(ToInt(text));
    }
  }
  return numbers;
}

// Nothing but the statistic of each row, over numbers that are already at hand.
double BareSeconds(test::ReportScene& scene) {
  CNumberStatisticList statistics = MakeStatisticList(scene.Balls()).value();
  double seconds = 0;
  for (CNumberStatisticGroup& group : statistics.groups) {
    const std::vector<int> numbers = DrawnNumbers(scene, group);
    seconds += bench::Seconds([&] {
      for (int row = 1; row <= kRows; ++row) {
        const auto references = std::span(numbers).subspan(row * group.resultCount);
        benchmark::DoNotOptimize(
            CountDrawStatistics(group, references.first(kReferences * group.resultCount), kSetting));
      }
    });
  }
  return seconds;
}

// What the run button does, for all groups and regions, from reading the draws to filling the grid.
double SlowestRatio(std::string_view lottery) {
  test::ReportScene scene(lottery, kRows + kReferences);
  const ReportCatalog catalog(scene.draws, scene.Balls());
  ReportSelectDialog dialog(catalog, scene.lottery.Root());
  dialog.CreateModeless(nullptr);
  double slowest = 0;
  for (int position = 1; position <= catalog.GetModuleCount(); ++position) {
    dialog.OnSelectReport(catalog.GetModuleAt(position)->name);
    for (const auto& [name, value] : {std::pair{"HCount", kRows},
                                      {"RCount", kReferences},
                                      {"SMode", kSetting.method},
                                      {"SCount", kSetting.passes}}) {
      dialog.Host().SetControlValue(name, std::to_string(value).c_str());
    }
    auto& report = dynamic_cast<CIDataWindowShellZorvaneReport&>(*dialog.Children().back());
    const auto fill = [&] { return bench::Seconds([&] { report.DataFillReport(); }); };
    slowest = std::max(slowest, bench::BestRatio(fill, [&] { return BareSeconds(scene); }));
    if (report.Grid()->rowCount != kRows) std::abort();
  }
  return slowest;
}

// The frequency report over `references` reference draws for each of its rows, filled again and again.
class Fill {
 public:
  explicit Fill(int references)
      : scene_(test::kSsq, kRows + references), catalog_(scene_.draws, scene_.Balls()) {
    dialog_.CreateModeless(nullptr);
    dialog_.OnSelectReport(catalog_.GetModuleAt(2)->name);
    for (const auto& [name, value] : {std::pair{"HCount", kRows},
                                      {"RCount", references},
                                      {"SMode", kSetting.method},
                                      {"SCount", kSetting.passes}}) {
      dialog_.Host().SetControlValue(name, std::to_string(value).c_str());
    }
  }

  double Seconds() {
    auto& report = dynamic_cast<CIDataWindowShellZorvaneReport&>(*dialog_.Children().back());
    const double seconds = bench::Seconds([&] { report.DataFillReport(); });
    if (report.Grid()->rowCount != kRows) std::abort();
    return seconds;
  }

 private:
  test::ReportScene scene_;
  const ReportCatalog catalog_;
  ReportSelectDialog dialog_{catalog_, scene_.lottery.Root()};
};

// Ten times the reference draws, against a tenth. The fill spreads over every core, and so the share it gets
// of a busy machine changes from one moment to the next: each round is timed between fills of a tenth.
double FillRatio() {
  setenv("QT_QPA_PLATFORM", "offscreen", /*overwrite=*/1);
  const ui::Application application;
  Fill large(200'000);
  Fill small(20'000);
  return bench::PairedRatio([&] { return large.Seconds(); }, [&] { return small.Seconds(); });
}

double ReportRatio() {
  setenv("QT_QPA_PLATFORM", "offscreen", /*overwrite=*/1);
  const ui::Application application;
  return std::max(SlowestRatio(test::kSsq), SlowestRatio(test::kDigits));
}

}  // namespace
}  // namespace zorvane

int main(int argc, char** argv) {
  return zorvane::bench::Run(argc, argv,
                             {{"report", 4, zorvane::ReportRatio}, {"fill", 11, zorvane::FillRatio}});
}
