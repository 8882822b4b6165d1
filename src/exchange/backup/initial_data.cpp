#include "exchange/backup/initial_data.h"

#include <algorithm>
#include <iterator>

#include "database/sql_builders.h"
#include "exchange/backup/table_copy.h"
#include "platform/failure_log.h"
#include "platform/files.h"
#include "platform/text.h"

namespace zorvane {
namespace {

constexpr std::size_t kMaxFileBytes = 2 * 1024 * 1024;

// The embedded engine refuses a record that leaves a key column out or empty, and a server one that leaves it
// out, but for want of a default rather than for what the record says, which would fail the whole pass; a
// server also fails one that names a column twice. Such a record is refused here for both.
bool EitherBackEndTakes(const EsXmlNode& record, const CTableSchema& table) {
  const std::vector<EsXmlAttribute>& attributes = record.Attributes();
  for (auto attribute = attributes.begin(); attribute != attributes.end(); ++attribute) {
    const auto sameColumn = [&](const EsXmlAttribute& other) {
      return EqualsNoCase(other.name, attribute->name);
    };
    if (std::any_of(std::next(attribute), attributes.end(), sameColumn)) return false;
  }
  return std::ranges::all_of(table.GetKeyColumnNames(), [&](const std::string& key) {
    return std::ranges::any_of(attributes, [&](const EsXmlAttribute& attribute) {
      return EqualsNoCase(attribute.name, key) && !attribute.value.empty();
    });
  });
}

// Up to the first child that is no record, names a column that the table lacks or is refused above.
Database::InsertRun Records(const EsXmlNode& initialData, const CTableSchema& table) {
  Database::InsertRun inserts;
  const EsXmlNode* rows = initialData.FindNodeByAttribute("table", "name", table.GetTableName());
  if (!rows) return inserts;
  for (const EsXmlNode& record : rows->Children()) {
    const bool acceptable = record.GetName() == "record" && EitherBackEndTakes(record, table);
    auto insert = acceptable ? BuildRecordInsertSql(record, table) : std::nullopt;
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
  FailureCauses causes;
  const std::optional<std::size_t> inserted =
      ReplaceUserRecords(live, lottery.schemas, runs, StoredPicks::Discard);
  if (!inserted) causes.Report("backup", "initial data: the kind's database did not take its records");
  return inserted;
}

}  // namespace zorvane
