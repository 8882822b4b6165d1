#include <fmt/printf.h>
#include <gmock/gmock.h>

#include <cstdio>
#include <cstdlib>

#include "database/embedded_database.h"
#include "database/sql_builders.h"
#include "exchange/backup/backup_set.h"
#include "exchange/backup/initial_data.h"
#include "foundation/store/file_store.h"
#include "model/texts/disk_refusal_text.h"
#include "model/texts/text_ids.h"
#include "model/texts/text_table.h"
#include "platform/disk_room.h"
#include "platform/files.h"
#include "platform/gbk.h"
#include "platform/text.h"
#include "support/failure_log.h"
#include "support/faulty_files.h"
#include "support/ordinary_user.h"
#include "support/small_disk.h"
#include "support/test_database.h"

namespace zorvane {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

const std::string& AwkwardName() { return "O'a\\b錦"_gbk; }

// An initial-data record of a whole draw with these attributes besides.
std::string Draw(std::string_view attributes) {
  return "<record " + std::string(attributes) +
         R"( date="2026-01-03" red01="1" red02="2" red03="3" red04="4" red05="5" red06="6" blue01="7"/>)";
}

void Fill(Database& database) {
  ASSERT_TRUE(database.Execute(InsertStatement("ssq_history", {{"aid", "a"}, {"id", "7"}, {"red01", "3"}})));
  ASSERT_TRUE(database.Execute(InsertStatement("ssq_history", {{"aid", "b"}, {"id", "8"}, {"red01", ""}})));
  ASSERT_TRUE(database.Execute(UpdateStatement("ssq_rule", {{"name", AwkwardName()}}, {})));
}

void Spoil(Database& database) {
  ASSERT_TRUE(database.Execute(DeleteStatement("ssq_history", {{"aid", "a"}})));
  ASSERT_TRUE(database.Execute(InsertStatement("ssq_history", {{"aid", "c"}, {"id", "9"}})));
  ASSERT_TRUE(database.Execute(DeleteStatement("ssq_rule")));
  ASSERT_TRUE(database.Execute(InsertStatement("ssq_choose", {{"aid", "run"}, {"id", "1"}})));
}

// How many records are done, and of how many.
std::vector<std::size_t> Counted(const CopyProgress& progress) { return {progress.done, progress.total}; }

class BackupTest : public testing::TestWithParam<test::Backend> {
 protected:
  void SetUp() override { Fill(*database_); }
  BackupSet Open() const { return {lottery_.Root(), lottery_.Context()}; }
  static std::vector<std::string> Draws(const test::TestDatabase& database) {
    return database.Lines("select id,red01 from ssq_history order by id");
  }

