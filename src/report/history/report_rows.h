#pragma once

#include <atomic>
#include <vector>

#include "model/table/data_row.h"
#include "report/history/cell_text.h"
#include "report/history/report_table.h"
#include "zorvane/report.h"

namespace zorvane {

// How far a computation of rows is: the rows whose reference draws are counted, of how many. Any thread
// may read it while the computation writes it.
struct ReportProgress {
  std::atomic<int> counted = 0;
  std::atomic<int> rows = 0;
};

// One row for each draw from `settings.firstDraw` back in time. A period that is not in the history gets a
// row as the coming draw where there are frequencies to show; the newest draw follows. `lottery` is the model
// that the table was built from. `labels`, when given, learns what the chart cells show above their bars.
std::vector<CDataRow> ComputeReportRows(const ReportTable& table, const CLotteryBall& lottery,
                                        IReportDataSource& source, const ReportSettings& settings,
                                        ReportProgress* progress = nullptr, ChartLabels* labels = nullptr);

}  // namespace zorvane
