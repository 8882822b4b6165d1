#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "database/open_database.h"
#include "exchange/records/records.h"
#include "functions/builtin_functions.h"
#include "model/environment/core_environment.h"
#include "model/pick/pick_job.h"
#include "script/host/feature_bridge.h"

// Killing the window-free work of the program at random moments, and checking what it leaves behind.
namespace zorvane::soak {

enum class Work { Import, Pick, Tally, Restore, Initialise };
inline constexpr Work kAllWork[] = {Work::Import, Work::Pick, Work::Tally, Work::Restore, Work::Initialise};

std::string_view NameOf(Work work);
std::optional<Work> WorkNamed(std::string_view name);

// The shipped kind activated in an installation root, with the built-in functions and its database, as the
// program opens them at start-up. Throws when any step fails.
class Installation {
 public:
  explicit Installation(const std::filesystem::path& root);

  CCoreEnvironment& Environment() { return environment_; }
  const LotteryContext& Context() const { return environment_.Context(); }
  Database& Live() const { return *database_; }
  const FeatureBridge& Bridge() const { return bridge_; }

 private:
  CCoreEnvironment environment_;
  CConnectionPool pool_;
  std::unique_ptr<Database> database_;
  FeatureBridge bridge_{environment_.Context()};
};

// Draws as the import work makes them: each period has its own numbers.
class DrawImport {
 public:
  explicit DrawImport(const Installation& installation);

  // Imports that many draws from the period after the newest stored one, and saves them, as the history page
  // does. Saved answers only when the database said every one is stored; they are then in `saved`.
  SaveResult ImportAndSave(int count);
  // Saves what an earlier failure left pending.
  SaveResult SaveAgain();

  std::set<int> saved;

 private:
  SaveResult Save();

  CDataSet draws_;
  Records records_;
  int next_ = 0;
  std::vector<int> pending_;
};

// A fault in the stored draws: one that is damaged or stored twice, or one of `saved` that is missing.
std::optional<std::string> CheckDraws(const Installation& installation, const std::set<int>& saved);
// Every table of the kind, read whole, and every row of it on its own. Throws when a row is damaged.
void ReadEveryTable(const Installation& installation);

// The first rule that the kind ships with, for `pickCount` picks in each of those periods.
CPickJob PickJob(const Installation& installation, int pickCount, const std::vector<int>& periods);
// Runs it as the program's queue does, keeping every run.
void RunPicks(const Installation& installation, CPickJob& job);
// Whether the stored rows of a run are those that it gave.
bool StoredAsGiven(const Installation& installation, const CPickJob& job);
// Whether the run's row gives as many picks as it has stored, or at least that many for each of its periods.
bool CountsItsPicks(const Installation& installation, const CPickJob& job);
// Tallies a stored run with the draw of its target period, and answers how far that came.
TallyJobState TallyRun(const Installation& installation, const CPickJob& run);
// The user's own tables as lines, which a restore must bring back.
std::vector<std::string> UserTableLines(const Installation& installation);
// The same of the picks' tables, which a restore keeps and initial data empties.
std::vector<std::string> PickTableLines(const Installation& installation);

// Gives the root what that work needs before it starts: a rule, draws, a finished run or a backup.
void Prepare(Work work, const std::filesystem::path& root);

// Does that work over and over until killed, and writes a line to `out` for each step that it was told is
// stored. Throws on a failure.
[[noreturn]] void DoWork(Work work, const std::filesystem::path& root, std::uint64_t seed, std::ostream& out);

struct SoakOptions {
  int kills = 5;
  std::uint64_t seed = 1;
  // The most that a kill waits, after the steps it waited for, at a random point. Zero kills at once.
  int maxDelayMicroseconds = 0;
  // After that long no further kill starts.
  std::chrono::seconds timeLimit{600};
  // The program that does the work: this one's path, run as "PROGRAM work NAME ROOT SEED".
  std::filesystem::path program;
};

// Starts the work in a child process, kills it, checks the root and starts again, `kills` times. Answers
// the first fault found, or none; `log` gets a line for each kill.
std::optional<std::string> KillRepeatedly(Work work, const SoakOptions& options, std::ostream& log);

}  // namespace zorvane::soak
