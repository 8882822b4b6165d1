// The embedded engine against SQLite, which commits each statement and does not wait for the disk either.

#include <fmt/format.h>
#include <sqlite3.h>

#include <algorithm>
#include <limits>
#include <random>
#include <stdexcept>

#include "database/embedded/micro_database.h"
#include "database/embedded/micro_recordset.h"
#include "ratio.h"
#include "support/paths.h"

namespace zorvane::bench {
namespace {

constexpr int kDraws = 3000;
constexpr int kRounds = 5;
// A select takes a few milliseconds, so that one alone is at the mercy of a single interruption: each life
// of a table is read this many times, and the best of all of them counts, for every engine and size alike.
constexpr int kSelectsPerRound = 10;
constexpr char kCreate[] =
    "create table history (aid varchar(32), id varchar(20), date varchar(30), red00m integer(10), "
    "red01 integer(10), red02 integer(10), red03 integer(10), red04 integer(10), red05 integer(10), "
    "red06 integer(10), blue00m integer(10), blue01 integer(10), primary key(aid))";
constexpr char kSelect[] = "select * from history order by id";

void Check(bool succeeded) {
  if (!succeeded) throw std::runtime_error("a statement failed");
}

class Ours {
 public:
  explicit Ours(const std::filesystem::path& path) { Check(database_.Create(path, "ssq")); }

  void Execute(const std::string& statement) { Check(database_.Execute(statement)); }
  std::vector<CDataRow> Select(const char* select) {
    CMicroRecordset recordset(database_);
    Check(recordset.Open(select));
    return recordset.TakeRows();
  }

 private:
  CMicroDatabase database_;
};

class Sqlite {
 public:
  explicit Sqlite(const std::filesystem::path& path) {
    sqlite3* opened = nullptr;
    Check(sqlite3_open(path.c_str(), &opened) == SQLITE_OK);
    database_.reset(opened);
    Execute("pragma synchronous=off");
  }

  void Execute(const std::string& statement) {
    Check(sqlite3_exec(database_.get(), statement.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK);
  }
  std::vector<CDataRow> Select(const char* select) {
    std::vector<CDataRow> rows;
    const auto keep = [](void* result, int count, char** values, char**) {
      static_cast<std::vector<CDataRow>*>(result)->emplace_back().values.assign(values, values + count);
      return 0;
    };
    Check(sqlite3_exec(database_.get(), select, keep, &rows, nullptr) == SQLITE_OK);
    return rows;
  }

 private:
  std::unique_ptr<sqlite3, int (*)(sqlite3*)> database_{nullptr, sqlite3_close};
};

struct Script {
  std::vector<std::string> inserts;
  std::vector<std::string> deletes;
};

// As in an import: the periods ascend and the keys are random.
Script MakeScript(int draws) {
  Script script;
  std::mt19937_64 random(1);
  for (int draw = 0; draw < draws; ++draw) {
    const std::string aid = fmt::format("{:016X}{:016X}", random(), random());
    std::string balls;
    for (int ball = 0; ball < 9; ++ball) balls += fmt::format(",'{}'", 1 + random() % 33);
    script.inserts.push_back(fmt::format(
        "insert into history (aid,id,date,red00m,red01,red02,red03,red04,red05,red06,blue00m,blue01) "
        "values ('{}','{}','2026-03-09'{})",
        aid, 2003001 + draw, balls));
    script.deletes.push_back(fmt::format("delete from history where aid='{}'", aid));
  }
  return script;
}

// The lowest time of each step over several lives of a table.
struct Costs {
  double insert = std::numeric_limits<double>::max();
  double select = insert;
  double remove = insert;
};

template <typename Engine>
void MeasureOnce(const Script& script, Costs& costs) {
  const test::ScratchFolder folder;
  Engine engine(folder / "bench.dat");
  engine.Execute(kCreate);
  const auto runAll = [&](const std::vector<std::string>& statements) {
    return Seconds([&] {
      for (const std::string& statement : statements) engine.Execute(statement);
    });
  };
  costs.insert = std::min(costs.insert, runAll(script.inserts));
  for (int select = 0; select < kSelectsPerRound; ++select) {
    costs.select = std::min(costs.select,
                            Seconds([&] { Check(engine.Select(kSelect).size() == script.inserts.size()); }));
  }
  costs.remove = std::min(costs.remove, runAll(script.deletes));
}

// Our costs for `draws` rows, each divided by the yardstick's for kDraws rows.
template <typename Yardstick>
Costs Compare(int draws) {
  const Script ourScript = MakeScript(draws);
  const Script theirScript = MakeScript(kDraws);
  Costs ours;
  Costs theirs;
  for (int round = 0; round < kRounds; ++round) {
    MeasureOnce<Ours>(ourScript, ours);
    MeasureOnce<Yardstick>(theirScript, theirs);
  }
  return {ours.insert / theirs.insert, ours.select / theirs.select, ours.remove / theirs.remove};
}

double Growth() {
  const Costs growth = Compare<Ours>(10 * kDraws);
  return std::max({growth.insert, growth.select, growth.remove});
}

}  // namespace
}  // namespace zorvane::bench

int main(int argc, char** argv) {
  using namespace zorvane::bench;
  return Run(argc, argv,
             {{"insert", 1.0, [] { return Compare<Sqlite>(kDraws).insert; }},
              {"select", 4.0, [] { return Compare<Sqlite>(kDraws).select; }},
              {"growth", 12.0, Growth}});
}
