#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "model/lottery/ball_model.h"
#include "model/lottery/lottery_definition.h"
#include "model/lottery/prize_model.h"

// Builds the models of a lottery kind from its definition. A definition comes from outside, so anything
// malformed fails the whole build, which leaves the target empty.
namespace zorvane {

// Parses and type-checks the expression of a prize condition; null when it is not valid.
using ConditionParser = std::function<std::shared_ptr<const CExpression>(std::string_view text)>;

bool ReadBallModel(const CLotteryDefinition& definition, CLotteryBall& target);
// Without a parser, a condition that has an expression fails the build.
bool ReadPrizeModel(const CLotteryDefinition& definition, const ConditionParser& parser,
                    CLotteryPrize& target);

}  // namespace zorvane
