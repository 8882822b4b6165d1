#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "database/statement.h"
#include "model/table/data_row.h"

// Every statement built here ends with ";". Table and column names go in as they stand, so they must come
// from a schema.
namespace zorvane {

class CTableSchema;
class EsXmlNode;
struct CDataSet;

struct ColumnValue {
  std::string_view column;
  std::string_view value;
};

// A row is matched when it has all the values of `where`; an empty list matches every row.
Statement InsertStatement(std::string_view table, const std::vector<ColumnValue>& values);
Statement UpdateStatement(std::string_view table, const std::vector<ColumnValue>& values,
                          const std::vector<ColumnValue>& where);
Statement DeleteStatement(std::string_view table, const std::vector<ColumnValue>& where = {});

// All fields in their order. `clauses` is what follows the table's name, such as "order by id desc".
Statement BuildSelectSql(const CTableSchema& table, std::string_view clauses = {});

// The row's cells stand in the order of the columns; missing ones are empty. None without a table name.
std::optional<Statement> BuildInsertSql(const CDataRow& row, const CDataSet& dataSet, std::string_view table);
Statement BuildInsertSql(const CDataRow& row, const CTableSchema& table);

// Sets every other column of the row that has these key cells. None when the data set's first key is not
// that of `table`, and when there is nothing to set or nothing to match.
std::optional<Statement> BuildUpdateSql(const CDataRow& row, const CDataSet& dataSet, std::string_view table);
std::optional<Statement> BuildUpdateSql(const CDataRow& row, const CTableSchema& table);

// For named values from a file or a backup. None without values, and when a name is no column of the table.
std::optional<Statement> BuildCheckedInsertSql(const std::vector<ColumnValue>& values,
                                               const CTableSchema& table);
// The same for an element with one attribute per column.
std::optional<Statement> BuildRecordInsertSql(const EsXmlNode& record, const CTableSchema& table);

enum class SqlDialect {
  Embedded,  // Also that of script files.
  Server,    // With long texts, integer cells that may be empty, and exact comparison.
};

// None for a table without a name or fields.
std::optional<Statement> BuildCreateTableSql(const CTableSchema& table,
                                             SqlDialect dialect = SqlDialect::Embedded);

}  // namespace zorvane
