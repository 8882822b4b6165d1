#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/statistics/draw_statistic.h"
#include "report/history/report_kind.h"

// The texts that a report's rows hold and its painters read; docs/formats.md spells them out. Reading stops
// at the first field that does not match, and the rest keep their defaults.
namespace zorvane {

// The first column of a report with frequencies: the row's period and how they were counted.
struct HeadCell {
  std::int64_t period = 0;
  int referenceCount = 0;
  StatisticSetting statistic{0, 0};
};

std::string WriteHeadCell(const HeadCell& cell);
HeadCell ReadHeadCell(std::string_view text);

struct Figure {
  int value = 0;
  int maximum = 0;     // The top of the scale that the group's cells share in this row.
  double average = 0;  // The value that the cell would have if all balls were equally frequent.
};

// The positions, from 1, of a group in its lottery, of a set in that group and of a region in that set.
struct RegionPlace {
  int group = 0;
  int set = 0;
  int region = 0;
};

struct ReportCell {
  int order = 0;  // The group's, like the next.
  int repeat = 0;
  int position = 0;  // The result position that counts; 0 for all.
  Figure overall;
  Figure atPosition;  // Zeros unless the group is ordered.

  // A position list takes the place of those two: the figure over all positions, then one for each.
  bool isList = false;
  int lastPosition = 0;
  std::vector<Figure> list;

  int number = -1;
  RegionPlace region;
  int hits = 0;  // How many counted balls of the row's draw belong here.
};

enum class CellForm { Ball, Statistic, Region, LabelledRegion };

constexpr CellForm FormOf(ReportKind kind) {
  if (!kind.HasFrequencies()) return CellForm::Ball;
  if (kind.layout != ReportLayout::Regions) return CellForm::Statistic;
  return kind.IsRanked() ? CellForm::LabelledRegion : CellForm::Region;
}

// Each form has only some of the fields.
std::string WriteCell(CellForm form, const ReportCell& cell);
ReportCell ReadCell(CellForm form, std::string_view text);

}  // namespace zorvane
