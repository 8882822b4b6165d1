#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/pick/pick_class.h"
#include "model/rule/pick_plan.h"
#include "model/rule/pick_step.h"
#include "model/statistics/draw_statistic.h"

// A rule is a tree of plain values: a copy is independent, and whoever holds one uses it on one thread.
// The number of a stage or step is its place in its vector, from 1 (see ElementAt).
namespace zorvane {

// The numbers that a stage yields are the upper source of the next one.
struct CRulePickStage {
  std::vector<CRulePickStep> steps;
};

// How one pick position of a ball group is picked.
struct CRuleGroupItem {
  std::string code;     // The name of its column, such as "red01".
  int position = 0;     // From 1.
  int outputCount = 0;  // In a grouped pick, how many results the item yields.
  std::vector<CRulePickStage> stages;
};

struct CRuleBallGroup {
  std::string code;
  std::string groupName;
  PickClass pickClass = PickClass::None;  // The rule's, as it was when the group was built.
  std::vector<CRuleGroupItem> items;      // One per pick position, in order.

  CRuleGroupItem* FindItem(std::string_view column) { return ElementWithCode(items, column); }
  const CRuleGroupItem* FindItem(std::string_view column) const { return ElementWithCode(items, column); }
  CRuleGroupItem* FindItemById(int position) { return ElementAt(items, position); }
  const CRuleGroupItem* FindItemById(int position) const { return ElementAt(items, position); }
};

// One row of the rule table.
struct CRule : PickPlan {
  PickClass pickClass = PickClass::None;
  StatisticSetting statistic{.method = 1, .passes = 3};  // The "om" column.
  std::vector<CRuleBallGroup> ballGroups;                // In the order of the lottery kind.

  CRuleBallGroup* FindBallGroup(std::string_view code) { return ElementWithCode(ballGroups, code); }
  const CRuleBallGroup* FindBallGroup(std::string_view code) const {
    return ElementWithCode(ballGroups, code);
  }
};

}  // namespace zorvane
