#include <gmock/gmock.h>

#include <algorithm>

#include "exchange/files/history_text.h"
#include "exchange/files/rule_file.h"
#include "exchange/files/sql_script.h"
#include "model/table/data_set.h"
#include "platform/files.h"
#include "platform/gbk.h"
#include "platform/text.h"
#include "support/test_database.h"

namespace zorvane {
namespace {

using namespace std::string_literals;
using testing::ElementsAre;

// Records as "[a|b|c]" and questions as "many2", in the order in which they came.
std::string Transcript(std::string_view columns, std::string_view text, bool goOn = true) {
  std::string log;
  const auto add = [&](const EsXmlNode& record) {
    log += "[" + std::string(record.Text("a")) + "|" + std::string(record.Text("b")) + "|" +
           std::string(record.Text("c")) + "]";
    return record.Text("a") != "refused";
  };
  const auto ask = [&](LineFault fault, int line) {
    log += fault == LineFault::TooManyFields ? "many" : fault == LineFault::EmptyField ? "empty" : "few";
    log += std::to_string(line);
    return goOn;
  };
  return ReadHistoryText(columns, text, add, ask) ? log : log + "failed";
}

TEST(HistoryText, ReadsFieldsAndAsksAboutBadLines) {
  const std::pair<std::string, std::string> cases[] = {
      {" 1 , 2\t3,\r\n4,5,6", "[1|2|3][4|5|6]"},
      {"1 2\r\n\r\n1 2 3 4\n\r1,,3\n\n,", "few1many3empty4few4empty6"},
      {"1,2,3,,9", "empty1[1|2|3]"},
      {"1 2 3 4,,5", "many1"},
      {"第1期，2丂3"_gbk, "[1|2|3]"},  // The second byte of the last Chinese character is "@".
      {"1\x81,2 3\x81\n4 5 6", "[1|2|3][4|5|6]"},
      {"refused 2 3\n4 5 6", "[refused|2|3]failed"},
      {"", "failed"},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(Transcript("a,b, c,", text), expected) << text;
  EXPECT_EQ(Transcript("a b c", "1 2 3\n1,,3\n4 5 6", false), "[1|2|3]empty2");
  for (const char* columns : {"a,,b", ",a", " "}) EXPECT_EQ(Transcript(columns, "1 2"), "failed") << columns;
}

class SqlScript : public testing::TestWithParam<test::Backend> {
 protected:
  bool Run(std::string_view script) {
    return ReplaceFile(path, script) && RunSqlScript(path, history, *database);
  }
  // Every table of the kind, row by row, so that a change anywhere shows.
  std::vector<std::string> Everything() const {
    std::vector<std::string> lines;
    for (const CTableSchema& table : lottery.Context().schemas.Tables()) {
      lines.push_back(table.GetTableName());
      std::vector<std::string> rows = database.Lines("select * from " + table.GetTableName());
      std::ranges::sort(rows);
      lines.insert(lines.end(), rows.begin(), rows.end());
    }
    return lines;
  }
  std::string Draws() const {
    return Join(database.Lines("select aid,id,date,red01 from ssq_history order by aid"), " ");
  }

  test::TestLottery lottery;
  test::TestDatabase database{lottery, GetParam()};
  const CTableSchema& history = lottery.Table("history");
  const std::filesystem::path path = lottery.Root() / "draws.sql";
};
INSTANTIATE_TEST_SUITE_P(Both, SqlScript, testing::ValuesIn(test::kBackends),
                         testing::PrintToStringParamName());

TEST_P(SqlScript, ReadsBackWhatItWrites) {
  CDataRow row = history.NewDefaultRow();
  for (const auto& [column, value] :
       {std::pair{"aid", "a"}, {"id", "105"}, {"date", "O'Brien\\"}, {"red01", "3"}})
    row.SetValue(history.PositionOfField(column), value);
  ASSERT_TRUE(WriteSqlScript(path, history, std::vector{row}));
  EXPECT_EQ(
      ReadWholeFile(path),
      "create table ssq_history (aid VARCHAR(32) NOT NULL,id VARCHAR(20) NOT NULL,date VARCHAR(30) NOT NULL "
      "DEFAULT '',red00m INTEGER(10) NOT NULL DEFAULT '0',red01 INTEGER(10) NOT NULL,red02 INTEGER(10) "
      "NOT NULL,red03 INTEGER(10) NOT NULL,red04 INTEGER(10) NOT NULL,red05 INTEGER(10) NOT NULL,red06 "
      "INTEGER(10) NOT NULL,blue00m INTEGER(10) NOT NULL DEFAULT '0',blue01 INTEGER(10) NOT NULL,PRIMARY "
      "KEY(aid));\r\n"
      "insert into ssq_history (aid,id,date,red00m,red01,red02,red03,red04,red05,red06,blue00m,blue01) "
      "VALUES('a','105','O\\'Brien\\\\','0','3','','','','','','0','');\r\n");
  EXPECT_TRUE(RunSqlScript(path, history, *database));
  EXPECT_EQ(Draws(), "a|105|O'Brien\\|3");

  // A hand-edited script: other case and blanks, a value that reads as SQL, blank lines at the end.
  EXPECT_TRUE(Run(
      "CREATE  TABLE SSQ_History (x INTEGER);\n"
      "Insert Into ssq_history ( aid , Date ) values ( 'b' , '\\'); delete from ssq_rule; --' ) ;\n\r\n"));
  EXPECT_EQ(Draws(), "a|105|O'Brien\\|3 b||'); delete from ssq_rule; --|");
  // Only inserts that fail make it false; the others stay.
  EXPECT_FALSE(Run("insert into ssq_history (aid) VALUES('a');\ninsert into ssq_history (aid) VALUES('c');"));
  EXPECT_THAT(database.Lines("select aid from ssq_history order by aid"), ElementsAre("a", "b", "c"));
  EXPECT_FALSE(RunSqlScript(lottery.Root() / "missing.sql", history, *database));
}

TEST_P(SqlScript, StopsAtALineItDoesNotWriteAndRunsNoneOfIt) {
  const std::string before = "insert into ssq_history (aid,red01) VALUES('a','1');\n";
  const std::string after = "\ninsert into ssq_history (aid,red01) VALUES('z','1');";
  const std::string head = "insert into ssq_history (aid) VALUES('b'";
  const std::string longest = head + std::string(kMaxScriptLineBytes - head.size() - 2, ' ') + ");";
  const std::string lines[] = {
      "delete from ssq_rule;",
      "drop table ssq_choose_detail;",
      "update ssq_history set red01='99';",
      "insert into ssq_rule (aid,name) VALUES('r','x');",
      "insert into ssq_history (aid) VALUES('b'); delete from ssq_rule;",
      "insert into ssq_history (aid) VALUES('b');delete from ssq_rule where aid<>'b';",
      "insert into ssq_history (aid) select aid from ssq_rule;",
      "insert into ssq_history (aid,aid) VALUES('b','c');",
      "insert into ssq_history (aid,nosuch) VALUES('b','c');",
      "insert into ssq_history (aid) VALUES('b','c');",
      "insert into ssq_history (aid) VALUES('b'),('c');",
      "insert into ssq_history () VALUES();",
      "insert into ssq_history (aid) VALUES('b;",
      "insert into ssq_history (aid) VALUES(b);",
      "insert into ssq_history_old (aid) VALUES('b');",
      "create table ssq_rule (aid VARCHAR(32));",
      "create table ssq_history (aid VARCHAR(32)); drop table ssq_rule;",
      "create table ssq_history (aid VARCHAR(32))",
      " " + longest,
      ";",
      "",
  };
  ASSERT_TRUE(Run(before));
  const std::vector<std::string> untouched = Everything();
  for (const std::string& line : lines) {
    ASSERT_TRUE(database->ExecuteSql("delete from ssq_history where aid='a';"));
    EXPECT_FALSE(Run(before + line + after)) << line;
    EXPECT_EQ(Everything(), untouched) << line;
  }
  EXPECT_TRUE(Run(longest));
  EXPECT_THAT(database.Lines("select aid from ssq_history order by aid"), ElementsAre("a", "b"));
}

TEST_P(SqlScript, CreatesAMissingTableFromItsSchemaNotFromTheScript) {
  ASSERT_TRUE(database->ExecuteSql("drop table ssq_history;"));
  EXPECT_TRUE(
      Run("create table ssq_history (aid VARCHAR(1),evil VARCHAR(9));\r\n"
          "insert into ssq_history (aid,red01) VALUES('long key','7');\r\n"));
  EXPECT_EQ(Draws(), "long key|||7");
}

class RuleFile : public testing::Test {
 protected:
  RuleFile() { rules.Describe(lottery.Table("rule")); }

  bool Write(std::initializer_list<std::string_view> descriptions) {
    std::vector<CDataRow> rows;
    for (const std::string_view description : descriptions) {
      rows.push_back(lottery.Table("rule").NewDefaultRow());
      rows.back().SetValue(rules.table.FindColumn("description"), description);
    }
    return WriteRuleFile(path, "ssq", rules.schema.columns, rows);
  }
  bool Accepts(std::string_view text) { return ReplaceFile(path, text) && ReadRuleFile(path, "ssq"); }

  test::TestLottery lottery;
  CDataSet rules;
  const std::filesystem::path path = lottery.Root() / "rules.crd";
  const std::filesystem::path descriptionPath = lottery.Root() / "rules.crd.txt";
};

TEST_F(RuleFile, HoldsTheEditableColumnsAndListsTheDescriptions) {
  ASSERT_TRUE(Write({""}));
  EXPECT_TRUE(IsMissing(descriptionPath));
  ASSERT_TRUE(Write({"a\r\n\"<", "", "b"}));
  EXPECT_EQ(ReadWholeFile(descriptionPath), "a\r\n\"<\r\n\r\n" + std::string(70, '-') + "\r\nb\0"s);
  EXPECT_EQ(ReadWholeFile(path)->back(), '\0');
  const auto records = ReadRuleFile(path, "ssq");
  ASSERT_TRUE(records);
  ASSERT_EQ(records->size(), 3u);
  EXPECT_EQ(records->front().Text("description"), "a\r\n\"<");
  EXPECT_FALSE(records->front().GetAttribute("aid"));
  EXPECT_FALSE(ReadRuleFile(path, "SSQ"));
}

TEST_F(RuleFile, IsRefusedWhenCutShortOrTooLarge) {
  ASSERT_TRUE(Write({"a", "b"}));
  std::string text = *ReadWholeFile(path);
  const std::size_t end = text.rfind("</esxml>");
  for (const std::size_t length : {std::size_t{0}, text.size() / 2, end, end + 4}) {
    EXPECT_FALSE(Accepts(text.substr(0, length))) << length;
  }
  text.resize(kMaxRuleFileSize);
  EXPECT_TRUE(Accepts(text));
  EXPECT_FALSE(Accepts(text + '\0'));
}

TEST_F(RuleFile, AnExportThatTheImportWouldRefuseIsNotWritten) {
  ASSERT_TRUE(Write({"x"}));
  const std::size_t overhead = ReadWholeFile(path)->size() - 1;
  const std::string longest(kMaxRuleFileSize - overhead, 'x');
  ASSERT_TRUE(Write({longest}));
  EXPECT_EQ(ReadWholeFile(path)->size(), kMaxRuleFileSize);
  EXPECT_TRUE(ReadRuleFile(path, "ssq"));
  EXPECT_FALSE(Write({longest + 'x'}));
  EXPECT_EQ(ReadWholeFile(path)->size(), kMaxRuleFileSize);
  EXPECT_EQ(ReadWholeFile(descriptionPath)->size(), longest.size() + 1);
}

}  // namespace
}  // namespace zorvane