  test::TestLottery lottery_;
  test::TestDatabase database_{lottery_, GetParam()};
};
INSTANTIATE_TEST_SUITE_P(Both, BackupTest, testing::ValuesIn(test::kBackends),
                         testing::PrintToStringParamName());

// Each counts what it copies: the two draws and two rules, and for the restore also the four tables emptied.
TEST_P(BackupTest, BringsDrawsAndRulesBackOnEitherBackEndAndLeavesThePicks) {
  CopyProgress written;
  ASSERT_TRUE(Open().Create(*database_, &written));
  EXPECT_THAT(Counted(written), ElementsAre(4, 4));
  for (const test::Backend backend : test::kBackends) {
    test::TestLottery elsewhere;
    const test::TestDatabase target(elsewhere, backend);
    Spoil(*target);
    CopyProgress restored;
    ASSERT_EQ(Open().Restore(0, *target, &restored), RestoreResult::Restored);
    EXPECT_THAT(Counted(restored), ElementsAre(8, 8));
    EXPECT_THAT(Draws(target), ElementsAre("7|3", "8|"));
    EXPECT_THAT(target.Lines("select name from ssq_rule"), ElementsAre(AwkwardName(), AwkwardName()));
    EXPECT_THAT(target.Lines("select aid from ssq_choose"), ElementsAre("run"));
  }
  EXPECT_NE(Open().Records().at(0).restored, "");
}

TEST_P(BackupTest, ADamagedBackupLeavesTheLiveTablesAlone) {
  BackupSet backups = Open();
  ASSERT_TRUE(backups.Create(*database_));
  const std::filesystem::path file = *backups.FilePath(backups.Records()[0]);
  Spoil(*database_);
  const auto expectRefused = [&](RestoreResult why = RestoreResult::Damaged) {
    EXPECT_EQ(backups.Restore(0, *database_), why);
    EXPECT_THAT(Draws(database_), ElementsAre("8|", "9|"));
    EXPECT_EQ(backups.Records()[0].restored, "");
  };

  const std::string whole = ReadWholeFile(file).value();
  {
    FileStore store(kSmallBlocks);  // One draw's row lacks its last byte; the other reads well.
    ASSERT_EQ(store.Open(file, "ZARIVAZ"), StoreResult::Ok);
    const std::string rows = "\\table\\ssq_history";
    const auto keys = store.ListFiles(rows);
    ASSERT_TRUE(keys && keys->size() == 2u);
    const std::string row = store.GetFile(rows, keys->front()).value();
    ASSERT_TRUE(store.PutFile(rows, keys->front(), row.substr(0, row.size() - 1), IfExists::Replace));
    store.Close();
  }
  expectRefused();
  ASSERT_TRUE(ReplaceFile(file, whole));
  {
    EmbeddedDatabase backup;  // The draws still read well; a later table does not.
    ASSERT_TRUE(backup.OpenOrCreate(file, "ssq") && backup.ExecuteSql("drop table ssq_scheme;"));
  }
  expectRefused();
  std::filesystem::resize_file(file, std::filesystem::file_size(file) / 50);
  expectRefused();
  std::filesystem::remove(file);
  expectRefused(RestoreResult::Unreadable);
}

TEST_P(BackupTest, InitialDataReplacesEverythingAndARefusedRecordEndsOnlyItsTable) {
  Spoil(*database_);
  const auto apply = [&](const EsXmlNode& document) {
    return ApplyInitialData(*FindInitialData(document, "ssq"), *database_, lottery_.Context());
  };
  ASSERT_EQ(apply(lottery_.Context().definition), (AppliedRecords{.stored = 2}));
  EXPECT_THAT(Draws(database_), IsEmpty());
  EXPECT_THAT(database_.Lines("select aid from ssq_choose"), IsEmpty());
  EXPECT_EQ(database_.Lines("select aid from ssq_rule").size(), 2u);

  const std::string text = R"(<esxml><lotteryrule code="other"/><lotteryrule code="ssq"><initdata>
      <table name="ssq_history">)" +
                           Draw(R"(aid="a" id="1")") + Draw(R"(aid="a" id="2")") + Draw(R"(aid="b" id="3")") +
                           R"(</table>
      <table name="ssq_rule"><record aid="r" id="1"/><record aid="s" id="2" nosuch="1"/></table>
      <table name="ssq_choose"><record aid="p" id="1"/></table></initdata></lotteryrule></esxml>)";
  const std::filesystem::path file = lottery_.Root() / "data.rdt";
  ASSERT_TRUE(ReplaceFile(file, text));
  {
    test::CapturedFailureLog log(true);
    ASSERT_EQ(apply(ReadInitialDataFile(file).value()), (AppliedRecords{.stored = 2, .leftOut = 3}));
    using testing::AllOf;
    using testing::HasSubstr;
    const std::vector<std::string> lines = log.Lines();
    EXPECT_THAT(lines, testing::Contains(AllOf(HasSubstr("initial data: ssq_history: record 2 ("),
                                               HasSubstr("aid=\"a\""), HasSubstr("the database refused it"),
                                               HasSubstr("1 of the table's 3 records went in"))));
    EXPECT_THAT(lines, testing::Contains(AllOf(HasSubstr("initial data: ssq_rule: record 2 ("),
                                               HasSubstr("names a column that the table lacks"))));
  }
  EXPECT_THAT(Draws(database_), ElementsAre("1|1"));
  EXPECT_THAT(database_.Lines("select aid from ssq_rule"), ElementsAre("r"));
  EXPECT_THAT(database_.Lines("select aid from ssq_choose"), IsEmpty());

  // A record without its key, with an empty one or with a column twice is refused alike on both, and so is
  // a draw that an import of draws would refuse: one whose date is no date, which the embedded engine would
  // take and a server not, one whose ball is none of its group, and one of a period that came before.
  for (const std::string_view refused :
       {R"(<record id="2"/>)", R"(<record aid="" id="2"/>)", R"(<record AID="" id="2"/>)",
        R"(<record aid="b" id="2" ID="3"/>)",
        R"(<record aid="b" id="2" date="2026-01-01 00:00:00 and then some more text" red01="1" red02="2" )"
        R"(red03="3" red04="4" red05="5" red06="6" blue01="7"/>)",
        R"(<record aid="b" id="2" date="2026-01-03" red01="1" red02="2" red03="3" red04="4" red05="5" )"
        R"(red06="34" blue01="7"/>)",
        R"(<record aid="b" id="1" date="2026-01-03" red01="1" red02="2" red03="3" red04="4" red05="5" )"
        R"(red06="6" blue01="7"/>)"}) {
    ASSERT_TRUE(ReplaceFile(file, R"(<esxml><lotteryrule code="ssq"><initdata><table name="ssq_history">)" +
                                      Draw(R"(aid="a" id="1")") + std::string(refused) +
                                      Draw(R"(aid="c" id="3")") +
                                      R"(</table><table name="ssq_rule"><record aid="r" id="1"/></table>
        </initdata></lotteryrule></esxml>)"));
    EXPECT_EQ(apply(ReadInitialDataFile(file).value()), (AppliedRecords{.stored = 2, .leftOut = 2}))
        << refused;
    EXPECT_THAT(Draws(database_), ElementsAre("1|1")) << refused;
    EXPECT_THAT(database_.Lines("select aid from ssq_rule"), ElementsAre("r")) << refused;
  }

  for (const std::string& bad : {text.substr(0, text.size() - 9), text + std::string(2 << 20, ' ')}) {
    ASSERT_TRUE(ReplaceFile(file, bad));
    EXPECT_FALSE(ReadInitialDataFile(file));
  }
}

