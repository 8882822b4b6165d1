/*
 * Checks three ways in which draws and rules enter or leave the program: pasted history text, SQL
 * scripts of the history table, and rule files. The text tests turn the reader's callbacks into
 * one string, so that records and questions are compared in order. The script tests write a file,
 * run it against a real database on each backend and compare the stored rows, with the held
 * periods read afresh before each run. The rule tests write and read files on disk, including
 * their size limit and the separate file of descriptions.
 */
#include <gmock/gmock.h>

#include <algorithm>

#include "exchange/files/history_text.h"
#include "exchange/files/rule_file.h"
#include "exchange/files/sql_script.h"
#include "exchange/records/draw_admission.h"
#include "model/table/data_set.h"
#include "platform/files.h"
#include "platform/gbk.h"
#include "platform/text.h"
#include "support/failure_log.h"
#include "support/ordinary_user.h"
#include "support/test_database.h"

namespace zorvane {
namespace {

using namespace std::string_literals;
using testing::ElementsAre;

// Records as "[a|b|c]" and questions as "many2", in the order in which they came. A record whose first
// field is "held" fails the check.
std::string Transcript(std::string_view columns, std::string_view text, bool goOn = true) {
  std::string log;
  const auto add = [&](const EsXmlNode& record) {
    log += "[" + std::string(record.Text("a")) + "|" + std::string(record.Text("b")) + "|" +
           std::string(record.Text("c")) + "]";
    // The record is logged before it is refused, and the refusal ends the reading as a failure:
    // "refused 2 3\n4 5 6" gives "[refused|2|3]failed", without the second line.
    return record.Text("a") != "refused";
  };
  const auto ask = [&](LineFault fault, int line) {
    log += fault == LineFault::TooManyFields ? "many"
           : fault == LineFault::BadField    ? "empty"
           : fault == LineFault::PeriodHeld  ? "held"
                                             : "few";
    log += std::to_string(line);
    // Answering false ends the reading at this line, but that is no failure: "failed" is not added
    // to the log.
    return goOn;
  };
  const auto check = [](const EsXmlNode& record) {
    return record.Text("a") == "held" ? std::optional(LineFault::PeriodHeld) : std::nullopt;
  };
  // The condition runs the whole reading first, so the log is complete when either branch uses it.
  return ReadHistoryText(columns, text, add, ask, check) ? log : log + "failed";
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
      {"held 2 3\nheld 2\n4 5 6", "held1few2[4|5|6]"},
      {"", "failed"},
  };
  // The column list may itself have blanks and a comma at its end; it still names three columns.
  for (const auto& [text, expected] : cases) EXPECT_EQ(Transcript("a,b, c,", text), expected) << text;
  EXPECT_EQ(Transcript("a b c", "1 2 3\n1,,3\n4 5 6", false), "[1|2|3]empty2");
  EXPECT_EQ(Transcript("a b c", "held 2 3\n4 5 6", false), "held1");
  // An empty name in the column list, or no name at all, fails before any line is asked about,
  // although "1 2" would be a line to ask about.
  for (const char* columns : {"a,,b", ",a", " "}) EXPECT_EQ(Transcript(columns, "1 2"), "failed") << columns;
}

// A whole draw of the test kind, with its key when `aid` is given.
std::string Insert(std::string_view aid, std::string_view period,
                   std::string_view draw = "'3','8','15','22','27','31','9'",
                   std::string_view date = "2025-01-12") {
  // Without a key the column is left out as well, which is not the same as an empty key: the first
  // gets a new key, the second is refused.
  const std::string keyColumn = aid.empty() ? "" : "aid,";
  const std::string key = aid.empty() ? "" : "'" + std::string(aid) + "',";
  // The values go in unescaped and `draw` brings its own quotes, so a caller can put a malformed
  // value into an otherwise sound statement.
  return "insert into ssq_history (" + keyColumn +
         "id,date,red01,red02,red03,red04,red05,red06,blue01) VALUES(" + key + "'" + std::string(period) +
         "','" + std::string(date) + "'," + std::string(draw) + ");";
}

class SqlScript : public testing::TestWithParam<test::Backend> {
 protected:
  // Run as the history page runs it, with the periods that the database holds.
  bool Run(std::string_view script) { return ReplaceFile(path, script) && RunFile(path); }
  bool RunFile(const std::filesystem::path& file) { return Outcome(file).complete; }
  ScriptOutcome Outcome(const std::filesystem::path& file) {
    // Read from the table at each run, so a period stored by an earlier run counts as held in the
    // next. Only the period is known here; its balls are left empty.
    HeldDraws held;
    if (const auto stored = database->Query(Statement("select id from ssq_history"))) {
      // The query has one column, found at position 1. The period must be a number, or std::stoll
      // throws.
      for (const CDataRow& row : stored->rows) held.emplace(std::stoll(row.GetValue(1)), DrawBalls());
    }
    DrawAdmission draws(lottery.Context(), held);
    return RunSqlScript(file, history, *database, draws);
  }
  // Every table of the kind, row by row, so that a change anywhere shows.
  std::vector<std::string> Everything() const {
    std::vector<std::string> lines;
    for (const CTableSchema& table : lottery.Context().schemas.Tables()) {
      lines.push_back(table.GetTableName());
      std::vector<std::string> rows = database.Lines("select * from " + table.GetTableName());
      // The query sets no order, so the rows are sorted before two snapshots are compared.
      std::ranges::sort(rows);
      lines.insert(lines.end(), rows.begin(), rows.end());
    }
    return lines;
  }
  std::string Draws() const {
    return Join(database.Lines("select aid,id,date,red01 from ssq_history order by aid"), " ");
  }

