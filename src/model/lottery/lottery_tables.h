#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "model/lottery/ball_model.h"
#include "model/lottery/prize_model.h"
#include "model/schema/table_schema.h"

namespace zorvane {

// The width in pixels of a group's widest ball. Without one, ball columns get their least width.
using BallMeasure = std::function<int(const CBallGroup&)>;

// The six tables of a lottery kind. None for an empty code, for a group that draws or picks no ball or more
// than two digits can number, and when two columns of a table would share a name.
std::optional<CSchemaCatalog> DescribeLotteryTables(std::string_view lotteryCode, const CLotteryBall& balls,
                                                    const CLotteryPrize& prizes, const BallMeasure& measure);

}  // namespace zorvane
