#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "datawindow/frame/data_window.h"
#include "datawindow/frame/messages.h"
#include "datawindow/grid/grid_cell.h"
#include "datawindow/grid/grid_link.h"
#include "datawindow/grid/grid_model.h"
#include "exchange/records/records.h"

namespace zorvane {

class GridCursor;
class GridEditor;
class GridInput;
class GridLoader;
class GridScroller;

enum class RecordPosition { Last = -1, First = 0, AtCurrentRow = 1 };

// The grid in the centre of every page and report. It shows its data set, follows a load without waiting for
// it, and keeps edits in the journal until they are saved. UI thread only. Its bodies are in grid.cpp, and
// those that work on the rows as a whole (add, delete, save, revert, filter, sort, find) in grid_rows.cpp;
// the messages of its panels are answered by HandleGridMessage in grid_commands.cpp.
//
//   grid.SetColumns(table, select);
//   grid.dataSet.schema.canUpdate = true;
//   grid.Reload();
//
// A kind of grid overrides the operations of GridCellStyle, and OnMessage and OnTimer, from which it passes
// on what it does not handle. Timer 1 is the grid's own.
class CIDataWindowCntCore : public DataWindow, public GridModel, public GridCellStyle {
 public:
  // Both are borrowed and may be null. The database is the table's source unless `options` names one.
  explicit CIDataWindowCntCore(Database* database = nullptr, const CBackgroundSet* background = nullptr,
                               DataTableOptions options = {});
  ~CIDataWindowCntCore() override;

  IDataWindow* GetComponent() { return this; }
  // Drops the columns, the filter and the linked window.
  void Reset() override;
  ui::Size GetMinSize() const override;
  ui::Size GetPreferredSize() const override { return {642, 482}; }

  // Starts afresh, empty and without permissions: schema, table and grid get one column for each field.
  void SetColumns(const CTableSchema& table, std::string_view select = {});
  // Gives each column with a value list its lookup, which every load then refreshes.
  void AddLookups();
  // False, with the column left shown, when hiding it would drop a text that its cell's editor holds.
  bool ShowColumn(std::string_view name, bool shown);

  // Forgets the position, the marks and any editing; rows and columns stay.
  void ResetView();
  // Also drops the rows and the pending changes.
  void ClearRows();
  // Brings the scroll bars, the editor and the picture up to date with the model.
  void Refresh();
  void UpdateScrollBars();
  // Tells the parent that the counts, and perhaps the current record, have changed.
  void NotifyCurrentRecord();

  // Loading. Each drops the rows and the pending changes.
  bool IsLoading() const { return dataSet.table.IsLoading(); }
  // With the grid's own select. A standalone grid that is still loading ignores it.
  void Reload();
  // As Reload, for the user's refresh: when the database lets the load down, the rows shown before come back
  // and the user is told.
  void ReloadOrKeepRows();
  // As Reload; the row of that key, when it comes again, is then the current one.
  void ReloadShowing(std::string key);
  // Replaces a load still under way.
  void Load(std::string_view select);
  // Shows those of these rows that pass the filter, at once. False while loading and when one is refused.
  bool ShowRows(std::vector<CDataRow> rows);
  // For an owner that has filled the table or started its load by itself.
  void FollowLoad();

  // Filtering, finding and sorting. Conditions come in their text form.
  [[nodiscard]] bool CompileFilter(CConditionTable& conditions) const;
  // Takes effect with the next load. Conditions that cannot be used remove the filter.
  void SetFilter(std::string_view conditions);
  // Sets another filter and reloads; ignored while loading.
  void ApplyFilter(std::string_view conditions);
  const std::string& FilterText() const { return filterText_; }
  void FindNext(std::string_view conditions, bool afterCurrentRow);
  // From the table only, not from the database. False while loading and for conditions that cannot be used.
  virtual bool RemoveUnmatchedRows(std::string_view conditions);
  void SortCommand(SortRequest request);
  bool ResortRows();

