#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "database/database.h"
#include "database/odbc/connection_pool.h"
#include "model/lottery/lottery_context.h"

namespace zorvane {

class CCoreEnvironment;
class CMicroDatabase;

struct OpenedDatabase {
  // Never null, so that the program can go on after a failure: statements then fail, those for a server only
  // until it answers again.
  std::unique_ptr<Database> database;
  // Whether the database was reached and has all its tables.
  bool ready = false;
  // Whether it was not, because another running program has the kind's file open.
  bool heldByAnother = false;
  // Where the kind's file went when its tables did not fit the kind; empty when it stayed.
  std::filesystem::path setAside;
  // On a server: the kind's tables that keep no transactions, which work of several rows is not stored on.
  TableEngines withoutTransactions;
};

// Opens the active lottery kind's database: on the configured server when the connection settings are
// complete, else in the kind's own file, which is renamed and made anew when its tables are not those of the
// kind. Destroy the previous database first; `pool` must outlive this one.
OpenedDatabase OpenDatabase(const CCoreEnvironment& environment, CConnectionPool& pool);

std::filesystem::path DatabaseFilePath(const std::filesystem::path& installRoot,
                                       std::string_view lotteryCode);

// Whether a table of an embedded database has other columns than the kind gives it, as in a file or a
// backup made before a kind of another layout replaced the one of that code.
bool HoldsTablesOfAnotherLayout(CMicroDatabase& engine, const CSchemaCatalog& schemas);

// Creates the kind's missing tables, up to the first that fails, and gives each new one the initial rows of
// the kind's definition. A row that is refused ends only its own table's rows.
[[nodiscard]] bool CreateMissingTables(Database& database, const LotteryContext& lottery);

}  // namespace zorvane
