#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "database/embedded/sql_statements.h"
#include "model/table/data_row.h"

namespace zorvane {

class CMicroDatabase;

// Runs one select and holds its whole result as a forward-only cursor; the table is free again when Open
// returns. Without "order by" the rows are sorted by all their columns. One thread uses it at a time, and
// its column indexes count from 0.
class CMicroRecordset {
 public:
  enum class OpenMode { Compile = 0, Run = 1, CompileAndRun = 2 };

  // `database` must outlive the recordset.
  explicit CMicroRecordset(CMicroDatabase& database) : database_(database) {}

  [[nodiscard]] bool Open(std::string_view text, OpenMode mode = OpenMode::CompileAndRun);
  // Checks the statement against its table and learns the columns.
  [[nodiscard]] bool Compile(std::string_view text);
  // Runs the compiled statement, anew each time.
  [[nodiscard]] bool Run();
  void Close();

  int GetColumnCount() const { return static_cast<int>(columnNames_.size()); }
  const std::vector<std::string>& ColumnNames() const { return columnNames_; }
  // The column's name; empty for an index outside the list.
  std::string_view GetColumnInfo(int index) const;

  bool IsEOF() const { return position_ >= rows_.size(); }
  // Empty without a current row or such a column. The view is good until the result changes.
  std::string_view GetValue(int index) const;
  std::optional<CDataRow> GetRow() const;
  void MoveNext();
  // Hands over the current row and all after it without copying them; the cursor is then at its end.
  std::vector<CDataRow> TakeRows();

 private:
  CMicroDatabase& database_;
  std::optional<SelectStatement> statement_;
  std::vector<std::string> columnNames_;
  std::vector<CDataRow> rows_;
  std::size_t position_ = 0;
};

}  // namespace zorvane
