/*
 * Tests the database through its common interface, running the same cases on each backend, and
 * then how OpenDatabase chooses, creates or refuses a lottery's file. The last tests look at
 * embedded transactions, which change a copy of the file and then put it in the file's place.
 * Failures are brought about with file modes, a small disk and an opener that can refuse. The
 * tests then check the result, what the log and the watch report, and what is left on disk.
 */
#include <fmt/printf.h>
#include <gmock/gmock.h>

#include <thread>

#include "database/embedded_database.h"
#include "database/sql_builders.h"
#include "foundation/store/disk_file.h"
#include "model/table/data_set.h"
#include "model/texts/disk_refusal_text.h"
#include "model/texts/text_ids.h"
#include "model/texts/text_table.h"
#include "platform/disk_room.h"
#include "platform/files.h"
#include "platform/gbk.h"
#include "platform/text.h"
#include "support/failure_log.h"
#include "support/ordinary_user.h"
#include "support/paths.h"
#include "support/small_disk.h"
#include "support/test_database.h"

namespace zorvane {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The key of ssq_history is aid alone, so two draws with the same aid collide whatever their
// period. The tests use this to make a statement fail on purpose.
Statement Draw(const std::string& aid, const std::string& period = "1") {
  return InsertStatement("ssq_history", {{"aid", aid}, {"id", period}});
}

class EitherBackend : public testing::TestWithParam<test::Backend> {
 protected:
  // The lottery is declared first because the database is built from it and must be gone before
  // it.
  test::TestLottery lottery;
  test::TestDatabase database{lottery, GetParam()};
};

INSTANTIATE_TEST_SUITE_P(Database, EitherBackend, testing::ValuesIn(test::kBackends),
                         testing::PrintToStringParamName());

TEST_P(EitherBackend, CarriesOutOrRefusesStatements) {
  // The steps build on each other: rows is the whole table after the step, so a refused step
  // repeats the rows of the one before. An integer is read from its leading digits, '03' as 3 and
  // '7x' as 7, and a blank one is stored empty, while a column left out takes its default. An
  // update that matches no row still succeeds, and two statements in one text are refused
  // together. The keys a and A are distinct.
  const struct {
    const char* sql;
    bool runs;
    const char* rows;
  } steps[] = {
      {"insert into ssq_history (aid,id,red01) VALUES('a','1','03');", true, "a|1||0|3"},
      {"insert into ssq_history (aid,id) VALUES('a','2')", false, "a|1||0|3"},
      {"INSERT INTO ssq_history (aid,id,red01) values ('A','2','')", true, "a|1||0|3 A|2||0|"},
      {"update ssq_history set date='?',red01=' ',red00m='7x' where aid='a'", true, "a|1|?|7| A|2||0|"},
      {"update ssq_history set date='x' where aid='none'", true, "a|1|?|7| A|2||0|"},
      {"delete from ssq_history where (date='' and id='2') or (aid='none');", true, "a|1|?|7|"},
      {"delete from ssq_history where aid='a", false, "a|1|?|7|"},
      {"delete from ssq_history where absent='1'", false, "a|1|?|7|"},
      {"delete from ssq_history where aid='b'; delete from ssq_history", false, "a|1|?|7|"},
      {"insert into absent (aid) VALUES('a')", false, "a|1|?|7|"},
      {"create table ssq_history (aid VARCHAR(32) DEFAULT '',PRIMARY KEY(aid));", false, "a|1|?|7|"},
      {"", false, "a|1|?|7|"},
      {"truncate table ssq_history;", true, ""}};
  for (const auto& [sql, runs, rows] : steps) {
    EXPECT_EQ(database->ExecuteSql(sql), runs) << sql;
    // The rows are read back after refused statements too, which shows that a refusal changed
    // nothing.
    EXPECT_EQ(Join(database.Lines("select aid,id,date,red00m,red01 from ssq_history order by id;"), " "),
              rows)
        << sql;
  }
}

TEST_P(EitherBackend, GivesBackAnyTextUnchanged) {
  // The two characters take three bytes in GBK, so the text reaches exactly 150000 bytes after
  // 50000 rounds.
  std::string longRule;
  while (longRule.size() < 150000) longRule += "号x"_gbk;
  // In GBK the second byte of 錦 is 5C, the code of a backslash. Code that escapes or scans byte by
  // byte would take it for an escape of the quote that follows, and the value would end in the
  // wrong place.
  for (const std::string& text : {"O'a\\b錦"_gbk, "錦' or '1'='1"_gbk, " a\r\n\"b\"; -- ?% "_gbk, longRule}) {
    ASSERT_TRUE(
        database->Execute(InsertStatement("ssq_rule", {{"aid", "r"}, {"id", "1"}, {"filters", text}})));
    // The text serves as a search value as well, so quoting has to hold in a condition and not
    // only in an insert.
    const auto result =
        database->Query(Statement("select filters,aid from ssq_rule where filters=").AppendValue(text));
    ASSERT_TRUE(result);
    EXPECT_THAT(result->columnNames, ElementsAre("filters", "aid"));
    ASSERT_EQ(result->rows.size(), 1u);
    // Comparing inside EXPECT_TRUE keeps a failure from printing the whole text.
    EXPECT_TRUE(result->rows[0].values[0] == text);
    // Server gives null when the backend has no server. Where there is one, its own client must
    // see the same characters in UTF-8, which a round trip through this program alone would not
    // prove.
    if (const auto* server = database.Server()) {
      EXPECT_TRUE(server->AskClient("select filters from ssq_rule where aid='r'") == GbkToUtf8(text) + "\n");
    }
    // Each text uses the key r again, so the row has to go before the next round.
    ASSERT_TRUE(database->Execute(DeleteStatement("ssq_rule", {{"aid", "r"}})));
  }
}

TEST_P(EitherBackend, StoresDetailRowsWithEmptyIntegersAndLoadsThemIntoATable) {
  const CTableSchema& details = lottery.Table(table_key::kChooseDetail);
  const auto detail = [&](const char* oid, const char* head) {
    CDataRow row({"run", "20260101120000", "1", oid, "1000", "", head});
    // The columns past the seventh are filled with empty strings, integer columns among them.
    row.values.resize(details.GetFieldCount());
    return row;
  };
  // Row 10 goes in before row 9, and the select below must give 9 first. Ordered as text, 10 would
  // come first, so this also shows that oid is compared as a number.
  for (const char* oid : {"10", "9"})
    ASSERT_TRUE(database->Execute(BuildInsertSql(detail(oid, "old"), details)));
  // The update finds its row by the key fields, so row 9 keeps its old head.
  ASSERT_TRUE(database->Execute(*BuildUpdateSql(detail("10", "new"), details)));

  CDataSet dataSet({.source = &*database});
  dataSet.Describe(details, BuildSelectSql(details, "where aid='run' order by iid,oid").Text());
  ASSERT_TRUE(dataSet.table.LoadBySelect(dataSet.schema.name));
  // The load may still be running when LoadBySelect returns, so the rows are counted only after
  // this wait.
  dataSet.table.WaitUntilLoaded();
  ASSERT_EQ(dataSet.table.GetRowCount(), 2);
  // Rows are numbered from 1.
  EXPECT_EQ(dataSet.table.GetRowAt(1)->values, detail("9", "old").values);
  EXPECT_EQ(dataSet.table.GetRowAt(2)->values, detail("10", "new").values);

  // A failed load is reported twice: by the result and by the status text of the table.
  EXPECT_FALSE(dataSet.table.LoadNow("select absent from ssq_choose_detail"));
  EXPECT_EQ(dataSet.table.GetLoadStatus().text, "ERROR!");
}

TEST_P(EitherBackend, RunsABatchPastAFailureAndATransactionWholeOrNotAtAll) {
  // The second a collides with the first, and b still runs.
  EXPECT_THAT(database->ExecuteBatch(std::vector{Draw("a"), Draw("a"), Draw("b")}),
              ElementsAre(true, false, true));
  EXPECT_THAT(database.Lines("select aid from ssq_history order by aid"), ElementsAre("a", "b"));
  // Asked at each failure, the caller may end the batch there; what ran before the failure stays.
  std::vector<std::size_t> failed;
  EXPECT_THAT(database->ExecuteBatch(std::vector{Draw("f"), Draw("a"), Draw("g"), Draw("b"), Draw("h")},
                                     [&](std::size_t index) {
                                       // The first failure, at index 1, answers true and the batch
                                       // goes on to g. The second, at index 3, answers false, so h
                                       // never runs and is reported as false like the failures.
                                       failed.push_back(index);
                                       return failed.size() < 2;
                                     }),
              ElementsAre(true, false, true, false, false));
  EXPECT_THAT(failed, ElementsAre(1u, 3u));
  EXPECT_THAT(database.Lines("select aid from ssq_history order by aid"), ElementsAre("a", "b", "f", "g"));

  // Without conditions this statement deletes all rows.
  const Statement empty = DeleteStatement("ssq_history");
  // The second c fails after the delete and the first c have run. Both must be undone, which
  // brings the four old rows back, and d must not appear.
  EXPECT_FALSE(database->ExecuteTransaction(std::vector{empty, Draw("c"), Draw("c"), Draw("d")}));
  EXPECT_THAT(database.Lines("select aid from ssq_history order by aid"), ElementsAre("a", "b", "f", "g"));
  EXPECT_TRUE(database->ExecuteTransaction(std::vector{empty, Draw("e")}));
  EXPECT_THAT(database.Lines("select aid from ssq_history"), ElementsAre("e"));
}

TEST_P(EitherBackend, ServesMoreThreadsThanThePoolHasConnections) {
  std::vector<std::jthread> threads;
  for (int thread = 0; thread < 25; ++thread) {
    // Each thread has its own period, and aids such as 3-0 to 3-19, so no two inserts collide and
    // each thread can count its own 20 rows.
    threads.emplace_back([this, period = std::to_string(thread)] {
      for (int i = 0; i < 20; ++i)
        EXPECT_TRUE(database->Execute(Draw(period + "-" + std::to_string(i), period)));
      EXPECT_EQ(database.Lines("select aid from ssq_history where id='" + period + "'").size(), 20u);
    });
  }
  // Clearing the vector joins the threads. Without this, the count below could run before all 25
  // times 20 rows are in.
  threads.clear();
  EXPECT_THAT(database.Lines("select count(*) from ssq_history"), ElementsAre("500"));
}

TEST_P(EitherBackend, GivesInitialRowsOnlyToNewTables) {
  std::string definition = test::DigitsDefinition();
  // The initial data goes right behind the opening tag of lotteryrule: the inner find locates the
  // tag, the outer one its closing bracket.
  definition.insert(definition.find('>', definition.find("<lotteryrule")) + 1, R"(<initdata>
      <table name="digits_serial">
        <record id="1" name="it's"></record> <record></record> <record id="2"></record>
        <record id="2"></record> <record id="3"></record>
      </table>
      <table name="digits_history"><record aid="a"></record><record aid="b" absent="1"></record></table>
    </initdata>)");
  lottery.Install(test::kDigits, definition);
  ASSERT_TRUE(lottery.Activate(test::kDigits));
  // Tables are made and given their initial rows when the database opens, so it is opened again
  // after the new lottery is active.
  database.Reopen();
  // The record without values adds no row and does not stop the loading. The second record with id
  // 2 does stop it, so 3 is missing. The quote in the name must survive as well.
  EXPECT_THAT(database.Lines("select id,name from digits_serial order by id"), ElementsAre("1|it's", "2|"));
  // Record b names a column that the table lacks and is not stored.
  EXPECT_THAT(database.Lines("select aid from digits_history"), ElementsAre("a"));

  // An emptied table still exists and stays empty at the next opening, while a dropped one is made
  // anew and gets its initial rows again.
  ASSERT_TRUE(database->ExecuteSql("delete from digits_serial"));
  ASSERT_TRUE(database->ExecuteSql("drop table digits_history"));
  database.Reopen();
  EXPECT_THAT(database.Lines("select id from digits_serial"), IsEmpty());
  EXPECT_THAT(database.Lines("select aid from digits_history"), ElementsAre("a"));
}

TEST_P(EitherBackend, ReportsATableThatCannotBeCreated) {
  CTableSchema table("t", "t");
  // The spaces make the column name unusable in a create statement.
  table.AddField({.name = "not a name", .length = 8, .isKey = true});
  EXPECT_EQ(database->CreateTable(table), TableCreation::Failed);
}

// A server is used only when all three settings are given; otherwise the kind's own file.
TEST(OpenDatabase, UsesTheServerOnlyWithAllThreeSettings) {
  const char* const attributes[] = {"databaseconnectionstring", "databaseuser", "databasepassword"};
  // Each round blanks one setting and fills the other two with a source that does not exist, so
  // the opening could not become ready if the server were tried.
  for (const char* left : attributes) {
    test::TestLottery lottery;
    EsXmlNode& application = *lottery.Environment().Config().FindNode("application");
    for (const char* attribute : attributes)
      application.SetAttribute(attribute, attribute == left ? "" : "DSN=absent");
    // The attributes were changed in the configuration after the lottery was set up and count only
    // once the settings are read again.
    ASSERT_TRUE(lottery.Environment().ReadSettings());
    CConnectionPool pool;
    EXPECT_TRUE(OpenDatabase(lottery.Environment(), pool).ready) << left;
    EXPECT_FALSE(IsMissing(DatabaseFilePath(lottery.Root(), test::kSsq))) << left;
  }
}

// The first open makes the kind's file and its tables, which is no failure; nor is the next open.
TEST(OpenDatabase, AFirstOpenOfTheKindsFileLogsNoFailure) {
  test::TestLottery lottery;
  ASSERT_TRUE(IsMissing(DatabaseFilePath(lottery.Root(), test::kSsq)));
  CConnectionPool pool;
  // The first round creates the file and the second finds it. Each has a log of its own, so a line
  // is charged to the right opening.
  for (int open = 1; open <= 2; ++open) {
    test::CapturedFailureLog log(true);
    EXPECT_TRUE(OpenDatabase(lottery.Environment(), pool).ready) << open;
    EXPECT_THAT(log.Lines(), IsEmpty()) << open;
  }
}

// The code names the file and is its store's description, which holds 71 bytes.
TEST(OpenDatabase, MakesNoFileForALotteryCodeThatNoStoreCanHold) {
  test::TestLottery lottery;
  CConnectionPool pool;
  // Neither opening becomes ready, so only the presence of the file tells the two lengths apart:
  // 72 bytes are refused before a file is made, 71 are not.
  for (const std::size_t length : {72, 71}) {
    const std::string code(length, 'd');
    std::string definition = test::DigitsDefinition();
    // The 8 characters replaced are the word digits with its two quotes.
    definition.replace(definition.find("\"digits\""), 8, '"' + code + '"');
    lottery.Install(code, definition);
    ASSERT_TRUE(lottery.Activate(code));
    EXPECT_FALSE(OpenDatabase(lottery.Environment(), pool).ready);
    EXPECT_EQ(IsMissing(DatabaseFilePath(lottery.Root(), code)), length == 72) << length;
  }
}

TEST(OpenDatabase, LeavesAFileThatItCannotOpenAsItIs) {
  test::TestLottery lottery;
  const auto path = lottery.Root() / "Data" / "ssq.dat";
  ASSERT_TRUE(MakeFolders(path.parent_path()) && ReplaceFile(path, "damaged"));
  CConnectionPool pool;
  const OpenedDatabase opened = OpenDatabase(lottery.Environment(), pool);
  EXPECT_FALSE(opened.ready);
  // A database object is handed out even when the opening failed, so callers may still use it:
  // statements fail, and reads answer NotConfigured.
  EXPECT_FALSE(opened.database->Execute(Draw("a")));
  EXPECT_EQ(opened.database->ReadRows("select aid from ssq_history", {}), ReadResult::NotConfigured);
  EXPECT_EQ(ReadWholeFile(path), "damaged");
}

// A kind's file that this user may not read is no damaged file: the log and the user are told that it may not
// be read, and the file stays as it is. Root reads every file, so the open runs as another user.
TEST(OpenDatabaseDeathTest, AFileThatMayNotBeReadIsToldAsARefusedRead) {
  test::TestLottery lottery;
  // This temporary database creates the file, which is closed before its mode is changed.
  test::TestDatabase(lottery).Close();
  const std::filesystem::path file = DatabaseFilePath(lottery.Root(), test::kSsq);
  std::filesystem::permissions(file, std::filesystem::perms::none);
  // The expected message is built before the process splits, in GBK like the program's texts,
  // which is why the path is converted.
  const std::string wanted = CTextTable::GetText(texts::kDataAccessFailed) + "\n" +
                             fmt::sprintf(CTextTable::GetText(texts::kFileNotRead), Utf8ToGbk(file.string()),
                                          CTextTable::GetText(texts::kFileNoReadRights));
  // The statement runs in a child process, so the change of user and the environment variable do
  // not reach the other tests. The child ends with 2 if it could not change the user, with 1 if
  // the result or message was wrong, and with 0 if all was right. The watch is made before the
  // opening, since it has to be there when the read is refused.
  EXPECT_EXIT(
      {
        if (!test::BecomeOrdinaryUser()) std::_Exit(2);
        setenv("ZORVANE_LOG", "1", 1);
        const FullDiskWatch watch;
        CConnectionPool pool;
        const bool ready = OpenDatabase(lottery.Environment(), pool).ready;
        std::_Exit(!ready && RefusedFileText(watch, texts::kDataAccessFailed) == wanted ? 0 : 1);
      },
      testing::ExitedWithCode(0),
      "zorvane: disk: opening .*ssq.dat for reading: Permission denied\n"
      "zorvane: database: opening .*ssq.dat: it cannot be read\n");
  // An unchanged mode shows that the file was not replaced by a new one.
  EXPECT_EQ(std::filesystem::status(file).permissions(), std::filesystem::perms::none);
}

// A transaction works on a copy of the file, which takes over the file's mode. A file that this user may not
// write is named as such, and not its copy, which is not left behind.
TEST(EmbeddedTransactionDeathTest, OnAFileThatMayNotBeWrittenNamesTheFile) {
  test::TestLottery lottery;
  test::TestDatabase(lottery).Close();
  const std::filesystem::path file = DatabaseFilePath(lottery.Root(), test::kSsq);
  std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                         std::filesystem::perms::others_read);
  // The folders let anybody in, so that the file's mode alone refuses the write.
  for (const std::filesystem::path& folder : {lottery.Root(), file.parent_path()})
    std::filesystem::permissions(folder, std::filesystem::perms::all);
  // The child ends with 0 only if the transaction failed, the refusal names the file itself as a
  // refused write, and no copy is left. As above, 2 means that the user could not be changed.
  EXPECT_EXIT(
      {
        if (!test::BecomeOrdinaryUser()) std::_Exit(2);
        setenv("ZORVANE_LOG", "1", 1);
        test::TestDatabase database(lottery);
        const FullDiskWatch watch;
        const bool refused = !database->ExecuteTransaction(std::vector{Draw("a")});
        const std::optional<RefusedAccess> told = watch.RefusedFile();
        std::_Exit(refused && told && told->file == file && told->error == EACCES && !told->reading &&
                           IsMissing(EmbeddedDatabase::CopyPath(file))
                       ? 0
                       : 1);
      },
      testing::ExitedWithCode(0), "zorvane: disk: .*ssq.dat cannot be written: Permission denied\n");
}