// Every row of every table, the picks too.
std::vector<std::string> AllRows(Database& database) {
  std::vector<std::string> lines;
  for (const char* table : {"ssq_serial", "ssq_history", "ssq_rule", "ssq_scheme", "ssq_choose"}) {
    const std::optional<SelectResult> result = database.Query(Statement("select * from ").Append(table));
    for (const CDataRow& row : result.value().rows) lines.push_back(table + (":" + Join(row.values, "|")));
  }
  std::ranges::sort(lines);
  return lines;
}

// As after a kind of another layout replaced the one of its code: the backups of that one are whole, but not
// of this kind, and the user is told so.
TEST(Backup, ABackupOfAnEarlierLayoutOfTheKindSaysSoAndLeavesTheLiveTablesAlone) {
  test::TestLottery lottery;
  std::optional<test::TestDatabase> database(lottery);
  ASSERT_TRUE(BackupSet(lottery.Root(), lottery.Context()).Create(**database));
  database.reset();
  const std::string five = ReadWholeFile(test::SourceFolder() / "docs/examples/five.esxml").value();
  lottery.Install("ssq", Utf8ToGbk(ReplaceAll(five, R"(code="five")", R"(code="ssq")")));
  ASSERT_TRUE(lottery.Activate("ssq"));
  database.emplace(lottery);

  BackupSet backups(lottery.Root(), lottery.Context());
  ASSERT_EQ(backups.Records().size(), 1u);
  test::CapturedFailureLog log(true);
  EXPECT_EQ(backups.Restore(0, **database), RestoreResult::OtherLayout);
  EXPECT_THAT(log.Lines(), ElementsAre(testing::HasSubstr("its tables are those of another layout of ssq")));
  EXPECT_EQ(backups.Records()[0].restored, "");
}

