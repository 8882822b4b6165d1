/*
 * Edits a data set's table and writes down each edit in its journal, from which the edits are
 * later saved or undone. Adding, changing or deleting a row alters the table first and then enters
 * the old and new row in the journal; saving turns the entries into statements and drops those
 * that ran, while reverting walks them from the newest back. PendingChanges condenses the journal
 * to the last state of each key. Values for new rows come from templates, in which "#" stands for
 * the largest number of a column plus one, "?" for a stored counter and "!" for a unique key.
 */
#include "exchange/records/records.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <iterator>
#include <limits>
#include <mutex>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "database/database.h"
#include "database/sql_builders.h"
#include "exchange/records/change_statements.h"
#include "exchange/records/value_format.h"
#include "foundation/esxml.h"
#include "foundation/unique_key.h"
#include "model/table/cell_limits.h"
#include "platform/clock.h"
#include "platform/number_text.h"
#include "platform/text.h"

namespace zorvane {
namespace {

// The bare "!" comes last, since the others begin with it.
constexpr std::pair<std::string_view, UniqueKeyKind> kKeyMarkers[] = {
    {"!2", UniqueKeyKind::CountedStamp},
    {"!1", UniqueKeyKind::TimeStamp},
    {"!0", UniqueKeyKind::Guid},
    {"!", UniqueKeyKind::Hex},
};

// Calls `generate` only when the marker occurs; false when that gives nothing.
bool ReplaceMarker(std::string& text, std::string_view marker, const auto& generate) {
  // `generate` runs at most once, so a marker that occurs twice in a template gets the same value
  // in both places. When it gives nothing, the text stays as it was.
  if (FindText(text, marker) == std::string::npos) return true;
  const std::optional<std::string> value = generate();
  if (value) text = ReplaceAll(text, marker, *value);
  return value.has_value();
}

// None for the largest 64-bit number, since adding one to it would overflow.
std::optional<std::string> Successor(std::int64_t number) {
  if (number == std::numeric_limits<std::int64_t>::max()) return std::nullopt;
  return std::to_string(number + 1);
}

// An auto-fill rule's template and the parameter after its first ";".
std::pair<std::string, std::string> SplitAutoFill(const std::string& autoFill) {
  // Without a semicolon `find` gives npos, and `substr` then takes the whole text as the template.
  // "#;id;x" is split into "#" and "id;x".
  const std::size_t semicolon = autoFill.find(';');
  return {autoFill.substr(0, semicolon),
          semicolon == std::string::npos ? "" : autoFill.substr(semicolon + 1)};
}

// The pointer leads into the vector, so it holds only until the columns change.
const CDataColumn* FindNamedColumn(const std::vector<CDataColumn>& columns, std::string_view name) {
  const auto found = std::ranges::find_if(
      columns, [&](const CDataColumn& column) { return EqualsNoCase(column.name, name); });
  return found == columns.end() ? nullptr : &*found;
}

// Enough for the database to fill its commits, few enough to keep the statements small in memory.
constexpr std::size_t kChangesPerRun = 256;

// A negative tag selects all changes.
bool HasTag(const CChangeEntry& change, int changeTag) { return changeTag < 0 || change.tag == changeTag; }

}  // namespace

// Walks the journal once from the oldest entry, so that a later change of a key overwrites an
// earlier one. A state of 0 or more is the journal index of the change whose row is to be stored;
// the negative ones mean that nothing is. Slot 0 of `rows_` stays unused, as rows count from 1.
PendingChanges::PendingChanges(const CDataSet& dataSet, int changeTag) : table_(dataSet.table) {
  const ScopedLock guard(table_.Lock());
  // AdmitChanges compares this with the table's revision when it locks the table again, and builds
  // the object anew if they differ, since the states go by row number.
  revision_ = table_.GetRevision();
  rows_.assign(static_cast<std::size_t>(table_.GetRowCount()) + 1, kUntouched);
  // The state that a key's changes leave, and for a key that the table has no row for, its place.
  const auto stateOf = [&](const std::string& key) -> std::pair<int&, Elsewhere*> {
    const int row = table_.FindRowNumber(key);
    if (row > 0 && row < std::ssize(rows_)) return {rows_[row], nullptr};
    Elsewhere& place = elsewhere_.try_emplace(key).first->second;
    return {place.change, &place};
  };
  // The old key counts as gone until a new row is set under it. An update that keeps its key sets
  // it right afterwards; one that gives the row another key leaves the old one gone.
  const auto touch = [&](const std::string& key) {
    int& state = stateOf(key).first;
    if (state == kUntouched) state = kGone;
  };
  // Such a key takes its place in the order when its row is first to be stored.
  const auto set = [&](const std::string& key, int change) {
    // `pending_` counts the keys with a row to store. Updates at places 0 and 3 and a delete at
    // place 5, all of one key, change it by +1, 0 and -1.
    const auto [state, place] = stateOf(key);
    pending_ += (change >= 0) - (state >= 0);
    state = change;
    // `ordered` stays set, so a key that is stored, deleted and stored again is in `order_` just
    // once.
    if (place && change >= 0 && !std::exchange(place->ordered, true)) order_.push_back(key);
  };
  const CChangeJournal& journal = dataSet.journal;
  for (int index = 0; index < journal.GetChangeCount(); ++index) {
    journal.ReadChange(index, [&](const CChangeEntry& change) {
      if (!HasTag(change, changeTag)) return;
      if (change.oldRow) touch(change.oldRow->key);
      if (change.kind == ChangeKind::Delete) {
        if (change.oldRow) set(change.oldRow->key, kGone);
      } else if (change.newRow) {
        set(change.newRow->key, index);
      }
    });
  }
  // An empty key's change goes to the first row without a key, where the walk through the table meets it.
  const auto empty = elsewhere_.find("");
  if (empty == elsewhere_.end() || empty->second.change < 0) return;
  for (int row = 1; row < std::ssize(rows_); ++row) {
    const std::optional<std::string> key = table_.GetRowKey(row);
    if (key && key->empty()) {
      // The change now stands both here and under the empty key in `elsewhere_`. Places skips the
      // latter because `emptyKeyRow_` is set. `pending_` stays, as `set` has already counted the
      // change.
      rows_[row] = empty->second.change;
      emptyKeyRow_ = row;
      return;
    }
  }
}

// Journal indexes in the order of the table's rows, followed by those of keys that had no row.
// With row 2 at change 4, row 3 gone and a key without a row at change 1, the result is 4, 1.
std::vector<int> PendingChanges::Places() const {
  std::vector<int> places;
  places.reserve(pending_);
  for (const int state : rows_) {
    if (state >= 0) places.push_back(state);
  }
  for (const std::string& key : order_) {
    const int change = elsewhere_.at(key).change;
    if (change >= 0 && !(key.empty() && emptyKeyRow_ > 0)) places.push_back(change);
  }
  return places;
}

// A row number beyond those known at construction counts as not stored.
bool PendingChanges::Stores(int rowNumber) const {
  return rowNumber >= 1 && rowNumber < std::ssize(rows_) && rows_[rowNumber] >= 0;
}

// True for a deleted row as well as for one to be stored. The row number is looked up now but the
// state dates from construction, so the table must not have changed in between.
bool PendingChanges::Touches(std::string_view key) const {
  const int row = table_.FindRowNumber(key);
  if (row > 0 && row < std::ssize(rows_)) return rows_[row] != kUntouched;
  return elsewhere_.contains(std::string(key));
}

std::vector<CDataRow> PendingRows(const CDataSet& dataSet, int changeTag) {
  std::vector<int> places;
  {
    const ScopedLock guard(dataSet.table.Lock());
    places = PendingChanges(dataSet, changeTag).Places();
  }
  std::vector<CDataRow> rows;
  rows.reserve(places.size());
  // `newRow` is there for each place, since the constructor gives an index just to changes that
  // have one. The places fit the journal only while no entry before them is removed.
  for (const int place : places)
    dataSet.journal.ReadChange(place, [&](const CChangeEntry& change) { rows.push_back(*change.newRow); });
  return rows;
}

// In "A!2-!" the "!2" is replaced first and the lone "!" after it, each with a key of its own
// kind.
std::string FillUniqueKeyMarkers(std::string_view autoFill) {
  std::string value(autoFill);
  for (const auto& marker : kKeyMarkers) {
    ReplaceMarker(value, marker.first, [&] { return MakeUniqueKey(marker.second); });
  }
  return value;
}

// The result is at least 0: an empty table or one with negative numbers alone gives 0, so that the
// next value is "1". While the table loads, larger numbers may still come, so there is no result.
std::optional<std::int64_t> Records::LargestOf(std::string_view columnName) const {
  const CDataTable& table = dataSet_.table;
  if (columnName.empty() || table.IsLoading()) return std::nullopt;
  const ScopedLock guard(table.Lock());
  const int column = table.FindColumn(columnName);
  // Valid for one column at one revision. Without this, each row of an import would scan the whole
  // table again.
  if (largest_ && largest_->column == column && largest_->revision == table.GetRevision()) {
    return largest_->value;
  }
  // Cleared first, so that a scan cut short by an unreadable cell leaves no old result behind.
  largest_.reset();
  std::int64_t largest = 0;
  for (int row = table.GetRowCount(); row >= 1; --row) {
    const std::optional<std::string> cell = table.GetCell(row, column);
    if (!cell) return std::nullopt;
    largest = std::max(largest, ToInt64(*cell));
  }
  largest_ = Largest{column, table.GetRevision(), largest};
  return largest;
}

std::optional<std::string> Records::NextColumnValue(std::string_view columnName) const {
  const std::optional<std::int64_t> largest = LargestOf(columnName);
  return largest ? Successor(*largest) : std::nullopt;
}

// The number counts as taken once the update has run: a stored 41 becomes 42, and "42" is
// returned. It is not given back if the row is then not added.
std::optional<std::string> Records::NextSerialValue(std::string_view counter) const {
  if (!database_ || serialTable.empty() || serialNameColumn.empty() || serialValueColumn.empty()) {
    return std::nullopt;
  }
  // All data sets share the counters, and reading and writing one must be a single step.
  static std::mutex counterLock;
  const std::lock_guard guard(counterLock);
  Statement select("select " + serialValueColumn + " from " + serialTable + " where " + serialNameColumn +
                   "=");
  const std::optional<SelectResult> result = database_->Query(select.AppendValue(counter));
  if (!result || result->rows.empty()) return std::nullopt;
  const std::optional<std::string> value = Successor(ToInt64(result->rows.back().GetValue(1)));
  if (!value) return std::nullopt;
  const Statement update =
      UpdateStatement(serialTable, {{serialValueColumn, *value}}, {{serialNameColumn, counter}});
  return database_->Execute(update) ? value : std::nullopt;
}

std::optional<std::string> Records::AutoFillValue(const CDataColumn& column) const {
  // Named apart, since a lambda cannot take a structured binding with every compiler of the project.
  std::string value;
  std::string parameter;
  std::tie(value, parameter) = SplitAutoFill(column.autoFill);
  // The parameter names a column for "#" and a counter for "?". The "#" goes first, so that when
  // it fails the counter is not advanced. With 12 as the largest number, "A#" becomes "A13".
  if (!ReplaceMarker(value, "#",
                     [&] { return NextColumnValue(parameter.empty() ? column.name : parameter); }) ||
      !ReplaceMarker(value, "?", [&] { return NextSerialValue(parameter); })) {
    return std::nullopt;
  }
  return FillUniqueKeyMarkers(value);
}

std::optional<std::string> Records::NewValue(const CDataColumn& column) const {
  if (column.hasAutoFill) return AutoFillValue(column);
  // A fixed default, taken as it stands: markers in it are not replaced.
  if (!column.autoFill.empty()) return column.autoFill;
  switch (column.GetValueClass()) {
    case ValueClass::DateTime:
      return FormatDateTime(LocalNow());
    case ValueClass::Date:
      return FormatDate(LocalNow());
    case ValueClass::Time:
      return FormatTimeOfDay(LocalNow());
    default:
      // An empty text is a valid value, whereas no value at all makes AddRecord give up the row.
      return std::string();
  }
}

std::optional<std::string> Records::NewValueOf(std::string_view columnName) const {
  const CDataColumn* column = FindNamedColumn(dataSet_.schema.columns, columnName);
  return column ? NewValue(*column) : std::nullopt;
}

// Lets a caller work out the values that a series of records would get, without adding a row: Next
// tells the coming value and Count takes in a record.
std::optional<NewValueForecast> Records::ForecastNewValues(std::string_view columnName) const {
  const CDataColumn* found = FindNamedColumn(dataSet_.schema.columns, columnName);
  if (!found || !found->hasAutoFill) return std::nullopt;
  auto [pattern, parameter] = SplitAutoFill(found->autoFill);
  // Counters and unique keys give another value each time.
  if (FindText(pattern, "?") != std::string::npos || FindText(pattern, "!") != std::string::npos) {
    return std::nullopt;
  }
  // The number must be the column's own, read where its values go.
  const CDataTable& table = dataSet_.table;
  const int column = table.FindColumn(found->name);
  if (column < 1 || column != found->ordinal || static_cast<std::size_t>(column) > table.Columns().size() ||
      (!parameter.empty() && table.FindColumn(parameter) != column)) {
    return std::nullopt;
  }
  const std::optional<std::int64_t> largest = LargestOf(found->name);
  if (!largest) return std::nullopt;
  return NewValueForecast(std::move(pattern), found->sourceName, table.Columns()[column - 1], *largest);
}

// Does not move the number on; two calls without a Count between them give the same value.
std::optional<std::string> NewValueForecast::Next() const {
  std::string value = pattern_;
  if (!ReplaceMarker(value, "#", [&] { return Successor(largest_); })) return std::nullopt;
  return value;
}

// The table reads each of its cells as a number, whatever else a value holds.
void NewValueForecast::Count(const EsXmlNode& record) {
  // Follows AddRecord: a given value is normalized, a missing one is generated. From 7 with the
  // pattern "#", a record without the value leads to 8, and one with "20" then leads to 20, so
  // that Next gives "21".
  const std::optional<std::string_view> given = record.GetAttribute(sourceName_);
  const std::optional<std::string> value = given ? NormalizeColumnValue(*given, column_) : Next();
  if (value) largest_ = std::max(largest_, ToInt64(*value));
}

// An element without attributes gives no values, so each column takes its new value.
std::optional<int> Records::AddNewRow(int rowNumber) { return AddRecord(EsXmlNode(), rowNumber); }

std::optional<int> Records::AddRecord(const EsXmlNode& record, int rowNumber, int changeTag) {
  CDataTable& table = dataSet_.table;
  const std::vector<CDataColumn>& columns = dataSet_.schema.columns;
  // `ordinal` is used below as an index into the table's columns, so both lists must match in
  // length.
  if (!dataSet_.schema.canInsert || columns.empty() || columns.size() != table.Columns().size())
    return std::nullopt;
  CDataRow row;
  for (const CDataColumn& column : columns) {
    const std::optional<std::string_view> given = record.GetAttribute(column.sourceName);
    std::optional<std::string> value =
        given ? NormalizeColumnValue(*given, table.Columns()[column.ordinal - 1]) : NewValue(column);
    // The values are complete before the table is touched, so a failure here leaves table and
    // journal as they were.
    if (!value) return std::nullopt;
    row.values.push_back(std::move(*value));
  }
  const ScopedLock guard(table.Lock());
  // In a table of 5 rows, 0 becomes 1 and 9 becomes 6. InsertRow takes the number of the row
  // before the new one, hence the 1 subtracted below.
  rowNumber = std::clamp(rowNumber, 1, table.GetRowCount() + 1);
  row.key = table.MakeRowKey(row);
  const unsigned long long revision = table.GetRevision();
  if (!table.InsertRow(rowNumber - 1, row)) return std::nullopt;
  // A row added on top of the scanned ones only needs comparing, so that a long import stays linear.
  if (largest_ && largest_->revision == revision && largest_->column >= 1 &&
      largest_->column <= row.GetValueCount()) {
    largest_->value = std::max(largest_->value, ToInt64(row.GetValue(largest_->column)));
    largest_->revision = table.GetRevision();
  }
  dataSet_.journal.AddChange(ChangeKind::Insert, std::nullopt, std::move(row), true, changeTag);
  return rowNumber;
}

bool Records::FitsColumns(const EsXmlNode& record) const {
  const std::vector<CDataColumn>& columns = dataSet_.schema.columns;
  const std::vector<CDataTableColumn>& tableColumns = dataSet_.table.Columns();
  return std::ranges::all_of(columns, [&](const CDataColumn& column) {
    const std::optional<std::string_view> given = record.GetAttribute(column.sourceName);
    // A value not given always fits; one given for a column that the table lacks does not.
    if (!given || column.ordinal > std::ssize(tableColumns)) return !given;
    return ColumnLimits(column).Accepts(NormalizeColumnValue(*given, tableColumns[column.ordinal - 1]));
  });
}

bool Records::SetCell(int rowNumber, int column, std::string_view text) {
  const std::optional<CDataRow> oldRow = dataSet_.table.GetRowAt(rowNumber);
  // The old row is read before the cell is set, since the journal needs its former values to undo
  // the change.
  if (!oldRow || !dataSet_.table.SetCell(rowNumber, column, text)) return false;
  CDataRow newRow = *oldRow;
  newRow.SetValue(column, text);
  return dataSet_.journal.AddChange(ChangeKind::Update, oldRow, std::move(newRow));
}

bool Records::DeleteRow(int rowNumber) {
  std::optional<CDataRow> row = dataSet_.table.GetRowAt(rowNumber);
  if (!dataSet_.schema.canDelete || !row || !dataSet_.table.DeleteRowAt(rowNumber)) return false;
  return dataSet_.journal.AddChange(ChangeKind::Delete, std::move(row), std::nullopt);
}

// The changes go to the database in runs, so that it can store several rows at a time. A change leaves the
// journal once all of its statements ran; the first whose statements did not all run is flagged, and the
// walk stops there.
SaveResult Records::SaveChanges(int changeTag) {
  if (dataSet_.table.IsLoading()) return SaveResult::Busy;
  CChangeJournal& journal = dataSet_.journal;
  bool written = true;
  bool foundNoRow = false;
  // Changes with another tag are passed over and stay in the journal, in front of `index`.
  for (int index = 0; written && index < journal.GetChangeCount();) {
    std::vector<int> picked;
    std::vector<std::size_t> ends;  // How many statements the run holds up to and with each picked change.
    std::vector<Statement> statements;
    int scanned = index;
    for (; scanned < journal.GetChangeCount() && picked.size() < kChangesPerRun; ++scanned) {
      bool tagged = false;
      journal.ReadChange(scanned, [&](const CChangeEntry& change) {
        tagged = HasTag(change, changeTag);
        if (tagged)
          std::ranges::move(BuildChangeStatements(change, dataSet_.schema), std::back_inserter(statements));
      });
      if (!tagged) continue;
      picked.push_back(scanned);
      ends.push_back(statements.size());
    }
    if (picked.empty()) break;
    const std::size_t done = database_ ? database_->ExecuteInOrder(statements, &foundNoRow) : 0;
    // A change counts as saved when its last statement ran. For changes of 1, 2 and 1 statements
    // `ends` is 1, 3, 4: with 3 done two are saved, with 2 done just one. A change without
    // statements needs none done.
    const auto saved = static_cast<int>(std::ranges::upper_bound(ends, done) - ends.begin());
    // Each removal moves the later entries down by one: for places 2 and 5 it removes 2 and then
    // 4.
    for (int removed = 0; removed < saved; ++removed) journal.RemoveChange(picked[removed] - removed);
    if (saved < static_cast<int>(picked.size())) {
      journal.SetChangeFlag(picked[saved] - saved, true);
      written = false;
    }
    // If 300 entries were scanned and 256 saved, the walk goes on at 44, behind the 44 that were
    // passed over.
    index = scanned - saved;
  }
  // Also after a failed run, since the changes saved before it have already left the journal.
  const bool durable = !database_ || database_->Sync();
  if (written && durable) return SaveResult::Saved;
  return !written && foundNoRow ? SaveResult::RowGone : SaveResult::Failed;
}

// Takes the first flagged change out of the journal alone; the table keeps the row as it was
// edited.
bool Records::DropFailedChange() {
  CChangeJournal& journal = dataSet_.journal;
  for (int index = 0; index < journal.GetChangeCount(); ++index) {
    bool failed = false;
    journal.ReadChange(index, [&failed](const CChangeEntry& change) { failed = change.failed; });
    if (failed) return journal.RemoveChange(index);
  }
  return false;
}

std::optional<std::string> Records::FailedRowKey() const {
  const CChangeJournal& journal = dataSet_.journal;
  for (int index = 0; index < journal.GetChangeCount(); ++index) {
    std::optional<std::string> key;
    bool failed = false;
    journal.ReadChange(index, [&](const CChangeEntry& change) {
      failed = change.failed;
      if (failed && change.newRow) key = change.newRow->key;
    });
    // No key for a failed delete, which has no new row, nor for a row that has since left the
    // table.
    if (failed) return key && dataSet_.table.FindRowNumber(*key) > 0 ? key : std::nullopt;
  }
  return std::nullopt;
}

// Rows that inserts added go together, since taking them out one by one renumbers the table each time. The
// other kinds wait until those rows are gone, as a deleted row may come back under the same key.
void Records::RevertChanges(int changeTag) {
  CChangeJournal& journal = dataSet_.journal;
  std::vector<std::string> inserted;
  const auto removeInserted = [&] {
    dataSet_.table.DeleteRowsByKey(inserted);
    inserted.clear();
  };
  // Newest first, so that each change is undone on the state it left, and removing an entry does
  // not shift those still to come.
  for (int index = journal.GetChangeCount() - 1; index >= 0; --index) {
    const std::optional<CChangeEntry> change = journal.GetChange(index);
    if (!change || !HasTag(*change, changeTag)) continue;
    if (change->kind == ChangeKind::Insert) {
      inserted.push_back(change->newRow->key);
    } else {
      // If the row with key 5 was deleted and a new one inserted under 5, the new one must go
      // before the old one returns; removed later by its key, it could take the old one with it.
      removeInserted();
      Undo(*change);
    }
    journal.RemoveChange(index);
  }
  removeInserted();
}

// For updates and deletes, which have an old row; RevertChanges handles inserts itself. A deleted
// row comes back at the top of the table, not at its former place.
void Records::Undo(const CChangeEntry& change) {
  CDataTable& table = dataSet_.table;
  if (change.kind == ChangeKind::Delete) {
    table.InsertRow(0, *change.oldRow);
  } else {
    for (int column = 1; column <= table.GetColumnCount(); ++column) {
      const std::string& oldValue = change.oldRow->GetValue(column);
      // Cells that this update left alone are not written.
      if (oldValue == change.newRow->GetValue(column)) continue;
      if (!table.SetCellByKeyIndex(change.newRow->key, column, oldValue)) return;
    }
  }
}

}  // namespace zorvane
