/*
 * Turns the text of a select into rows held in memory and steps through them. Compile parses the
 * text, binds its names to the table and keeps just the statement and the column names. Run binds
 * again, reads the rows under a table guard, gives the guard back and then sorts. Binding yields a
 * BoundQuery, whose columns shape each result row and whose sort keys count positions in that
 * result, not in the table. Reading rows and moving the cursor then touch only rows_ and
 * position_.
 */
#include "database/embedded/micro_recordset.h"

#include <algorithm>
#include <cstdint>

#include "database/embedded/micro_database.h"
#include "database/embedded/row_finder.h"
#include "model/table/row_sort.h"

namespace zorvane {
namespace {

struct ResultColumn {
  std::string name;
  int source = 0;  // The position in the table; 0 for a literal and for a count.
  ValueClass valueClass = ValueClass::Text;
  std::string literal;
};

// A select with its names looked up in the table.
struct BoundQuery {
  RowFinder finder;
  bool counts = false;
  std::vector<ResultColumn> columns;
  std::vector<SortKey> sortKeys;
};

// Fills query.columns in the order of the result and fails at the first name that the table lacks.
// A star counts only as the sole item and expands to the table's columns in their own order.
bool BindColumns(const std::vector<SelectItem>& items, const CMicroTable& table, BoundQuery& query) {
  const auto addTableColumn = [&](int position) {
    const CMicroColumn& column = table.GetColumnAt(position);
    query.columns.push_back({column.name, position, column.valueClass});
  };
  if (items.size() == 1 && items.front().name == "*") {
    for (int position = 1; position <= table.GetColumnCount(); ++position) addTableColumn(position);
    return true;
  }
  for (const auto& [name, literal] : items) {
    // A count must stand alone. Next to other items its text is looked up as a column name like
    // the rest.
    query.counts = items.size() == 1 && name.starts_with("count(") && name.ends_with(')');
    if (literal || query.counts) {
      query.columns.push_back({.name = name, .literal = literal.value_or("")});
    } else if (const auto position = table.FindColumn(name)) {
      addTableColumn(*position);
    } else {
      return false;
    }
  }
  return true;
}

// A query can be ordered only by columns that it selects.
bool BindOrder(const std::vector<OrderItem>& order, BoundQuery& query) {
  const std::vector<ResultColumn>& columns = query.columns;
  const auto addKey = [&](auto column, bool descending) {
    // Sort keys count from 1 within the result: for "select b, a" ordered by a, the key's position
    // is 2, wherever a stands in the table.
    query.sortKeys.push_back(
        {static_cast<int>(column - columns.begin()) + 1, column->valueClass, descending});
  };
  for (const OrderItem& item : order) {
    const auto column = std::ranges::find(columns, item.name, &ResultColumn::name);
    if (column == columns.end() || query.counts) return false;
    addKey(column, item.descending);
  }
  // Without an order each result column becomes an ascending key, from left to right, so the
  // sequence does not depend on how the rows were found.
  if (order.empty()) {
    for (auto column = columns.begin(); column != columns.end(); ++column) addKey(column, false);
  }
  return true;
}

std::optional<BoundQuery> Bind(const SelectStatement& statement, const CMicroTable& table) {
  auto finder = RowFinder::Plan(table, statement.where);
  if (!finder) return std::nullopt;
  BoundQuery query{std::move(*finder)};
  if (!BindColumns(statement.items, table, query) || !BindOrder(statement.order, query)) return std::nullopt;
  return query;
}

std::optional<std::uint64_t> CountMatches(const RowFinder& finder, const CMicroTableGuard& rows,
                                          const RowFinder::UnreadableRow& unreadable) {
  // Without conditions the folder's file count is the answer. No row is read, so damaged ones are
  // counted too.
  if (finder.WantsEveryRow()) return rows.CountRows();
  std::uint64_t count = 0;
  const auto counted = [&](std::string_view, CDataRow&) {
    ++count;
    return true;
  };
  const bool walked = finder.Read(rows, RowFinder::Need::Keys, counted, unreadable);
  return walked ? std::optional(count) : std::nullopt;
}

// No column is selected twice, so the stored values can be moved.
CDataRow TakeResultRow(const std::vector<ResultColumn>& columns, CDataRow& stored) {
  const auto isStoredPlace = [&](const ResultColumn& column) {
    // The column's address gives its index in the list, so this holds when the column at index 0
    // has source 1, index 1 has source 2 and so on. With an equal number of values the stored row
    // is then already the result row and moves as a whole.
    return column.source == &column - columns.data() + 1;
  };
  if (columns.size() == stored.values.size() && std::ranges::all_of(columns, isStoredPlace)) {
    return std::move(stored);
  }
  CDataRow row;
  row.values.reserve(columns.size());
  for (const ResultColumn& column : columns) {
    if (column.source == 0) {
      row.values.push_back(column.literal);
    } else {
      // Source counts from 1 and the values from 0. The move empties the stored value, so a second
      // use of the same source would find nothing.
      row.values.push_back(std::move(stored.values[column.source - 1]));
    }
  }
  return row;
}

// Leaves out the rows that are damaged, and gives their keys to `unreadable`.
std::optional<std::vector<CDataRow>> CollectRows(const BoundQuery& query, const CMicroTableGuard& rows,
                                                 RowOrderWatch& order, std::vector<std::string>& unreadable) {
  const auto leaveOut = [&](std::string_view key) { unreadable.emplace_back(key); };
  std::vector<CDataRow> result;
  if (query.counts) {
    const auto count = CountMatches(query.finder, rows, leaveOut);
    if (!count) return std::nullopt;
    result.emplace_back().values.push_back(std::to_string(*count));
    return result;
  }
  // The count only sizes the buffer. If it cannot be had, the rows are collected all the same.
  if (const auto count = query.finder.WantsEveryRow() ? rows.CountRows() : std::nullopt)
    result.reserve(*count);
  const auto take = [&](std::string_view, CDataRow& row) {
    result.push_back(TakeResultRow(query.columns, row));
    // The watch gets each pair of neighbours once, in the order of reading, and needs a second row
    // before there is a pair.
    if (result.size() > 1) order.Follow(result.end()[-2], result.back());
    return true;
  };
  const bool walked = query.finder.Read(rows, RowFinder::Need::Rows, take, leaveOut);
  return walked ? std::optional(std::move(result)) : std::nullopt;
}

std::vector<std::string> NamesOf(const BoundQuery& query) {
  std::vector<std::string> names;
  for (const ResultColumn& column : query.columns) names.push_back(column.name);
  return names;
}

}  // namespace

bool CMicroRecordset::Open(std::string_view text, OpenMode mode) {
  if (mode == OpenMode::Compile) return Compile(text);
  if (mode == OpenMode::Run) return Run();
  return mode == OpenMode::CompileAndRun && Compile(text) && Run();
}

// Closes first, so after a failure there is no statement left and Run fails too. The binding made
// here only proves the names and supplies the column names; Run does not reuse it.
bool CMicroRecordset::Compile(std::string_view text) {
  Close();
  auto statement = ParseSelect(text);
  const auto rows = statement ? database_.AcquireTable(statement->table) : std::nullopt;
  const auto query = rows ? Bind(*statement, rows->Table()) : std::nullopt;
  if (!query) return false;
  columnNames_ = NamesOf(*query);
  statement_ = std::move(statement);
  return true;
}

bool CMicroRecordset::Run() {
  // The old result goes before anything can fail, so a failed run leaves the cursor at its end
  // instead of on old rows.
  rows_.clear();
  position_ = 0;
  // Bound anew: the table may have been dropped and made again since the statement was compiled.
  auto rows = statement_ ? database_.AcquireTable(statement_->table) : std::nullopt;
  const auto query = rows ? Bind(*statement_, rows->Table()) : std::nullopt;
  if (!query) return false;
  RowOrderWatch order(query->sortKeys);
  std::vector<std::string> unreadable;
  auto result = CollectRows(*query, *rows, order, unreadable);
  // The guard must go before the next line, because a thread that holds one must not call the
  // database. It also frees the table before the sort.
  rows.reset();
  // Damaged rows are noted before the result is checked, so they are told even when the read as a
  // whole failed.
  for (const std::string& key : unreadable) database_.NoteUnreadableRow(statement_->table, key);
  if (!result) return false;
  columnNames_ = NamesOf(*query);
  rows_ = std::move(*result);
  order.Sort(rows_);
  return true;
}

void CMicroRecordset::Close() {
  statement_.reset();
  columnNames_.clear();
  rows_.clear();
  position_ = 0;
}

std::string_view CMicroRecordset::GetColumnInfo(int index) const {
  if (index < 0 || index >= GetColumnCount()) return {};
  return columnNames_[index];
}

std::string_view CMicroRecordset::GetValue(int index) const {
  if (IsEOF()) return {};
  // Columns count from 0 here but from 1 in a row, hence the added one.
  return rows_[position_].GetValue(index + 1);
}

std::optional<CDataRow> CMicroRecordset::GetRow() const {
  if (IsEOF()) return std::nullopt;
  return rows_[position_];
}

void CMicroRecordset::MoveNext() {
  if (!IsEOF()) ++position_;
}

std::vector<CDataRow> CMicroRecordset::TakeRows() {
  // Drops the rows already passed and resets the position in one step. With five rows and position
  // 2, the first two are erased and three are handed over; rows_ is then empty and position_ is 0,
  // which reads as the end.
  rows_.erase(rows_.begin(), rows_.begin() + std::exchange(position_, 0));
  return std::exchange(rows_, {});
}

}  // namespace zorvane
