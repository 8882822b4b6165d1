// Links: exchange
// An initial-data file as a restore applies it to the shipped kind's tables. Whatever it holds, the tables
// stay readable.
#include <cstdint>
#include <cstdlib>

#include "database/embedded_database.h"
#include "database/open_database.h"
#include "exchange/backup/initial_data.h"
#include "shipped_kind.h"

namespace zorvane {
namespace {

using fuzz::ShippedKind;

void Require(bool condition) {
  if (!condition) std::abort();
}

// The shipped kind with its tables.
struct Scene {
  Scene() {
    Require(database.OpenOrCreate(kind.Root() / "fuzz.db", ShippedKind::kCode) &&
            CreateMissingTables(database, kind.Context()));
  }

  ShippedKind kind{"initial"};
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
  ApplyInitialData(*initialData, scene.database, scene.kind.Context());
  Require(scene.database.CountUnreadableRows() == 0);
  for (const char* table : {"ssq_history", "ssq_rule", "ssq_scheme"}) {
    Require(scene.database.ExecuteSql(std::string("delete from ") + table + ";"));
  }
  return 0;
}
