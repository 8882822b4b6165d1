#include "database/database.h"

#include <utility>

namespace zorvane {

std::optional<SelectResult> Database::Query(const Statement& select) {
  SelectResult result;
  const auto keep = [&result](CDataRow row) {
    result.rows.push_back(std::move(row));
    return true;
  };
  if (Read(select, result.columnNames, keep) != ReadResult::Done) return std::nullopt;
  return result;
}

ReadResult Database::ReadRows(std::string_view select, const RowSink& sink) {
  std::vector<std::string> columnNames;
  return Read(Statement(select), columnNames, sink);
}

}  // namespace zorvane
