#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <set>

#include "database/embedded_database.h"
#include "database/sql_builders.h"
#include "exchange/backup/backup_set.h"
#include "platform/files.h"
#include "platform/text.h"
#include "support/faulty_files.h"
#include "support/test_database.h"

namespace zorvane {
namespace {

using Rows = std::set<std::string>;
using Operation = std::function<bool(Database&, BackupSet&)>;

Statement Draw(int id) {
  return InsertStatement("ssq_history", {{"aid", "d" + std::to_string(id)}, {"id", std::to_string(id)}});
}

Statement Pick(int item) {
  return InsertStatement("ssq_choose_detail", {{"aid", "run"},
                                               {"id", "20260101000000"},
                                               {"iid", std::to_string(item)},
                                               {"oid", "1"},
                                               {"class", "1000"},
                                               {"head", "pick " + std::to_string(item)}});
}

bool All(const std::vector<bool>& results) { return std::ranges::all_of(results, std::identity()); }

// What the program does to a lottery kind's file: saving draws, storing a pick run, tallying it, making a
// backup, changing draws and rules, restoring the backup and saving again.
std::vector<Operation> MixedWorkload() {
  const auto save = [](std::vector<Statement> statements) {
    return [statements](Database& live, BackupSet&) { return All(live.ExecuteBatch(statements)); };
  };
  return {
      save({Draw(1), Draw(2), Draw(3), Draw(4)}),
      save({UpdateStatement("ssq_history", {{"red01", "7"}}, {{"aid", "d2"}}),
            DeleteStatement("ssq_history", {{"aid", "d3"}})}),
      save({InsertStatement("ssq_choose", {{"aid", "run"}, {"id", "20260101000000"}, {"count", "3"}}),
            Pick(1), Pick(2), Pick(3)}),
      save({UpdateStatement("ssq_choose_detail", {{"tail", "hit"}}, {{"aid", "run"}, {"iid", "2"}}),
            UpdateStatement("ssq_choose_detail", {{"tail", "none"}}, {{"aid", "run"}, {"iid", "3"}})}),
      [](Database& live, BackupSet& backups) { return backups.Create(live); },
      save({Draw(5), DeleteStatement("ssq_history", {{"aid", "d1"}}), DeleteStatement("ssq_rule")}),
      [](Database& live, BackupSet& backups) { return backups.Restore(0, live) == RestoreResult::Restored; },
      save({Draw(6)}),
  };
}

// Every row of every table, as one line each.
Rows ReadRows(Database& database, const CSchemaCatalog& schemas) {
  Rows rows;
  for (const CTableSchema& table : schemas.Tables()) {
    const auto result = database.Query(BuildSelectSql(table));
    EXPECT_TRUE(result) << table.GetTableName();
    if (!result) continue;
    for (const CDataRow& row : result->rows) rows.insert(table.GetTableName() + ":" + Join(row.values, "|"));
  }
  return rows;
}

// The rows that the operation leaves alone are there, and each other row is as it was or as the operation
// makes it.
bool IsBetween(const Rows& found, const Rows& before, const Rows& after) {
  Rows kept, either;
  std::ranges::set_intersection(before, after, std::inserter(kept, kept.end()));
  std::ranges::set_union(before, after, std::inserter(either, either.end()));
  return std::ranges::includes(found, kept) && std::ranges::includes(either, found);
}

// The disk under the live database refuses every write from some write on, as a full disk or a file that
// may not be written does, and takes them again once the operation has failed. For every write of the
// workload: the next operation succeeds without the file being opened again, the database answers what the
// file holds, and every row is whole.
TEST(RefusedWrites, TheNextOperationSucceedsWithoutARestartAndNoRowIsLost) {
  test::TestLottery lottery;
  const std::filesystem::path file = DatabaseFilePath(lottery.Root(), "ssq");
  {
    test::TestDatabase created(lottery);
    created.Close();
  }
  const std::string image = ReadWholeFile(file).value();
  const CSchemaCatalog& schemas = lottery.Context().schemas;
  const std::vector<Operation> workload = MixedWorkload();

  std::vector<Rows> states;
  std::uint64_t writes = 0;
  {
    const test::FaultyFiles disk;
    EmbeddedDatabase live(disk.Opener());
    ASSERT_TRUE(live.OpenOrCreate(file, "ssq"));
    BackupSet backups(lottery.Root(), lottery.Context());
    states.push_back(ReadRows(live, schemas));
    for (const Operation& operation : workload) {
      ASSERT_TRUE(operation(live, backups));
      states.push_back(ReadRows(live, schemas));
    }
    writes = disk.Writes();
    backups.Delete(0);
  }

  const Statement probe = Draw(99);
  for (std::uint64_t write = 1; write <= writes; ++write) {
    SCOPED_TRACE(write);
    ASSERT_TRUE(ReplaceFile(file, image));
    test::FaultyFiles disk;
    Rows found;
    std::size_t done = 0;
    {
      EmbeddedDatabase live(disk.Opener());
      ASSERT_TRUE(live.OpenOrCreate(file, "ssq"));
      BackupSet backups(lottery.Root(), lottery.Context());
      disk.Inject(test::FaultyFiles::Fault::Refuse, write);
      while (done < workload.size() && workload[done](live, backups)) ++done;
      if (!backups.Records().empty()) backups.Delete(0);
      if (done == workload.size()) continue;
      ASSERT_TRUE(disk.FaultHappened()) << "operation " << done << " failed on a sound disk";
      disk.Heal();
      ASSERT_TRUE(live.Execute(probe)) << "after operation " << done;
      found = ReadRows(live, schemas);
    }
    EmbeddedDatabase reopened;
    ASSERT_TRUE(reopened.OpenOrCreate(file, "ssq"));
    EXPECT_EQ(ReadRows(reopened, schemas), found);
    EXPECT_EQ(
        std::erase_if(found, [](const std::string& row) { return row.starts_with("ssq_history:d99|"); }), 1u);
    ASSERT_TRUE(IsBetween(found, states[done], states[done + 1])) << "in operation " << done;
  }
}

}  // namespace
}  // namespace zorvane
