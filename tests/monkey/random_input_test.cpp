// Random input into the whole program, and a look at what it left on the disk. scripts/monkey runs it long;
// ZORVANE_MONKEY_EVENTS and ZORVANE_MONKEY_SEED set the run, ZORVANE_MONKEY_TRACE=1 prints every step.
#include <cstdlib>
#include <string>

#include "app/main_window_fixture.h"
#include "database/embedded_database.h"
#include "database/open_database.h"
#include "database/sql_builders.h"
#include "driver/monkey.h"
#include "foundation/esxml.h"
#include "platform/files.h"

namespace zorvane::test {
namespace {

constexpr long kEvents = 5000;
constexpr std::uint64_t kSeed = 20261228;
constexpr int kDraws = 40;

long long Setting(const char* name, long long fallback) {
  const char* value = std::getenv(name);
  return value && *value ? std::stoll(value) : fallback;
}

class RandomInputTest : public MainWindowTest {
 protected:
  // Every table of the kind reads in a fresh open of the file, and the configuration parses.
  void ExpectSoundStore() {
    const auto text = ReadWholeFile(lottery_.Environment().GetConfigPath());
    ASSERT_TRUE(text.has_value());
    CEsXmlDocument config;
    EXPECT_TRUE(config.ParseUnique(*text)) << "config.xml does not parse";

    const auto file = DatabaseFilePath(lottery_.Root(), kSsq);
    ASSERT_TRUE(std::filesystem::exists(file));
    EmbeddedDatabase database;
    ASSERT_TRUE(database.OpenOrCreate(file, kSsq)) << "the database does not open";
    for (const CTableSchema& table : lottery_.Context().schemas.Tables()) {
      EXPECT_TRUE(database.Query(BuildSelectSql(table)).has_value()) << table.GetTableName();
    }
  }

  const ScratchFolder scratch_;
};

TEST_F(RandomInputTest, LeavesTheProgramAndItsStoreWhole) {
  const ui::driver::MonkeyPlan plan{
      .seed = static_cast<std::uint64_t>(Setting("ZORVANE_MONKEY_SEED", kSeed)),
      .events = static_cast<long>(Setting("ZORVANE_MONKEY_EVENTS", kEvents)),
      .scratch = scratch_.Path(),
      .patience = std::chrono::seconds(Setting("ZORVANE_MONKEY_PATIENCE", 10)),
      .trace = Setting("ZORVANE_MONKEY_TRACE", 0) != 0,
  };
  // Something to work on: saved draws, so that the picks and tallies have history.
  Run([this] { ImportAndSave(DrawLines(2026001, kDraws)); });

  ui::driver::Monkey monkey(plan);
  int starts = 0;
  while (!monkey.Done() && !HasFailure()) {
    SCOPED_TRACE(monkey.LastStep());
    Run([&] { monkey.Play(Main()); });
    ++starts;
  }
  std::fprintf(stderr, "Random input: %ld events, %d starts of the program\n", monkey.Played(), starts);
  SCOPED_TRACE(monkey.LastStep());
  ExpectSoundStore();
  // And it starts again on what is left.
  Run([this] { EXPECT_NE(Main().Pages(), nullptr); });
}

}  // namespace
}  // namespace zorvane::test
