#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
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

// How many bars a chart cell of `kind` draws side by side: one for each figure of a position list, two for
// the overall and the at-position figure of an ordered group, else one.
int BarCount(ReportKind kind, const ReportCell& cell);

// Calls `take` with each figure that a chart cell writes above its bars.
void ForEachLabel(const ReportCell& cell, const auto& take) {
  if (cell.isList) {
    for (const Figure& figure : cell.list) take(figure.value);
  } else {
    take(cell.overall.value);
    take(cell.atPosition.value);
  }
}

// What the chart cells of a fill show above their bars, column by column, gathered as their texts are
// written, so that the grid can fit its columns to them without reading every text back. A column's cells
// are told apart by how many bars they draw.
class ChartLabels {
 public:
  struct Bars {
    int count = 0;
    std::vector<bool> usual;  // By value: the figures from 0 up to kUsual.
    std::vector<int> others;  // The rest, as often as they come.
  };
  static constexpr int kUsual = 4096;

  // The chart cell of `kind` that stands as value `index`, from 0, of a row.
  void Add(std::size_t index, ReportKind kind, const ReportCell& cell);
  // Nothing where no chart cell stood.
  std::span<const Bars> Column(std::size_t index) const;

 private:
  std::vector<std::vector<Bars>> columns_;
};

}  // namespace zorvane
