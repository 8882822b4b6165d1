/*
 * Chooses where the active lottery kind's data lives and brings that store to the point where its
 * tables exist. Complete connection settings lead to a server reached through the pool, anything
 * else to a file under the install root. Both ways end in CreateMissingTables, which pairs the
 * kind's schemas with rows from its definition. The file way first compares the tables already
 * there with the schemas, as that has to happen before missing ones are added. Failure is reported
 * through the flags of the result, next to a database object that exists regardless.
 */
#include "database/open_database.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "database/embedded_database.h"
#include "database/odbc/odbc_database.h"
#include "database/sql_builders.h"
#include "model/environment/core_environment.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/text.h"

namespace zorvane {
namespace {

constexpr std::size_t kMaxCodeLength = 71;  // What a store's description holds.
constexpr int kTableElementLevel = 4;       // esxml, lotteryrule, initdata, table.

// Up to the first record that names a column the table lacks.
std::vector<Statement> InitialRows(const CTableSchema& table, const EsXmlNode& definition) {
  std::vector<Statement> inserts;
  const EsXmlNode* rows =
      definition.FindNodeByAttribute("table", "name", table.GetTableName(), kTableElementLevel);
  if (!rows) return inserts;
  for (const EsXmlNode& record : rows->Children()) {
    // BuildRecordInsertSql gives none for a record without attributes, which would end the list
    // below; skipping it here lets the records after it through.
    if (record.Attributes().empty()) continue;
    std::optional<Statement> insert = BuildRecordInsertSql(record, table);
    if (!insert) break;
    inserts.push_back(std::move(*insert));
  }
  return inserts;
}

OpenedDatabase OpenOdbcDatabase(const LotteryContext& lottery, CConnectionPool& pool,
                                const ConnectionSettings& settings) {
  auto database = std::make_unique<OdbcDatabase>(pool, settings);
  const bool ready = CreateMissingTables(*database, lottery);
  std::vector<std::string> names;
  for (const CTableSchema& table : lottery.schemas.Tables()) names.push_back(table.GetTableName());
  // Asked only once the tables exist. No answer becomes an empty list, so an empty list does not
  // prove that the tables keep transactions.
  TableEngines withoutTransactions =
      ready ? database->FindTablesWithoutTransactions(names).value_or(TableEngines()) : TableEngines();
  return {
      .database = std::move(database), .ready = ready, .withoutTransactions = std::move(withoutTransactions)};
}

// A name that no kind's file can have, since a code holds no "-".
std::filesystem::path SetAsideName(const std::filesystem::path& file, std::string_view code) {
  const LocalTime now = LocalNow();
  const std::string stamp = fmt::format("{}-{:04}{:02}{:02}-{:02}{:02}{:02}", code, now.year, now.month,
                                        now.day, now.hour, now.minute, now.second);
  std::filesystem::path name = file.parent_path() / PathFromGbk(stamp + ".dat");
  // A name already taken gets "-2", then "-3", until one is free, so a file set aside earlier in
  // the same second is not replaced.
  for (int more = 2; !IsMissing(name); ++more)
    name = file.parent_path() / PathFromGbk(fmt::format("{}-{}.dat", stamp, more));
  return name;
}

// The kind's file is set aside, whole, when its tables do not fit the kind, and the kind gets a new one.
OpenedDatabase OpenMicroDatabase(const LotteryContext& lottery, const std::filesystem::path& root) {
  auto database = std::make_unique<EmbeddedDatabase>();
  const std::string code = lottery.definition.GetCode();
  const std::filesystem::path file = DatabaseFilePath(root, code);
  // The checks run from left to right, so a code of 72 bytes or one that is no plain file name
  // stops before OpenOrCreate touches the disk.
  bool opened = !root.empty() && IsPlainFileName(code) && code.size() <= kMaxCodeLength &&
                database->OpenOrCreate(file, code);
  std::filesystem::path setAside;
  if (opened && HoldsTablesOfAnotherLayout(database->GetMicroDatabase(), lottery.schemas)) {
    const std::filesystem::path name = SetAsideName(file, code);
    std::error_code error;
    // The engine has to let go of the file before it is renamed; OpenOrCreate below takes it up
    // again.
    database->GetMicroDatabase().Close();
    std::filesystem::rename(file, name, error);
    if (!error) setAside = name;
    opened = database->OpenOrCreate(file, code);  // The file of its own, or else the one that stayed.
  }
  const bool ready = opened && CreateMissingTables(*database, lottery);
  // Read before the next line moves the database away.
  const bool heldByAnother = !ready && database->GetMicroDatabase().WasHeldByAnother();
  return {std::move(database), ready, heldByAnother, std::move(setAside)};
}

}  // namespace

OpenedDatabase OpenDatabase(const CCoreEnvironment& environment, CConnectionPool& pool) {
  // The settings alone decide: a server that does not answer is not replaced by the local file.
  const ConnectionSettings settings = environment.GetSettings().connection;
  if (settings.IsComplete()) return OpenOdbcDatabase(environment.Context(), pool, settings);
  return OpenMicroDatabase(environment.Context(), environment.GetInstallRoot());
}

bool HoldsTablesOfAnotherLayout(CMicroDatabase& engine, const CSchemaCatalog& schemas) {
  return std::ranges::any_of(schemas.Tables(), [&](const CTableSchema& table) {
    // A table that is not there yet is made by CreateMissingTables, which is no failure to log.
    const std::string name = ToLower(table.GetTableName());
    if (!engine.HasTable(name)) return false;
    const std::optional<CMicroTableGuard> existing = engine.AcquireTable(name);
    // A table that cannot be acquired counts as fitting, so the file is not renamed on its
    // account.
    if (!existing) return false;
    const auto& columns = existing->Table().Columns();
    // Number and order count as well as names: columns (id, name) differ from fields (name, id).
    // Types and lengths are not compared.
    return !std::ranges::equal(columns, table.Fields(),
                               [](const CMicroColumn& column, const CFieldSchema& field) {
                                 return column.name == ToLower(field.name);
                               });
  });
}

std::filesystem::path DatabaseFilePath(const std::filesystem::path& installRoot,
                                       std::string_view lotteryCode) {
  return installRoot / "Data" / PathFromGbk(std::string(lotteryCode) + ".dat");
}

bool CreateMissingTables(Database& database, const LotteryContext& lottery) {
  for (const CTableSchema& table : lottery.schemas.Tables()) {
    // Tables made before a failure stay.
    if (database.CreateTable(table, InitialRows(table, lottery.definition)) == TableCreation::Failed)
      return false;
  }
  return database.Sync();
}

}  // namespace zorvane
