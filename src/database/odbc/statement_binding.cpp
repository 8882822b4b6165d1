#include "database/odbc/statement_binding.h"

#include <algorithm>
#include <set>
#include <utility>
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

// update TABLE set ... / delete from TABLE where ...
std::string ChangedTable(const Words& opening) {
  if (opening.front() == "update" && opening.size() > 1) return opening[1];
  if (opening.front() == "delete" && opening.size() > 2) return opening[2];
  return {};
}

// insert into TABLE ..., or as ChangedTable.
std::string TableWrittenBy(const Words& opening) {
  if (opening.empty()) return {};
  if (opening.front() == "insert" && opening.size() > 2) return opening[2];
  return ChangedTable(opening);
}

// The values that a where clause of equations "COLUMN=" compares, each with its column: those after the
// word "where".
std::vector<std::pair<std::size_t, std::string>> ComparedValues(const Statement::Parts& parts) {
  std::vector<std::pair<std::size_t, std::string>> compared;
  bool inWhere = false;
  for (std::size_t i = 0; i < parts.values.size(); ++i) {
    const Words words = WordsOf(parts.sql[i]);
    inWhere = inWhere || std::ranges::find(words, "where") != words.end();
    if (inWhere && !words.empty() && TrimRight(parts.sql[i]).ends_with('='))
      compared.emplace_back(i, words.back());
  }
  return compared;
}

// A table definition takes no parameters. In UTF-8 no character has a byte that needs escaping, and a doubled
// apostrophe means the same in every mode of the server.
std::string AsLiteral(const std::string& utf8) {
  std::string literal = "'";
  for (const char byte : utf8) literal.append(byte == '\'' || byte == '\\' ? 2 : 1, byte);
  return literal + "'";
}

}  // namespace

std::string WrittenTable(const Statement& statement) {
  const std::optional<Statement::Parts> parts = statement.Split();
  return parts ? TableWrittenBy(WordsOf(parts->sql.front())) : std::string();
}

std::optional<BoundStatement> BindStatement(const Statement& statement,
                                            const IntegerColumnFinder& findIntegerColumns) {
  const std::optional<Statement::Parts> parts = statement.Split();
  const Words opening = parts ? WordsOf(parts->sql.front()) : Words{};
  if (opening.empty()) return std::nullopt;

  // An empty integer is stored as NULL, which "=" never matches. The values of a where clause come after
  // those that an update sets, so the parameters of those keep their places.
  std::set<std::size_t> nullTests;
  if (const std::string changed = ChangedTable(opening); !changed.empty()) {
    for (const auto& [i, column] : ComparedValues(*parts)) {
      if (!Trim(parts->values[i]).empty()) continue;
      const auto integers = findIntegerColumns(changed);
      if (integers && integers->contains(column)) nullTests.insert(i);
    }
  }

  BoundStatement bound{GbkToUtf8(parts->sql.front())};
  bound.requiresRow = statement.RequiresRow();
  for (std::size_t i = 0; i < parts->values.size(); ++i) {
    std::string value = GbkToUtf8(parts->values[i]);
    if (opening.front() == "create") {
      bound.sql += AsLiteral(value);
    } else if (nullTests.contains(i)) {
      bound.sql.erase(bound.sql.find_last_of('='));
      bound.sql += " is null";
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
