/*
 * Adapts the general grid to reports: it sets row heights by the kind of report, widens chart
 * columns until their figures fit, and hands the painting of cells to the cell painter. Columns
 * come first through SetReportColumns, then FitRows, then the rows through ShowReportRows. The
 * chart labels are borrowed for the length of that last call; a load that finishes at another time
 * is measured from the rows themselves.
 */
#include "report/window/report_grid.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "datawindow/grid/grid_layout.h"
#include "report/window/cell_painter.h"

namespace zorvane {
namespace {

struct RowMetrics {
  int height;
  int textTop;
};

constexpr RowMetrics kBallRows{30, 7};
constexpr RowMetrics kDottedBallRows{33, 8};
constexpr RowMetrics kChartRows{146, 65};
constexpr int kRowNumberWidth = 25;

}  // namespace

CIDataWindowCntCoreHistoryReport01::CIDataWindowCntCoreHistoryReport01(const CLotteryBall& lottery,
                                                                       ReportKind kind)
    : lottery_(lottery), kind_(kind) {
  rowHeaderWidth = kRowNumberWidth;
  editableOnly = true;
  FitRows(/*withRepeatDots=*/false);
}

void CIDataWindowCntCoreHistoryReport01::SetReportColumns(const CTableSchema& table) {
  // The columns must be replaced first, since the loop below changes the lines of the new ones.
  SetColumns(table);
  if (!kind_.HasFrequencies()) return;
  // Lines between the bars would cut the chart, so only its two ends have one.
  for (CGridColumn& column : columns)
    column.vertLine = column.ordinal == 1 || column.ordinal == ColumnCount();
}

void CIDataWindowCntCoreHistoryReport01::FitRows(bool withRepeatDots) {
  const RowMetrics& metrics = kind_.HasFrequencies() ? kChartRows
                              : withRepeatDots       ? kDottedBallRows
                                                     : kBallRows;
  rowHeight = metrics.height;
  textTop = metrics.textTop;
}

bool CIDataWindowCntCoreHistoryReport01::ShowReportRows(std::vector<CDataRow> rows,
                                                        const ChartLabels& labels) {
  labels_ = &labels;
  // The count is taken before the rows are moved away. It lets WidenChartColumns check that the
  // labels describe the rows the table now holds.
  labelledRows_ = static_cast<int>(rows.size());
  const bool shown = ShowRows(std::move(rows));
  // The labels belong to the caller and may be gone after this call, so the pointer must not stay.
  labels_ = nullptr;
  return shown;
}

void CIDataWindowCntCoreHistoryReport01::OnLoadFinished() {
  const int width = std::max(kRowNumberWidth, GridLayout::RowNumberWidth(rowCount));
  // Called outside the condition below, where `||` would skip it whenever the row numbers' width
  // had changed.
  const bool widened = WidenChartColumns();
  if (std::exchange(rowHeaderWidth, width) != width || widened) Refresh();
}

// Large histories give counts of five digits and more, which the usual bars leave no room for.
bool CIDataWindowCntCoreHistoryReport01::WidenChartColumns() {
  if (!kind_.HasFrequencies()) return false;
  // Holds references into `columns` and their display attributes, so the columns must not be
  // replaced while the list of charts is in use.
  struct Chart {
    CGridColumn& column;
    ReportCellStyle style;
    int needed = 0;
  };
  std::vector<Chart> charts;
  for (CGridColumn& column : columns) {
    if (column.displayAttr && !column.displayAttr->groupCode.empty())
      charts.push_back({column, {kind_, lottery_, *column.displayAttr, largeRows}});
  }
  ReportCellMeasure measure;
  // Labels are used when their row count matches the table's; otherwise the resident rows are read
  // and measured cell by cell.
  if (labels_ && labelledRows_ == dataSet.table.GetRowCount()) {
    for (Chart& chart : charts) {
      for (const ChartLabels::Bars& bars :
           labels_->Column(static_cast<std::size_t>(chart.column.ordinal) - 1))
        chart.needed = std::max(chart.needed, measure.Width(bars));
    }
  } else {
    dataSet.table.ReadResidentRows([&](const CDataRow& row) {
      for (Chart& chart : charts)
        chart.needed = std::max(chart.needed, measure.Width(row.GetValue(chart.column.ordinal), chart.style));
    });
  }
  bool widened = false;
  for (Chart& chart : charts) {
    // Adds the cell's padding and one more pixel on both sides. Columns grow but are not narrowed
    // here, so a wider column keeps its width.
    const int needed = chart.needed + 2 * (GridLayout::kCellPadding + 1);
    if (chart.column.width < needed) {
      chart.column.width = needed;
      widened = true;
    }
  }
  return widened;
}

bool CIDataWindowCntCoreHistoryReport01::DrawCell(ui::Canvas& canvas, const GridCell& cell) {
  if (const auto& column = cell.column.displayAttr; column && !column->groupCode.empty()) {
    return DrawReportCell(canvas, cell.area, cell.shape.text, {kind_, lottery_, *column, largeRows});
  }
  if (kind_.HasFrequencies()) DrawHeadCell(canvas, cell.area, cell.shape.text, cell.textColour);
  // True tells that the cell has been drawn here. In a report without frequencies, a column
  // without a group code is left undrawn and gives false.
  return kind_.HasFrequencies();
}

}  // namespace zorvane
