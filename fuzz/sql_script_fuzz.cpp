// Links: exchange
// A script file as the program runs it, against a fresh store. Whatever it did, the tables that the
// seeds make can still be read to its end.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "database/embedded/micro_recordset.h"
#include "database/embedded_database.h"
#include "exchange/files/sql_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zorvane;
  static const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("zorvane-fuzz-script-" + std::to_string(getpid()));
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), size);
  static const std::filesystem::path store = std::filesystem::path(file) += ".store";
  std::filesystem::remove(store);
  EmbeddedDatabase database;
  if (!database.OpenOrCreate(store, "k")) std::abort();
  [[maybe_unused]] const bool whole = RunSqlScript(file, database);
  std::filesystem::remove(file);
  std::filesystem::remove(store);  // The open store goes on without its name.
  for (const std::string_view table : {"t", "u"}) {
    if (!database.GetMicroDatabase().HasTable(table)) continue;
    CMicroRecordset rows(database.GetMicroDatabase());
    if (!rows.Open("select * from " + std::string(table))) std::abort();
    rows.TakeRows();
  }
  return 0;
}
