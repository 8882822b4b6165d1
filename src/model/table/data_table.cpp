/*
 * Keeps rows behind pointers in resident_, a run of consecutive rows that starts after
 * rowsBeforeWindow_, while residentByKey_ leads from a key to its row. Until the table pages, that
 * run is the whole table. Afterwards inserts, deletes and cell writes go to paged_ first and touch
 * counts and resident copies only once the store has accepted them. Operations such as
 * SetCellByKeyIndex turn a key into a row number and use it under one hold of the recursive lock,
 * so it cannot go stale in between.
 */
#include "model/table/data_table.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

#include "model/table/paged_rows.h"
#include "model/table/row_sort.h"
#include "platform/text.h"

namespace zorvane {
namespace {

constexpr int kMaxKeyWidth = 256;
constexpr int kMostRowsUnpaged = 4096;

}  // namespace

CDataTable::CDataTable(DataTableOptions options) : options_(std::move(options)) {
  options_.name = std::string(Trim(options_.name));
  loadQueue_.Start();
  windowQueue_.Start();
}

CDataTable::~CDataTable() { StopJobs(); }

void CDataTable::AddColumn(std::string_view name, bool isKey, int keyWidth, ValueClass valueClass) {
  columns_.push_back(
      {GetColumnCount() + 1, std::string(name), isKey, std::min(keyWidth, kMaxKeyWidth), valueClass});
  ++revision_;
}

void CDataTable::ClearColumns() {
  columns_.clear();
  ++revision_;
}

int CDataTable::GetKeyColumnCount() const {
  return static_cast<int>(std::ranges::count(columns_, true, &CDataTableColumn::isKey));
}

int CDataTable::FindColumn(std::string_view name) const {
  const auto found = std::ranges::find(columns_.rbegin(), columns_.rend(), name, &CDataTableColumn::name);
  // An empty name gives 0 even where a column has no name.
  return found != columns_.rend() && !name.empty() ? found->ordinal : 0;
}

// Joins the parts of the key columns in column order. Without key columns the key is empty; such
// rows stay out of residentByKey_, so an unpaged table takes any number of them.
std::string CDataTable::MakeRowKey(const CDataRow& row) const {
  std::string key;
  for (const CDataTableColumn& column : columns_) {
    if (column.isKey) key += KeyPart(row.GetValue(column.ordinal), column.valueClass, column.keyWidth);
  }
  return key;
}

bool CDataTable::InsertRow(int position, CDataRow row) {
  if (row.values.empty() || row.GetValueCount() != GetColumnCount()) return false;
  row.key = MakeRowKey(row);
  const ScopedLock guard(lock_);
  // With five rows, position 2 makes this row number 3, while -1 or 9 makes it number 6.
  const int rowNumber = row.rowNumber = (position >= 0 && position <= rowCount_ ? position : rowCount_) + 1;
  if (!paged_) return InsertResident(std::move(row));
  if (residentByKey_.contains(row.key) || !paged_->Insert(row)) return false;
  ++rowCount_;
  ++revision_;
  // With rows 101 to 150 resident, a row inserted as number 80 only shifts the window to 102 to
  // 151. Numbers 101 to 151 join the window, and 152 or beyond stays in the store alone.
  if (rowNumber <= rowsBeforeWindow_) {
    ++rowsBeforeWindow_;
  } else if (rowNumber <= LastResident() + 1) {
    MakeResident(std::move(row));
    if (paged_ && std::ssize(resident_) > kWindowRows) DropResident(LastResident());
  }
  StartPagingIfDue();
  return true;
}

bool CDataTable::InsertRowAfterKey(std::optional<std::string_view> key, CDataRow row) {
  if (!key || key->empty()) return InsertRow(key ? 0 : kAppend, std::move(row));
  const ScopedLock guard(lock_);
  // The found row's number serves as the position: after row 4 the new row becomes number 5. An
  // unknown key gives 0 and is refused.
  const int before = FindRowNumber(*key);
  return before > 0 && InsertRow(before, std::move(row));
}

bool CDataTable::AppendIfMatching(CDataRow row) {
  const ScopedLock guard(lock_);
  // A row that the filter turns away counts as success, so a load carries on past it.
  return !MatchRow(row) || InsertRow(kAppend, std::move(row));
}

bool CDataTable::DeleteRowAt(int rowNumber) {
  const ScopedLock guard(lock_);
  if (!IsRow(rowNumber) || (paged_ && !paged_->Delete(rowNumber))) return false;
  --rowCount_;
  ++revision_;
  if (rowNumber <= rowsBeforeWindow_) {
    --rowsBeforeWindow_;
  } else if (Resident(rowNumber)) {
    DropResident(rowNumber);
  }
  return true;
}

bool CDataTable::DeleteRowByKey(std::string_view key) {
  const ScopedLock guard(lock_);
  return DeleteRowAt(FindRowNumber(key));
}

int CDataTable::DeleteRowsByKey(std::span<const std::string> keys) {
  const ScopedLock guard(lock_);
  if (paged_)
    return static_cast<int>(
        std::ranges::count_if(keys, [this](const auto& key) { return DeleteRowByKey(key); }));
  // The set drops repeats and unknown keys, which makes its size the number of rows removed.
  std::unordered_set<std::string_view> doomed;
  for (const std::string& key : keys) {
    if (residentByKey_.contains(key)) doomed.insert(key);
  }
  if (doomed.empty()) return 0;
  // The map goes first because its keys are views into the rows; erasing the rows first would
  // leave it with dangling views.
  for (const std::string_view key : doomed) residentByKey_.erase(key);
  std::erase_if(resident_, [&](const auto& row) { return doomed.contains(row->key); });
  const int removed = static_cast<int>(doomed.size());
  rowCount_ -= removed;
  ++revision_;
  Renumber();
  return removed;
}

void CDataTable::ClearRows() {
  const ScopedLock guard(lock_);
  residentByKey_.clear();
  resident_.clear();
  rowCount_ = rowsBeforeWindow_ = 0;
  ++revision_;
  paged_.reset();
  // A load clears the rows after it has set its status to busy, and that status must survive the
  // clearing.
  if (!loading_) loadStatus_ = {};
  windowStatus_ = {};
}

void CDataTable::Reset() {
  ClearRows();
  ClearColumns();
}

bool CDataTable::SetCell(int rowNumber, int column, std::string_view text) {
  const ScopedLock guard(lock_);
  if (!IsRow(rowNumber) || !IsColumn(column)) return false;
  // The whole row is read, changed and written back to the store. If that fails, the resident copy
  // keeps its old text.
  if (paged_) {
    std::optional<CDataRow> row = GetRowAt(rowNumber);
    if (!row || !row->SetValue(column, text) || !paged_->Replace(*row)) return false;
  }
  CDataRow* resident = Resident(rowNumber);
  if (resident && !resident->SetValue(column, text)) return false;
  ++revision_;
  return true;
}

bool CDataTable::SetCellByName(int rowNumber, std::string_view column, std::string_view text) {
  return SetCell(rowNumber, FindColumn(column), text);
}

bool CDataTable::SetCellByKey(std::string_view key, std::string_view column, std::string_view text) {
  return SetCellByKeyIndex(key, FindColumn(column), text);
}

bool CDataTable::SetCellByKeyIndex(std::string_view key, int column, std::string_view text) {
  const ScopedLock guard(lock_);
  return SetCell(FindRowNumber(key), column, text);
}

unsigned long long CDataTable::GetRevision() const {
  const ScopedLock guard(lock_);
  return revision_;
}

int CDataTable::GetRowCount() const {
  const ScopedLock guard(lock_);
  return rowCount_;
}

std::optional<CDataRow> CDataTable::GetRowAt(int rowNumber, Reach reach) const {
  // Tested before the lock is taken, since a moving window holds the lock while it reads the
  // store.
  if (MustNotWait(reach)) return std::nullopt;
  const ScopedLock guard(lock_);
  if (CDataRow* row = Resident(rowNumber)) {
    // Inserts and deletes further up leave the held number stale, so it is put right before the
    // row is copied out.
    row->rowNumber = rowNumber;
    return *row;
  }
  if (!IsRow(rowNumber) || reach == Reach::ResidentOnly) return std::nullopt;
  // A row that exists but is not resident implies a paged table, so paged_ is set here.
  return paged_->Read(rowNumber);
}

bool CDataTable::ReadRowAt(int rowNumber, const std::function<void(const CDataRow&)>& read) const {
  const ScopedLock guard(lock_);
  if (CDataRow* row = Resident(rowNumber)) {
    row->rowNumber = rowNumber;
    read(*row);
    return true;
  }
  if (!IsRow(rowNumber)) return false;
  const std::optional<CDataRow> row = paged_->Read(rowNumber);
  if (row) read(*row);
  return row.has_value();
}

std::optional<CDataRow> CDataTable::FindRow(std::string_view key, Reach reach) const {
  if (MustNotWait(reach)) return std::nullopt;
  const ScopedLock guard(lock_);
  return GetRowAt(FindRowNumber(key), reach);
}

int CDataTable::FindRowNumber(std::string_view key) const {
  if (key.empty()) return 0;
  const ScopedLock guard(lock_);
  if (const auto found = residentByKey_.find(key); found != residentByKey_.end()) {
    // The held number stands only if that place holds this very row. After an insert at the top
    // the third row is fourth, so place 3 yields another pointer and the resident rows are
    // numbered afresh.
    if (Resident(found->second->rowNumber) != found->second) Renumber();
    return found->second->rowNumber;
  }
  return paged_ ? paged_->FindRowNumber(key) : 0;
}

std::optional<std::string> CDataTable::GetRowKey(int rowNumber) const {
  const ScopedLock guard(lock_);
  if (const CDataRow* row = Resident(rowNumber)) return row->key;
  return IsRow(rowNumber) ? paged_->GetKey(rowNumber) : std::nullopt;
}

std::optional<std::string> CDataTable::GetCell(int rowNumber, int column, Reach reach) const {
  if (!IsColumn(column) || MustNotWait(reach)) return std::nullopt;
  const ScopedLock guard(lock_);
  if (const CDataRow* row = Resident(rowNumber)) return row->GetValue(column);
  const std::optional<CDataRow> row = GetRowAt(rowNumber, reach);
  if (!row) return std::nullopt;
  return row->GetValue(column);
}

std::optional<std::string> CDataTable::GetCellByName(int rowNumber, std::string_view column,
                                                     Reach reach) const {
  return GetCell(rowNumber, FindColumn(column), reach);
}

std::optional<std::string> CDataTable::GetCellByKey(std::string_view key, std::string_view column,
                                                    Reach reach) const {
  return GetCellByKeyIndex(key, FindColumn(column), reach);
}

std::optional<std::string> CDataTable::GetCellByKeyIndex(std::string_view key, int column,
                                                         Reach reach) const {
  if (MustNotWait(reach)) return std::nullopt;
  const ScopedLock guard(lock_);
  return GetCell(FindRowNumber(key), column, reach);
}

std::vector<CDataRow> CDataTable::CopyRows() const {
  const ScopedLock guard(lock_);
  std::vector<CDataRow> rows;
  rows.reserve(rowCount_);
  for (int rowNumber = 1; rowNumber <= rowCount_; ++rowNumber) {
    // A paged row that the store fails to give is left out, so the result can be shorter than
    // rowCount_.
    if (std::optional<CDataRow> row = GetRowAt(rowNumber)) rows.push_back(std::move(*row));
  }
  return rows;
}

void CDataTable::ReadResidentRows(const std::function<void(const CDataRow&)>& read) const {
  const ScopedLock guard(lock_);
  for (const std::unique_ptr<CDataRow>& row : resident_) read(*row);
}

bool CDataTable::PrepareConditions(CConditionTable& conditions) const {
  return conditions.Prepare([this](std::string_view name) -> std::optional<ColumnBinding> {
    const int column = FindColumn(name);
    if (column == 0) return std::nullopt;
    return ColumnBinding{column, columns_[column - 1].valueClass};
  });
}

void CDataTable::SetFilter(std::optional<CConditionTable> filter) {
  const ScopedLock guard(lock_);
  filter_ = std::move(filter);
}

bool CDataTable::MatchRow(const CDataRow& row) const {
  const ScopedLock guard(lock_);
  return !filter_ || filter_->Matches(row);
}

bool CDataTable::SortRows(std::span<const CDataColumn* const> columns, bool useAll) {
  const ScopedLock guard(lock_);
  if (columns.empty() || options_.pagingMode != PagingMode::Never || loading_) return false;
  std::vector<SortKey> keys = ChooseSortKeys(columns, useAll);
  // Having no keys to sort by counts as success and leaves the order alone.
  if (keys.empty() || (keys == sortedBy_ && revision_ == sortedRevision_)) return true;
  std::vector<const CDataRow*> rows;
  for (const auto& row : resident_) rows.push_back(row.get());
  const std::vector<std::size_t> order = SortedOrder(rows, keys);
  PutInOrder(order, std::move(keys));
  return true;
}

// `order` must name each resident row once, by index: {2, 0, 1} puts the third row first. Only the
// pointers move, so the rows keep their addresses and residentByKey_ stays valid. Row numbers are
// left stale.
void CDataTable::PutInOrder(std::span<const std::size_t> order, std::vector<SortKey> keys) {
  decltype(resident_) sorted;
  for (const std::size_t index : order) sorted.push_back(std::move(resident_[index]));
  resident_ = std::move(sorted);
  sortedBy_ = std::move(keys);
  sortedRevision_ = ++revision_;
}

// Turns a row number into a place in the window: with 100 rows in front, row 101 is index 0. Null
// for a row that is paged out or does not exist.
CDataRow* CDataTable::Resident(int rowNumber) const {
  if (rowNumber <= rowsBeforeWindow_ || rowNumber > LastResident()) return nullptr;
  return resident_[rowNumber - rowsBeforeWindow_ - 1].get();
}

// All rows are resident while the table does not page. The key is looked up once, as the row goes in, since
// a load of many rows spends much of its time in that lookup.
bool CDataTable::InsertResident(CDataRow row) {
  // The row gets a fixed address first, because residentByKey_ keeps a pointer to it and a view of
  // its key while resident_ shifts.
  auto held = std::make_unique<CDataRow>(std::move(row));
  if (!held->key.empty() && !residentByKey_.try_emplace(held->key, held.get()).second) return false;
  resident_.insert(resident_.begin() + (held->rowNumber - 1), std::move(held));
  ++rowCount_;
  ++revision_;
  StartPagingIfDue();
  return true;
}

void CDataTable::MakeResident(CDataRow row) {
  const auto place = resident_.begin() + (row.rowNumber - rowsBeforeWindow_ - 1);
  CDataRow& held = **resident_.insert(place, std::make_unique<CDataRow>(std::move(row)));
  if (!held.key.empty()) residentByKey_.emplace(held.key, &held);
}

void CDataTable::DropResident(int rowNumber) {
  const auto place = resident_.begin() + (rowNumber - rowsBeforeWindow_ - 1);
  residentByKey_.erase((*place)->key);
  resident_.erase(place);
}

// A resident row's number is put right only when it is needed, so that inserting many rows stays linear.
void CDataTable::Renumber() const {
  for (int number = rowsBeforeWindow_ + 1; number <= LastResident(); ++number) {
    Resident(number)->rowNumber = number;
  }
}

void CDataTable::StartPagingIfDue() {
  // With WhenLarge the 4097th row is the first to make paging due.
  const bool due = options_.pagingMode == PagingMode::AtOnce ||
                   (options_.pagingMode == PagingMode::WhenLarge && rowCount_ > kMostRowsUnpaged);
  if (paged_ || !due || !options_.pagingStore || options_.name.empty() || GetKeyColumnCount() == 0) return;
  // The store gets each row with its number, so stale numbers must be put right first.
  Renumber();
  auto paged = std::make_unique<PagedRows>(*options_.pagingStore, options_.name, GetColumnCount());
  // paged_ is set only when the store has accepted all the rows. They stay resident and form the
  // first window.
  if (std::ranges::all_of(resident_, [&](const auto& row) { return paged->Insert(*row); })) {
    paged_ = std::move(paged);
  } else {
    // After a refusal the mode is switched off, so later inserts do not try the whole copy again.
    options_.pagingMode = PagingMode::Never;
  }
}

}  // namespace zorvane
