#include "datawindow/grid/grid_commands.h"

#include <fmt/printf.h>

#include <optional>
#include <string>

#include "database/database.h"
#include "datawindow/grid/grid.h"
#include "datawindow/grid/grid_cursor.h"
#include "model/texts/disk_refusal_text.h"
#include "model/texts/text_ids.h"
#include "model/texts/text_table.h"
#include "platform/disk_room.h"
#include "ui/message_box.h"

namespace zorvane {
namespace {

using Grid = CIDataWindowCntCore;

std::vector<ColumnEntry> ColumnEntries(const Grid& grid) {
  std::vector<ColumnEntry> entries;
  const std::vector<CDataColumn>& listed = grid.dataSet.schema.columns;
  for (std::size_t i = 0; i < listed.size() && i < grid.columns.size(); ++i) {
    if (listed[i].visible) entries.push_back({listed[i].name, listed[i].title, grid.columns[i].visible});
  }
  return entries;
}

NavigatorState NavigatorStateOf(const Grid& grid) {
  const CDataTableSchema& schema = grid.dataSet.schema;
  return {.rowCount = grid.rowCount,
          .currentRow = grid.currentRow,
          .rowEditState = static_cast<int>(grid.rowEditState),
          .canInsert = schema.canInsert,
          .canDelete = schema.canDelete,
          .canUpdate = schema.canUpdate,
          .pendingChanges = grid.dataSet.journal.GetChangeCount(),
          .markedRows = static_cast<int>(grid.markedKeys.size())};
}

void BeginRowEdit(Grid& grid) {
  if (grid.currentRow < 1 || grid.rowEditState != RowEditState::Browsing) return;
  grid.rowEditState = RowEditState::Edited;
  grid.Invalidate();
  msg::kRowsChanged.SendToParent(grid);
}

void TellDataAccessFailed(Grid& grid) {
  const int text = ServerTroubleTextOr(grid.records.GetDatabase(), texts::kDataAccessFailed);
  ui::ShowMessage(&grid, CTextTable::GetText(text));
}

// A disk that ran out of room is named, since the user can mend that, and the changes wait in the grid; so is
// a file that the system would not let the program write, and why. A server that ran out of room part-way
// kept the `stored` changes before it, so the user is told how many went in and how many wait.
void TellSaveFailed(Grid& grid, const FullDiskWatch& watch, int stored) {
  const std::optional<std::string> refusal =
      DiskRefusalText(watch, texts::kDiskFullChangesKept, texts::kDataAccessFailed);
  if (refusal) return ui::ShowMessage(&grid, *refusal);
  const int text = ServerTroubleTextOr(grid.records.GetDatabase(), texts::kDataAccessFailed);
  if (text != texts::kServerFull || stored <= 0) return TellDataAccessFailed(grid);
  const int waiting = grid.dataSet.journal.GetChangeCount();
  ui::ShowMessage(&grid, fmt::sprintf(CTextTable::GetText(texts::kServerFullPartSaved), stored + waiting,
                                      stored, waiting));
}

// A server that does not let the program in now would leave the grid empty: it keeps its rows, and the user
// is told.
void ReloadIfReachable(Grid& grid) {
  Database* database = grid.records.GetDatabase();
  if (database && !database->IsReachable()) return TellDataAccessFailed(grid);
  grid.ReloadOrKeepRows();
}

// A reload empties the journal, so changes still to be saved are asked about first: saved, dropped, or the
// reload left undone. False when the user cancels or the save is refused, which the user has been told.
bool SaveOrDropBeforeReload(Grid& grid) {
  if (!grid.Editor().Leave()) return false;  // What is being typed into a cell counts.
  if (grid.IsLoading() || grid.dataSet.journal.GetChangeCount() == 0) return true;
  switch (ui::AskYesNoCancel(&grid, CTextTable::GetText(texts::kSaveChangesQuestion))) {
    case ui::Answer::Yes:
      return SaveChangesOrTell(grid);
    case ui::Answer::No:
      return true;
    case ui::Answer::Cancel:
      break;
  }
  return false;
}

// A save command of the user, which the grid may question first.
void SaveOnCommand(Grid& grid) {
  if (!grid.Editor().Leave()) return;  // What is being typed into a cell counts.
  if (grid.ConfirmSave()) SaveChangesOrTell(grid);
}

void RunTableCommand(Grid& grid, TableCommand command) {
  if (command == TableCommand::Reload) ReloadIfReachable(grid);
  if (command == TableCommand::Save) SaveOnCommand(grid);
  if (command == TableCommand::Cancel) grid.RevertChanges();
}

bool AddFromBar(Grid& grid) {
  if (!grid.Editor().Leave()) return true;  // What is being typed into a cell counts.
  if (grid.link.linkMode != LinkMode::Standalone) return grid.link.ShowLinkedWindow();
  grid.AddNewRow();
  return true;
}

// A detail grid deletes at once, and takes back what the database refuses.
void DeleteFromBar(Grid& grid) {
  if (!grid.Editor().Leave()) return;
  grid.DeleteChecked();
  if (grid.link.linkMode != LinkMode::Detail) return;
  SaveChangesOrTell(grid);
  grid.RevertChanges();
  if (grid.link.reloadId > 0) msg::kReloadWanted.SendToParent(grid, grid.link.reloadId);
}

void DeleteDependents(Grid& grid, KeyQuestion& question) {
  question.answer = grid.link.DeleteKeyDependents(question.text);
  if (question.answer != 0 && question.text == grid.link.linkValue) grid.Reload();
}

// False when the grid cannot serve it.
bool HandleLinkMessage(Grid& grid, unsigned message, ui::WParam w, ui::LParam l) {
  GridLink& link = grid.link;
  switch (message) {
    case msg::kBarAdd:
      return AddFromBar(grid);
    case msg::kBarDelete:
      DeleteFromBar(grid);
      break;
    case msg::kMasterRecord:
      return link.LinkReload(msg::kMasterRecord.From(w, l).key);
    case msg::kReloadForKey: {
      const LinkKey& request = msg::kReloadForKey.From(w, l);
      return link.KeyListReload(request.key, request.force);
    }
    case msg::kCollectKeys:
      return link.CollectKeys(msg::kCollectKeys.From(w, l));
    case msg::kGetKeys:
      msg::kGetKeys.From(w, l) = link.keyList;
      break;
    case msg::kCountReferences: {
      KeyQuestion& question = msg::kCountReferences.From(w, l);
      question.answer = link.IsKeyReferenced(question.text);
      break;
    }
    case msg::kDeleteDependents:
      DeleteDependents(grid, msg::kDeleteDependents.From(w, l));
      break;
    case msg::kReloadById:
      if (link.reloadId > 0 && link.reloadId == msg::kReloadById.From(w, l)) grid.Reload();
      break;
  }
  return true;
}

// The question speaks of "this row": the row whose change was refused becomes the current one, marked as
// edited while its change waits. A deleted row is not there to show. Its key, for the reload after it.
std::optional<std::string> ShowRefusedRow(Grid& grid) {
  std::optional<std::string> key = grid.records.FailedRowKey();
  if (!key) return std::nullopt;
  const int row = grid.dataSet.table.FindRowNumber(*key);
  grid.SetCurrentRow(row);
  if (grid.currentRow != row) return key;
  grid.rowEditState = RowEditState::Edited;
  grid.Invalidate();
  return key;
}

}  // namespace

// Rows that are in may be changed while the rest still come, and the table saves nothing until all are in:
// the save waits for them rather than leave the changes behind. A change to a row that another program has
// changed or deleted stays pending, or is dropped on the user's word; the rows are then read again, so that
// they show what the database holds, at the last row asked about.
bool SaveChangesOrTell(Grid& grid) {
  grid.Editor().EndCellEdit();
  const auto pending = [&grid] { return grid.dataSet.journal.GetChangeCount() > 0; };
  if (grid.IsLoading() && pending()) grid.dataSet.table.WaitUntilLoaded();
  bool dropped = false;
  std::optional<std::string> askedAbout;
  const FullDiskWatch watch;
  const auto count = [&grid] { return grid.dataSet.journal.GetChangeCount(); };
  int waiting = count();  // Before each save.
  for (SaveResult result; (result = grid.SaveChanges()) != SaveResult::Saved; waiting = count()) {
    if (result == SaveResult::Busy && !pending()) break;
    if (result == SaveResult::Refused) return false;  // The grid has said why.
    if (result != SaveResult::RowGone) {
      TellSaveFailed(grid, watch, waiting - count());
      return false;
    }
    askedAbout = ShowRefusedRow(grid);
    if (ui::AskToGoBack(&grid, CTextTable::GetText(texts::kRowChangedElsewhere)) ||
        !grid.records.DropFailedChange()) {
      return false;
    }
    dropped = true;
  }
  if (dropped) askedAbout ? grid.ReloadShowing(*askedAbout) : grid.Reload();
  return true;
}

ui::LResult HandleGridMessage(Grid& grid, unsigned message, ui::WParam w, ui::LParam l) {
  switch (message) {
    case msg::kListEntries:
      msg::kListEntries.From(w, l) = ColumnEntries(grid);
      break;
    case msg::kGetNavigatorState:
      msg::kGetNavigatorState.From(w, l) = NavigatorStateOf(grid);
      break;
    case msg::kShowEntry:
      if (const EntryVisibility entry = msg::kShowEntry.From(w, l);
          !grid.ShowColumn(entry.name, entry.shown)) {
        return msg::kEntryKept;
      }
      break;
    case msg::kSetFilter:
      if (const std::string_view filter = msg::kSetFilter.From(w, l);
          filter == grid.FilterText() || SaveOrDropBeforeReload(grid)) {
        grid.ApplyFilter(filter);
      }
      break;
    case msg::kFind:
      grid.FindNext(msg::kFind.From(w, l).conditions, msg::kFind.From(w, l).afterCurrentRow);
      break;
    case msg::kSort:
      grid.SortCommand(msg::kSort.From(w, l));
      break;
    case msg::kMoveRow:
      grid.Cursor().Move(msg::kMoveRow.From(w, l));
      break;
    case msg::kAddRow:
      if (grid.Editor().Leave()) grid.AddNewRow();
      break;
    case msg::kDeleteRows:
      if (grid.Editor().Leave()) grid.DeleteChecked();
      break;
    case msg::kEditRow:
      BeginRowEdit(grid);
      break;
    case msg::kReload:
    case msg::kBarReload:
      if (SaveOrDropBeforeReload(grid)) ReloadIfReachable(grid);
      break;
    case msg::kSetLogFilter:
      grid.Reload();
      break;
    case msg::kSave:
    case msg::kBarSave:
      SaveOnCommand(grid);
      break;
    case msg::kCancel:
    case msg::kBarCancel:
      grid.RevertChanges();
      break;
    case msg::kTableCommand:
      RunTableCommand(grid, msg::kTableCommand.From(w, l));
      break;
    case kCellEditKeyMessage:
      grid.Editor().OnEditorKey(static_cast<ui::Key>(w), l != 0);
      break;
    case kCellEditFocusLostMessage:
      grid.Editor().EndCellEdit(/*quietly=*/true);
      break;
    default:
      return HandleLinkMessage(grid, message, w, l) ? 0 : 1;
  }
  return 0;
}

}  // namespace zorvane
