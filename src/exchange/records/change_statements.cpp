/*
 * Turns one change of a row into statements, one table at a time. The schema's columns are walked
 * once to find the tables, and once more for each table to sort its cells into new values, key
 * cells and cells that must still be as they were read. An update of "name" from A to B in row 5
 * sets B where the key is 5 and the name is still A.
 */
#include "exchange/records/change_statements.h"

#include <algorithm>
#include <iterator>

#include "database/sql_builders.h"

namespace zorvane {
namespace {

bool IsStored(const CDataColumn& column) {
  return !column.notStored && !column.tableName.empty() && !column.sourceName.empty();
}

std::optional<Statement> StatementForTable(const CChangeEntry& change, const CDataTableSchema& schema,
                                           std::string_view table) {
  // A delete is described by its old row alone; an update needs both rows, an insert only the new
  // one.
  const CDataRow& row = change.kind == ChangeKind::Delete ? *change.oldRow : *change.newRow;
  const CKeyDef* key = schema.FindKey(table);
  std::vector<ColumnValue> values;
  std::vector<ColumnValue> where;
  std::vector<ColumnValue> unchangedSince;
  for (const CDataColumn& column : schema.columns) {
    if (!IsStored(column) || column.tableName != table) continue;
    const ColumnValue cell{column.sourceName, row.GetValue(column.ordinal)};
    if (change.kind == ChangeKind::Insert) {
      values.push_back(cell);
    } else if (!column.editable && key && key->Contains(column.sourceName)) {
      where.push_back(cell);
    } else {
      // The row as this copy read it, cell by cell, empty ones too.
      const std::string& before = change.oldRow->GetValue(column.ordinal);
      unchangedSince.push_back({column.sourceName, before});
      if (change.kind == ChangeKind::Update && column.editable && before != cell.value)
        values.push_back(cell);
    }
  }
  if (change.kind == ChangeKind::Insert) return InsertStatement(table, values);
  // Must be checked before the unchanged cells join `where`; otherwise a table without a key would
  // be searched by its other cells, which may fit several rows.
  if (where.empty()) return std::nullopt;
  if (change.kind == ChangeKind::Update && values.empty()) return std::nullopt;
  std::ranges::move(unchangedSince, std::back_inserter(where));
  if (change.kind == ChangeKind::Delete) return DeleteStatement(table, where).RequireRow();
  return UpdateStatement(table, values, where).RequireRow();
}

}  // namespace

std::vector<Statement> BuildChangeStatements(const CChangeEntry& change, const CDataTableSchema& schema) {
  std::vector<std::string_view> written;
  std::vector<Statement> statements;
  for (const CDataColumn& column : schema.columns) {
    if (!IsStored(column) || std::ranges::find(written, column.tableName) != written.end()) continue;
    // Noted even if the table gives no statement, so that each table is handled once.
    written.push_back(column.tableName);
    if (auto statement = StatementForTable(change, schema, column.tableName)) {
      statements.push_back(std::move(*statement));
    }
  }
  return statements;
}

}  // namespace zorvane
