// Links: exchange
// An initial-data file as a restore applies it to the shipped kind's tables. Whatever it holds, the tables
// stay readable.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "database/embedded_database.h"
#include "database/open_database.h"
#include "exchange/backup/initial_data.h"
#include "model/environment/core_environment.h"

namespace zorvane {
namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

// The shipped kind with its tables, in a fresh installation that is removed when the run ends.
struct Scene {
  Scene() {
    Require(environment.LoadConfig() && environment.ReadSettings());
    environment.SetActiveLotteryCode("ssq");
    Require(environment.ActivateLottery("ssq") && environment.BuildLotteryObjects() &&
            environment.BuildPrizeModel({}) && environment.BuildTableSchemas({}));
    Require(database.OpenOrCreate(root / "fuzz.db", "ssq") && CreateMissingTables(database, Context()));
  }
  ~Scene() { std::filesystem::remove_all(root); }

  const LotteryContext& Context() const { return environment.Context(); }

  const std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("zorvane-fuzz-initial-" + std::to_string(getpid()));
  CCoreEnvironment environment{root};
  EmbeddedDatabase database;
};

}  // namespace
}  // namespace zorvane

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zorvane;
  static Scene scene;
  CEsXmlDocument document;
  if (!document.ParseUnique({reinterpret_cast<const char*>(data), size})) return 0;
  const EsXmlNode* initialData = FindInitialData(document, "ssq");
  if (!initialData) return 0;
  ApplyInitialData(*initialData, scene.database, scene.Context(), scene.root);
  for (const char* table : {"ssq_history", "ssq_rule", "ssq_scheme"}) {
    Require(scene.database.ExecuteSql(std::string("delete from ") + table + ";"));
  }
  return 0;
}