  // The members below are initialized from this one, so it must stay declared first.
  test::TestLottery lottery;
  test::TestDatabase database{lottery, GetParam()};
  const CTableSchema& history = lottery.Table("history");
  const std::filesystem::path path = lottery.Root() / "draws.sql";
};
INSTANTIATE_TEST_SUITE_P(Both, SqlScript, testing::ValuesIn(test::kBackends),
                         testing::PrintToStringParamName());

TEST_P(SqlScript, ReadsBackWhatItWrites) {
  const auto draw = [&](std::initializer_list<std::pair<const char*, const char*>> values) {
    // Columns that are not named keep the schema's defaults, which is why the written script has
    // '0' for red00m and '' for red02.
    CDataRow row = history.NewDefaultRow();
    for (const auto& [column, value] : values) row.SetValue(history.PositionOfField(column), value);
    return row;
  };
  ASSERT_TRUE(WriteSqlScript(
      path, history,
      std::vector{draw({{"aid", "a"}, {"id", "105"}, {"date", "O'Brien\\"}, {"red01", "3"}})}));
  EXPECT_EQ(
      ReadWholeFile(path),
      "create table ssq_history (aid VARCHAR(32) NOT NULL,id VARCHAR(20) NOT NULL,date VARCHAR(30) NOT NULL "
      "DEFAULT '',red00m INTEGER(10) NOT NULL DEFAULT '0',red01 INTEGER(10) NOT NULL,red02 INTEGER(10) "
      "NOT NULL,red03 INTEGER(10) NOT NULL,red04 INTEGER(10) NOT NULL,red05 INTEGER(10) NOT NULL,red06 "
      "INTEGER(10) NOT NULL,blue00m INTEGER(10) NOT NULL DEFAULT '0',blue01 INTEGER(10) NOT NULL,PRIMARY "
      "KEY(aid));\r\n"
      "insert into ssq_history (aid,id,date,red00m,red01,red02,red03,red04,red05,red06,blue00m,blue01) "
      "VALUES('a','105','O\\'Brien\\\\','0','3','','','','','','0','');\r\n");
  // That is no draw, so none of it is stored.
  EXPECT_FALSE(RunFile(path));
  EXPECT_EQ(Draws(), "");
  CDataRow whole = draw({{"aid", "a"},
                         {"id", "105"},
                         {"date", "2025-01-12"},
                         {"red01", "3"},
                         {"red02", "8"},
                         {"red03", "15"},
                         {"red04", "22"},
                         {"red05", "27"},
                         {"red06", "31"},
                         {"blue01", "9"}});
  ASSERT_TRUE(WriteSqlScript(path, history, std::vector{whole}));
  EXPECT_TRUE(RunFile(path));
  EXPECT_EQ(Draws(), "a|105|2025-01-12|3");

  // A hand-edited script: other case and blanks, a value that reads as SQL, blank lines at the end.
  EXPECT_TRUE(Run(
      "CREATE  TABLE SSQ_History (x INTEGER);\n"
      "Insert Into ssq_history ( aid , ID,date,red01,red02,red03,red04,red05,red06,Blue01 ) values ( '\\'); "
      "delete from ssq_rule; --' , '106','2025-01-14' ,'1','7','8','17','20','22', '6' ) ;\n\r\n"));
  // The escaped quote did not end the value, so the whole text was stored as the key and the
  // delete in it was not run. It sorts first because a quote comes before "a". The create line
  // with its single column x left the existing table as it was.
  EXPECT_EQ(Draws(), "'); delete from ssq_rule; --|106|2025-01-14|1 a|105|2025-01-12|3");
  // Only inserts that fail make it false; the others stay.
  EXPECT_FALSE(Run(Insert("a", "107") + "\n" + Insert("c", "108")));
  // Key "a" is already taken, so the draw of period 107 fails on the primary key, and the line
  // after it is still run.
  EXPECT_THAT(database.Lines("select aid from ssq_history order by aid"),
              ElementsAre("'); delete from ssq_rule; --", "a", "c"));
  EXPECT_FALSE(RunFile(lottery.Root() / "missing.sql"));
}

TEST_P(SqlScript, StopsAtALineItDoesNotWriteOrWhoseDrawIsUnsoundAndRunsNoneOfIt) {
  const std::string before = Insert("a", "1") + "\n";
  const std::string after = "\n" + Insert("z", "3");
  const std::string whole = Insert("b", "2");
  // Blanks before the closing ");" bring the line to exactly the limit: a statement of 200 bytes
  // keeps its first 198, gets the limit less 200 in blanks, and ends with the 2 bytes taken off.
  // One more blank, as in the list below, makes it too long.
  const std::string longest =
      whole.substr(0, whole.size() - 2) + std::string(kMaxScriptLineBytes - whole.size(), ' ') + ");";
  // Each line stands between two sound ones. The first group is not in the form that the script
  // writer uses: other statements or tables, a second statement on the line, unknown or repeated
  // columns, a wrong count of values, an unclosed quote, a blank line with more text after it. The
  // second is well formed but holds no possible draw, such as a red ball 34, a blue ball 17, a
  // ball twice or the date 2025-02-30.
  const std::string lines[] = {
      "delete from ssq_rule;",
      "drop table ssq_choose_detail;",
      "update ssq_history set red01='99';",
      "insert into ssq_rule (aid,name) VALUES('r','x');",
      whole + " delete from ssq_rule;",
      whole.substr(0, whole.size() - 1) + ";delete from ssq_rule where aid<>'b';",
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
      // Draws that no draw of the kind can be, and a key that is empty.
      Insert("b", "abc"),
      Insert("b", "0"),
      Insert("b", "-2"),
      Insert("b", " 2"),
      Insert("b", "2", "'3','8','15','22','27','31','9'", "notadate"),
      Insert("b", "2", "'3','8','15','22','27','31','9'", "2025-02-30"),
      Insert("b", "2", "'99','99','-5','0','7','7','77'", "2025-01-12"),
      Insert("b", "2", "'3','8','15','22','27','27','9'"),
      Insert("b", "2", "'3','8','15','22','27','34','9'"),
      Insert("b", "2", "'3','8','15','22','27','31','17'"),
      Insert("b", "2", "'3','8','15','22','27','31','9x'"),
      Insert("b", "2", "'3','8','15','22','27','31',''"),
      "insert into ssq_history (aid,id,date,red01,red02,red03,red04,red05,red06) "
      "VALUES('b','2','2025-01-12','3','8','15','22','27','31');",
      "insert into ssq_history (aid,id,date,red01,red02,red03,red04,red05,red06,blue01) "
      "VALUES('','2','2025-01-12','3','8','15','22','27','31','9');",
  };
  ASSERT_TRUE(Run(before));
  // Taken with draw "a" stored, which is the state that each run below must bring back.
  const std::vector<std::string> untouched = Everything();
  for (const std::string& line : lines) {
    // Without this, period 1 would be held and the first line would store nothing. Equal snapshots
    // then show that "a" was stored again, that the bad line did nothing in any table of the kind,
    // and that "z" after it was not reached.
    ASSERT_TRUE(database->ExecuteSql("delete from ssq_history where aid='a';"));
    EXPECT_FALSE(Run(before + line + after)) << line;
    EXPECT_EQ(Everything(), untouched) << line;
  }
  EXPECT_TRUE(Run(longest));
  EXPECT_THAT(database.Lines("select aid from ssq_history order by aid"), ElementsAre("a", "b"));
}

// Each period once: a repeated one is left out with the others still stored, and a line without its key
// gets a new one rather than an empty one, so that a second run finds every period held.
TEST_P(SqlScript, LeavesOutAPeriodThatIsHeldAndGivesAMissingKeyANewOne) {
  ASSERT_TRUE(Run(Insert("a", "2026095")));
  // Period 2026095 is held by the database, so "b" is left out. The keyless 2026096 is stored,
  // which makes "c" a repeat within the same run, and 2026097 is stored. That gives three rows,
  // and false because lines were left out.
  EXPECT_FALSE(Run(Insert("b", "2026095") + "\n" + Insert("", "2026096") + "\n" + Insert("c", "2026096") +
                   "\n" + Insert("", "2026097", "'1','4','16','22','26','31','4'")));
  const std::vector<std::string> stored = database.Lines("select aid,id,red01 from ssq_history order by id");
  ASSERT_EQ(stored.size(), 3u);
  EXPECT_EQ(stored[0], "a|2026095|3");
  for (const std::string& row : {stored[1], stored[2]}) {
    // MatchesRegex must match the whole string, so the pattern goes on past the 32 hexadecimal
    // digits of the new key to the end of the row.
    EXPECT_THAT(row, testing::MatchesRegex("[0-9A-F]{32}\\|.*")) << row;
  }
  EXPECT_THAT(stored[1], testing::EndsWith("|2026096|3"));
  EXPECT_THAT(stored[2], testing::EndsWith("|2026097|1"));
  // Both periods are held now, so no further keys are made and the rows stay the same, keys
  // included.
  EXPECT_FALSE(Run(Insert("", "2026096") + "\n" + Insert("", "2026097")));
  EXPECT_EQ(database.Lines("select aid,id,red01 from ssq_history order by id"), stored);
}

// As a pasted text's lines are asked about by number, a script's are told by number and why, and logged.
TEST_P(SqlScript, NamesTheLinesThatWereLeftOutOrEndedTheReadingAndWhy) {
  ASSERT_TRUE(Run(Insert("a", "2026095") + "\n" + Insert("b", "2026096")));
  const std::string otherBalls = "'1','4','16','22','26','31','4'";
  // A sound first line, so that the line in question is number 2 and not simply the first.
  const std::string first = Insert("c", "1") + "\n";
  using Fault = ScriptLine::Fault;
  const struct {
    std::string script;
    std::optional<int> held;  // The first line left out for its period.
    int heldCount;
    std::optional<ScriptLine> stop;
    const char* logged;
  } cases[] = {
      {first + Insert("d", "2026095", otherBalls) + "\n" + Insert("e", "2") + "\n" +
           Insert("f", "2026096", otherBalls),
       2, 2, std::nullopt, "line 2 of .*: the history holds its period with other balls, so it is left out"},
      {first + Insert("d", "2", "'3','8','15','22','27','34','9'") + "\n" + Insert("e", "3"), std::nullopt, 0,
       ScriptLine{Fault::Unsound, 2, "red06"},
       "line 2 of .*: its draw is refused for red06, and the reading ends there"},
      {first + "delete from ssq_rule;\n" + Insert("e", "3"), std::nullopt, 0,
       ScriptLine{Fault::Unreadable, 2, ""},
       "line 2 of .*: it is no statement of a history script, or longer than 1024 bytes, and the reading "
       "ends "
       "there"},
      {Insert("d", "2026096", otherBalls) + "\n\n" + Insert("e", "3"), 1, 1,
       ScriptLine{Fault::Unreadable, 2, ""}, "line 1 of .*"},
  };
  for (const auto& [script, held, heldCount, stop, logged] : cases) {
    ASSERT_TRUE(ReplaceFile(path, script));
    // Made anew for each script, after the file is written, so that the lines counted below are
    // those of this one run.
    test::CapturedFailureLog log(true);
    const ScriptOutcome outcome = Outcome(path);
    EXPECT_FALSE(outcome.complete) << script;
    EXPECT_EQ(outcome.firstHeld ? std::optional(outcome.firstHeld->number) : std::nullopt, held) << script;
    EXPECT_EQ(outcome.heldCount, heldCount) << script;
    EXPECT_EQ(outcome.stop.has_value(), stop.has_value()) << script;
    // A mismatch in presence was reported just above; this keeps the comparisons from reading an
    // empty optional.
    if (outcome.stop && stop) {
      EXPECT_EQ(outcome.stop->fault, stop->fault) << script;
      EXPECT_EQ(outcome.stop->number, stop->number) << script;
      EXPECT_EQ(outcome.stop->draw.field, stop->draw.field) << script;
    }
    const std::vector<std::string> lines = log.Lines();
    // One line for held periods, however many there are, and one for the end of the reading.
    EXPECT_EQ(lines.size(), (held ? 1u : 0u) + (stop ? 1u : 0u)) << script;
    EXPECT_THAT(lines, testing::Contains(testing::MatchesRegex(std::string("zorvane: script: ") + logged)))
        << script;
    // Removes what this case stored, or the next one would find period 1 held. The draws "a" and
    // "b" stay, as the cases rely on their periods.
    for (const char* aid : {"c", "d", "e", "f"})
      ASSERT_TRUE(database->ExecuteSql(std::string("delete from ssq_history where aid='") + aid + "';"));
  }
}

TEST_P(SqlScript, CreatesAMissingTableFromItsSchemaNotFromTheScript) {
  ASSERT_TRUE(database->ExecuteSql("drop table ssq_history;"));
  // The script's own table would have no id or date and a key of one character. The insert of an
  // eight-character key with all its columns works because only the schema decides the table's
  // form.
  EXPECT_TRUE(Run("create table ssq_history (aid VARCHAR(1),evil VARCHAR(9));\r\n" + Insert("long key", "7") +
                  "\r\n"));
  EXPECT_EQ(Draws(), "long key|7|2025-01-12|3");
}

class RuleFile : public testing::Test {
 protected:
  // Gives `rules` the columns of the rule table, which Write needs to find the description and to
  // pass the list of columns on.
  RuleFile() { rules.Describe(lottery.Table("rule")); }

