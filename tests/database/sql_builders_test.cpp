/*
 * Compares the SQL text built from a small sample table with exact expected strings, and checks
 * when the builders return nothing. CDataSet takes its columns and key from the schema through
 * Describe, and the row supplies only values, matched by position. The last test sends values
 * through Statement and back.
 */
#include "database/sql_builders.h"

#include <gtest/gtest.h>

#include "model/schema/table_schema.h"
#include "model/table/data_set.h"
#include "platform/gbk.h"

namespace zorvane {
namespace {

CTableSchema SampleTable() {
  CTableSchema table("t", "x_t");
  table.AddField(
      {.name = "id", .type = ValueClass::Integer, .length = 10, .nullAllowed = false, .isKey = true});
  table.AddField({.name = "name", .length = 32, .defaultValue = "n'a"});
  // Length 11 turns this integer into VARCHAR(11) in the create text, while id with length 10
  // stays INTEGER(10).
  table.AddField({.name = "big", .type = ValueClass::Integer, .length = 11});
  return table;
}

TEST(SqlBuilders, WriteTheTextOfScriptFiles) {
  const CTableSchema table = SampleTable();
  CDataSet dataSet;
  dataSet.Describe(table);
  // Two values for three columns: big is written as '' in both the insert and the update.
  const CDataRow row({"7", R"(O'Neil\x)"});

  EXPECT_EQ(BuildCreateTableSql(table)->Text(),
            R"(create table x_t (id INTEGER(10) NOT NULL,name VARCHAR(32) DEFAULT 'n\'a',big VARCHAR(11),)"
            "PRIMARY KEY(id));");
  EXPECT_EQ(BuildInsertSql(row, dataSet, "x_t")->Text(),
            R"(insert into x_t (id,name,big) VALUES('7','O\'Neil\\x','');)");
  EXPECT_EQ(BuildUpdateSql(row, dataSet, "x_t")->Text(),
            R"(update x_t set name='O\'Neil\\x',big='' where id='7';)");
  EXPECT_EQ(DeleteStatement("x_t", {{"id", "7"}, {"name", "a"}}).Text(),
            "delete from x_t where id='7' and name='a';");
  EXPECT_EQ(BuildSelectSql(table, "order by id desc").Text(),
            "select id,name,big from x_t order by id desc;");
}

TEST(SqlBuilders, RefuseWhatWouldHitTheWrongRowsOrColumns) {
  const CTableSchema table = SampleTable();
  CDataSet dataSet;
  dataSet.Describe(table);
  const CDataRow row({"7", "a", "1"});
  EXPECT_FALSE(BuildUpdateSql(row, dataSet, "other"));
  dataSet.schema.keys[0].columnNames = {"absent"};
  EXPECT_FALSE(BuildUpdateSql(row, dataSet, "x_t"));
  // With every column in the key, no column is left for the set clause.
  dataSet.schema.keys[0].columnNames = {"id", "name", "big"};
  EXPECT_FALSE(BuildUpdateSql(row, dataSet, "x_t"));

  EXPECT_TRUE(BuildCheckedInsertSql({{"ID", "1"}}, table));
  EXPECT_FALSE(BuildCheckedInsertSql({{"id", "1"}, {"name) select 1,user(", "1"}}, table));
}

TEST(Statement, GivesItsValuesBackUnchanged) {
  // In GBK the second byte of 錦 is 0x5C, the code of the backslash, so escaping and splitting must
  // go by character, not by byte.
  const std::vector<std::string> values = {"", "錦"_gbk, "錦' or '1'='1"_gbk, "\\'?;\r\n"};
  Statement statement;
  for (const std::string& value : values) statement.AppendValue(value).Append(",");
  EXPECT_EQ(statement.Split()->values, values);
  // None of these closes its quote: the second ends in an escaped one, the third in a lone
  // backslash.
  for (const char* open : {"a='", "a='x\\'", "a='x\\"}) EXPECT_FALSE(Statement(open).Split()) << open;
}

}  // namespace
}  // namespace zorvane
