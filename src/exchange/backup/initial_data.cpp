#include "exchange/backup/initial_data.h"

#include "database/embedded_database.h"
#include "database/sql_builders.h"
#include "exchange/backup/table_copy.h"
#include "platform/files.h"

namespace zorvane {
namespace {

constexpr std::size_t kMaxFileBytes = 2 * 1024 * 1024;

// Appends the table's records up to the first that `trial` refuses.
void TryRecords(const EsXmlNode& initialData, const CTableSchema& table, Database& trial,
                std::vector<Statement>& accepted) {
  const EsXmlNode* rows = initialData.FindNodeByAttribute("table", "name", table.GetTableName());
  if (!rows) return;
  for (const EsXmlNode& record : rows->Children()) {
    auto insert = record.GetName() == "record" ? BuildRecordInsertSql(record, table) : std::nullopt;
    if (!insert || !trial.Execute(*insert)) return;
    accepted.push_back(std::move(*insert));
  }
}

// One refused insert would undo the whole transaction, so the records are first tried on empty tables.
std::optional<std::vector<Statement>> AcceptedRecords(const EsXmlNode& initialData,
                                                      const LotteryContext& lottery,
                                                      const std::filesystem::path& trialFile) {
  EmbeddedDatabase trial;
  if (!trial.GetMicroDatabase().Create(trialFile, lottery.definition.GetCode())) return std::nullopt;
  std::vector<Statement> accepted;
  for (const CTableSchema& table : lottery.schemas.Tables()) {
    if (trial.CreateTable(table) == TableCreation::Failed) return std::nullopt;
    if (table.GetTableFlag()) TryRecords(initialData, table, trial, accepted);
  }
  return trial.Sync() ? std::optional(std::move(accepted)) : std::nullopt;
}

}  // namespace

std::optional<CEsXmlDocument> ReadInitialDataFile(const std::filesystem::path& path) {
  const auto text = ReadWholeFile(path, kMaxFileBytes);
  CEsXmlDocument document;
  if (!text || !document.Parse(*text)) return std::nullopt;
  return document;
}

const EsXmlNode* FindInitialData(const EsXmlNode& document, std::string_view lotteryCode) {
  const EsXmlNode* kind = document.FindNodeByAttribute("lotteryrule", "code", lotteryCode, 2);
  return kind ? kind->FindNode("initdata", 2) : nullptr;
}

bool ApplyInitialData(const EsXmlNode& initialData, Database& live, const LotteryContext& lottery,
                      const std::filesystem::path& workFolder) {
  if (!MakeFolders(workFolder)) return false;
  const std::filesystem::path trialFile = TemporaryPathFor(workFolder / "initial-data");
  auto inserts = AcceptedRecords(initialData, lottery, trialFile);
  std::error_code ignored;
  std::filesystem::remove(trialFile, ignored);
  return inserts && ReplaceUserRecords(live, lottery.schemas, std::move(*inserts), StoredPicks::Discard);
}

}  // namespace zorvane
