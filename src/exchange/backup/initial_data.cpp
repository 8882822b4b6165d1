#include "exchange/backup/initial_data.h"

#include <algorithm>
#include <iterator>

#include "database/sql_builders.h"
#include "exchange/backup/table_copy.h"
#include "exchange/records/draw_admission.h"
#include "platform/failure_log.h"
#include "platform/files.h"
#include "platform/gbk.h"
#include "platform/text.h"

namespace zorvane {
namespace {

constexpr std::size_t kMaxFileBytes = 2 * 1024 * 1024;
constexpr std::size_t kLongestDescription = 400;  // Of a record in the failure log.

// The embedded engine refuses a record that leaves a key column out or empty, and a server one that leaves it
// out, but for want of a default rather than for what the record says, which would fail the whole pass; a
// server also fails one that names a column twice. Such a record is refused here for both. Why, if it is.
std::optional<std::string> RefusalForEitherBackEnd(const EsXmlNode& record, const CTableSchema& table) {
  const std::vector<EsXmlAttribute>& attributes = record.Attributes();
  for (auto attribute = attributes.begin(); attribute != attributes.end(); ++attribute) {
    const auto sameColumn = [&](const EsXmlAttribute& other) {
      return EqualsNoCase(other.name, attribute->name);
    };
    if (std::any_of(std::next(attribute), attributes.end(), sameColumn))
      return "it names the column " + attribute->name + " twice";
  }
  for (const std::string& key : table.GetKeyColumnNames()) {
    const bool given = std::ranges::any_of(attributes, [&](const EsXmlAttribute& attribute) {
      return EqualsNoCase(attribute.name, key) && !attribute.value.empty();
    });
    if (!given) return "it gives no " + key;
  }
  return std::nullopt;
}

std::optional<std::string> DrawRefusal(DrawAdmission& draws, const EsXmlNode& record) {
  switch (draws.Admit(record)) {
    case DrawAdmission::Verdict::Admitted:
      return std::nullopt;
    case DrawAdmission::Verdict::Unsound:
      return "it is no whole draw, for its " + draws.FaultyField();
    case DrawAdmission::Verdict::PeriodHeld:
    case DrawAdmission::Verdict::Repeat:
      break;
  }
  return std::string("an earlier record has its period");
}

// The records of one table, and the first that was refused, as far as they came before the database.
struct TableRecords {
  const CTableSchema* table = nullptr;
  std::vector<const EsXmlNode*> records;  // Up to the first child that is no record.
  Database::InsertRun inserts;            // Of the first records, up to the first refused.
  std::string refusal;                    // Why the record after those was refused, when one was.
};

// The draws of the history pass the checks of an import of draws.
TableRecords Records(const EsXmlNode& initialData, const CTableSchema& table, const LotteryContext& lottery) {
  TableRecords found{.table = &table};
  const EsXmlNode* rows = initialData.FindNodeByAttribute("table", "name", table.GetTableName());
  if (!rows) return found;
  std::optional<DrawAdmission> draws;
  if (table.GetKey() == table_key::kHistory) draws.emplace(lottery, HeldDraws());
  for (const EsXmlNode& record : rows->Children()) {
    if (record.GetName() != "record") break;
    found.records.push_back(&record);
    if (found.records.size() > found.inserts.size() + 1) continue;  // One was refused.
    std::optional<std::string> refusal = RefusalForEitherBackEnd(record, table);
    if (!refusal && draws) refusal = DrawRefusal(*draws, record);
    std::optional<Statement> insert = refusal ? std::nullopt : BuildRecordInsertSql(record, table);
    if (insert) {
      found.inserts.push_back(std::move(*insert));
    } else {
      found.refusal = refusal.value_or("it names a column that the table lacks");
    }
  }
  return found;
}

std::string Describe(const EsXmlNode& record) {
  std::vector<std::string> attributes;
  for (const EsXmlAttribute& attribute : record.Attributes())
    attributes.push_back(attribute.name + "=\"" + attribute.value + "\"");
  return GbkToUtf8(CutGbk(Join(attributes, " "), kLongestDescription));
}

// Names the first record of each table that did not go in; `stored` is how many did.
void LogRefusals(FailureCauses& causes, const TableRecords& found, std::size_t stored) {
  if (stored == found.records.size()) return;
  const std::string why = stored < found.inserts.size() ? "the database refused it" : found.refusal;
  causes.Report("backup",
                "initial data: {}: record {} ({}) was refused, as {}; {} of the table's {} records went in",
                found.table->GetTableName(), stored + 1, Describe(*found.records[stored]), why, stored,
                found.records.size());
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

std::optional<AppliedRecords> ApplyInitialData(const EsXmlNode& initialData, Database& live,
                                               const LotteryContext& lottery) {
  std::vector<TableRecords> tables;
  std::vector<Database::InsertRun> runs;
  for (const CTableSchema& table : lottery.schemas.Tables()) {
    if (!table.GetTableFlag()) continue;
    tables.push_back(Records(initialData, table, lottery));
    runs.push_back(tables.back().inserts);
  }
  FailureCauses causes;
  const std::optional<std::vector<std::size_t>> inserted =
      ReplaceUserRecords(live, lottery.schemas, runs, StoredPicks::Discard);
  if (!inserted || inserted->size() != tables.size()) {
    causes.Report("backup", "initial data: the kind's database did not take its records");
    return std::nullopt;
  }
  AppliedRecords applied;
  for (std::size_t i = 0; i < tables.size(); ++i) {
    applied.stored += (*inserted)[i];
    applied.leftOut += tables[i].records.size() - (*inserted)[i];
    LogRefusals(causes, tables[i], (*inserted)[i]);
  }
  return applied;
}

}  // namespace zorvane
