/*
 * Checks what the embedded database writes to the failure log: one line with the reason when
 * logging is on, and nothing when it is off. Each failure is provoked twice, first under a log
 * that is on and then under one that is off, so a failing call must leave things such that it
 * fails in the same way again. The first tests use wrong statements and wrong files, the last one
 * a small disk that refuses to write.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include <fstream>

#include "engine_fixture.h"
#include "support/failure_log.h"
#include "support/small_disk.h"

namespace zorvane {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::MatchesRegex;

class MicroFailureLog : public test::EngineTest {
 protected:
  // The base class creates the database, so it has to run before the statements.
  void SetUp() override {
    EngineTest::SetUp();
    Execute({"create table t (id integer(10) not null, name varchar(20), primary key(id));",
             "insert into t (id,name) values ('5','a')"});
  }
};

TEST_F(MicroFailureLog, ARefusedStatementSaysWhyInOneLineOnlyWhenAsked) {
  // The key is an integer, so '05' means the same row as the stored 5. The misspelt insert is
  // quoted whole in its line, as no table can be named for it.
  const struct {
    const char* statement;
    const char* why;
  } cases[] = {
      {"insert into t (id,name) values ('05','again')",
       "zorvane: database: insert into t: a row with its key exists"},
      {"insert into u (id) values ('1')", "zorvane: database: there is no table u"},
      {"insert into t (id,z) values ('1','1')",
       "zorvane: database: insert into t: an unknown column, an empty key column or a key that cannot be "
       "stored"},
      {"inserts into t (id) values ('1')",
       "zorvane: database: cannot read the statement: inserts into t (id) values ('1')"},
      {"create table t (a varchar(1), primary key(a))", "zorvane: database: the table t exists"},
  };
  for (const auto& [statement, why] : cases) {
    {
      // The inner block ends this capture before the next one starts with logging off.
      test::CapturedFailureLog log(true);
      EXPECT_FALSE(database_.Execute(statement));
      EXPECT_THAT(log.Lines(), ElementsAre(why)) << statement;
    }
    test::CapturedFailureLog log(false);
    EXPECT_FALSE(database_.Execute(statement));
    EXPECT_THAT(log.Lines(), IsEmpty()) << statement;
  }
  // Ten refused attempts have left the one row as it was.
  EXPECT_EQ(Select("select * from t"), "5,a");
}

TEST_F(MicroFailureLog, ADatabaseThatDoesNotOpenSaysWhyOnlyWhenAsked) {
  // The database is closed first, so that its own file can be opened again below under the wrong
  // kind.
  ASSERT_TRUE(database_.Close());
  const std::filesystem::path notAStore = folder_ / "dlt.dat";
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // file is opened.
  std::ofstream(notAStore) << "not a database";
  const struct {
    std::filesystem::path path;
    const char* kind;
    const char* why;
  } cases[] = {
      {notAStore, "dlt", "it cannot be read as a database"},
      {path_, "dlt", "it holds another lottery kind"},
  };
  for (const auto& [path, kind, why] : cases) {
    {
      test::CapturedFailureLog log(true);
      EXPECT_FALSE(database_.Open(path, kind));
      EXPECT_THAT(log.Lines(),
                  ElementsAre(fmt::format("zorvane: database: opening {}: {}", path.string(), why)));
    }
    test::CapturedFailureLog log(false);
    EXPECT_FALSE(database_.Open(path, kind));
    EXPECT_THAT(log.Lines(), IsEmpty());
  }
  // The right kind still opens after the refusals, and a success writes nothing even with logging
  // on.
  test::CapturedFailureLog log(true);
  EXPECT_TRUE(database_.Open(path_, "ssq"));
  EXPECT_THAT(log.Lines(), IsEmpty());
}

// What the disk and the store say about a write that they refused belongs to the insert that asked for it:
// one failure, one line, which ends with their reasons.
TEST(MicroFailureLogOnDisk, AnInsertThatTheDiskRefusesSaysWhyInOneLine) {
  // Unlike the cases above, the reasons are patterns, because byte counts and block names vary.
  // The literal brackets are therefore escaped. They nest the causes: the insert, then the store,
  // then the disk.
  const struct {
    const char* disk;
    std::function<void(test::SmallDisk&)> refuse;
    const char* why;
  } cases[] = {
      {"read-only", [](test::SmallDisk& disk) { disk.SetReadOnly(true); },
       "zorvane: database: insert into t: the store refused the row \\(store: writing the [0-9]+ bytes of "
       "[0-9A-F]+ was refused \\(disk: opening .*ssq.dat for writing: Read-only file system\\)\\)"},
      {"full", [](test::SmallDisk& disk) { disk.Fill(0); },
       "zorvane: database: insert into t: the store refused the row \\(store: growing the file by [0-9]+ "
       "blocks was refused \\(disk: writing [0-9]+ bytes at [0-9]+ of .*ssq.dat: No space left on "
       "device\\)\\)"},
  };
  for (const auto& [name, refuse, why] : cases) {
    const test::ScratchFolder folder;
    test::SmallDisk disk(folder.Path());
    const std::filesystem::path path = folder / "ssq.dat";
    {
      // The table is made while the disk still accepts writes, by a database that is gone before
      // the file is opened again.
      CMicroDatabase database;
      ASSERT_TRUE(database.Create(path, "ssq"));
      ASSERT_TRUE(
          database.Execute("create table t (id integer(10) not null, name varchar(200), primary key(id));"));
    }
    CMicroDatabase database;
    ASSERT_TRUE(database.Open(path, "ssq"));
    // The disk starts to refuse only after the opening, so the failure belongs to an insert.
    refuse(disk);
    const auto insert = [&](int id) {
      return database.Execute(
          fmt::format("insert into t (id,name) values ('{}','{}')", id, std::string(150, 'x')));
    };
    // The loop stops at the first refused id and keeps it. Rising ids rule out a duplicate key as
    // the cause, and the upper bound ends the loop if the disk never refuses.
    int id = 1;
    {
      // A full disk may still hold the room that the file keeps for a few rows.
      test::CapturedFailureLog log(true);
      while (id < 100000 && insert(id)) ++id;
      // The inserts that succeeded before the refusal must have logged nothing, since exactly one
      // line is expected.
      EXPECT_THAT(log.Lines(), ElementsAre(MatchesRegex(why))) << name;
    }
    test::CapturedFailureLog log(false);
    // The same id is tried again. It was not stored, so the disk is again what refuses it, this
    // time without a line.
    EXPECT_FALSE(insert(id)) << name;
    EXPECT_THAT(log.Lines(), IsEmpty()) << name;
    // The disk is made writable again before it and its folder are cleaned up at the end of the
    // round.
    disk.SetReadOnly(false);
  }
}

}  // namespace
}  // namespace zorvane
