#include <fmt/format.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <map>
#include <random>
#include <thread>

#include "engine_fixture.h"
#include "platform/files.h"
#include "support/memory_disk.h"

namespace zorvane {
namespace {

using MicroSafety = test::EngineTest;

constexpr std::string_view kCreate = "create table t (id integer(5), v varchar, primary key(id))";

// An endless, repeatable series of changes to one row each, and the rows that it has led to.
class Workload {
 public:
  std::string NextStatement() {
    const int id = random_() % 40;
    const std::string value = std::to_string(++steps_) + std::string(random_() % 1500, 'a' + id % 26);
    if (rows_.try_emplace(id, value).second)
      return fmt::format("insert into t (id,v) values ('{}','{}')", id, value);
    if (random_() % 3 == 0) {
      rows_.erase(id);
      return fmt::format("delete from t where id='{}'", id);
    }
    rows_[id] = value;
    return fmt::format("update t set v='{}' where id='{}'", value, id);
  }

  std::string Rows() const {
    std::vector<std::string> lines;
    for (const auto& [id, value] : rows_) lines.push_back(fmt::format("{},{}", id, value));
    return Join(lines, "|");
  }

 private:
  std::mt19937 random_{1};
  int steps_ = 0;
  std::map<int, std::string> rows_;
};

// Runs the workload in a child, kills it some time after `steps` statements, and answers how many of them
// it had acknowledged by then.
int RunUntilKilled(const std::filesystem::path& path, Workload workload, int steps, int delayMicroseconds) {
  int ends[2];
  if (pipe(ends) != 0) return 0;
  const Descriptor receiver(ends[0]);
  Descriptor sender(ends[1]);
  const pid_t child = fork();
  if (child < 0) return 0;
  if (child == 0) {
    CMicroDatabase database;
    if (!database.Open(path, "ssq")) _exit(1);
    while (database.Execute(workload.NextStatement()) && WriteAll(sender, "+")) continue;
    _exit(1);
  }
  sender = Descriptor();
  int acknowledged = 0;
  for (char byte; read(receiver.Get(), &byte, 1) == 1;) {
    if (++acknowledged != steps) continue;
    usleep(delayMicroseconds);
    kill(child, SIGKILL);
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "a statement failed";
  return acknowledged;
}

TEST_F(MicroSafety, AKillLosesNoAcknowledgedRowAndTearsNone) {
  Execute({kCreate});
  Workload workload;
  std::mt19937 random(2);
  for (int round = 0; round < 150; ++round) {
    ASSERT_TRUE(database_.Close());
    const int acknowledged = RunUntilKilled(path_, workload, 1 + random() % 20, random() % 300);
    ASSERT_GT(acknowledged, 0);
    for (int i = 0; i < acknowledged; ++i) workload.NextStatement();

    ASSERT_TRUE(database_.Open(path_, "ssq")) << round;
    const std::string rows = Select("select * from t");
    // The statement that was under way may have been completed.
    if (rows != workload.Rows()) workload.NextStatement();
    ASSERT_EQ(rows, workload.Rows()) << round;
  }
}

// A kill while a table is made with its first rows leaves either no table, which the next start makes again,
// or the table with every one of those rows.
TEST(MicroTableCreation, MakesATableAppearOnlyWithItsInitialRows) {
  const CMicroTable definition = ParseChange(kCreate).value().table;
  const std::vector<CMicroValueList> rows = {
      {{"id", "1"}, {"v", "a"}}, {{"id", "2"}, {"v", "b"}}, {{"id", "2"}, {"v", "again"}}, {{"id", "3"}}};
  const test::ScratchFolder folder;
  {
    CMicroDatabase database;
    ASSERT_TRUE(database.Create(folder / "kind.dat", "ssq") && database.Close());
  }
  const std::string image = ReadWholeFile(folder / "kind.dat").value();
  bool completed = false;
  for (std::uint64_t write = 1; !completed; ++write) {
    test::MemoryDisk disk(image);
    {
      CMicroDatabase database(disk.Opener());
      ASSERT_TRUE(database.Open("kind.dat", "ssq"));
      disk.Inject(test::MemoryDisk::Fault::Stop, write);
      std::ignore = database.CreateTable(definition, rows);
      std::ignore = database.Close();
    }
    completed = !disk.FaultHappened();
    test::MemoryDisk left(disk.bytes);
    CMicroDatabase reopened(left.Opener());
    ASSERT_TRUE(reopened.Open("kind.dat", "ssq")) << write;
    const std::string found = test::SelectText(reopened, "select * from t");
    if (found != "failed" || completed) {
      ASSERT_EQ(found, "1,a|2,b") << write;
    }
  }
}

// A save that failed stays pending and is tried again, so a statement that reports a failure must not have
// happened, whichever write of it the disk refused once.
TEST(MicroFailure, AStatementThatFailedCanBeRunAgain) {
  const test::ScratchFolder folder;
  {
    CMicroDatabase database;
    ASSERT_TRUE(database.Create(folder / "kind.dat", "ssq") && database.Execute(kCreate) && database.Close());
  }
  const std::string image = ReadWholeFile(folder / "kind.dat").value();
  const std::string_view insert = "insert into t (id,v) values ('1','saved')";
  for (std::uint64_t write = 1;; ++write) {
    test::MemoryDisk disk(image);
    CMicroDatabase database(disk.Opener());
    ASSERT_TRUE(database.Open("kind.dat", "ssq"));
    disk.Inject(test::MemoryDisk::Fault::Fail, write);
    const bool first = database.Execute(insert);
    if (!disk.FaultHappened()) break;
    EXPECT_NE(first, database.Execute(insert)) << write;
    EXPECT_EQ(test::SelectText(database, "select * from t"), "1,saved") << write;
  }
}

TEST_F(MicroSafety, ThreadsShareTablesWhileOneIsDroppedAndMadeAgain) {
  constexpr int kThreads = 4;
  constexpr int kRowsEach = 150;
  constexpr std::string_view kCreateOther = "create table u (id integer(5), primary key(id))";
  Execute({kCreate, kCreateOther});
  std::atomic<int> running = kThreads;
  std::vector<std::jthread> threads;
  for (int thread = 0; thread < kThreads; ++thread) {
    threads.emplace_back([&, thread] {
      for (int id = thread * kRowsEach; id < (thread + 1) * kRowsEach; ++id) {
        Execute({fmt::format("insert into t (id) values ('{}')", id),
                 fmt::format("update t set v='done' where id='{}'", id)});
        // These two find their table or not, as it happens.
        std::ignore = database_.Execute(fmt::format("insert into u (id) values ('{}')", id));
        Select("select * from u");
      }
      --running;
    });
  }
  while (running > 0) Execute({"drop table u", kCreateOther});
  threads.clear();
  EXPECT_EQ(Select("select count(*) from t where v='done'"), std::to_string(kThreads * kRowsEach));
}

// Two folders may lead to one file, as a symbolic link does; a second writer would overwrite what the first
// one wrote, so it is turned away until the first closes.
TEST_F(MicroSafety, OneFileHasOneDatabaseOpenAtATime) {
  Execute({kCreate, "insert into t (id,v) values ('1','first')"});
  std::filesystem::create_directory_symlink(folder_.Path(), folder_ / "link");
  CMicroDatabase second;
  for (const auto& path : {path_, folder_ / "link" / "ssq.dat"}) {
    EXPECT_FALSE(second.Open(path, "ssq") || second.Create(path, "ssq")) << path;
  }
  Execute({"insert into t (id,v) values ('2','second')"});
  ASSERT_TRUE(database_.Close());
  ASSERT_TRUE(second.Open(folder_ / "link" / "ssq.dat", "ssq"));
  EXPECT_EQ(test::SelectText(second, "select * from t"), "1,first|2,second");
  EXPECT_FALSE(database_.Open(path_, "ssq"));
}

TEST_F(MicroSafety, CloseWaitsForTheStatementThatRuns) {
  Execute({kCreate});
  std::jthread closer;
  {
    auto rows = database_.AcquireTable("t");
    closer = std::jthread([&] { EXPECT_TRUE(database_.Close()); });
    for (int id = 0; id < 500; ++id) {
      const CDataRow row({std::to_string(id), "v"});
      EXPECT_TRUE(rows->WriteRow(rows->Table().MakeRowKey(row).value(), row, /*replace=*/false));
    }
  }
  closer.join();
  ASSERT_TRUE(database_.Open(path_, "ssq"));
  EXPECT_EQ(Select("select count(*) from t"), "500");
}

}  // namespace
}  // namespace zorvane
