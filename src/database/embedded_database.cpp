#include "database/embedded_database.h"

#include <algorithm>
#include <utility>

#include "database/embedded/micro_recordset.h"
#include "database/sql_builders.h"
#include "model/schema/table_schema.h"
#include "platform/files.h"
#include "platform/text.h"

namespace zorvane {

bool EmbeddedDatabase::OpenOrCreate(const std::filesystem::path& path, std::string_view lotteryCode) {
  if (!IsMissing(path)) return engine_.Open(path, lotteryCode);
  return MakeFolders(path.parent_path()) && engine_.Create(path, lotteryCode);
}

bool EmbeddedDatabase::Execute(const Statement& statement) { return engine_.Execute(statement.Text()); }

bool EmbeddedDatabase::Sync() { return engine_.Sync(); }

std::vector<bool> EmbeddedDatabase::ExecuteBatch(std::span<const Statement> statements) {
  std::vector<bool> results;
  for (const Statement& statement : statements) results.push_back(Execute(statement));
  if (!results.empty() && !Sync()) results.assign(results.size(), false);
  return results;
}

bool EmbeddedDatabase::ExecuteTransaction(std::span<const Statement> statements) {
  const bool allRan =
      std::ranges::all_of(statements, [this](const Statement& statement) { return Execute(statement); });
  return Sync() && allRan;
}

TableCreation EmbeddedDatabase::Create(const CTableSchema& table, std::span<const Statement> initialRows) {
  if (engine_.HasTable(ToLower(table.GetTableName()))) return TableCreation::Existed;
  const std::optional<Statement> create = BuildCreateTableSql(table);
  const auto definition = create ? ParseChange(create->Text()) : std::nullopt;
  if (!definition || definition->kind != StatementKind::CreateTable) return TableCreation::Failed;
  std::vector<CMicroValueList> rows;
  for (const Statement& insert : initialRows) {
    auto row = ParseChange(insert.Text());
    if (!row || row->kind != StatementKind::Insert || row->table.GetName() != definition->table.GetName())
      break;
    rows.push_back(std::move(row->values));
  }
  return engine_.CreateTable(definition->table, rows) ? TableCreation::Created : TableCreation::Failed;
}

ReadResult EmbeddedDatabase::Read(const Statement& select, std::vector<std::string>& columnNames,
                                  const RowSink& sink) {
  CMicroRecordset recordset(engine_);
  if (!recordset.Open(select.Text()))
    return engine_.IsOpen() ? ReadResult::Failed : ReadResult::NotConfigured;
  columnNames = recordset.ColumnNames();
  for (CDataRow& row : recordset.TakeRows()) {
    if (!sink(std::move(row))) return ReadResult::Failed;
  }
  return ReadResult::Done;
}

}  // namespace zorvane