  bool Write(std::initializer_list<std::string_view> descriptions) {
    std::vector<CDataRow> rows;
    for (const std::string_view description : descriptions) {
      rows.push_back(lottery.Table("rule").NewDefaultRow());
      rows.back().SetValue(rules.table.FindColumn("description"), description);
    }
    return WriteRuleFile(path, "ssq", rules.schema.columns, rows);
  }
  // Leaves the text in the file, so a test can ask for the exact fault of the last text
  // afterwards.
  bool Accepts(std::string_view text) { return ReplaceFile(path, text) && ReadRuleFile(path, "ssq"); }

  test::TestLottery lottery;
  CDataSet rules;
  const std::filesystem::path path = lottery.Root() / "rules.crd";
  const std::filesystem::path descriptionPath = lottery.Root() / "rules.crd.txt";
};

TEST_F(RuleFile, HoldsTheEditableColumnsAndListsTheDescriptions) {
  ASSERT_TRUE(Write({""}));
  // A lone empty description gives nothing to list, so no second file is made.
  EXPECT_TRUE(IsMissing(descriptionPath));
  ASSERT_TRUE(Write({"a\r\n\"<", "", "b"}));
  // The empty description is skipped, the others stand unescaped with 70 dashes between them, and
  // a zero byte ends the file. The s suffix keeps that byte in the expected string.
  EXPECT_EQ(ReadWholeFile(descriptionPath), "a\r\n\"<\r\n\r\n" + std::string(70, '-') + "\r\nb\0"s);
  EXPECT_EQ(ReadWholeFile(path)->back(), '\0');
  const auto [records, fault, error] = ReadRuleFile(path, "ssq");
  ASSERT_EQ(fault, RuleFileFault::None);
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records.front().Text("description"), "a\r\n\"<");
  EXPECT_FALSE(records.front().GetAttribute("aid"));
  EXPECT_FALSE(ReadRuleFile(path, "SSQ"));
}

