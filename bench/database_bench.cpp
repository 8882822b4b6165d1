// The embedded engine against SQLite, which commits each statement and does not wait for the disk either.

#include <fmt/format.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstddef>
#include <limits>
#include <random>
#include <span>
#include <stdexcept>
#include <vector>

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
// Our growth over SQLite's has read from 1.03 to 1.09 on a busy machine, the highest with six more programs
// spinning on it. The limit leaves room for a machine whose caches suit one engine's larger tables better
// than the other's, and still fails a step that does half as much again for each row at ten times the rows.
constexpr double kGrowthLimit = 1.5;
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

// The time of each step, the lowest over several lives of a table where it gathers them, or a quotient of
// times.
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

Costs Divide(const Costs& dividend, const Costs& divisor) {
  return {dividend.insert / divisor.insert, dividend.select / divisor.select,
          dividend.remove / divisor.remove};
}

double Largest(const Costs& costs) { return std::max({costs.insert, costs.select, costs.remove}); }

// Our costs for kDraws rows, each divided by the yardstick's.
template <typename Yardstick>
Costs Compare() {
  const Script script = MakeScript(kDraws);
  Costs ours;
  Costs theirs;
  for (int round = 0; round < kRounds; ++round) {
    MeasureOnce<Ours>(script, ours);
    MeasureOnce<Yardstick>(script, theirs);
  }
  return Divide(ours, theirs);
}

// The machine's speed changes for tens of milliseconds and more at a time, by nearly twice when another
// program shares the core, which no best of a few lives of a table evens out when four of them are
// compared. Both engines therefore work in turn on tables of the same rows, this many statements at a
// time, so that such a change touches both alike, and each step answers our time over SQLite's.
constexpr std::size_t kStatementsInTurn = 300;
constexpr int kGrowthRounds = 7;

template <typename Value>
Value Middle(std::vector<Value> values) {
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::ranges::nth_element(values, middle);
  return *middle;
}

// Our time over SQLite's for each step, and our own time, of one life of both tables.
struct InTurn {
  Costs quotients;
  Costs ours;
};

InTurn MeasureInTurn(const Script& script) {
  const test::ScratchFolder folder;
  Ours ours(folder / "ours.dat");
  Sqlite theirs(folder / "theirs.dat");
  ours.Execute(kCreate);
  theirs.Execute(kCreate);
  const auto runAll = [](auto& engine, std::span<const std::string> statements) {
    return Seconds([&] {
      for (const std::string& statement : statements) engine.Execute(statement);
    });
  };
  InTurn result;
  const auto runInTurn = [&](const std::vector<std::string>& statements, double& quotient, double& own) {
    double theirSeconds = 0;
    own = 0;
    for (std::size_t first = 0; first < statements.size(); first += kStatementsInTurn) {
      const auto some =
          std::span(statements).subspan(first, std::min(kStatementsInTurn, statements.size() - first));
      own += runAll(ours, some);
      theirSeconds += runAll(theirs, some);
    }
    quotient = own / theirSeconds;
  };
  runInTurn(script.inserts, result.quotients.insert, result.ours.insert);
  // A select takes no longer than the machine keeps its speed, but one of them may be interrupted: each pair
  // gives a quotient, and the middle one counts.
  std::vector<double> quotients;
  std::vector<double> own;
  for (int select = 0; select < kSelectsPerRound; ++select) {
    own.push_back(Seconds([&] { Check(ours.Select(kSelect).size() == script.inserts.size()); }));
    quotients.push_back(own.back() /
                        Seconds([&] { Check(theirs.Select(kSelect).size() == script.inserts.size()); }));
  }
  result.quotients.select = Middle(quotients);
  result.ours.select = Middle(own);
  runInTurn(script.deletes, result.quotients.remove, result.ours.remove);
  return result;
}

// The middle of each step over the rounds.
Costs MiddleCosts(const std::vector<Costs>& rounds) {
  const auto middleOf = [&](double Costs::*step) {
    std::vector<double> values;
    for (const Costs& costs : rounds) values.push_back(costs.*step);
    return Middle(values);
  };
  return {middleOf(&Costs::insert), middleOf(&Costs::select), middleOf(&Costs::remove)};
}

// How much longer each step takes with ten times the rows: for us over SQLite, and for us alone. Both sizes
// are measured in every round, and only once for both figures that use them.
struct Growths {
  Costs againstSqlite;
  Costs ours;
};

const Growths& MeasureGrowths() {
  static const Growths growths = [] {
    const Script few = MakeScript(kDraws);
    const Script many = MakeScript(10 * kDraws);
    std::vector<Costs> quotientsFew, quotientsMany, oursFew, oursMany;
    for (int round = 0; round < kGrowthRounds; ++round) {
      const InTurn withMany = MeasureInTurn(many);
      const InTurn withFew = MeasureInTurn(few);
      quotientsMany.push_back(withMany.quotients);
      quotientsFew.push_back(withFew.quotients);
      oursMany.push_back(withMany.ours);
      oursFew.push_back(withFew.ours);
    }
    return Growths{Divide(MiddleCosts(quotientsMany), MiddleCosts(quotientsFew)),
                   Divide(MiddleCosts(oursMany), MiddleCosts(oursFew))};
  }();
  return growths;
}

// How far faster than SQLite's the fastest-growing of our steps grows. Both grow faster than the rows once
// the tables outgrow the processor's caches, by as much as the machine's caches make them, so that only
// the quotient holds on any machine.
double Growth() { return Largest(MeasureGrowths().againstSqlite); }

// Our own growth, which depends on the machine.
double OwnGrowth() { return Largest(MeasureGrowths().ours); }

}  // namespace
}  // namespace zorvane::bench

int main(int argc, char** argv) {
  using namespace zorvane::bench;
  return Run(argc, argv,
             {{"insert", 1.0, [] { return Compare<Sqlite>().insert; }},
              {"select", 4.0, [] { return Compare<Sqlite>().select; }},
              {"growth", kGrowthLimit, Growth},
              {"tenfold", std::nullopt, OwnGrowth}});
}
