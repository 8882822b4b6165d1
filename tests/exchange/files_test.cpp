#include <gmock/gmock.h>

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
  bool Run(std::string_view script) { return ReplaceFile(path, script) && RunSqlScript(path, *database); }
  std::string Insert(std::string_view key) const {
    return "insert into " + name + " (name,value) VALUES('" + std::string(key) + "','1');";
  }

  test::TestLottery lottery;
  test::TestDatabase database{lottery, GetParam()};
  const std::filesystem::path path = lottery.Root() / "draws.sql";
  const std::string name = "notes";
};
INSTANTIATE_TEST_SUITE_P(Both, SqlScript, testing::ValuesIn(test::kBackends),
                         testing::PrintToStringParamName());

TEST_P(SqlScript, CarriesLongLinesAndReportsWhatWasNotDone) {
  CTableSchema table(name, name);
  table.AddField({.name = "name", .length = 20, .nullAllowed = false, .isKey = true});
  table.AddField({.name = "value", .length = 3000});
  const std::string value = "O'Brien\\" + std::string(2000, 'x');
  ASSERT_TRUE(WriteSqlScript(path, table, std::vector{CDataRow({"a", value})}));
  EXPECT_TRUE(ReadWholeFile(path)->starts_with(
      "create table notes (name VARCHAR(20) NOT NULL,value VARCHAR(3000),PRIMARY KEY(name));\r\n"));
  EXPECT_TRUE(RunSqlScript(path, *database));
  EXPECT_THAT(database.Lines("select value from notes"), ElementsAre(value));

  EXPECT_TRUE(Run("CREATE  TABLE notes (name VARCHAR(1));\n" + Insert("b") + "\r\n\r\n"));
  EXPECT_FALSE(Run(Insert("b") + "\n" + Insert("c")));
  EXPECT_FALSE(Run(Insert("d") + "\nno statement\n" + Insert("e")));
  EXPECT_THAT(database.Lines("select name from notes order by name"), ElementsAre("a", "b", "c", "d"));
  EXPECT_FALSE(RunSqlScript(lottery.Root() / "missing.sql", *database));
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

}  // namespace
}  // namespace zorvane
