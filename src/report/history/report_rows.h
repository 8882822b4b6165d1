#pragma once

#include <vector>

#include "model/table/data_row.h"
#include "report/history/report_table.h"
#include "zorvane/report.h"

namespace zorvane {

// One row for each draw from `settings.firstDraw` back in time. A period that is not in the history gets a
// row as the coming draw where there are frequencies to show; the newest draw follows. `lottery` is the model
// that the table was built from.
std::vector<CDataRow> ComputeReportRows(const ReportTable& table, const CLotteryBall& lottery,
                                        IReportDataSource& source, const ReportSettings& settings);

}  // namespace zorvane
