/*
 * Joins the grid's parts: window events are handed to the scroller, editor, input and loader, and
 * changes to the model are brought to the screen by Refresh. Loads start in Load and come back
 * through EndLoad, which the loader calls. Between the two, rowsBeforeReload_, keyBeforeReload_
 * and keyAfterReload_ carry what has to be restored or shown again, so they must be set before a
 * load starts.
 */
#include "datawindow/grid/grid.h"

#include "database/database.h"
#include "datawindow/grid/grid_commands.h"
#include "datawindow/grid/grid_cursor.h"
#include "datawindow/grid/grid_input.h"
#include "datawindow/grid/grid_loader.h"
#include "datawindow/grid/grid_painter.h"
#include "datawindow/grid/grid_scroller.h"
#include "model/texts/text_ids.h"
#include "model/texts/text_table.h"
#include "ui/message_box.h"

namespace zorvane {
namespace {

constexpr int kMinHeight = 136;
constexpr int kFrameWidth = 4;

DataTableOptions WithSource(DataTableOptions options, Database* database) {
  // A source that the caller named wins over the database.
  if (!options.source) options.source = database;
  return options;
}

}  // namespace

CIDataWindowCntCore::CIDataWindowCntCore(Database* database, const CBackgroundSet* background,
                                         DataTableOptions options)
    : DataWindow(kGridIid),
      GridModel(WithSource(std::move(options), database)),
      records(dataSet, database),
      backgroundSource(background),
      scroller_(std::make_unique<GridScroller>(*this)),
      editor_(std::make_unique<GridEditor>(*this)),
      cursor_(std::make_unique<GridCursor>(*this)),
      input_(std::make_unique<GridInput>(*this)),
      loader_(std::make_unique<GridLoader>(*this, [this] { EndLoad(); })) {
  SetBackground(ui::kWhite);
}

// The windows go first, so that no event reaches a part that is gone.
CIDataWindowCntCore::~CIDataWindowCntCore() { ui::Window::Destroy(); }

void CIDataWindowCntCore::Reset() {
  link.linkedWindow.reset();
  SetFilter({});
  columns.clear();
  ResetView();
}

ui::Size CIDataWindowCntCore::GetMinSize() const {
  const int barWidth = ScrollBar(ui::Axis::Vertical) ? Bounds().Width() - ClientRect().Width() : 0;
  // A row header takes the place of the mark column: a header of 40 with no vertical bar gives a
  // width of 44.
  return {(rowHeaderWidth > 0 ? rowHeaderWidth : markColumnWidth) + kFrameWidth + barWidth, kMinHeight};
}

void CIDataWindowCntCore::SetColumns(const CTableSchema& table, std::string_view select) {
  Reset();
  dataSet.Describe(table, select);
  for (const CFieldSchema& field : table.Fields()) AddColumn({field, table.GetTableName()});
  Refresh();
}

void CIDataWindowCntCore::AddLookups() {
  for (CGridColumn& column : columns) {
    if (!column.hasValueList) continue;
    column.lookup = MakeLookup(column.valueList, dataSet.table.GetSource());
    loader_->WatchLookup(*column.lookup);
    column.lookup->table.LoadBySelect(column.valueList);
  }
}

bool CIDataWindowCntCore::ShowColumn(std::string_view name, bool shown) {
  for (CGridColumn& column : columns) {
    if (column.name != name) continue;
    const bool hidesCurrent = !shown && column.ordinal == currentColumn;
    // A text that the cell would store as another value stays in its editor, and so does its column.
    if (hidesCurrent && !editor_->Leave()) return false;
    column.visible = shown;
    if (hidesCurrent) {
      editor_->Close();
      currentColumn = 0;
    }
    Refresh();
    return true;
  }
  // A name that no column has counts as success, since no text is lost.
  return true;
}

void CIDataWindowCntCore::ResetView() {
  // The gesture and the editor end while the view they belong to is still there; the assignment
  // below wipes it.
  input_->CancelGesture();
  editor_->Close();
  link.keyList.clear();
  // Assigning to the base returns all of GridView's members to their defaults, including any added
  // later, and leaves the rest of the grid alone.
  static_cast<GridView&>(*this) = {};
  Refresh();
}

void CIDataWindowCntCore::ClearRows() {
  ResetView();
  dataSet.table.ClearRows();
  dataSet.journal.Clear();
}

void CIDataWindowCntCore::Refresh() {
  scroller_->UpdateScrollBars();
  // Just the rows in view are asked for: with firstRow 20 and 10 rows to a page, 20 to 29.
  loader_->EnsureRowsLoaded(firstRow, firstRow + scroller_->Layout().PageRows() - 1);
  editor_->Place();
  Invalidate();
}

void CIDataWindowCntCore::UpdateScrollBars() { scroller_->UpdateScrollBars(); }

void CIDataWindowCntCore::NotifyCurrentRecord() {
  msg::kRowsChanged.SendToParent(*this);
  link.AnnounceCurrentRecord();
}

void CIDataWindowCntCore::Reload() {
  // A grid that follows a key loads even during another load, which may be for a key that has
  // since changed.
  if (link.FollowsKey()) return Load(link.SelectForKey());
  if (!IsLoading()) Load(dataSet.schema.name);
}

void CIDataWindowCntCore::ReloadOrKeepRows() {
  // During a load the table may hold only part of its rows, so they are not kept as something to
  // go back to.
  if (IsLoading()) return Reload();
  // Handed to the load before it starts, since a load that fails at once has ended before Reload returns.
  rowsToKeep_ = dataSet.table.CopyRows();
  keyBeforeReload_ = CurrentKey();
  Reload();
  // Load empties this by taking the rows; the reset makes sure that none are left for a later load
  // to claim.
  rowsToKeep_.reset();
}

void CIDataWindowCntCore::ReloadShowing(std::string key) {
  // Set before the load, which may end within Reload. If Reload does nothing because a load is
  // under way, the key applies to the end of that one.
  keyAfterReload_ = std::move(key);
  Reload();
}

// A refresh whose load the database let down would leave the grid empty, or holding only the rows that came
// before the failure.
void CIDataWindowCntCore::EndLoad() {
  // Both kept values are taken out first. Should ShowRows below lead back here through FollowLoad,
  // there are no rows left to restore and the call ends in OnLoadFinished.
  std::optional<std::vector<CDataRow>> before = std::exchange(rowsBeforeReload_, std::nullopt);
  if (const std::optional<std::string> key = std::exchange(keyAfterReload_, std::nullopt)) {
    cursor_->FollowRecord(*key);
    Refresh();
    NotifyCurrentRecord();
  }
  // A failed load that was not a refresh also ends here, with whatever rows it brought.
  if (!before || !dataSet.table.GetLoadStatus().error) return OnLoadFinished();
  ShowRows(std::move(*before));
  cursor_->FollowRecord(keyBeforeReload_);
  ui::ShowMessage(this,
                  CTextTable::GetText(ServerTroubleTextOr(records.GetDatabase(), texts::kDataAccessFailed)));
}

void CIDataWindowCntCore::Load(std::string_view select) {
  // Done even when there is nothing to keep, so that a load that replaces a refresh also drops the
  // rows saved for it.
  rowsBeforeReload_ = std::exchange(rowsToKeep_, std::nullopt);
  loader_->Load(select);
}

bool CIDataWindowCntCore::ShowRows(std::vector<CDataRow> rows) {
  if (IsLoading()) return false;
  ClearRows();
  bool taken = true;
  // After the first refusal the rest are skipped: if the third of five rows is refused, the last
  // two are not tried, and the load is marked as not finished properly.
  for (CDataRow& row : rows) taken = taken && dataSet.table.AppendIfMatching(std::move(row));
  dataSet.table.SetLoadFinished(taken);
  FollowLoad();
  return taken;
}

void CIDataWindowCntCore::FollowLoad() { loader_->Follow(); }

void CIDataWindowCntCore::SetCurrentRow(int row, bool moveAnchor) { cursor_->SetCurrentRow(row, moveAnchor); }

bool CIDataWindowCntCore::OnCreate() {
  loader_->Resume();
  // Without its cell editor the grid's own creation fails.
  return editor_->cellEditor.Create(this, true);
}

void CIDataWindowCntCore::OnSize(ui::Size /*client*/) { Refresh(); }

void CIDataWindowCntCore::OnPaint(ui::Canvas& canvas) { DrawGrid(canvas, *this); }

void CIDataWindowCntCore::OnMouseDown(const ui::MouseEvent& event) {
  if (event.button == ui::MouseButton::Left) input_->OnLButtonDown(event);
  if (event.button == ui::MouseButton::Right) input_->OnRButtonDown(event.position);
}

void CIDataWindowCntCore::OnMouseUp(const ui::MouseEvent& event) {
  if (event.button == ui::MouseButton::Left) input_->OnLButtonUp();
}

void CIDataWindowCntCore::OnMouseMove(const ui::MouseEvent& event) { input_->OnMouseMove(event.position); }

void CIDataWindowCntCore::OnCaptureLost() { input_->OnCaptureChanged(); }

// The wheel counts as handled even when the grid cannot scroll further.
bool CIDataWindowCntCore::OnWheel(const ui::WheelEvent& event) {
  scroller_->OnMouseWheel(event.delta);
  return true;
}

void CIDataWindowCntCore::OnScroll(ui::Axis axis, ui::ScrollAction action, int thumb) {
  if (axis == ui::Axis::Vertical) return scroller_->OnVScroll(action, thumb);
  scroller_->OnHScroll(action, thumb);
}

bool CIDataWindowCntCore::OnKeyDown(const ui::KeyEvent& event) { return input_->OnKeyDown(event); }

void CIDataWindowCntCore::OnText(std::string_view text) { editor_->Type(text); }

void CIDataWindowCntCore::OnTimer(int id) {
  // Each tick lets the loader take up what has arrived, so the window never waits for the load.
  if (id == GridLoader::kLoadTimer) loader_->Follow();
}

ui::LResult CIDataWindowCntCore::OnMessage(unsigned message, ui::WParam wParam, ui::LParam lParam) {
  return HandleGridMessage(*this, message, wParam, lParam);
}

}  // namespace zorvane
