#include "exchange/records/records.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <iterator>
#include <limits>
#include <mutex>
#include <string>
#include <unordered_map>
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
  if (FindText(text, marker) == std::string::npos) return true;
  const std::optional<std::string> value = generate();
  if (value) text = ReplaceAll(text, marker, *value);
  return value.has_value();
}

std::optional<std::string> Successor(std::int64_t number) {
  if (number == std::numeric_limits<std::int64_t>::max()) return std::nullopt;
  return std::to_string(number + 1);
}

// Enough for the database to fill its commits, few enough to keep the statements small in memory.
constexpr std::size_t kChangesPerRun = 256;

bool HasTag(const CChangeEntry& change, int changeTag) { return changeTag < 0 || change.tag == changeTag; }

}  // namespace

std::vector<CDataRow> PendingRows(const CDataSet& dataSet, int changeTag,
                                  const std::function<void(int rowNumber)>& passedOver) {
  std::unordered_map<std::string, CDataRow> byKey;
  std::vector<std::string> changeOrder;
  const CChangeJournal& journal = dataSet.journal;
  for (int index = 0; index < journal.GetChangeCount(); ++index) {
    journal.ReadChange(index, [&](const CChangeEntry& change) {
      if (!HasTag(change, changeTag)) return;
      if (change.kind == ChangeKind::Delete) {
        if (change.oldRow) byKey.erase(change.oldRow->key);
      } else if (change.newRow && byKey.insert_or_assign(change.newRow->key, *change.newRow).second) {
        changeOrder.push_back(change.newRow->key);
      }
    });
  }
  std::vector<CDataRow> rows;
  const auto take = [&](const std::string& key) {
    const auto found = byKey.find(key);
    if (found == byKey.end()) return false;
    rows.push_back(std::move(found->second));
    byKey.erase(found);
    return true;
  };
  const CDataTable& table = dataSet.table;
  {
    const ScopedLock guard(table.Lock());
    for (int row = 1; row <= table.GetRowCount() && (!byKey.empty() || passedOver); ++row) {
      const std::optional<std::string> key = table.GetRowKey(row);
      if (!(key && take(*key)) && passedOver) passedOver(row);
    }
  }
  for (const std::string& key : changeOrder) take(key);
  return rows;
}

std::string FillUniqueKeyMarkers(std::string_view autoFill) {
  std::string value(autoFill);
  for (const auto& marker : kKeyMarkers) {
    ReplaceMarker(value, marker.first, [&] { return MakeUniqueKey(marker.second); });
  }
  return value;
}

std::optional<std::string> Records::NextColumnValue(std::string_view columnName) const {
  const CDataTable& table = dataSet_.table;
  if (columnName.empty() || table.IsLoading()) return std::nullopt;
  const ScopedLock guard(table.Lock());
  const int column = table.FindColumn(columnName);
  if (largest_ && largest_->column == column && largest_->revision == table.GetRevision()) {
    return Successor(largest_->value);
  }
  largest_.reset();
  std::int64_t largest = 0;
  for (int row = table.GetRowCount(); row >= 1; --row) {
    const std::optional<std::string> cell = table.GetCell(row, column);
    if (!cell) return std::nullopt;
    largest = std::max(largest, ToInt64(*cell));
  }
  largest_ = Largest{column, table.GetRevision(), largest};
  return Successor(largest);
}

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
  const std::size_t semicolon = column.autoFill.find(';');
  std::string value = column.autoFill.substr(0, semicolon);
  const std::string parameter = semicolon == std::string::npos ? "" : column.autoFill.substr(semicolon + 1);
  if (!ReplaceMarker(value, "#",
                     [&] { return NextColumnValue(parameter.empty() ? column.name : parameter); }) ||
      !ReplaceMarker(value, "?", [&] { return NextSerialValue(parameter); })) {
    return std::nullopt;
  }
  return FillUniqueKeyMarkers(value);
}

