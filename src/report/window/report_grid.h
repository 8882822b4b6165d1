#pragma once

#include "datawindow/grid/grid.h"
#include "report/history/cell_text.h"
#include "report/history/report_kind.h"

namespace zorvane {

class CLotteryBall;

// The grid of a report: one row for each draw, whose cell texts it draws as pictures. By itself it is the
// grid of the winning numbers.
class CIDataWindowCntCoreHistoryReport01 : public CIDataWindowCntCore {
 public:
  static constexpr ReportKind kKind{ReportLayout::Balls, ReportVariant::Hits};

  // `lottery` is the report's own model, which the cells refer to. It must be there whenever the grid paints.
  // `lottery` is the report shell's own copy of the ball model, which outlives its grid.
  explicit CIDataWindowCntCoreHistoryReport01(const CLotteryBall& lottery, ReportKind kind = kKind);

  // Starts afresh with the columns of that table.
  void SetReportColumns(const CTableSchema& table);
  // Rows of plain balls grow a little when they need room for the dots that count repeats.
  void FitRows(bool withRepeatDots);
  // As ShowRows, for rows whose chart cells told `labels` what they show, which the grid then fits its
  // columns to instead of reading every cell.
  bool ShowReportRows(std::vector<CDataRow> rows, const ChartLabels& labels);

  bool DrawCell(ui::Canvas& canvas, const GridCell& cell) override;

 protected:
  // Widens the row numbers' column to the largest number it shows.
  void OnLoadFinished() override;

  const CLotteryBall& lottery_;

 private:
  // Widens the columns of charts whose figures would not fit above their bars; true when one grew.
  bool WidenChartColumns();

  const ReportKind kind_;
  // While ShowReportRows shows them.
  const ChartLabels* labels_ = nullptr;
  int labelledRows_ = 0;
};

template <ReportLayout Layout, ReportVariant Variant>
class HistoryReportGrid : public CIDataWindowCntCoreHistoryReport01 {
 public:
  static constexpr ReportKind kKind{Layout, Variant};

  explicit HistoryReportGrid(const CLotteryBall& lottery)
      : CIDataWindowCntCoreHistoryReport01(lottery, kKind) {}
};

}  // namespace zorvane
