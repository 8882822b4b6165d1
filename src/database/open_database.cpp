#include "database/open_database.h"

#include <utility>
#include <vector>

#include "database/embedded_database.h"
#include "database/odbc/odbc_database.h"
#include "database/sql_builders.h"
#include "model/environment/core_environment.h"
#include "platform/files.h"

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
  return {std::move(database), ready};
}

OpenedDatabase OpenMicroDatabase(const LotteryContext& lottery, const std::filesystem::path& root) {
  auto database = std::make_unique<EmbeddedDatabase>();
  const std::string code = lottery.definition.GetCode();
  const bool ready = !root.empty() && IsPlainFileName(code) && code.size() <= kMaxCodeLength &&
                     database->OpenOrCreate(DatabaseFilePath(root, code), code) &&
                     CreateMissingTables(*database, lottery);
  const bool heldByAnother = !ready && database->GetMicroDatabase().WasHeldByAnother();
  return {std::move(database), ready, heldByAnother};
}

}  // namespace

OpenedDatabase OpenDatabase(const CCoreEnvironment& environment, CConnectionPool& pool) {
  const ConnectionSettings settings = environment.GetSettings().connection;
  if (settings.IsComplete()) return OpenOdbcDatabase(environment.Context(), pool, settings);
  return OpenMicroDatabase(environment.Context(), environment.GetInstallRoot());
}

std::filesystem::path DatabaseFilePath(const std::filesystem::path& installRoot,
                                       std::string_view lotteryCode) {
  return installRoot / "Data" / PathFromGbk(std::string(lotteryCode) + ".dat");
}

bool CreateMissingTables(Database& database, const LotteryContext& lottery) {
  for (const CTableSchema& table : lottery.schemas.Tables()) {
    if (database.CreateTable(table, InitialRows(table, lottery.definition)) == TableCreation::Failed)
      return false;
  }
  return database.Sync();
}

}  // namespace zorvane
