#pragma once

#include <string>

#include "model/rule/rule.h"

// What the rule editor writes about the parts of a rule that have no page. Lines end in CR LF.
namespace zorvane {

std::string GroupTitle(const CRuleBallGroup& group);
// The text of the item's tree node.
std::string ItemLabel(const CRuleBallGroup& group, const CRuleGroupItem& item);
std::string ItemTitle(const CRuleBallGroup& group, const CRuleGroupItem& item);

// The steps' texts, one stage to a line. A step without a take operation is left out.
std::string BuildStageOverview(const CRulePickStage& stage);
std::string BuildItemOverview(const CRuleGroupItem& item);
std::string BuildGroupOverview(const CRuleBallGroup& group);

}  // namespace zorvane