// A failed write spoils only the restore's own copy; a kill leaves that copy behind, and the next open
// sweeps it away.
TEST(Backup, ARestoreCutShortAtAnyWriteLeavesTheOldRowsOrTheNewOnesWhole) {
  test::TestLottery lottery;
  test::TestDatabase database(lottery);
  Fill(*database);
  BackupSet backups(lottery.Root(), lottery.Context());
  ASSERT_TRUE(backups.Create(*database));
  Spoil(*database);
  const std::vector<std::string> old = AllRows(*database);
  database.Close();
  const std::filesystem::path file = DatabaseFilePath(lottery.Root(), "ssq");
  const std::string image = ReadWholeFile(file).value();
  database.Reopen();
  ASSERT_EQ(backups.Restore(0, *database), RestoreResult::Restored);
  const std::vector<std::string> restored = AllRows(*database);
  ASSERT_NE(restored, old);
  database.Close();

  using enum test::FaultyFiles::Fault;
  for (const auto fault : {Stop, Fail}) {
    for (std::uint64_t write = 1;; write += 2) {
      ASSERT_TRUE(ReplaceFile(file, image));
      test::FaultyFiles disk;
      RestoreResult result{};
      bool happened = false;
      {
        EmbeddedDatabase live(disk.Opener());
        ASSERT_TRUE(live.OpenOrCreate(file, "ssq"));
        disk.Inject(fault, write);
        result = backups.Restore(0, live);
        happened = disk.FaultHappened();
        if (fault == Fail && happened) {
          EXPECT_EQ(AllRows(live), result == RestoreResult::Restored ? restored : old) << write;
          ASSERT_EQ(backups.Restore(0, live), RestoreResult::Restored) << write;
        }
      }
      EmbeddedDatabase after;
      ASSERT_TRUE(after.OpenOrCreate(file, "ssq")) << write;
      EXPECT_FALSE(std::filesystem::exists(EmbeddedDatabase::CopyPath(file)));
      if (fault == Stop) {
        EXPECT_EQ(AllRows(after), result == RestoreResult::Restored ? restored : old) << write;
        ASSERT_EQ(backups.Restore(0, after), RestoreResult::Restored) << write;
      }
      EXPECT_EQ(AllRows(after), restored) << write;
      if (!happened) break;
      // A store gets over one refused write of its own; it cannot finish without writing.
      EXPECT_TRUE(fault == Fail || result != RestoreResult::Restored) << write;
    }
  }
}

