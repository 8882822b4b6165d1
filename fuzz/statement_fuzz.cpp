// Links: database
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <set>

#include "database/embedded/micro_database.h"
#include "database/embedded/micro_recordset.h"
#include "platform/text.h"

namespace zorvane {
namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

// One file serves the whole run and has no name any more, so nothing is left behind.
CMicroDatabase& SharedDatabase() {
  static CMicroDatabase database;
  [[maybe_unused]] static const bool created = [] {
    const auto path = std::filesystem::temp_directory_path() / ("zorvane-fuzz-" + std::to_string(getpid()));
    Check(database.Create(path, "fuzz"));
    return std::filesystem::remove(path);
  }();
  return database;
}

// Whatever the statements did, a table can still be read, and it has as many rows as it counts.
void CheckAndDrop(CMicroDatabase& database, const std::string& table) {
  if (!database.HasTable(table)) return;
  CMicroRecordset all(database);
  CMicroRecordset count(database);
  // A select cannot name a table that has a ";" in its name.
  if (table.find(';') == table.npos) {
    Check(all.Open("select * from " + table) && count.Open("select count(*) from " + table));
    Check(count.GetValue(0) == std::to_string(all.TakeRows().size()));
  }
  Check(database.DropTable(table));
}

// The input is one statement a line.
void RunScript(std::string_view script) {
  CMicroDatabase& database = SharedDatabase();
  Check(database.Execute("create table t (a varchar(4), b integer(3), c date, d varchar, primary key(a,b))"));
  Check(database.Execute("insert into t (a,b,c,d) values ('x','1','2020-1-2','text')"));
  std::set<std::string> tables{"t"};
  for (const std::string_view line : Split(script, '\n')) {
    const bool changed = database.Execute(line);
    if (changed) tables.insert(ParseChange(line)->table.GetName());
    Check(!(CMicroRecordset(database).Open(line) && changed));
  }
  for (const std::string& table : tables) CheckAndDrop(database, table);
}

}  // namespace
}  // namespace zorvane

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zorvane::RunScript({reinterpret_cast<const char*>(data), size});
  return 0;
}