// Once a transaction's copy has taken the file's place, a failure to open it must not leave the database shut
// until the program starts again: the next call opens it and finds the transaction's rows.
TEST(EmbeddedTransaction, OpensTheFileAtTheNextCallWhenItCouldNotOnceTheCopyTookItsPlace) {
  test::TestLottery lottery;
  const auto path = lottery.Root() / "ssq.dat";
  // The opener below refers to this flag and to the path, so both are declared before the database
  // and outlive it.
  bool refuseFile = false;
  // A name below the file itself, which no file can have, stands for a file that will not open.
  EmbeddedDatabase database([&](const std::filesystem::path& file, IfMissing ifMissing) {
    // Only the file's own path is refused. The transaction's copy has another name and opens as
    // usual, so the failure comes after the copy has taken the file's place.
    return OpenDiskFile(refuseFile && file == path ? path / "unreachable" : file, ifMissing);
  });
  ASSERT_TRUE(database.OpenOrCreate(path, test::kSsq));
  ASSERT_TRUE(
      database.ExecuteSql("create table ssq_history (aid VARCHAR(32) DEFAULT '',id VARCHAR(8) DEFAULT '',"
                          "PRIMARY KEY(aid));") &&
      database.Execute(Draw("a")));
  // A failed query gives an empty list here, the same as a table without rows.
  const auto aids = [&] {
    const std::optional<SelectResult> result =
        database.Query(Statement("select aid from ssq_history order by aid"));
    std::vector<std::string> lines;
    for (const CDataRow& row : result ? result->rows : std::vector<CDataRow>{})
      lines.push_back(Join(row.values, "|"));
    return lines;
  };

  refuseFile = true;
  // False does not mean undone here: the transaction's changes are already in the file, and only
  // the opening afterwards failed. The query further down finds b in place of a.
  EXPECT_FALSE(database.ExecuteTransaction(std::vector{DeleteStatement("ssq_history"), Draw("b")}));
  // While the file cannot be opened, each call tries again and fails without storing anything.
  EXPECT_FALSE(database.Execute(Draw("c")));
  refuseFile = false;
  EXPECT_THAT(aids(), ElementsAre("b"));
  EXPECT_TRUE(database.Execute(Draw("c")));
  EXPECT_THAT(aids(), ElementsAre("b", "c"));
}

