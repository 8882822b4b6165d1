#pragma once

#include "expression/filter/filter_context.h"
#include "model/statistics/draw_statistic.h"

namespace zorvane {

// Counts every group of the list over `count` reference draws from `firstDraw` on (1 is the newest), or over
// as many as there are. Without such draws all figures are 0. False, with incomplete figures, for an empty
// list, a group that the lottery lacks, and a draw with a missing or unknown number.
bool CountHistoryStatistics(CNumberStatisticList& list, const IFilterContext& history, int count,
                            int firstDraw, StatisticSetting setting);

}  // namespace zorvane
