// The main window's steps whose work follows the number of draws must grow no faster than their draws.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <stdexcept>

#include "app/main_dialog.h"
#include "app/shell/lottery_pages.h"
#include "database/sql_builders.h"
#include "datawindow/bars/button_bar.h"
#include "driver/driver.h"
#include "platform/gbk.h"
#include "platform/guid.h"
#include "ratio.h"
#include "support/test_database.h"
#include "ui/application.h"

namespace zorvane {
namespace {

namespace driver = ui::driver;

constexpr int kFewerDraws = 200'000;
constexpr int kMoreDraws = 1'000'000;
constexpr int kRounds = 5;
constexpr int kStatementsAtATime = 50'000;

// An installation whose 双色球 history holds that many draws, with 三位数 as the open kind. The rows have
// random ids, as imported ones do, so that they come back from the database in no order of their periods.
class Installation {
 public:
  explicit Installation(int draws) {
    {
      const test::TestDatabase database(lottery_);
      for (int first = 1; first <= draws; first += kStatementsAtATime) {
        std::vector<Statement> inserts;
        for (int period = first; period < std::min(first + kStatementsAtATime, draws + 1); ++period)
          inserts.push_back(Draw(period));
        if (!database->ExecuteTransaction(inserts)) throw std::runtime_error("cannot store the draws");
      }
    }
    lottery_.Install(test::kDigits, test::DigitsDefinition());
    if (!lottery_.Activate(test::kDigits) || !lottery_.Environment().SaveConfig())
      throw std::runtime_error("cannot open the other kind");
  }

  const std::filesystem::path& Root() const { return lottery_.Root(); }

 private:
  static Statement Draw(int period) {
    static constexpr const char* kReds[] = {"red01", "red02", "red03", "red04", "red05", "red06"};
    const std::string aid = GuidText(NewGuid()), id = std::to_string(period);
    const std::string blue = std::to_string(period % 16 + 1);
    std::array<std::string, std::size(kReds)> reds;
    std::vector<ColumnValue> cells{{"aid", aid}, {"id", id}, {"date", "2026-01-01"}, {"blue01", blue}};
    for (std::size_t red = 0; red < reds.size(); ++red) {
      reds[red] = std::to_string(5 * red + 1 + period * (red + 1) % 7 % 5);
      cells.push_back({kReds[red], reds[red]});
    }
    return InsertStatement("ssq_history", cells);
  }

  test::TestLottery lottery_;
};

enum Tab { kHistoryTab = 1, kSinglePicksTab = 3 };
enum Step { kChooseKind, kOpenReports, kExport, kOpenRulePick, kStepCount };
using StepSeconds = std::array<double, kStepCount>;

// The main window, driven as a player would.
class MainWindow {
 public:
  explicit MainWindow(CMainDialog& main) : main_(main) {}

  // From the other kind, until the draws are shown.
  double ChooseKind() {
    Choose("三位数"_gbk);
    return bench::Seconds([this] {
      Choose("双色球"_gbk);
      if (!driver::WaitUntil([this] { return !main_.Pages()->History().IsLoading(); })) std::abort();
      driver::Settle();
    });
  }

  // Each dialog is closed as soon as it is up.
  double OpenReports() { return TimeDialog(kHistoryTab, "统计分析图表"_gbk); }
  double Export() { return TimeDialog(kHistoryTab, "导出"_gbk); }
  double OpenRulePick() { return TimeDialog(kSinglePicksTab, "规则选号"_gbk); }

 private:
  void Choose(const std::string& kind) {
    if (!driver::ChooseMenuItem(main_, kind)) std::abort();
  }

  double TimeDialog(int tab, const std::string& caption) {
    LotteryPages& pages = *main_.Pages();
    const TabPage& page = *pages.Tabs().GetPage(tab);
    driver::Click(pages.Tabs(), {page.x + page.width / 2, 12});
    driver::Settle();
    auto& bar = *driver::Find<CIDataWindowCntInformationEx>(&main_);
    const auto button = std::ranges::find(bar.Buttons(), caption, &FlatButton::caption);
    if (button == bar.Buttons().end()) std::abort();
    bool shown = false;
    const double seconds = bench::Seconds([&] {
      driver::OnNextDialog([&](ui::Dialog&) { shown = true; });
      driver::Click(bar, button->face.Center());
    });
    if (!shown) std::abort();
    driver::Settle();
    return seconds;
  }

  CMainDialog& main_;
};

double Median(std::vector<double> values) {
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::ranges::nth_element(values, middle);
  return *middle;
}

// The middle of the rounds' times of each step, in the program started on that installation.
StepSeconds MedianSeconds(const Installation& installation) {
  std::array<std::vector<double>, kStepCount> rounds;
  {
    CMainDialog main(installation.Root());
    driver::OnNextDialog([&](ui::Dialog&) {
      if (!driver::WaitUntil([&] { return main.Pages() && !main.Pages()->History().IsLoading(); }))
        std::abort();
      MainWindow window(main);
      for (int round = 0; round < kRounds; ++round) {
        rounds[kChooseKind].push_back(window.ChooseKind());
        rounds[kOpenReports].push_back(window.OpenReports());
        rounds[kExport].push_back(window.Export());
        rounds[kOpenRulePick].push_back(window.OpenRulePick());
      }
      driver::Close(main);
    });
    main.DoModal();
  }
  StepSeconds medians{};
  for (int step = 0; step < kStepCount; ++step) medians[step] = Median(rounds[step]);
  return medians;
}

// Five times the draws, against the same steps in the same run; the largest quotient of the steps.
double BigWindowRatio() {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  const ui::Application application;
  driver::Install([](const std::string& failure) { throw std::runtime_error(failure); });
  StepSeconds fewer{}, more{};
  {
    const Installation installation(kFewerDraws);
    fewer = MedianSeconds(installation);
  }
  {
    const Installation installation(kMoreDraws);
    more = MedianSeconds(installation);
  }
  double largest = 0;
  for (int step = 0; step < kStepCount; ++step) largest = std::max(largest, more[step] / fewer[step]);
  return largest;
}

}  // namespace
}  // namespace zorvane

int main(int argc, char** argv) {
  return zorvane::bench::Run(argc, argv, {{"bigwindow", 6, zorvane::BigWindowRatio}});
}
