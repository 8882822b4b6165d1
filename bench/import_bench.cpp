// Importing and saving draws must grow in step with their number.
#include <fmt/core.h>

#include <cstdlib>

#include "datawindow/pages/history_grid.h"
#include "dialogs/transfer/text_dialogs.h"
#include "driver/driver.h"
#include "ratio.h"
#include "support/test_database.h"
#include "ui/application.h"

namespace zorvane {
namespace {

double ImportAndSave(int lineCount) {
  test::TestLottery lottery;
  const test::TestDatabase database(lottery);
  HistoryTextDialogs dialogs;
  ui::driver::Stage stage;
  CIDataWindowCntCoreHistory grid({lottery.Environment(), &*database}, dialogs);
  grid.Create(&stage);
  grid.SetBounds(stage.ClientRect());
  grid.SetColumns(lottery.Table(table_key::kHistory));
  grid.dataSet.schema.canInsert = grid.dataSet.schema.canUpdate = true;

  std::string lines;
  for (int period = 1; period <= lineCount; ++period)
    lines += fmt::format("{} 2026-01-01 3 9 12 20 27 31 7\r\n", period);
  return bench::Seconds([&] {
    const bool imported = grid.ImportRecords("id,date,red01,red02,red03,red04,red05,red06,blue01", lines);
    if (!imported || grid.SaveChanges() != SaveResult::Saved || grid.rowCount != lineCount) std::abort();
  });
}

double Import() {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  const ui::Application application;
  return bench::BestRatio([] { return ImportAndSave(10000); }, [] { return ImportAndSave(1000); });
}

}  // namespace
}  // namespace zorvane

int main(int argc, char** argv) { return zorvane::bench::Run(argc, argv, {{"import", 11, zorvane::Import}}); }
