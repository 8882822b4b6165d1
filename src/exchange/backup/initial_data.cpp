#include "exchange/backup/initial_data.h"

#include "database/sql_builders.h"
#include "exchange/backup/table_copy.h"
#include "platform/files.h"

namespace zorvane {
namespace {

constexpr std::size_t kMaxFileBytes = 2 * 1024 * 1024;

// Up to the first child that is no record, or names a column that the table lacks.
Database::InsertRun Records(const EsXmlNode& initialData, const CTableSchema& table) {
  Database::InsertRun inserts;
  const EsXmlNode* rows = initialData.FindNodeByAttribute("table", "name", table.GetTableName());
  if (!rows) return inserts;
  for (const EsXmlNode& record : rows->Children()) {
    auto insert = record.GetName() == "record" ? BuildRecordInsertSql(record, table) : std::nullopt;
    if (!insert) break;
    inserts.push_back(std::move(*insert));
  }
  return inserts;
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

std::optional<std::size_t> ApplyInitialData(const EsXmlNode& initialData, Database& live,
                                            const LotteryContext& lottery) {
  std::vector<Database::InsertRun> runs;
  for (const CTableSchema& table : lottery.schemas.Tables()) {
    if (table.GetTableFlag()) runs.push_back(Records(initialData, table));
  }
  return ReplaceUserRecords(live, lottery.schemas, runs, StoredPicks::Discard);
}

}  // namespace zorvane