TEST_F(RuleFile, IsRefusedWhenCutShortOrTooLarge) {
  ASSERT_TRUE(Write({"a", "b"}));
  std::string text = *ReadWholeFile(path);
  const std::size_t end = text.rfind("</esxml>");
  // Nothing, half the text, the text without its closing tag, and the text cut inside that tag.
  for (const std::size_t length : {std::size_t{0}, text.size() / 2, end, end + 4}) {
    EXPECT_FALSE(Accepts(text.substr(0, length))) << length;
  }
  EXPECT_EQ(ReadRuleFile(path, "ssq").fault, RuleFileFault::NotOfThisKind);
  // Fills up with zero bytes after the closing tag. These are accepted, so the single byte added
  // next is refused for the size alone.
  text.resize(kMaxRuleFileSize);
  EXPECT_TRUE(Accepts(text));
  EXPECT_FALSE(Accepts(text + '\0'));
  EXPECT_EQ(ReadRuleFile(path, "ssq").fault, RuleFileFault::TooLarge);
  EXPECT_EQ(ReadRuleFile(lottery.Root() / "absent.crd", "ssq").fault, RuleFileFault::Unreadable);
}

// Each fault is told as what it is: a file too large, or one that this user may not read, is not told as one
// of the wrong content. Root reads every file, so that one is read as another user.
TEST_F(RuleFile, EachFaultIsToldAsWhatItIs) {
  ASSERT_TRUE(Write({"a"}));
  const std::string text = *ReadWholeFile(path);
  ASSERT_TRUE(ReplaceFile(path, text.substr(0, text.size() / 2)));
  EXPECT_EQ(DescribeRuleFileFault(path, ReadRuleFile(path, "ssq")), "导入数据失败：文件内容不符合规范。"_gbk);
  // The content is sound up to the padding, so the size must be what is told.
  ASSERT_TRUE(ReplaceFile(path, text + std::string(kMaxRuleFileSize, '\0')));
  EXPECT_EQ(DescribeRuleFileFault(path, ReadRuleFile(path, "ssq")),
            "导入数据失败：文件大于2MB,导入不读这么大的文件。"_gbk);
  ASSERT_TRUE(ReplaceFile(path, text));
  std::filesystem::permissions(path, std::filesystem::perms::none);
  const std::string wanted =
      Utf8ToGbk("导入数据失败：文件 " + path.string() + " 不能读取:当前用户没有读取它的权限。");
  // Runs in a child process, so that giving up the rights does not touch the other tests. It exits
  // with 2 when it cannot become another user, 1 for a wrong fault or message, and 0 when both are
  // right.
  EXPECT_EXIT(
      {
        if (!test::BecomeOrdinaryUser()) std::_Exit(2);
        const RuleFileRecords read = ReadRuleFile(path, "ssq");
        std::_Exit(
            read.fault == RuleFileFault::Unreadable && DescribeRuleFileFault(path, read) == wanted ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

TEST_F(RuleFile, AnExportThatTheImportWouldRefuseIsNotWritten) {
  ASSERT_TRUE(Write({"x"}));
  // The size of everything but the one "x". Each further "x" adds one byte, so a description of
  // the limit less this overhead makes a file of exactly the limit.
  const std::size_t overhead = ReadWholeFile(path)->size() - 1;
  const std::string longest(kMaxRuleFileSize - overhead, 'x');
  ASSERT_TRUE(Write({longest}));
  EXPECT_EQ(ReadWholeFile(path)->size(), kMaxRuleFileSize);
  EXPECT_TRUE(ReadRuleFile(path, "ssq"));
  EXPECT_FALSE(Write({longest + 'x'}));
  // The refused export left both files of the one before it: the rule file at the limit, and the
  // descriptions with the longest text and its closing zero byte.
  EXPECT_EQ(ReadWholeFile(path)->size(), kMaxRuleFileSize);
  EXPECT_EQ(ReadWholeFile(descriptionPath)->size(), longest.size() + 1);
}

}  // namespace
}  // namespace zorvane
