#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "database/open_database.h"
#include "functions/builtin_functions.h"
#include "model/environment/core_environment.h"
#include "script/host/feature_bridge.h"

// Killing the window-free work of the program at random moments, and checking what it leaves behind.
namespace zorvane::soak {

enum class Work { Import, Pick, Tally, Restore };
inline constexpr Work kAllWork[] = {Work::Import, Work::Pick, Work::Tally, Work::Restore};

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
