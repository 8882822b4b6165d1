// The background work of a data table: loading its rows, and moving its resident window.

#include <algorithm>
#include <utility>

#include "model/table/data_table.h"
#include "model/table/paged_rows.h"
#include "platform/gbk.h"
#include "platform/text.h"

namespace zorvane {
namespace {

JobStatus Failure(const char* text) { return {JobState::Finished, true, text}; }

JobStatus StatusOf(ReadResult result) {
  switch (result) {
    case ReadResult::Done:
      return {JobState::Finished, false, "OK!"};
    case ReadResult::NotConfigured:
      return Failure("Config Error!");
    case ReadResult::Unreachable:
      return Failure("DataBaseConnection Error!");
    case ReadResult::Failed:
      break;
  }
  return Failure("ERROR!");
}

bool IsSelect(std::string_view text) {
  constexpr std::string_view kSelect = "select";
  return EqualsNoCase(TrimLeft(text).substr(0, kSelect.size()), kSelect);
}

// Removes the text up to and including the next `sign`; false when there is none.
bool SkipPast(std::string_view& text, char sign) {
  const std::size_t found = text.find(sign);
  if (found != std::string_view::npos) text.remove_prefix(found + 1);
  return found != std::string_view::npos;
}

// Takes name='value' from the start of the text.
std::optional<CDataRow> TakePair(std::string_view& text) {
  const std::string name(Trim(text.substr(0, text.find('='))));
  if (name.empty() || !SkipPast(text, '=') || !SkipPast(text, '\'')) return std::nullopt;
  std::string value;
  while (!text.empty() && text.front() != '\'') {
    // A backslash is dropped and the character after it taken as it stands, so 'it\'s' yields
    // it's.
    if (text.front() == '\\' && text.size() > 1) text.remove_prefix(1);
    // A two-byte GBK character may end in the byte of a backslash, so it is taken whole and that
    // byte is not read as an escape.
    const std::size_t length = GbkCharLength(text, 0);
    value += text.substr(0, length);
    text.remove_prefix(length);
  }
  if (!SkipPast(text, '\'')) return std::nullopt;
  return CDataRow({name, value});
}

}  // namespace

bool CDataTable::LoadBySelect(std::string_view text, bool clear) {
  {
    const ScopedLock guard(lock_);
    if (!clear && rowCount_ > 0) return true;
    if (clear) ClearRows();
    if (text.empty()) return true;
    if (columns_.empty()) return false;
    if (IsSelect(text)) {
      // BeginLoad runs here and not in the task, so the table counts as loading at once and an
      // older load stops at its next row. The text is copied because the task may outlive the
      // caller's view.
      const auto work = [this, select = std::string(text), load = BeginLoad()](const std::stop_token&) {
        LoadTask(select, load);
      };
      return loadQueue_.Post({.work = work});
    }
  }
  if (GetColumnCount() != 2) return false;
  LoadPairs(text);
  return true;
}

bool CDataTable::LoadNow(std::string_view select) { return LoadTask(select, BeginLoad()); }

void CDataTable::LoadPairs(std::string_view text) {
  ResetForLoad();
  do {
    std::optional<CDataRow> pair = TakePair(text);
    // A malformed pair or a refused row ends the filling; the rows before it stay.
    if (!pair || !AppendIfMatching(std::move(*pair))) return;
  } while (SkipPast(text, ','));
}

void CDataTable::ResetForLoad() {
  if (onReset_) {
    onReset_();
  } else {
    ClearRows();
  }
}

CDataTable::LoadNumber CDataTable::BeginLoad() {
  const ScopedLock guard(lock_);
  loading_ = true;
  loadStatus_ = {JobState::Busy};
  // Loads compare their own number with newestLoad_, so raising it puts the earlier ones out of
  // date.
  return ++newestLoad_;
}

bool CDataTable::LoadTask(std::string_view select, LoadNumber load) {
  // A load replaced while it was queued must leave before the reset, or it would clear the newer
  // load's rows.
  if (const ScopedLock guard(lock_); load != newestLoad_) return false;
  ResetForLoad();
  // This has to follow the reset, since it needs an empty table and notes the revision from which
  // the load starts.
  std::optional<LoadOrderCells> order = StartLoadOrder();
  const auto take = [&](CDataRow row) {
    const ScopedLock guard(lock_);
    return load == newestLoad_ && AppendInLoad(std::move(row), order);
  };
  const ReadResult result =
      options_.source ? options_.source->ReadRows(select, take) : ReadResult::NotConfigured;
  // Sorting comes before loading_ is cleared, so whoever sees the load ended finds the rows in
  // their final order.
  if (result == ReadResult::Done && order) SortLoadedRows(load, std::move(*order));
  {
    const ScopedLock guard(lock_);
    // A load that is no longer the newest changes neither flag nor status and calls no handler.
    if (load != newestLoad_) return false;
    loading_ = false;
    loadStatus_ = StatusOf(result);
  }
  if (onLoaded_) onLoaded_();
  return result == ReadResult::Done;
}

void CDataTable::SetLoadOrder(std::vector<SortKey> keys) {
  const ScopedLock guard(lock_);
  loadOrder_ = std::move(keys);
}

std::optional<CDataTable::LoadOrderCells> CDataTable::StartLoadOrder() const {
  const ScopedLock guard(lock_);
  // The gathered cells stand for resident rows by index, which fits only when the load starts with
  // no rows.
  if (loadOrder_.empty() || options_.pagingMode != PagingMode::Never || rowCount_ > 0) return std::nullopt;
  return LoadOrderCells{loadOrder_, revision_, std::ranges::max(loadOrder_, {}, &SortKey::column).column};
}

// The cells that the keys read are copied from each row as it comes, so that the rows are not gone through
// again under the lock once they are all here. Anything else that changes the rows meanwhile leaves them in
// the order they came.
bool CDataTable::AppendInLoad(CDataRow row, std::optional<LoadOrderCells>& order) {
  if (order && order->revision != revision_) order.reset();
  if (!order) return AppendIfMatching(std::move(row));
  // Cells keep their column numbers: keys on columns 5 and 2 give width 5, with 1, 3 and 4 left
  // empty.
  CDataRow cells(std::vector<std::string>(order->width));
  for (const SortKey& key : order->keys) cells.values[key.column - 1] = row.GetValue(key.column);
  const int before = rowCount_;
  if (!AppendIfMatching(std::move(row))) return false;
  // A row that the filter turned away also gets this far, but has no place in resident_ and so no
  // cells here.
  if (rowCount_ > before) order->cells.push_back(std::move(cells));
  order->revision = revision_;
  return true;
}

// The order is worked out without the lock, so that the UI thread can show the rows meanwhile, and is kept
// only if nothing changed the rows in between.
void CDataTable::SortLoadedRows(LoadNumber load, LoadOrderCells order) {
  std::vector<const CDataRow*> rows;
  rows.reserve(order.cells.size());
  for (const CDataRow& cells : order.cells) rows.push_back(&cells);
  const std::vector<std::size_t> sorted = SortedOrder(rows, order.keys);
  const ScopedLock guard(lock_);
  // An unchanged revision proves that index i in `sorted` still means resident row i.
  if (load == newestLoad_ && order.revision == revision_) PutInOrder(sorted, std::move(order.keys));
}

bool CDataTable::IsLoading() const {
  const ScopedLock guard(lock_);
  return loading_;
}

// The loading thread takes the lock for each row, so waiting here with the lock held could block
// both for good.
void CDataTable::WaitUntilLoaded() const { loadQueue_.WaitUntilIdle(); }

JobStatus CDataTable::GetLoadStatus() const {
  const ScopedLock guard(lock_);
  return loadStatus_;
}

void CDataTable::SetLoadFinished(bool succeeded) {
  const ScopedLock guard(lock_);
  loadStatus_ = StatusOf(succeeded ? ReadResult::Done : ReadResult::Failed);
}

void CDataTable::StopJobs() {
  {
    const ScopedLock guard(lock_);
    // Raised before the queues are stopped, so that a running load gives up at its next row. The
    // lock is released before the wait because the workers need it to finish.
    ++newestLoad_;
    if (std::exchange(loading_, false)) loadStatus_ = {};
  }
  for (CTaskList* queue : {&loadQueue_, &windowQueue_}) {
    queue->Stop();
    queue->Clear();
    queue->Start();
  }
  // Requests thrown away with the queue do not count down. A count left above zero would make
  // every ResidentOnly read answer none.
  windowRequests_ = 0;
}

PagingMode CDataTable::GetPagingMode() const {
  const ScopedLock guard(lock_);
  return options_.pagingMode;
}

bool CDataTable::IsPaged() const {
  const ScopedLock guard(lock_);
  return paged_ != nullptr;
}

RowRange CDataTable::GetWindow() const {
  const ScopedLock guard(lock_);
  return resident_.empty() ? RowRange{} : RowRange{rowsBeforeWindow_ + 1, LastResident()};
}

JobStatus CDataTable::GetWindowStatus() const {
  const ScopedLock guard(lock_);
  return windowStatus_;
}

bool CDataTable::MustNotWait(Reach reach) const { return reach == Reach::ResidentOnly && IsMovingWindow(); }

bool CDataTable::RequestWindow(int first, int last) {
  const ScopedLock guard(lock_);
  if (!IsRow(first) || !IsRow(last) || last < first) return false;
  if (!paged_) {
    windowStatus_ = {JobState::Finished};
    return true;
  }
  windowStatus_ = {JobState::Busy};
  ++windowRequests_;
  const auto work = [this, range = RowRange{first, last}](const std::stop_token&) {
    {
      const ScopedLock guard(lock_);
      // Of three requests waiting together, the first two see counts of 3 and 2 and only count
      // down; the last sees 1 and moves the window.
      const bool newest = windowRequests_ == 1;
      if (newest) windowStatus_ = FillWindow(range) ? JobStatus{JobState::Finished} : Failure("MIL Error!");
      --windowRequests_;
      if (!newest) return;
    }
    if (onWindowMoved_) onWindowMoved_();
  };
  return windowQueue_.Post({.work = work});
}

// Rows that are resident already are not read again. After a failure the window keeps what it has.
bool CDataTable::FillWindow(RowRange range) {
  // Rows may have been deleted since the request was accepted: 1 to 100 becomes 1 to 60 when 60
  // are left.
  range.last = std::min(range.last, rowCount_);
  if (!paged_ || range.last < range.first) return true;
  while (!resident_.empty() && LastResident() > range.last) DropResident(LastResident());
  for (; !resident_.empty() && rowsBeforeWindow_ + 1 < range.first; ++rowsBeforeWindow_) {
    DropResident(rowsBeforeWindow_ + 1);
  }
  if (resident_.empty()) rowsBeforeWindow_ = range.first - 1;

  // From rows 101 to 150, a request for 90 to 160 reads 100 down to 90 and then 151 up to 160.
  // Each step adds a neighbour, so the window has no gaps even if a read fails midway.
  while (rowsBeforeWindow_ >= range.first || LastResident() < range.last) {
    const bool downwards = rowsBeforeWindow_ >= range.first;
    std::optional<CDataRow> row = paged_->Read(downwards ? rowsBeforeWindow_ : LastResident() + 1);
    if (!row) return false;
    // Lowered before MakeResident, which counts the row's index from it: row 100 then lands at
    // index 0.
    if (downwards) --rowsBeforeWindow_;
    MakeResident(std::move(*row));
  }
  return true;
}

}  // namespace zorvane
