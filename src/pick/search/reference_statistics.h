#pragma once

#include "model/lottery/lottery_context.h"
#include "model/pick/pick_job.h"
#include "model/statistics/draw_statistic.h"

namespace zorvane {

// Counts the balls of the task's reference draws into `list`: a rule with its own setting, a scheme with
// method 1 and one pass. False when a draw lacks a number or holds one that is no ball.
bool CountReferenceStatistics(const LotteryContext& lottery, CNumberStatisticList& list,
                              const CPickTask& task, StatisticSetting setting);

}  // namespace zorvane
