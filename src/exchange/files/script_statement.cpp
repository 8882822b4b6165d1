#include "exchange/files/script_statement.h"

#include <algorithm>

#include "database/sql_builders.h"
#include "exchange/records/records.h"
#include "model/schema/table_schema.h"
#include "platform/text.h"

namespace zorvane {
namespace {

// Walks over the SQL around the values, a blank-separated word or sign at a time.
class Tokens {
 public:
  explicit Tokens(std::string_view text) : rest_(text) {}

  bool Word(std::string_view word) {
    const std::string_view name = PeekName();
    if (name.empty() || !EqualsNoCase(name, word)) return false;
    rest_.remove_prefix(name.size());
    return true;
  }
  bool Sign(char sign) {
    rest_ = TrimLeft(rest_);
    if (!rest_.starts_with(sign)) return false;
    rest_.remove_prefix(1);
    return true;
  }
  std::string_view Name() {
    const std::string_view name = PeekName();
    rest_.remove_prefix(name.size());
    return name;
  }
  bool AtEnd() const { return TrimLeft(rest_).empty(); }

 private:
  std::string_view PeekName() {
    rest_ = TrimLeft(rest_);
    const auto end = std::ranges::find_if_not(rest_, IsNameChar);
    return rest_.substr(0, static_cast<std::size_t>(end - rest_.begin()));
  }

  std::string_view rest_;
};

bool NamesTable(Tokens& tokens, const CTableSchema& table) {
  const std::string_view name = tokens.Name();
  return !name.empty() && EqualsNoCase(name, table.GetTableName());
}

// The SQL between two values, or after the last: a comma, or the end of the statement.
bool Separates(std::string_view sql, char closing) {
  Tokens tokens(sql);
  return (closing == ',' ? tokens.Sign(',') : tokens.Sign(')') && tokens.Sign(';')) && tokens.AtEnd();
}

// "create table NAME (" and then column definitions whose defaults are the values; nothing of it is run.
bool IsCreateTable(const Statement::Parts& parts, const CTableSchema& table) {
  Tokens head(parts.sql.front());
  if (!head.Word("create") || !head.Word("table") || !NamesTable(head, table) || !head.Sign('('))
    return false;
  const auto hasEnd = [](std::string_view sql) { return sql.find(';') != std::string_view::npos; };
  return std::none_of(parts.sql.begin(), parts.sql.end() - 1, hasEnd) &&
         TrimRight(parts.sql.back()).ends_with(");") && std::ranges::count(parts.sql.back(), ';') == 1;
}

bool Names(const std::vector<std::pair<std::string, std::string>>& values, std::string_view column) {
  return std::ranges::any_of(values, [&](const auto& item) { return EqualsNoCase(item.first, column); });
}

// The values of the key columns left out that the table makes unique keys for.
void AddNewKeys(std::vector<std::pair<std::string, std::string>>& values, const CTableSchema& table) {
  for (const CFieldSchema& field : table.Fields()) {
    if (!field.isKey || !field.hasAutoFill || Names(values, field.name)) continue;
    const std::string key = FillUniqueKeyMarkers(field.autoFill.substr(0, field.autoFill.find(';')));
    if (key != field.autoFill) values.emplace_back(field.name, key);
  }
}

bool LeavesNoKeyEmpty(const std::vector<std::pair<std::string, std::string>>& values,
                      const CTableSchema& table) {
  return std::ranges::all_of(table.Fields(), [&](const CFieldSchema& field) {
    return !field.isKey || std::ranges::none_of(values, [&](const auto& item) {
      return item.second.empty() && EqualsNoCase(item.first, field.name);
    });
  });
}

std::optional<ScriptStatement> ReadInsert(const Statement::Parts& parts, const CTableSchema& table) {
  Tokens head(parts.sql.front());
  if (!head.Word("insert") || !head.Word("into") || !NamesTable(head, table) || !head.Sign('(')) {
    return std::nullopt;
  }
  std::vector<std::string_view> names;
  do {
    names.push_back(head.Name());
    if (names.back().empty()) return std::nullopt;
  } while (head.Sign(','));
  if (!head.Sign(')') || !head.Word("values") || !head.Sign('(') || !head.AtEnd()) return std::nullopt;
  if (names.size() != parts.values.size()) return std::nullopt;
  for (std::size_t i = 1; i < parts.sql.size(); ++i) {
    if (!Separates(parts.sql[i], i + 1 < parts.sql.size() ? ',' : ')')) return std::nullopt;
  }
  for (auto name = names.begin(); name != names.end(); ++name) {
    const auto same = [&](std::string_view other) { return EqualsNoCase(other, *name); };
    if (std::any_of(names.begin(), name, same)) return std::nullopt;
  }
  ScriptStatement statement{ScriptStatement::Kind::Insert};
  for (std::size_t i = 0; i < names.size(); ++i) statement.values.emplace_back(names[i], parts.values[i]);
  AddNewKeys(statement.values, table);
  std::optional<Statement> insert = LeavesNoKeyEmpty(statement.values, table)
                                        ? BuildCheckedInsertSql(statement.Values(), table)
                                        : std::nullopt;
  if (!insert) return std::nullopt;
  statement.insert = std::move(*insert);
  return statement;
}

}  // namespace

std::optional<ScriptStatement> ReadScriptStatement(std::string_view line, const CTableSchema& table) {
  const Statement text(line);
  const std::optional<Statement::Parts> parts = text.Split();
  if (!parts) return std::nullopt;
  if (IsCreateTable(*parts, table)) return ScriptStatement{ScriptStatement::Kind::CreateTable};
  return ReadInsert(*parts, table);
}

std::vector<ColumnValue> ScriptStatement::Values() const {
  std::vector<ColumnValue> columns;
  for (const auto& [column, value] : values) columns.push_back({column, value});
  return columns;
}

}  // namespace zorvane