// A write that fails, wherever it falls, is no refused record: the pass keeps every record or none.
TEST(Backup, InitialDataCutShortAtAnyWriteKeepsTheOldRowsOrAllTheNewOnes) {
  test::TestLottery lottery;
  test::TestDatabase database(lottery);
  Fill(*database);
  CEsXmlDocument document;
  ASSERT_TRUE(document.Parse(
      R"(<esxml><lotteryrule code="ssq"><initdata><table name="ssq_history">)" + Draw(R"(aid="a" id="1")") +
      Draw(R"(aid="b" id="2")") + Draw(R"(aid="c" id="3")") + Draw(R"(aid="d" id="4")") +
      R"(</table><table name="ssq_rule"><record aid="r" id="1"/><record aid="s" id="2"/>
      </table></initdata></lotteryrule></esxml>)"));
  const EsXmlNode& initialData = *FindInitialData(document, "ssq");
  const std::vector<std::string> old = AllRows(*database);
  database.Close();
  const std::filesystem::path file = DatabaseFilePath(lottery.Root(), "ssq");
  const std::string image = ReadWholeFile(file).value();
  database.Reopen();
  ASSERT_EQ(ApplyInitialData(initialData, *database, lottery.Context()), (AppliedRecords{.stored = 6}));
  const std::vector<std::string> applied = AllRows(*database);
  database.Close();

  for (std::uint64_t write = 1;; ++write) {
    ASSERT_TRUE(ReplaceFile(file, image));
    test::FaultyFiles disk;
    EmbeddedDatabase live(disk.Opener());
    ASSERT_TRUE(live.OpenOrCreate(file, "ssq"));
    disk.Inject(test::FaultyFiles::Fault::Fail, write);
    const std::optional<AppliedRecords> records = ApplyInitialData(initialData, live, lottery.Context());
    if (!disk.FaultHappened()) break;
    EXPECT_TRUE(!records || *records == AppliedRecords{.stored = 6}) << write;
    EXPECT_EQ(AllRows(live), records ? applied : old) << write;
  }
}

// The server keeps the replaced tables until the whole restore is in: here it refuses the second of two rules
// with the same name, and every table stays as it was.
TEST(BackupOnServer, ARestoreThatTheServerRefusesPartWayChangesNothing) {
  test::TestLottery lottery;
  const test::TestDatabase database(lottery, test::Backend::MariaDb);
  Fill(*database);
  BackupSet backups(lottery.Root(), lottery.Context());
  ASSERT_TRUE(backups.Create(*database));
  Spoil(*database);
  database.Server()->AskClient("alter table ssq_rule add unique key (name);");
  const std::vector<std::string> before = AllRows(*database);
  EXPECT_EQ(backups.Restore(0, *database), RestoreResult::NotWritten);
  EXPECT_EQ(AllRows(*database), before);
}

// The file of a new backup, the only one of the kind.
std::filesystem::path MakeOneBackup(const test::TestLottery& lottery, Database& database) {
  BackupSet backups(lottery.Root(), lottery.Context());
  EXPECT_TRUE(backups.Create(database));
  return backups.FilePath(backups.Records().at(0)).value();
}

// A kill while a backup is written leaves its file under a temporary name (as the draft of a new store while
// that is being laid out), or before its record is written; the next opening of the backups removes these,
// and only these.
TEST(Backup, FilesThatAKillLeftBehindGoWhenTheBackupsAreOpened) {
  test::TestLottery lottery;
  test::TestDatabase database(lottery);
  const std::filesystem::path listed = MakeOneBackup(lottery, *database);
  const std::filesystem::path folder = listed.parent_path();
  const std::string id = "20260101000000000000000100000000000000000000000000000000";
  const std::filesystem::path unlisted = folder / ("ssq." + id + ".dat");
  const std::filesystem::path left[] = {TemporaryPathFor(unlisted), DraftPathFor(TemporaryPathFor(unlisted)),
                                        unlisted, folder / ".initial-data.tmp"};
  const std::filesystem::path kept[] = {listed, folder / ("dlt." + id + ".dat"),
                                        folder / ("ssq.x." + id + ".dat"), folder / "notes.txt",
                                        folder / "notes.txt.new"};
  for (const std::filesystem::path& file : left) ASSERT_TRUE(ReplaceFile(file, "partial"));
  for (const std::filesystem::path& file : kept) {
    ASSERT_TRUE(file == listed || ReplaceFile(file, "another's"));
  }
  const BackupSet backups(lottery.Root(), lottery.Context());
  EXPECT_EQ(backups.Records().size(), 1u);
  for (const std::filesystem::path& file : left) EXPECT_FALSE(std::filesystem::exists(file)) << file;
  for (const std::filesystem::path& file : kept) EXPECT_TRUE(std::filesystem::exists(file)) << file;
}

TEST(Backup, TheIndexIsNeitherOverwrittenNorTrusted) {
  const test::TestLottery lottery;
  const std::filesystem::path folder = BackupSet(lottery.Root(), lottery.Context()).Folder();
  ASSERT_TRUE(MakeFolders(folder / "ssq.x") && ReplaceFile(lottery.Root() / "victim.dat", "kept"));
  {
    FileStore index(kLargeBlocks);
    ASSERT_EQ(index.Open(folder / "ssq.bak", "ZRDBAK"), StoreResult::Ok);
    ASSERT_TRUE(
        index.PutFile("\\", "x", R"(<esxml><record bdt="1" aid="x/../../victim"/></esxml>)", IfExists::Fail));
  }
  BackupSet(lottery.Root(), lottery.Context()).Delete(0);
  EXPECT_EQ(ReadWholeFile(lottery.Root() / "victim.dat"), "kept");
}

// An index that is there and does not read is told as such, and kept with the backups that it lists, since a
// new index would let the backups go as unlisted files.
TEST(Backup, AnIndexThatDoesNotReadIsToldAndKeptWithTheBackups) {
  test::TestLottery lottery;
  test::TestDatabase database(lottery);
  const std::filesystem::path backup = MakeOneBackup(lottery, *database);
  const std::filesystem::path index = backup.parent_path() / "ssq.bak";
  for (const std::string damage : {"garbage", ""}) {
    ASSERT_TRUE(ReplaceFile(index, damage));
    test::CapturedFailureLog log(true);
    BackupSet backups(lottery.Root(), lottery.Context());
    EXPECT_FALSE(backups.IsOpen());
    EXPECT_TRUE(backups.IsIndexUnreadable());
    EXPECT_EQ(backups.IndexPath(), index);
    EXPECT_FALSE(backups.Create(*database));
    EXPECT_THAT(log.Lines(),
                ElementsAre(testing::MatchesRegex("zorvane: backup: listing the backups: the index .*ssq.bak "
                                                  "cannot be read, so it and the backup files are kept: .*"),
                            testing::MatchesRegex("zorvane: backup: creating: the index .* cannot be read")));
    EXPECT_EQ(ReadWholeFile(index), damage);
    EXPECT_TRUE(std::filesystem::exists(backup));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(backup.parent_path()), {}), 2);
  }
}

