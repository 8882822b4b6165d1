#pragma once

#include <gtest/gtest.h>

#include "expression/rule/rule_parser.h"
#include "expression/rule/rule_writer.h"
#include "functions/builtin_functions.h"
#include "platform/gbk.h"
#include "support/test_lottery.h"

namespace zorvane::test {

// A rule row of a lottery kind and the rule that is read from it.
class RuleBench {
 public:
  explicit RuleBench(std::string_view kind = kSsq) : lottery(kind) {
    InstallBuiltinFunctions(lottery.Features());
    row.values.resize(context.table.GetFieldCount());
  }

  void Set(std::string_view column, std::string_view text) {
    ASSERT_TRUE(row.SetValue(context.table.PositionOfField(column), text)) << column;
  }
  const std::string& Cell(std::string_view column) const {
    return row.GetValue(context.table.PositionOfField(column));
  }

  bool Load() { return LoadRule(context, row, rule); }
  CodeReport Parse(const RuleSection& section = {}) {
    return ParseRuleCodeSection(context, row, rule, section);
  }

  CRuleGroupItem& Item(std::string_view column) { return *GroupOf(column).FindItem(column); }
  // What the writers make of the rule for "ra", "filters" or a group column.
  std::string Written(std::string_view column) {
    if (column == "ra") return WriteResultRequirements(rule);
    if (column == "filters") return WriteRuleFilters(rule);
    return WriteRuleGroupItem(lottery.Context().balls, GroupOf(column), Item(column));
  }

  TestLottery lottery;
  RuleCodeContext context{lottery.Context()};
  CDataRow row;
  CRule rule;

 private:
  CRuleBallGroup& GroupOf(std::string_view column) {
    return *rule.FindBallGroup(column.substr(0, column.size() - 2));
  }
};

}  // namespace zorvane::test
