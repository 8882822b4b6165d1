#pragma once

#include "model/lottery/lottery_context.h"
#include "model/table/data_row.h"

namespace zorvane {

// Whether a row of the history table holds a whole draw: a ball of its group in every position, and none
// more often than the group's "repeat" value permits. Only such rows serve as targets and in tallies.
bool ValidateDrawNumbers(const LotteryContext& lottery, const CDataRow& row);

}  // namespace zorvane
