#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "model/lottery/ball_model.h"
#include "model/schema/table_schema.h"
#include "report/history/cell_text.h"
#include "report/history/report_kind.h"
#include "report/history/report_settings.h"

namespace zorvane {

inline constexpr std::string_view kReportTableName = "historyreport";

// What one cell of a row is about: a ball, or a region.
struct ReportItem {
  std::vector<int> balls;  // Indexes, from 0, among the group's balls.
  int number = -1;         // Of a ball.
  RegionPlace region;      // Of a region.
};

// Items that stand side by side and are ranked against each other: the balls of a group, the balls of a
// region, or the regions of a set.
using ReportBlock = std::vector<ReportItem>;

struct ShownGroup {
  const CBallGroup* group;
  std::vector<ReportBlock> blocks;
};

// The columns of a report: the period, then one for each item of each block of each group, in that order.
struct ReportTable {
  ReportKind kind;
  CTableSchema schema;
  std::vector<ShownGroup> groups;  // They point into the model that the table was built from.
};

// The width in pixels of a group's widest ball.
using BallWidth = std::function<int(const CBallGroup&)>;

// A table with only its first column, for the period.
CTableSchema MakeReportSchema(int periodWidth);

// None when the statistic cannot be counted for this lottery, or when two columns would have one name.
std::optional<ReportTable> ConstructReport(ReportKind kind, const CLotteryBall& lottery,
                                           const ColumnChoice& choice, const BallWidth& ballWidth);

}  // namespace zorvane
