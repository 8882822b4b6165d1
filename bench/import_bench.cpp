// Importing and saving draws must grow in step with their number.
#include <fmt/core.h>

#include <cstdlib>

#include "database/sql_builders.h"
#include "datawindow/pages/history_grid.h"
#include "dialogs/transfer/text_dialogs.h"
#include "driver/driver.h"
#include "ratio.h"
#include "support/test_database.h"
#include "ui/application.h"

namespace zorvane {
namespace {

// What a save of `lineCount` imported draws takes, or with `importToo` the import and the save.
double ImportAndSave(int lineCount, bool importToo = true) {
  test::TestLottery lottery;
  const test::TestDatabase database(lottery);
  HistoryTextDialogs dialogs;
  ui::driver::Stage stage;
  CIDataWindowCntCoreHistory grid({lottery.Environment(), &*database}, dialogs);
  grid.Create(&stage);
  grid.SetBounds(stage.ClientRect());
  // The grid reads the periods that the history holds with its own select, as it does in the program.
  const CTableSchema& history = lottery.Table(table_key::kHistory);
  grid.SetColumns(history, BuildSelectSql(history).Text());
  grid.dataSet.schema.canInsert = grid.dataSet.schema.canUpdate = true;

  std::string lines;
  for (int period = 1; period <= lineCount; ++period)
    lines += fmt::format("{} 2026-01-01 3 9 12 20 27 31 7\r\n", period);
  const auto import = [&] {
    if (!grid.ImportRecords("id,date,red01,red02,red03,red04,red05,red06,blue01", lines)) std::abort();
  };
  const auto save = [&] {
    if (grid.SaveChanges() != SaveResult::Saved || grid.rowCount != lineCount) std::abort();
  };
  if (importToo) return bench::Seconds([&] { import(), save(); });
  import();
  return bench::Seconds(save);
}

// The yardstick imports as many draws as ours, in ten imports of a tenth each, every one into a database and
// grid of its own, and counts their mean. Both sides then take as long, so that a disturbance of the machine
// is as likely to spoil the best of either, and the ratio does not take the luck of a short run for growth.
double MeanOfTenths(int lineCount) {
  constexpr int kParts = 10;
  double total = 0;
  for (int part = 0; part < kParts; ++part) total += ImportAndSave(lineCount / kParts);
  return total / kParts;
}

// Rounds of both, of which the best of each counts.
constexpr int kRounds = 10;

double Import() {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  const ui::Application application;
  return bench::BestRatio([] { return ImportAndSave(10000); }, [] { return MeanOfTenths(10000); }, kRounds);
}

// Saving ten times the draws in one grid, against saving a tenth. Each call sets up a new database and grid,
// which takes longer than the save itself. The saves of a tenth run just before and just after each large
// one, for about as long: the best of a few short saves may fall in a quiet moment of the machine that no
// large save finds, and a busy machine then reads as growth.
double Save() {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  const ui::Application application;
  constexpr int kSaveRounds = 5;
  return bench::PairedRatio([] { return ImportAndSave(200'000, false); },
                            [] { return ImportAndSave(20'000, false); }, kSaveRounds);
}

}  // namespace
}  // namespace zorvane

int main(int argc, char** argv) {
  return zorvane::bench::Run(argc, argv, {{"import", 11, zorvane::Import}, {"save", 12, zorvane::Save}});
}
