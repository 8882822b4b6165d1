#include "database/odbc/statement_binding.h"

#include <algorithm>
#include <vector>

#include "model/table/value_class.h"
#include "platform/gbk.h"
#include "platform/text.h"

namespace zorvane {
namespace {

using Words = std::vector<std::string>;

// The keywords and names, in lower case.
Words WordsOf(std::string_view sql) {
  Words words;
  for (auto at = sql.begin(); (at = std::find_if(at, sql.end(), IsNameChar)) != sql.end();) {
    const auto end = std::find_if_not(at, sql.end(), IsNameChar);
    words.push_back(ToLower({at, end}));
    at = end;
  }
  return words;
}

// The table that an insert or update writes to, and the columns that receive its first values.
struct Assignments {
  std::string table;
  Words columns;
};

// insert into TABLE (COLUMN,...) values(
Assignments InsertAssignments(const Words& opening, const Statement::Parts& parts) {
  constexpr std::size_t kOtherWords = 4;
  if (opening.size() != parts.values.size() + kOtherWords || opening.back() != "values") return {};
  return {opening[2], {opening.begin() + 3, opening.end() - 1}};
}

// update TABLE set COLUMN=, then ,COLUMN= for each further one
Assignments UpdateAssignments(const Words& opening, const Statement::Parts& parts) {
  if (opening.size() != 4 || parts.values.empty()) return {};
  Assignments assignments{opening[1], {opening[3]}};
  for (std::size_t i = 1; i < parts.values.size(); ++i) {
    const Words words = WordsOf(parts.sql[i]);
    if (words.size() != 1) break;
    assignments.columns.push_back(words.front());
  }
  return assignments;
}

Assignments FindAssignments(const Words& opening, const Statement::Parts& parts) {
  if (opening.front() == "insert") return InsertAssignments(opening, parts);
  if (opening.front() == "update") return UpdateAssignments(opening, parts);
  return {};
}

// A table definition takes no parameters. In UTF-8 no character has a byte that needs escaping, and a doubled
// apostrophe means the same in every mode of the server.
std::string AsLiteral(const std::string& utf8) {
  std::string literal = "'";
  for (const char byte : utf8) literal.append(byte == '\'' || byte == '\\' ? 2 : 1, byte);
  return literal + "'";
}

}  // namespace

std::optional<BoundStatement> BindStatement(const Statement& statement,
                                            const IntegerColumnFinder& findIntegerColumns) {
  const std::optional<Statement::Parts> parts = statement.Split();
  const Words opening = parts ? WordsOf(parts->sql.front()) : Words{};
  if (opening.empty()) return std::nullopt;

  BoundStatement bound{GbkToUtf8(parts->sql.front())};
  bound.requiresRow = statement.RequiresRow();
  for (std::size_t i = 0; i < parts->values.size(); ++i) {
    std::string value = GbkToUtf8(parts->values[i]);
    if (opening.front() == "create") {
      bound.sql += AsLiteral(value);
    } else {
      bound.sql += '?';
      bound.parameters.emplace_back(std::move(value));
    }
    bound.sql += GbkToUtf8(parts->sql[i + 1]);
  }
  bound.sql.erase(bound.sql.find_last_not_of("; \t\r\n") + 1);

  const Assignments assignments = FindAssignments(opening, *parts);
  if (assignments.columns.empty()) return bound;
  const auto integers = findIntegerColumns(assignments.table);
  for (std::size_t i = 0; integers && i < assignments.columns.size(); ++i) {
    if (!integers->contains(assignments.columns[i])) continue;
    const std::string_view value = Trim(parts->values[i]);
    bound.parameters[i] =
        value.empty() ? std::nullopt : std::optional(NormalForm(value, ValueClass::Integer));
  }
  return bound;
}

}  // namespace zorvane
