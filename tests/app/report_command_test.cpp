/*
 * Imports five draws and checks that the report dialog's grid lists them, and that the session's
 * report draws are empty again once the dialog has closed.
 */
#include "app/main_window_fixture.h"
#include "report/window/report_grid.h"

namespace zorvane::test {
namespace {

using ReportCommand = MainWindowTest;

TEST_F(ReportCommand, ShowsTheDrawsOfTheHistoryPage) {
  Run([&] {
    Import(DrawLines(2024001, 5));
    ui::driver::OnNextDialog([](ui::Dialog& dialog) {
      const auto* grid = ui::driver::Find<CIDataWindowCntCoreHistoryReport01>(&dialog);
      ASSERT_TRUE(grid);
      EXPECT_EQ(grid->rowCount, 5);
      // Five draws from 2024001 on end at 2024005, so row 1 holds the newest.
      EXPECT_EQ(grid->dataSet.table.GetCell(1, 1), "2024005");
    });
    Press("统计分析图表"_gbk);
    EXPECT_EQ(Session().ReportDraws().CheckHistoryRecordCount(), 0);
  });
}

}  // namespace
}  // namespace zorvane::test