// A transaction works on a copy of the file, which a full disk refuses: the log and the watch say that the
// disk is full, and the file is as it was.
TEST(EmbeddedTransaction, ACopyThatTheFullDiskRefusesSaysThatTheDiskIsFull) {
  const test::ScratchFolder folder;
  // The disk is set up on the folder and declared after it, so it is released first.
  test::SmallDisk disk(folder.Path());
  const auto path = folder / "ssq.dat";
  EmbeddedDatabase database;
  ASSERT_TRUE(database.OpenOrCreate(path, test::kSsq));
  ASSERT_TRUE(
      database.ExecuteSql("create table ssq_history (aid VARCHAR(32) DEFAULT '',id VARCHAR(8) DEFAULT '',"
                          "PRIMARY KEY(aid));") &&
      database.Execute(Draw("a")));
  // Room for part of the file.
  ASSERT_GT(std::filesystem::file_size(path), 200'000u);
  disk.Fill(100'000);
  const FullDiskWatch watch;
  test::CapturedFailureLog log(true);
  EXPECT_FALSE(database.ExecuteTransaction(std::vector{DeleteStatement("ssq_history"), Draw("b")}));
  // One failure gives exactly one line, which carries the system's reason.
  EXPECT_THAT(log.Lines(),
              ElementsAre(testing::MatchesRegex(
                  "zorvane: database: copying .*ssq.dat for a transaction: No space left on device")));
  EXPECT_EQ(watch.FullFolder(), folder.Path());
  // The partial copy has to be removed, or it would go on taking up the little room there is.
  EXPECT_TRUE(IsMissing(EmbeddedDatabase::CopyPath(path)));
  disk.Empty();
  // The single row is the one from before, so the delete did not reach the file.
  EXPECT_EQ(database.Query(Statement("select aid from ssq_history")).value().rows.size(), 1u);
  // A watch made after the failure knows nothing of it: each reports only what happens during its
  // own life.
  EXPECT_EQ(FullDiskWatch().FullFolder(), std::nullopt);
}

}  // namespace
}  // namespace zorvane
