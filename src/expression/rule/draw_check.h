#pragma once

#include <optional>
#include <string>

#include "model/lottery/lottery_context.h"
#include "model/table/data_row.h"

namespace zorvane {

// Whether a row of the history table holds a whole draw: a ball of its group in every position, and none
// more often than the group's "repeat" value permits. Only such rows serve as targets and in tallies.
bool ValidateDrawNumbers(const LotteryContext& lottery, const CDataRow& row);

// The first ball column that keeps the row from holding a whole draw, the second of two equal balls where
// one is too many; none when it holds one. Empty without a history table.
std::optional<std::string> FindFaultyBall(const LotteryContext& lottery, const CDataRow& row);

}  // namespace zorvane
