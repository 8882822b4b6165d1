#pragma once

#include <string>

#include "expression/rule/filter_code.h"
#include "expression/rule/requirement_code.h"
#include "model/rule/rule.h"

// The canonical spelling of a rule's columns, which reads back as the same rule; only a step without a take
// operation comes back with "?0". WriteResultRequirements and WriteRuleFilters stand beside their parsers.
namespace zorvane {

// The "om" column.
std::string WriteOrderMode(StatisticSetting setting);

// Whether the item's "[count]" could not be read, so that its first step's text holds it.
bool HasUnreadPrefix(const CRuleGroupItem& item);

// A group column, and its pieces. The ball groups supply the regions that shorten a step's list of numbers.
// In an item or a stage, a step that could not be read keeps its text.
std::string WriteRuleGroupItem(const CLotteryBall& lottery, const CRuleBallGroup& group,
                               const CRuleGroupItem& item);
std::string WriteRulePickStage(const CLotteryBall& lottery, const CRuleBallGroup& group,
                               const CRulePickStage& stage);
std::string WriteRulePickStep(const CLotteryBall& lottery, const CRuleBallGroup& group,
                              const CRulePickStep& step);

}  // namespace zorvane
