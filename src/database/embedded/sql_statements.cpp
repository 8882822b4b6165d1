/*
 * Parses the engine's statements by recursive descent over one SqlReader. ParseChange picks a
 * grammar by the first word, and ParseSelect reads its single grammar straight through; both share
 * the where clause. The reading functions don't stop at an error but go on with a failed reader,
 * which yields empty words and literals. What they have filled in by then counts only if Finish
 * answers true at the end.
 */
#include "database/embedded/sql_statements.h"

#include <algorithm>

#include "database/embedded/sql_reader.h"
#include "platform/number_text.h"
#include "platform/text.h"

namespace zorvane {
namespace {

// ---- Where clauses: one list of conditions, or such lists in parentheses. Nothing nests. ----

void ReadCondition(SqlReader& reader, CConditionGroup& group) {
  // The name stops at a relation sign and the relation at an apostrophe, so a>='5' needs no
  // blanks: it gives a, >= and 5.
  const std::string column = reader.Name("!<=>");
  std::string_view relation = reader.Word("'");
  // "LIKE" in capitals stays as written, and any other casing becomes "like", so ParseRelation
  // sees just these two spellings.
  if (relation != "LIKE" && EqualsNoCase(relation, "like")) relation = "like";
  reader.Require(ParseRelation(relation).has_value());
  group.FindOrAddCondition(column, relation, reader.Literal());
}

enum class Level { InsideGroup, BetweenGroups };

// The first connector of a clause fixes its mode, and every later one must agree.
bool TakeConnector(SqlReader& reader, Level level, AndOr& mode) {
  const bool isAnd = reader.TakeKeyword("and", "(");
  if (!isAnd && !reader.TakeKeyword("or", "(")) return false;
  // "And" inside a group and "or" between groups both mean OrOfAnds; the other two pairings mean
  // AndOfOrs. So (a='1' and b='2') or (c='3') agrees with itself, while a='1' and b='2' or c='3'
  // fails at "or", since no precedence is applied.
  const AndOr asked = isAnd == (level == Level::InsideGroup) ? AndOr::OrOfAnds : AndOr::AndOfOrs;
  reader.Require(mode == AndOr::Unset || mode == asked);
  mode = asked;
  return true;
}

// Takes the reader by value, so that looking ahead moves only the copy.
bool SeesOrderBy(SqlReader reader) { return reader.TakeKeyword("order"); }

CConditionTable ReadOptionalWhere(SqlReader& reader) {
  CConditionTable where;
  if (reader.TakeKeyword("where", "(")) {
    // The first sign decides for the whole clause: with a parenthesis, each group must open with
    // one; without, there is a single group.
    const bool grouped = reader.Sees('(');
    do {
      if (grouped) reader.Expect('(');
      CConditionGroup& group = where.AddGroup();
      do {
        ReadCondition(reader, group);
      } while (TakeConnector(reader, Level::InsideGroup, where.andor));
      // "order by" closes a group too.
      if (grouped && !SeesOrderBy(reader)) reader.Expect(')');
    } while (grouped && TakeConnector(reader, Level::BetweenGroups, where.andor));
  }
  // No connector was read, so there is at most one condition and either mode would give the same
  // result. The mode is still set, so that callers don't meet Unset.
  if (where.andor == AndOr::Unset) where.andor = AndOr::AndOfOrs;
  return where;
}

// ---- Table definitions. ----

ValueClass ReadType(SqlReader& reader) {
  constexpr std::pair<std::string_view, ValueClass> kTypes[] = {{"varchar", ValueClass::Text},
                                                                {"integer", ValueClass::Integer},
                                                                {"datetime", ValueClass::DateTime},
                                                                {"date", ValueClass::Date},
                                                                {"time", ValueClass::Time}};
  for (const auto& [word, valueClass] : kTypes) {
    // The stops leave "(20)" of varchar(20) for the caller. Whole words are compared, so "date"
    // can't match the start of "datetime".
    if (reader.TakeKeyword(word, "(),")) return valueClass;
  }
  reader.Require(false);
  return {};
}

CMicroColumn ReadColumnDefinition(SqlReader& reader) {
  // Braced initializers run from left to right, which reads the name before the type.
  CMicroColumn column{.name = reader.Name(), .valueClass = ReadType(reader)};
  if (reader.Take('(')) {
    const std::string_view digits = reader.Word(")");
    reader.Require(std::ranges::all_of(digits, IsAsciiDigit));
    reader.Expect(')');
    column.length = column.keyLength = ToInt(digits);
  }
  // The order is fixed: "not null" after a default is left unread, and the closing parenthesis
  // expected next fails.
  if (reader.TakeKeyword("not", ",)")) {
    reader.ExpectKeyword("null", ",)");
    column.nullOk = false;
  }
  if (reader.TakeKeyword("default", ",)")) column.defaultText = reader.Literal();
  return column;
}

void ReadPrimaryKey(SqlReader& reader, CMicroTable& table) {
  reader.ExpectKeyword("key", "(");
  reader.Expect('(');
  do {
    // Runs after the columns have been added, and hands the key columns to SetKey in the order in
    // which they are listed.
    reader.Require(table.SetKey(reader.Name(",)")));
  } while (reader.Take(','));
  reader.Expect(')');
}

// ---- The statements, each from its second word on. ----

void ReadCreate(SqlReader& reader, ChangeStatement& statement) {
  reader.ExpectKeyword("table");
  statement.table = CMicroTable(reader.Name("("));
  reader.Expect('(');
  do {
    if (reader.TakeKeyword("primary")) {
      ReadPrimaryKey(reader, statement.table);
      // The key definition ends the list, so a column after it fails at the closing parenthesis.
      // "primary" can't be a column's name here.
      break;
    }
    reader.Require(statement.table.AddColumn(ReadColumnDefinition(reader)));
  } while (reader.Take(','));
  reader.Expect(')');
}

void ReadDropOrTruncate(SqlReader& reader, ChangeStatement& statement) {
  reader.ExpectKeyword("table");
  statement.table = CMicroTable(reader.Name(";"));
}

void ReadInsert(SqlReader& reader, ChangeStatement& statement) {
  reader.ExpectKeyword("into");
  statement.table = CMicroTable(reader.Name("("));
  reader.Expect('(');
  do {
    statement.values.push_back({.name = reader.Name(",)")});
  } while (reader.Take(','));
  reader.Expect(')');
  reader.ExpectKeyword("values", "(");
  // Literals pair with names by position. One too few fails at the expected comma, one too many at
  // the closing parenthesis.
  for (CMicroValueItem& item : statement.values) {
    reader.Expect(&item == &statement.values.front() ? '(' : ',');
    item.value = reader.Literal();
  }
  reader.Expect(')');
}

void ReadDelete(SqlReader& reader, ChangeStatement& statement) {
  reader.ExpectKeyword("from");
  statement.table = CMicroTable(reader.Name(";"));
  statement.where = ReadOptionalWhere(reader);
}

void ReadUpdate(SqlReader& reader, ChangeStatement& statement) {
  statement.table = CMicroTable(reader.Name());
  reader.ExpectKeyword("set");
  do {
    // Held in a local because the equals sign has to be taken between the name and the literal.
    std::string column = reader.Name("=");
    reader.Expect('=');
    statement.values.push_back({std::move(column), reader.Literal()});
  } while (reader.Take(','));
  statement.where = ReadOptionalWhere(reader);
}

std::vector<SelectItem> ReadSelectList(SqlReader& reader) {
  std::vector<SelectItem> items;
  do {
    SelectItem item;
    if (reader.Sees('\'')) {
      // The reader treats byte 1 as a blank, so no column name can contain it and the two kinds
      // can't collide. In select a, 'x' the literal is named "2" plus that byte.
      item = {std::to_string(items.size() + 1) + '\x01', reader.Literal()};
    } else {
      item.name = reader.Name(",");
      // Names are already in lower case, so "A, a" counts as a repeat and fails.
      reader.Require(std::ranges::find(items, item.name, &SelectItem::name) == items.end());
    }
    items.push_back(std::move(item));
  } while (reader.Take(','));
  return items;
}

std::vector<OrderItem> ReadOptionalOrder(SqlReader& reader) {
  std::vector<OrderItem> order;
  if (!reader.TakeKeyword("order")) return order;
  reader.ExpectKeyword("by");
  do {
    std::string column = reader.Name(",;");
    const auto earlier = std::ranges::find(order, column, &OrderItem::name);
    // A repeated column keeps its first place and takes its last direction: a, b, a desc sorts by
    // a descending, then b. There is no "asc"; it would be left over and fail Finish.
    OrderItem& item = earlier != order.end() ? *earlier : order.emplace_back();
    item = {std::move(column), reader.TakeKeyword("desc", ",;")};
  } while (reader.Take(','));
  return order;
}

}  // namespace

std::optional<ChangeStatement> ParseChange(std::string_view text) {
  constexpr struct {
    std::string_view firstWord;
    StatementKind kind;
    void (*readRest)(SqlReader&, ChangeStatement&);
  } kGrammars[] = {{"insert", StatementKind::Insert, ReadInsert},
                   {"delete", StatementKind::Delete, ReadDelete},
                   {"update", StatementKind::Update, ReadUpdate},
                   {"create", StatementKind::CreateTable, ReadCreate},
                   {"drop", StatementKind::DropTable, ReadDropOrTruncate},
                   {"truncate", StatementKind::TruncateTable, ReadDropOrTruncate}};
  SqlReader reader(text);
  for (const auto& [firstWord, kind, readRest] : kGrammars) {
    // A mismatch puts the word back, so the next grammar starts from the same text. Once a first
    // word matches, no other grammar is tried.
    if (!reader.TakeKeyword(firstWord)) continue;
    ChangeStatement statement{.kind = kind, .where = CConditionTable()};
    readRest(reader, statement);
    return reader.Finish() ? std::optional(std::move(statement)) : std::nullopt;
  }
  return std::nullopt;
}

std::optional<SelectStatement> ParseSelect(std::string_view text) {
  SqlReader reader(text);
  SelectStatement statement;
  // A wrong first word needs no early return: the reads below then find nothing, each loop ends
  // after one pass, and Finish answers false.
  reader.ExpectKeyword("select");
  statement.items = ReadSelectList(reader);
  reader.ExpectKeyword("from");
  statement.table = reader.Name(";");
  statement.where = ReadOptionalWhere(reader);
  statement.order = ReadOptionalOrder(reader);
  return reader.Finish() ? std::optional(std::move(statement)) : std::nullopt;
}

}  // namespace zorvane
