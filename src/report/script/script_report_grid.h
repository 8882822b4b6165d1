#pragma once

#include "report/window/report_grid.h"

namespace zorvane {

// The grid of a script report. Every cell holds the text of a CReportItem, from which it is drawn; a text
// that is no item draws an empty cell. Lines between the charts of neighbouring cells use the neighbour
// values that the item itself carries.
class CIDataWindowCntCoreHistoryReportScript : public CIDataWindowCntCoreHistoryReport01 {
 public:
  // `lottery` is the report's own model, which the items name their balls in.
  explicit CIDataWindowCntCoreHistoryReportScript(const CLotteryBall& lottery)
      : CIDataWindowCntCoreHistoryReport01(lottery) {}

  bool DrawCell(ui::Canvas& canvas, const GridCell& cell) override;
};

}  // namespace zorvane
