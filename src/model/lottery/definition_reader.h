#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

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

// Numbers between commas. Empty pieces are skipped, and one that is no number repeats the value before it.
std::vector<int> ParseNumberList(std::string_view text);
// The hexadecimal colour, with or without "0x", that the text starts with; `otherwise` when there is none.
std::uint32_t ParseColour(std::string_view text, std::uint32_t otherwise = kDefaultBackground);

}  // namespace zorvane