std::optional<std::string> Records::NewValue(const CDataColumn& column) const {
  if (column.hasAutoFill) return AutoFillValue(column);
  if (!column.autoFill.empty()) return column.autoFill;
  switch (column.GetValueClass()) {
    case ValueClass::DateTime:
      return FormatDateTime(LocalNow());
    case ValueClass::Date:
      return FormatDate(LocalNow());
    case ValueClass::Time:
      return FormatTimeOfDay(LocalNow());
    default:
      return std::string();
  }
}

std::optional<std::string> Records::NewValueOf(std::string_view columnName) const {
  const std::vector<CDataColumn>& columns = dataSet_.schema.columns;
  const auto found = std::ranges::find_if(
      columns, [&](const CDataColumn& column) { return EqualsNoCase(column.name, columnName); });
  return found == columns.end() ? std::nullopt : NewValue(*found);
}

std::optional<int> Records::AddNewRow(int rowNumber) { return AddRecord(EsXmlNode(), rowNumber); }

std::optional<int> Records::AddRecord(const EsXmlNode& record, int rowNumber, int changeTag) {
  CDataTable& table = dataSet_.table;
  const std::vector<CDataColumn>& columns = dataSet_.schema.columns;
  if (!dataSet_.schema.canInsert || columns.empty() || columns.size() != table.Columns().size())
    return std::nullopt;
  CDataRow row;
  for (const CDataColumn& column : columns) {
    const std::optional<std::string_view> given = record.GetAttribute(column.sourceName);
    std::optional<std::string> value =
        given ? NormalizeColumnValue(*given, table.Columns()[column.ordinal - 1]) : NewValue(column);
    if (!value) return std::nullopt;
    row.values.push_back(std::move(*value));
  }
  const ScopedLock guard(table.Lock());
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
    if (!given || column.ordinal > std::ssize(tableColumns)) return !given;
    return ColumnLimits(column).Accepts(NormalizeColumnValue(*given, tableColumns[column.ordinal - 1]));
  });
}

bool Records::SetCell(int rowNumber, int column, std::string_view text) {
  const std::optional<CDataRow> oldRow = dataSet_.table.GetRowAt(rowNumber);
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
    const auto saved = static_cast<int>(std::ranges::upper_bound(ends, done) - ends.begin());
    for (int removed = 0; removed < saved; ++removed) journal.RemoveChange(picked[removed] - removed);
    if (saved < static_cast<int>(picked.size())) {
      journal.SetChangeFlag(picked[saved] - saved, true);
      written = false;
    }
    index = scanned - saved;
  }
  const bool durable = !database_ || database_->Sync();
  if (written && durable) return SaveResult::Saved;
  return !written && foundNoRow ? SaveResult::RowGone : SaveResult::Failed;
}

bool Records::DropFailedChange() {
  CChangeJournal& journal = dataSet_.journal;
  for (int index = 0; index < journal.GetChangeCount(); ++index) {
    bool failed = false;
    journal.ReadChange(index, [&failed](const CChangeEntry& change) { failed = change.failed; });
    if (failed) return journal.RemoveChange(index);
  }
  return false;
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
  for (int index = journal.GetChangeCount() - 1; index >= 0; --index) {
    const std::optional<CChangeEntry> change = journal.GetChange(index);
    if (!change || !HasTag(*change, changeTag)) continue;
    if (change->kind == ChangeKind::Insert) {
      inserted.push_back(change->newRow->key);
    } else {
      removeInserted();
      Undo(*change);
    }
    journal.RemoveChange(index);
  }
  removeInserted();
}

void Records::Undo(const CChangeEntry& change) {
  CDataTable& table = dataSet_.table;
  if (change.kind == ChangeKind::Delete) {
    table.InsertRow(0, *change.oldRow);
  } else {
    for (int column = 1; column <= table.GetColumnCount(); ++column) {
      const std::string& oldValue = change.oldRow->GetValue(column);
      if (oldValue == change.newRow->GetValue(column)) continue;
      if (!table.SetCellByKeyIndex(change.newRow->key, column, oldValue)) return;
    }
  }
}

}  // namespace zorvane
