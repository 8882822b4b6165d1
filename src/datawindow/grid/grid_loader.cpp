#include "datawindow/grid/grid_loader.h"

#include <algorithm>
#include <utility>

#include <fmt/printf.h>

#include "datawindow/grid/grid.h"
#include "datawindow/grid/grid_cursor.h"
#include "model/texts/text_ids.h"
#include "model/texts/text_table.h"
#include "ui/application.h"

namespace zorvane {
namespace {

constexpr int kLoadTickMilliseconds = 100;
// A load that ends sooner says nothing, as work away from the window does not, so that the strip does not
// come and go around every short load.
constexpr int kQuietTicks = 2;
constexpr int kWindowRows = CDataTable::kWindowRows;
constexpr int kMarginsInWindow = 10;

}  // namespace

GridLoader::GridLoader(CIDataWindowCntCore& grid, std::function<void()> onFinished)
    : grid_(grid), onFinished_(std::move(onFinished)) {
  CDataSet& dataSet = grid.dataSet;
  dataSet.table.SetResetHandler([this, &dataSet] {
    dataSet.table.ClearRows();
    dataSet.journal.Clear();
    rowsDropped_ = true;
  });
  dataSet.table.SetLoadedHandler(OnUiThread([this] { CatchUp(); }));
  dataSet.table.SetWindowHandler(OnUiThread([this] { OnWindowMoved(); }));
}

GridLoader::~GridLoader() { grid_.dataSet.table.StopJobs(); }

std::function<void()> GridLoader::OnUiThread(std::function<void()> work) const {
  return [life = std::weak_ptr(life_), work = std::move(work)] {
    ui::PostToUiThread([life, work] {
      if (!life.expired()) work();
    });
  };
}

void GridLoader::WatchLookup(CDataSet& lookup) {
  lookup.table.SetLoadedHandler(OnUiThread([this] { grid_.Invalidate(); }));
}

void GridLoader::Load(std::string_view select) {
  CDataTable& table = grid_.dataSet.table;
  if (select.empty()) table.StopJobs();
  grid_.ClearRows();
  for (CGridColumn& column : grid_.columns) {
    if (column.lookup) column.lookup->table.LoadBySelect(column.lookup->schema.name);
  }
  table.SetLoadOrder(grid_.SortKeys());
  ticksFollowed_ = 0;
  table.LoadBySelect(select);
  if (!table.IsLoading()) return Follow();
  KeepFollowing();
  msg::kRowsChanged.SendToParent(grid_);
}

void GridLoader::KeepFollowing() {
  following_ = true;
  grid_.SetTimer(kLoadTimer, kLoadTickMilliseconds);
}

void GridLoader::CatchUp() {
  if ((following_ || rowsDropped_) && !grid_.IsLoading()) Follow();
}

void GridLoader::Resume() {
  if (following_) KeepFollowing();
}

void GridLoader::Follow() {
  const bool finished = !grid_.IsLoading();
  if (rowsDropped_.exchange(false)) grid_.ResetView();
  grid_.rowCount = grid_.dataSet.table.GetRowCount();
  if (finished) {
    if (std::exchange(progressShown_, false)) grid_.ClearProgress();
    following_ = false;
    grid_.KillTimer(kLoadTimer);
    const std::string key = grid_.CurrentKey();
    if (grid_.SortTable(false)) grid_.Cursor().FollowRecord(key);
  } else {
    KeepFollowing();
    if (++ticksFollowed_ > kQuietTicks) ShowProgress();
  }
  grid_.Refresh();
  grid_.NotifyCurrentRecord();
  if (finished) onFinished_();
}

// Rows come only after the source has read them all, which for a large table takes a while.
void GridLoader::ShowProgress() {
  progressShown_ = true;
  grid_.ShowProgress(grid_.rowCount == 0
                         ? CTextTable::GetText(texts::kReadingRows)
                         : fmt::sprintf(CTextTable::GetText(texts::kLoadingRows), grid_.rowCount));
}

void GridLoader::EnsureRowsLoaded(int first, int last) {
  CDataTable& table = grid_.dataSet.table;
  if (table.IsMovingWindow() || !table.IsPaged() || grid_.rowCount == 0) return;
  first = grid_.NearestRow(first);
  last = grid_.NearestRow(last);
  const RowRange resident = table.GetWindow();
  const int distance = std::min(first - resident.first, resident.last - last);
  if (distance >= (resident.last - resident.first) / kMarginsInWindow) return;
  const int start = std::max((first + last) / 2 - kWindowRows / 2, 1);
  const int end = std::min(start + kWindowRows - 1, grid_.rowCount);
  // A window that has the rows and rests against an end of the table would gain nothing.
  if (distance < 0 || (start != resident.first && end != resident.last)) table.RequestWindow(start, end);
}

// The view may have moved on in the meantime. After a failure, asking again is left to the next scroll.
void GridLoader::OnWindowMoved() {
  if (grid_.dataSet.table.GetWindowStatus().error) return grid_.Invalidate();
  grid_.Refresh();
}

}  // namespace zorvane
