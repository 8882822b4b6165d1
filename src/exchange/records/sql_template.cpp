#include "exchange/records/sql_template.h"

#include "database/statement.h"

namespace zorvane {

std::string FillSqlTemplate(std::string_view sql, std::string_view placeholder, std::string_view value) {
  const std::string quoted = QuoteSqlValue(value);
  const std::string escaped = quoted.substr(1, quoted.size() - 2);
  std::string filled;
  bool inValue = false;
  while (!sql.empty()) {
    if (!placeholder.empty() && sql.starts_with(placeholder)) {
      filled += inValue ? escaped : quoted;
      sql.remove_prefix(placeholder.size());
      continue;
    }
    if (sql.front() == '\'') inValue = !inValue;
    const std::string_view piece = sql.substr(0, inValue && sql.front() == '\\' ? 2 : 1);
    filled += piece;
    sql.remove_prefix(piece.size());
  }
  return filled;
}

}  // namespace zorvane
