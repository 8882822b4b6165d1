#include "exchange/files/sql_script.h"

#include <vector>

#include "database/database.h"
#include "database/sql_builders.h"
#include "platform/files.h"
#include "platform/text.h"

namespace zorvane {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

// Leaves in `script` the first line that is no statement, and all that follows it.
std::vector<Statement> TakeStatements(std::string_view& script) {
  std::vector<Statement> statements;
  while (!script.empty()) {
    const std::size_t lineFeed = script.find('\n');
    const std::size_t length = lineFeed == std::string_view::npos ? script.size() : lineFeed + 1;
    std::string_view line = script.substr(0, length);
    line = line.substr(0, line.find_last_not_of(kLineEnd) + 1);
    if (line.size() < 2 || !line.ends_with(';')) break;
    statements.emplace_back(line);
    script.remove_prefix(length);
  }
  return statements;
}

bool CreatesTable(const Statement& statement) {
  constexpr std::string_view kCreate = "create";
  constexpr std::string_view kTable = "table";
  const std::string_view text = TrimLeft(statement.Text());
  return EqualsNoCase(text.substr(0, kCreate.size()), kCreate) &&
         EqualsNoCase(TrimLeft(text.substr(kCreate.size())).substr(0, kTable.size()), kTable);
}

}  // namespace

bool WriteSqlScript(const std::filesystem::path& path, const CTableSchema& table,
                    std::span<const CDataRow> rows) {
  const std::optional<Statement> create = BuildCreateTableSql(table);
  if (!create) return false;
  std::string script = create->Text();
  script += kLineEnd;
  for (const CDataRow& row : rows) script.append(BuildInsertSql(row, table).Text()).append(kLineEnd);
  return ReplaceFile(path, script);
}

bool RunSqlScript(const std::filesystem::path& path, Database& database) {
  const std::optional<std::string> script = ReadWholeFile(path);
  if (!script) return false;
  std::string_view rest = *script;
  const std::vector<Statement> statements = TakeStatements(rest);
  const std::vector<bool> done = database.ExecuteBatch(statements);
  for (std::size_t i = 0; i < statements.size(); ++i) {
    if (!done[i] && !CreatesTable(statements[i])) return false;
  }
  return Trim(rest).empty();
}

}  // namespace zorvane