  // Editing. A new row becomes the current one.
  void SetCurrentRow(int row, bool moveAnchor = true);
  bool AddNewRow();
  bool AddRecord(const EsXmlNode& record, RecordPosition position, int changeTag = kUserChange);
  // With the document's first "record" element; without one, as AddNewRow.
  bool AddRecordFromXml(std::string_view text, RecordPosition position, int changeTag = kUserChange);
  // The marked rows, or else the current one. False when deleting is not allowed.
  bool DeleteRows();
  // The same, unless another page refers to one of them.
  void DeleteChecked();
  // Shows nothing, unless AcceptChanges does; the save commands report a failure. The writing runs away from
  // the window, which shows in the page's message strip how far it is when that takes a while.
  SaveResult SaveChanges(int changeTag = kAllChanges);
  // Asked by every save, however the user chose it, before the changes with that tag go to the database:
  // false stores none of them, and the grid has told the user why.
  virtual bool AcceptChanges(int /*changeTag*/) { return true; }
  // Runs `work` away from the window (ui::RunAwayFromWindow). When it takes a while, the page's message strip
  // shows what `describe` says, again and again, and is emptied after it, or after the save around it.
  void RunShowingProgress(const std::function<void()>& work, const std::function<std::string()>& describe);
  // Shows that in the page's message strip, as such progress, until ClearProgress.
  void ShowProgress(const std::string& text);
  // Empties the strip at once, when it shows such progress: before a message about the work's result.
  void ClearProgress();
  // Asked when the user saves with a command of the grid's panels, once what was being typed is stored; false
  // leaves the changes unsaved. A save that the user chose in a question about unsaved changes does not ask.
  virtual bool ConfirmSave() { return true; }
  void RevertChanges(int changeTag = kAllChanges);

  // The parts that do the work.
  GridCursor& Cursor() { return *cursor_; }
  GridEditor& Editor() { return *editor_; }
  GridLoader& Loader() { return *loader_; }
  GridScroller& Scroller() { return *scroller_; }

  Records records;
  GridLink link{*this};
  const CBackgroundSet* backgroundSource;

 protected:
  // Called when a load, or a fill by the owner, has ended and its rows are shown.
  virtual void OnLoadFinished() {}

  bool OnCreate() override;
  void OnSize(ui::Size client) override;
  void OnPaint(ui::Canvas& canvas) override;
  void OnMouseDown(const ui::MouseEvent& event) override;
  void OnMouseUp(const ui::MouseEvent& event) override;
  void OnMouseMove(const ui::MouseEvent& event) override;
  void OnCaptureLost() override;
  bool OnWheel(const ui::WheelEvent& event) override;
  void OnScroll(ui::Axis axis, ui::ScrollAction action, int thumb) override;
  bool OnKeyDown(const ui::KeyEvent& event) override;
  void OnText(std::string_view text) override;
  void OnTimer(int id) override;
  ui::LResult OnMessage(unsigned message, ui::WParam wParam, ui::LParam lParam) override;

 private:
  std::optional<CConditionTable> CompiledConditions(std::string_view text) const;
  void EndLoad();
  SaveResult WriteChanges(int changeTag);
  void LetGoOfProgress();

  std::string filterText_;
  // What the grid showed before a refresh, until that load has ended.
  std::optional<std::vector<CDataRow>> rowsBeforeReload_;
  std::optional<std::vector<CDataRow>> rowsToKeep_;  // For the load that a refresh starts next.
  std::string keyBeforeReload_;
  std::optional<std::string> keyAfterReload_;  // The row that the load under way is to show.
  // Calls that show their progress in the strip, and whether any has: the last to end empties it.
  int progressHolds_ = 0;
  bool progressShown_ = false;
  std::unique_ptr<GridScroller> scroller_;
  std::unique_ptr<GridEditor> editor_;
  std::unique_ptr<GridCursor> cursor_;
  std::unique_ptr<GridInput> input_;
  std::unique_ptr<GridLoader> loader_;
};

}  // namespace zorvane
