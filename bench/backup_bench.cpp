// A backup and a restore copy every draw once, so each is held against SQLite storing as many rows in one
// transaction, which does not wait for the disk either.
#include <fmt/format.h>
#include <sqlite3.h>

#include <cstdlib>
#include <random>

#include "database/sql_builders.h"
#include "exchange/backup/backup_set.h"
#include "ratio.h"
#include "support/test_database.h"

namespace zorvane {
namespace {

// Measures how long a backup and a restore of the same 20000 generated rows take, each divided by
// the time of a plain SQLite transaction that inserts those rows. Each measured call builds a new
// Scene, whose constructor fills the history before any clock starts, so only the copying itself
// is timed. SqliteStore likewise creates its file and table untimed. A step that fails aborts the
// program, so no figure comes from incomplete work.
constexpr int kDraws = 20000;
constexpr int kRounds = 5;

struct Draw {
  std::string aid;
  std::string id;
  std::vector<std::string> balls;
};

std::vector<Draw> MakeDraws() {
  std::vector<Draw> draws;
  // The fixed seed gives the same rows in every run.
  std::mt19937_64 random(1);
  for (int draw = 0; draw < kDraws; ++draw) {
    Draw& made = draws.emplace_back();
    made.aid = fmt::format("{:016X}{:016X}", random(), random());
    made.id = std::to_string(2003001 + draw);
    // Numbers run from 1 to 16, and one draw may hold the same number twice.
    for (int ball = 0; ball < 7; ++ball) made.balls.push_back(std::to_string(1 + random() % 16));
  }
  return draws;
}

// Built on the first call and then shared, so both sides store identical rows.
const std::vector<Draw>& Draws() {
  static const std::vector<Draw> draws = MakeDraws();
  return draws;
}

// Unlike assert, this also works in builds with NDEBUG, where the calls passed to it must still
// run.
void Check(bool succeeded) {
  if (!succeeded) std::abort();
}

// A kind's history with the draws, and one backup of it.
class Scene {
 public:
  Scene() {
    std::vector<Statement> inserts;
    for (const Draw& draw : Draws()) {
      const auto& balls = draw.balls;
      inserts.push_back(InsertStatement("ssq_history", {{"aid", draw.aid},
                                                        {"id", draw.id},
                                                        {"date", "2026-01-01"},
                                                        {"red01", balls[0]},
                                                        {"red02", balls[1]},
                                                        {"red03", balls[2]},
                                                        {"red04", balls[3]},
                                                        {"red05", balls[4]},
                                                        {"red06", balls[5]},
                                                        {"blue01", balls[6]}}));
    }
    // A count below the number of statements means that some draw was not stored.
    Check(database_->ExecuteInOrder(inserts) == inserts.size());
  }

  double Backup() {
    return bench::Seconds([&] { Check(backups_.Create(*database_)); });
  }
  double Restore() {
    // A new scene has no backup yet, so one is made here, outside the measured time. Record 0 is
    // then the one to restore.
    if (backups_.Records().empty()) Check(backups_.Create(*database_));
    return bench::Seconds([&] { Check(backups_.Restore(0, *database_) == RestoreResult::Restored); });
  }

 private:
  // The order matters: the database and the backup set are both built from lottery_, and members
  // are destroyed in reverse.
  test::TestLottery lottery_;
  test::TestDatabase database_{lottery_};
  BackupSet backups_{lottery_.Root(), lottery_.Context()};
};

double SqliteStore() {
  // Declared before the connection, so that the database is closed before the folder goes.
  const test::ScratchFolder folder;
  sqlite3* opened = nullptr;
  Check(sqlite3_open((folder / "bench.db").c_str(), &opened) == SQLITE_OK);
  const std::unique_ptr<sqlite3, int (*)(sqlite3*)> database(opened, sqlite3_close);
  const auto execute = [&](const std::string& sql) {
    Check(sqlite3_exec(database.get(), sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK);
  };
  execute("pragma synchronous=off");
  execute(
      "create table history (aid varchar(32), id varchar(20), date varchar(30), red01 integer(10), "
      "red02 integer(10), red03 integer(10), red04 integer(10), red05 integer(10), red06 integer(10), "
      "blue01 integer(10), primary key(aid))");
  return bench::Seconds([&] {
    // Without this, SQLite would commit every insert on its own.
    execute("begin");
    for (const Draw& draw : Draws()) {
      // The separator closes one quoted value and opens the next: balls 3 and 9 become '3','9'
      // with the outer quotes of the format. Seven balls fill red01 to blue01.
      execute(fmt::format("insert into history values ('{}','{}','2026-01-01','{}')", draw.aid, draw.id,
                          fmt::join(draw.balls, "','")));
    }
    execute("commit");
  });
}

}  // namespace
}  // namespace zorvane

int main(int argc, char** argv) {
  using namespace zorvane;
  return bench::Run(argc, argv,
                    {{"backup", 3.0,
                      [] { return bench::BestRatio([] { return Scene().Backup(); }, SqliteStore, kRounds); }},
                     {"restore", 4.0, [] {
                        return bench::BestRatio([] { return Scene().Restore(); }, SqliteStore, kRounds);
                      }}});
}