// A backup file that this user may not read is told as a file that cannot be read, with why, and not as one
// that cannot be written. Root reads every file, so the restore runs as another user.
TEST(BackupDeathTest, ABackupFileThatMayNotBeReadIsToldAsARefusedRead) {
  test::TestLottery lottery;
  test::TestDatabase database(lottery);
  BackupSet backups(lottery.Root(), lottery.Context());
  ASSERT_TRUE(backups.Create(*database));
  const std::filesystem::path file = *backups.FilePath(backups.Records().at(0));
  std::filesystem::permissions(file, std::filesystem::perms::none);
  const std::string wanted = CTextTable::GetText(texts::kCannotOpenBackup) + "\n" +
                             fmt::sprintf(CTextTable::GetText(texts::kFileNotRead), Utf8ToGbk(file.string()),
                                          CTextTable::GetText(texts::kFileNoReadRights));
  EXPECT_EXIT(
      {
        if (!test::BecomeOrdinaryUser()) std::_Exit(2);
        const FullDiskWatch watch;
        const bool unreadable = backups.Restore(0, *database) == RestoreResult::Unreadable;
        const auto told = DiskRefusalText(watch, texts::kDiskFullNotRestored, texts::kCannotOpenBackup);
        std::fprintf(stderr, "told: %s\n", told.value_or("nothing").c_str());
        std::_Exit(unreadable && told == wanted ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

// The first backup of a kind makes its index. When the disk has no room for it, the backup tells that disk
// as full, and the next one tries again once there is room, without the backups being opened again.
TEST(Backup, AnIndexThatAFullDiskRefusedIsMadeByTheNextBackup) {
  test::TestLottery lottery;
  test::TestDatabase database(lottery);
  const std::filesystem::path folder = lottery.Root() / "Backup";
  test::SmallDisk disk(folder);
  disk.Fill(0);
  BackupSet backups(lottery.Root(), lottery.Context());
  EXPECT_FALSE(backups.IsOpen());
  EXPECT_FALSE(backups.IsIndexUnreadable());
  {
    const FullDiskWatch watch;
    test::CapturedFailureLog log(true);
    EXPECT_FALSE(backups.Create(*database));
    EXPECT_EQ(watch.FullFolder(), folder);
    EXPECT_THAT(log.Lines(),
                ElementsAre(testing::AllOf(testing::StartsWith("zorvane: backup: creating: the index "),
                                           testing::HasSubstr("could not be made"),
                                           testing::HasSubstr("No space left"))));
  }
  disk.Empty();
  ASSERT_TRUE(backups.Create(*database));
  EXPECT_TRUE(backups.IsOpen());
  EXPECT_EQ(backups.Records().size(), 1u);
  EXPECT_EQ(BackupSet(lottery.Root(), lottery.Context()).Records().size(), 1u);
}

}  // namespace
}  // namespace zorvane
