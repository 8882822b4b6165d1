/*
 * Builds the SQL text for rows, named values and table definitions. Names are appended as text
 * while cell values go through AppendValue, which keeps them apart so that BindStatement can later
 * turn them into parameters. Builders that take a row first pair its cells with columns by
 * position, and those that take named values first check the names; both then use the same insert
 * and update builders. The wording matters beyond SQL itself, since BindStatement finds the table
 * and the assigned columns by counting the words between values.
 */
#include "database/sql_builders.h"

#include <algorithm>

#include "foundation/esxml.h"
#include "model/schema/table_schema.h"
#include "model/table/data_set.h"
#include "platform/text.h"

namespace zorvane {
namespace {

constexpr int kMaxIntegerDigits = 10;
// Texts declared this long hold rule code and descriptions of any length.
constexpr int kLongTextLength = 255;

// `columns` are the fields of a table schema or the columns of a data table.
std::vector<ColumnValue> NamedCells(const CDataRow& row, const auto& columns) {
  // The cells are views, so the columns and the row's text must outlive this list.
  std::vector<ColumnValue> cells;
  cells.reserve(columns.size());
  int position = 0;
  // Positions start at 1: three columns ask for cells 1, 2 and 3.
  for (const auto& column : columns) cells.push_back({column.name, row.GetValue(++position)});
  return cells;
}

// Values a=1 and b=2 with " where " and " and " give " where a=1 and b=2". An empty list adds
// nothing, not even the opening, which is how a delete without conditions covers the whole table.
// The "=" must come right before the value, as BindStatement looks for it there when it turns a
// comparison into "is null".
void AppendEquations(Statement& statement, std::string_view opening, const std::vector<ColumnValue>& values,
                     std::string_view separator) {
  for (const ColumnValue& item : values) {
    // The first item is told by its address, so a later one with equal content still gets the
    // separator.
    statement.Append(&item == &values.front() ? opening : separator);
    statement.Append(item.column).Append("=").AppendValue(item.value);
  }
}

std::optional<Statement> UpdateByKey(const std::vector<ColumnValue>& cells, const CKeyDef& key) {
  std::vector<ColumnValue> values;
  std::vector<ColumnValue> where;
  // With key column id, the cells id=7 and name=x become "set name=x where id=7".
  for (const ColumnValue& cell : cells) (key.Contains(cell.column) ? where : values).push_back(cell);
  // Without a condition the update would change the whole table, and without values it would have
  // no "set".
  if (values.empty() || where.empty()) return std::nullopt;
  // The key's name serves as the table name, so callers must pass a key named after its table.
  return UpdateStatement(key.name, values, where);
}

// An integer field of 10 digits is stored as INTEGER, one of 11 as VARCHAR(11).
bool IsStoredAsInteger(const CFieldSchema& field) {
  return field.type == ValueClass::Integer && field.length <= kMaxIntegerDigits;
}

std::string DeclaredType(const CFieldSchema& field) {
  const std::string word = IsStoredAsInteger(field) ? "INTEGER" : "VARCHAR";
  return field.length > 0 ? word + "(" + std::to_string(field.length) + ")" : word;
}

void AppendEmbeddedColumn(Statement& statement, const CFieldSchema& field) {
  statement.Append(DeclaredType(field)).Append(field.nullAllowed ? "" : " NOT NULL");
  if (field.defaultValue) statement.Append(" DEFAULT ").AppendValue(*field.defaultValue);
}

// A cell that a statement leaves out is empty, as in the embedded engine. An empty integer is NULL.
void AppendServerColumn(Statement& statement, const CFieldSchema& field) {
  // A key column keeps its declared type, since the server cannot index a LONGTEXT column as a key
  // without a prefix length.
  if (field.isKey) return AppendEmbeddedColumn(statement, field);
  const std::string defaultValue = field.defaultValue.value_or("");
  if (IsStoredAsInteger(field)) {
    // NOT NULL is left out even where the field forbids null, because BindStatement stores an
    // empty integer as NULL.
    statement.Append(DeclaredType(field));
    if (!defaultValue.empty()) statement.Append(" DEFAULT ").AppendValue(defaultValue);
    return;
  }
  // A length of 254 stays VARCHAR(254); 255 and more, or no length, becomes LONGTEXT.
  const bool isLong = field.length <= 0 || field.length >= kLongTextLength;
  statement.Append(isLong ? "LONGTEXT" : DeclaredType(field)).Append(field.nullAllowed ? "" : " NOT NULL");
  statement.Append(" DEFAULT ").AppendValue(defaultValue);
}

}  // namespace

// BindStatement expects four words besides the columns before the first value: "insert into t
// (a,b) VALUES(" has six words for two values. Another word there would keep it from finding the
// integer columns.
Statement InsertStatement(std::string_view table, const std::vector<ColumnValue>& values) {
  Statement statement("insert into ");
  statement.Append(table).Append(" (");
  for (const ColumnValue& item : values)
    statement.Append(&item == &values.front() ? "" : ",").Append(item.column);
  statement.Append(") VALUES(");
  // Must run in the same order as the loop over the names, as value and column are matched by
  // position.
  for (const ColumnValue& item : values) {
    statement.Append(&item == &values.front() ? "" : ",").AppendValue(item.value);
  }
  statement.Append(");");
  return statement;
}

Statement UpdateStatement(std::string_view table, const std::vector<ColumnValue>& values,
                          const std::vector<ColumnValue>& where) {
  // "update t set a=" has the four words BindStatement looks for, and ",b=" has one. The two words
  // of " where c=" end its list of assigned columns, so the set part has to come first and
  // `values` must not be empty.
  Statement statement("update ");
  AppendEquations(statement.Append(table), " set ", values, ",");
  AppendEquations(statement, " where ", where, " and ");
  statement.Append(";");
  return statement;
}

Statement DeleteStatement(std::string_view table, const std::vector<ColumnValue>& where) {
  Statement statement("delete from ");
  AppendEquations(statement.Append(table), " where ", where, " and ");
  statement.Append(";");
  return statement;
}

Statement BuildSelectSql(const CTableSchema& table, std::string_view clauses) {
  std::vector<std::string> names;
  // Naming the columns makes the result follow the schema's order, whatever the order in the
  // stored table.
  for (const CFieldSchema& field : table.Fields()) names.push_back(field.name);
  Statement statement("select " + Join(names, ",") + " from " + table.GetTableName());
  statement.Append(clauses.empty() ? "" : " ").Append(clauses).Append(";");
  return statement;
}

std::optional<Statement> BuildInsertSql(const CDataRow& row, const CDataSet& dataSet,
                                        std::string_view table) {
  if (table.empty()) return std::nullopt;
  return InsertStatement(table, NamedCells(row, dataSet.table.Columns()));
}

Statement BuildInsertSql(const CDataRow& row, const CTableSchema& table) {
  return InsertStatement(table.GetTableName(), NamedCells(row, table.Fields()));
}

std::optional<Statement> BuildUpdateSql(const CDataRow& row, const CDataSet& dataSet,
                                        std::string_view table) {
  const std::vector<CKeyDef>& keys = dataSet.schema.keys;
  // Only the first key is looked at, and its name must equal the table's exactly, case included.
  if (table.empty() || keys.empty() || keys.front().name != table) return std::nullopt;
  return UpdateByKey(NamedCells(row, dataSet.table.Columns()), keys.front());
}

std::optional<Statement> BuildUpdateSql(const CDataRow& row, const CTableSchema& table) {
  // The key is made from the schema, so its name is the table's. A table without key columns
  // leaves nothing to match and gives none.
  return UpdateByKey(NamedCells(row, table.Fields()), {table.GetTableName(), table.GetKeyColumnNames()});
}

std::optional<Statement> BuildCheckedInsertSql(const std::vector<ColumnValue>& values,
                                               const CTableSchema& table) {
  // Both back ends read names without regard to case.
  const auto isColumn = [&table](const ColumnValue& item) {
    return std::ranges::any_of(
        table.Fields(), [&](const CFieldSchema& field) { return EqualsNoCase(field.name, item.column); });
  };
  // The test for emptiness stands apart because all_of holds for an empty list. Names that pass go
  // in as the caller spelled them.
  if (values.empty() || !std::ranges::all_of(values, isColumn)) return std::nullopt;
  return InsertStatement(table.GetTableName(), values);
}

std::optional<Statement> BuildRecordInsertSql(const EsXmlNode& record, const CTableSchema& table) {
  std::vector<ColumnValue> values;
  for (const EsXmlAttribute& attribute : record.Attributes())
    values.push_back({attribute.name, attribute.value});
  return BuildCheckedInsertSql(values, table);
}

std::optional<Statement> BuildCreateTableSql(const CTableSchema& table, SqlDialect dialect) {
  if (table.GetTableName().empty() || table.Fields().empty()) return std::nullopt;
  const bool server = dialect == SqlDialect::Server;
  // Defaults are appended as values here too; for a "create" BindStatement writes them out as
  // literals, since a table definition takes no parameters.
  Statement statement("create table " + table.GetTableName() + " (");
  for (const CFieldSchema& field : table.Fields()) {
    statement.Append(&field == &table.Fields().front() ? "" : ",").Append(field.name).Append(" ");
    (server ? AppendServerColumn : AppendEmbeddedColumn)(statement, field);
  }
  const std::vector<std::string> keys = table.GetKeyColumnNames();
  // One clause names all key columns, so a key of two columns is unique as a pair.
  if (!keys.empty()) statement.Append(",PRIMARY KEY(" + Join(keys, ",") + ")");
  // A server's default engine may keep no transactions.
  statement.Append(server ? ") ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_bin;" : ");");
  return statement;
}

}  // namespace zorvane
