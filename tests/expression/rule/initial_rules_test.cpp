/*
 * Reads the rule records of the test lottery's definition through LoadRule and, where a record has
 * a filters attribute, checks that WriteRuleFilters gives back exactly that text. A stored filter
 * that loads but is spelled otherwise than the writer spells it therefore fails here.
 */
#include <gtest/gtest.h>

#include "expression/rule/rule_parser.h"
#include "expression/rule/rule_writer.h"
#include "functions/builtin_functions.h"
#include "support/test_lottery.h"

namespace zorvane {
namespace {

TEST(InitialRules, LoadAndAreInCanonicalSpelling) {
  test::TestLottery lottery;
  InstallBuiltinFunctions(lottery.Features());
  const CTableSchema& table = lottery.Table(table_key::kRule);
  const EsXmlNode* records =
      lottery.Context().definition.FindNodeByAttribute("table", "name", table.GetTableName());
  ASSERT_TRUE(records);
  ASSERT_EQ(records->Children().size(), 2u);

  for (const EsXmlNode& record : records->Children()) {
    // Starting from a default row lets a record omit columns, while an attribute that names no
    // field of the table stops the test.
    CDataRow row = table.NewDefaultRow();
    for (const auto& [column, value] : record.Attributes()) {
      ASSERT_TRUE(row.SetValue(table.PositionOfField(column), value)) << column;
    }
    CRule rule;
    ASSERT_TRUE(LoadRule(RuleCodeContext(lottery.Context()), row, rule)) << record.Text("id");
    if (const auto filters = record.GetAttribute("filters")) {
      EXPECT_EQ(WriteRuleFilters(rule), *filters);
    }
  }
}

}  // namespace
}  // namespace zorvane
