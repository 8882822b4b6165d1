// Painting a grid must not depend on how many rows it has.

#include <cstdlib>

#include "datawindow/grid/grid.h"
#include "driver/driver.h"
#include "ratio.h"
#include "support/test_lottery.h"
#include "ui/application.h"

namespace zorvane {
namespace {

constexpr ui::Size kPageSize{1000, 700};
constexpr int kPaintsPerRound = 20;

// A page of draws, scrolled to its middle.
class DrawPage {
 public:
  // The caller needs an application object alive before it builds a page, because the page holds
  // real widgets.
  DrawPage(const CTableSchema& history, int rowCount) {
    grid_.Create(&stage_);
    grid_.SetBounds(ui::Rect::At({}, kPageSize));
    grid_.SetColumns(history);
    std::vector<CDataRow> rows;
    // Ids run from 100000 up and the other values from 10 to 29, so the text in a cell is as wide
    // in 30000 rows as in 300. Row 25, for example, has the id 100025 and 15 everywhere else.
    for (int row = 0; row < rowCount; ++row) {
      CDataRow& draw =
          rows.emplace_back(std::vector<std::string>(history.GetFieldCount(), std::to_string(10 + row % 20)));
      for (const char* column : {"aid", "id"})
        draw.SetValue(history.PositionOfField(column), std::to_string(100000 + row));
    }
    // A grid without its rows would paint quickly and make the figure meaningless, so a refusal
    // ends the run.
    if (!grid_.ShowRows(std::move(rows))) std::abort();
    grid_.SetCurrentRow(rowCount / 2);
  }

  double Repaint() {
    return bench::Seconds([this] {
      for (int i = 0; i < kPaintsPerRound; ++i) {
        grid_.Refresh();
        ui::driver::Picture(grid_);
      }
    });
  }

 private:
  // Declared before the grid that is created on it, and therefore destroyed after it.
  ui::driver::Stage stage_{kPageSize};
  CIDataWindowCntCore grid_;
};

double Repaint() {
  // Qt reads this variable when the application is constructed, so it has to be set first.
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  const ui::Application application;
  const test::TestLottery lottery;
  DrawPage large(lottery.Table(table_key::kHistory), 30000);
  DrawPage small(lottery.Table(table_key::kHistory), 300);
  return bench::BestRatio([&] { return large.Repaint(); }, [&] { return small.Repaint(); }, 9);
}

}  // namespace
}  // namespace zorvane

int main(int argc, char** argv) {
  return zorvane::bench::Run(argc, argv, {{"repaint", 1.2, zorvane::Repaint}});
}
