// The grid's operations on its rows as a whole. The record layer and the table do the work; what is left for
// here is to keep the user's place.

#include <fmt/printf.h>

#include <algorithm>
#include <utility>

#include "datawindow/grid/grid.h"
#include "datawindow/grid/grid_cursor.h"
#include "datawindow/grid/grid_loader.h"
#include "foundation/esxml.h"
#include "model/texts/text_ids.h"
#include "model/texts/text_table.h"
#include "platform/process.h"
#include "ui/wait.h"

namespace zorvane {
namespace {

// Of the nearest unmarked row, looking down from the current one and then up.
std::string KeyToReturnTo(const GridModel& grid) {
  // With rows 1 to 5, the current row 3 and marks on 3, 4 and 5, the way down finds nothing and
  // the way up returns the key of row 2. Without a current row neither loop runs and the key is
  // empty.
  for (const int step : {1, -1}) {
    for (int row = grid.currentRow; row >= 1 && row <= grid.rowCount; row += step) {
      std::string key = grid.dataSet.table.GetRowKey(row).value_or("");
      if (!key.empty() && !grid.markedKeys.contains(key)) return key;
    }
  }
  return {};
}

// Whether the journal still holds a change that made the row with that key what it is.
bool IsPending(const CChangeJournal& journal, std::string_view key) {
  bool pending = false;
  for (int index = 0; index < journal.GetChangeCount() && !pending; ++index) {
    // An entry without a newRow never matches. The loop stops at the first match, so a later entry
    // cannot reset the answer.
    journal.ReadChange(
        index, [&](const CChangeEntry& change) { pending = change.newRow && change.newRow->key == key; });
  }
  return pending;
}

int CountChanges(const CChangeJournal& journal, int changeTag) {
  // A negative tag stands for all changes.
  if (changeTag < 0) return journal.GetChangeCount();
  int count = 0;
  for (int index = 0; index < journal.GetChangeCount(); ++index)
    journal.ReadChange(index, [&](const CChangeEntry& change) { count += change.tag == changeTag ? 1 : 0; });
  return count;
}

}  // namespace

bool CIDataWindowCntCore::CompileFilter(CConditionTable& conditions) const {
  return conditions.Prepare([this](std::string_view name) -> std::optional<ColumnBinding> {
    // The table turns the name into a number and GetColumn rejects one that is out of range, so an
    // unknown name ends up as no binding.
    const CGridColumn* column = GetColumn(dataSet.table.FindColumn(name));
    if (!column) return std::nullopt;
    return ColumnBinding{column->ordinal, column->GetValueClass()};
  });
}

// Nothing comes back for an empty text, one that does not load and one that does not compile.
// SetFilter takes that as no filter, and FindNext as nothing to look for.
std::optional<CConditionTable> CIDataWindowCntCore::CompiledConditions(std::string_view text) const {
  CConditionTable conditions;
  if (text.empty() || !conditions.Load(text) || !CompileFilter(conditions)) return std::nullopt;
  return conditions;
}

void CIDataWindowCntCore::SetFilter(std::string_view conditions) {
  std::optional<CConditionTable> filter = CompiledConditions(conditions);
  // Only a text that compiled is remembered, so ApplyFilter compares new conditions with the
  // filter really in force.
  filterText_ = filter ? conditions : "";
  dataSet.table.SetFilter(std::move(filter));
}

void CIDataWindowCntCore::ApplyFilter(std::string_view conditions) {
  if (IsLoading() || conditions == filterText_) return;
  SetFilter(conditions);
  // SetFilter only hands the conditions to the table; the rows on show change with this reload.
  Reload();
}

void CIDataWindowCntCore::FindNext(std::string_view conditions, bool afterCurrentRow) {
  const std::optional<CConditionTable> wanted = CompiledConditions(conditions);
  if (!wanted) return;
  // Ends when the table has no row of that number. Without a current row, currentRow + 1 is 1 and
  // the search covers the table from its start.
  for (int row = afterCurrentRow ? currentRow + 1 : 1; const auto values = dataSet.table.GetRowAt(row);
       ++row) {
    if (wanted->Matches(*values)) return SetCurrentRow(row);
  }
}

// True means that the conditions were dealt with, even if no row had to go; text that does not
// load or holds no groups counts as that too. False means that they were empty, did not compile or
// came during a load.
bool CIDataWindowCntCore::RemoveUnmatchedRows(std::string_view conditions) {
  if (conditions.empty()) return false;
  CConditionTable wanted;
  if (!wanted.Load(conditions) || wanted.groups.empty()) return true;
  if (!CompileFilter(wanted) || IsLoading()) return false;
  editor_->EndCellEdit();
  const std::string key = CurrentKey();
  bool removed = false;
  // From the bottom up, because a deletion renumbers the rows below it: once row 5 is gone, the
  // old row 6 is row 5, but it has been checked already.
  for (int row = dataSet.table.GetRowCount(); row >= 1; --row) {
    const std::optional<CDataRow> values = dataSet.table.GetRowAt(row);
    if (values && !wanted.Matches(*values) && dataSet.table.DeleteRowAt(row)) removed = true;
  }
  if (!removed) return true;
  markedKeys.clear();
  // Row numbers have changed, so the user's record is found again by the key taken before the
  // deletions.
  cursor_->FollowRecord(key);
  firstRow = currentRow;
  Refresh();
  NotifyCurrentRecord();
  return true;
}

void CIDataWindowCntCore::SortCommand(SortRequest request) {
  // A paging table has only part of its rows in memory, and sorting those would not put the whole
  // in order.
  if (dataSet.table.GetPagingMode() != PagingMode::Never || IsLoading()) return;
  const SortDirection direction = request == SortRequest::Clear        ? SortDirection::None
                                  : request == SortRequest::Descending ? SortDirection::Descending
                                                                       : SortDirection::Ascending;
  bool changed = false;
  for (CGridColumn& column : columns) {
    // Clear resets all columns. The other requests touch only the current one and leave the
    // directions of the rest, so a sort can go by several columns.
    if (request != SortRequest::Clear && column.ordinal != currentColumn) continue;
    if (std::exchange(column.sortDirection, direction) != direction) changed = true;
  }
  if (changed) ResortRows();
}

bool CIDataWindowCntCore::ResortRows() {
  editor_->EndCellEdit();
  const std::string key = CurrentKey();
  // With true, the table is sorted by all columns when none has a direction, which is the case
  // after Clear.
  if (!SortTable(true)) return false;
  cursor_->FollowRecord(key);
  Refresh();
  NotifyCurrentRecord();
  return true;
}

bool CIDataWindowCntCore::AddNewRow() { return AddRecord(EsXmlNode(), RecordPosition::AtCurrentRow); }

bool CIDataWindowCntCore::AddRecord(const EsXmlNode& record, RecordPosition position, int changeTag) {
  // Comes first because the row numbers below have to be those of the finished load.
  loader_->CatchUp();
  editor_->EndCellEdit();
  const int row = position == RecordPosition::First  ? 1
                  : position == RecordPosition::Last ? dataSet.table.GetRowCount() + 1
                                                     : currentRow;
  const std::optional<int> added = records.AddRecord(record, row, changeTag);
  // Goes to the row number that the record layer reports. If it refuses the record, the cursor
  // stays, though the cell edit has already ended.
  if (added) cursor_->RestartAt(*added, OpenMode::AllSelected, RowEditState::New);
  return added.has_value();
}

bool CIDataWindowCntCore::AddRecordFromXml(std::string_view text, RecordPosition position, int changeTag) {
  CEsXmlDocument document;
  document.ParseUnique(text);
  // Only the first record element is used; without one, an empty row is added at the current row.
  const std::vector<EsXmlNode*> found = document.ChildrenNamed("record");
  return found.empty() ? AddNewRow() : AddRecord(*found.front(), position, changeTag);
}

bool CIDataWindowCntCore::DeleteRows() {
  if (!dataSet.schema.canDelete) return false;
  // Has to be found before anything is deleted, while the marks still tell which rows will stay.
  const std::string returnKey = KeyToReturnTo(*this);
  const bool byMarks = !markedKeys.empty();
  const std::set<std::string> keys = markedKeys;
  // Nothing to delete counts as success.
  if (!byMarks && currentRow == 0) return true;
  editor_->EndCellEdit();
  const auto remove = [this](int row) {
    // Each row removed above the view moves firstRow up by one, so the same rows stay in sight:
    // with firstRow at 20, two such deletions make it 18.
    if (records.DeleteRow(row) && row < firstRow) --firstRow;
  };
  // Each number is looked up just before its deletion, since the one before may have shifted the
  // rows.
  for (const std::string& key : keys) remove(dataSet.table.FindRowNumber(key));
  if (!byMarks) remove(currentRow);
  // After a single deletion the same number belongs to the row that followed. After a deletion by
  // marks only the key can tell where to go.
  cursor_->RestartAt(byMarks ? dataSet.table.FindRowNumber(returnKey) : currentRow, editor_->ReopenMode());
  return true;
}

void CIDataWindowCntCore::DeleteChecked() {
  if (dataSet.schema.canDelete && link.ConfirmDelete()) DeleteRows();
}

void CIDataWindowCntCore::RunShowingProgress(const std::function<void()>& work,
                                             const std::function<std::string()>& describe) {
  ++progressHolds_;
  ui::RunAwayFromWindow(*this, work, [&] { ShowProgress(describe()); });
  LetGoOfProgress();
}

void CIDataWindowCntCore::ShowProgress(const std::string& text) {
  // Remembered so that ClearProgress sends the empty text only when there is something to clear.
  progressShown_ = true;
  msg::kShowMessage.SendToParent(*this, text);
}

void CIDataWindowCntCore::LetGoOfProgress() {
  if (--progressHolds_ == 0) ClearProgress();
}

void CIDataWindowCntCore::ClearProgress() {
  if (std::exchange(progressShown_, false)) msg::kShowMessage.SendToParent(*this, "");
}

// The strip goes on from the check of the changes to their writing, rather than blink between the two.
SaveResult CIDataWindowCntCore::SaveChanges(int changeTag) {
  // This hold makes the count 1. RunShowingProgress raises it to 2 and lowers it to 1 again, so
  // the strip is cleared only by the release below.
  ++progressHolds_;
  const SaveResult result = WriteChanges(changeTag);
  LetGoOfProgress();
  return result;
}

SaveResult CIDataWindowCntCore::WriteChanges(int changeTag) {
  editor_->EndCellEdit();
  if (!IsLoading() && dataSet.journal.GetChangeCount() > 0 && !AcceptChanges(changeTag))
    return SaveResult::Refused;
  // A save takes the changes that it has written out of the journal, and leaves the others there.
  const CChangeJournal& journal = dataSet.journal;
  const int pending = journal.GetChangeCount();
  const int saving = CountChanges(journal, changeTag);
  SaveResult result = SaveResult::Busy;
  // The rows that the changes held, and the statements made of them, are all freed by the end, and the
  // heap gives their pages back only when asked.
  RunShowingProgress(
      [&] {
        result = records.SaveChanges(changeTag);
        ReturnFreeMemory();
      },
      [&] {
        // The drop in the journal's count is the number written so far. With 12 changes pending, 5
        // of them to be saved and 9 left in the journal, this reports 3 of 5.
        return fmt::sprintf(CTextTable::GetText(texts::kSavingChanges), pending - journal.GetChangeCount(),
                            saving);
      });
  // A busy save leaves the edit state and the view as they are.
  if (result == SaveResult::Busy) return result;
  // The current row stays marked as edited while its change waits after a refused save.
  const std::optional<std::string> key = dataSet.table.GetRowKey(currentRow);
  if (result == SaveResult::Saved || !key || !IsPending(dataSet.journal, *key))
    rowEditState = RowEditState::Browsing;
  Invalidate();
  NotifyCurrentRecord();
  return result;
}

void CIDataWindowCntCore::RevertChanges(int changeTag) {
  editor_->EndCellEdit();
  const CDataRow before = dataSet.table.GetRowAt(currentRow).value_or(CDataRow());
  records.RevertChanges(changeTag);
  // Found by key, since reverting can move or remove rows. The editor opens again only if the
  // row's values are unchanged.
  const CDataRow after = dataSet.table.FindRow(before.key).value_or(CDataRow());
  cursor_->RestartAt(after.rowNumber,
                     after.values == before.values ? editor_->ReopenMode() : OpenMode::Closed);
}

}  // namespace zorvane
