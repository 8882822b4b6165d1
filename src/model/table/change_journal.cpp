#include "model/table/change_journal.h"

#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>

namespace zorvane {
namespace {

using Length = std::uint32_t;

void PutText(std::pmr::string& packed, std::string_view text) {
  const auto length = static_cast<Length>(text.size());
  packed.append(reinterpret_cast<const char*>(&length), sizeof length);
  packed.append(text);
}

// Reads the text at `at` and moves `at` past it.
std::string_view TakeText(std::string_view packed, std::size_t& at) {
  Length length = 0;
  std::memcpy(&length, packed.data() + at, sizeof length);
  at += sizeof length;
  const std::string_view text = packed.substr(at, length);
  at += length;
  return text;
}

// The key first, so that it is read without the rest; then the number of values, the values, the row number.
std::pmr::string Pack(const std::optional<CDataRow>& row, std::pmr::memory_resource* memory) {
  std::pmr::string packed(memory);
  if (!row) return packed;
  std::size_t size = sizeof(Length) * (row->values.size() + 2) + row->key.size() + sizeof row->rowNumber;
  for (const std::string& value : row->values) size += value.size();
  packed.reserve(size);
  PutText(packed, row->key);
  const auto count = static_cast<Length>(row->values.size());
  packed.append(reinterpret_cast<const char*>(&count), sizeof count);
  for (const std::string& value : row->values) PutText(packed, value);
  packed.append(reinterpret_cast<const char*>(&row->rowNumber), sizeof row->rowNumber);
  return packed;
}

std::string_view KeyOf(std::string_view packed) {
  std::size_t at = 0;
  return TakeText(packed, at);
}

std::optional<CDataRow> UnpackRow(std::string_view packed) {
  if (packed.empty()) return std::nullopt;
  CDataRow row;
  std::size_t at = 0;
  row.key = TakeText(packed, at);
  Length count = 0;
  std::memcpy(&count, packed.data() + at, sizeof count);
  at += sizeof count;
  row.values.reserve(count);
  for (Length i = 0; i < count; ++i) row.values.emplace_back(TakeText(packed, at));
  std::memcpy(&row.rowNumber, packed.data() + at, sizeof row.rowNumber);
  return row;
}

}  // namespace

CChangeJournal::CChangeJournal() : entries_(std::in_place, &memory_) {}

bool CChangeJournal::AddChange(ChangeKind kind, std::optional<CDataRow> oldRow,
                               std::optional<CDataRow> newRow, bool collapse, int tag) {
  if ((kind != ChangeKind::Insert && !oldRow) || (kind != ChangeKind::Delete && !newRow)) return false;
  const std::lock_guard guard(lock_);
  entries_->push_back({kind, Pack(oldRow, &memory_), Pack(newRow, &memory_), tag, false});
  if (collapse && kind != ChangeKind::Insert) Collapse();
  return true;
}

CChangeEntry CChangeJournal::Unpack(const Stored& stored) const {
  return {stored.kind, UnpackRow(stored.oldRow), UnpackRow(stored.newRow), stored.tag, stored.failed};
}

// Each merge gives the newest entry an older row, so a row is followed back through changes of its key.
void CChangeJournal::Collapse() {
  for (auto index = std::ssize(*entries_) - 2; index >= 0; --index) {
    Stored& earlier = (*entries_)[index];
    Stored& newest = entries_->back();
    if (earlier.kind == ChangeKind::Delete || KeyOf(earlier.newRow) != KeyOf(newest.oldRow)) continue;
    if (earlier.kind == ChangeKind::Update) {
      newest.oldRow = std::move(earlier.oldRow);
      entries_->erase(entries_->begin() + index);
      continue;
    }
    if (newest.kind == ChangeKind::Update) {
      earlier.newRow = std::move(newest.newRow);
    } else {
      entries_->erase(entries_->begin() + index);
    }
    entries_->pop_back();
    ReleaseIfEmpty();
    return;
  }
}

void CChangeJournal::ReleaseIfEmpty() {
  if (!entries_->empty()) return;
  entries_.reset();
  memory_.release();
  entries_.emplace(&memory_);
}

int CChangeJournal::GetChangeCount() const {
  const std::lock_guard guard(lock_);
  return static_cast<int>(entries_->size());
}

std::optional<CChangeEntry> CChangeJournal::GetChange(int index) const {
  const std::lock_guard guard(lock_);
  if (!Has(index)) return std::nullopt;
  return Unpack((*entries_)[index]);
}

bool CChangeJournal::ReadChange(int index, const std::function<void(const CChangeEntry&)>& read) const {
  const std::lock_guard guard(lock_);
  if (!Has(index)) return false;
  read(Unpack((*entries_)[index]));
  return true;
}

bool CChangeJournal::RemoveChange(int index) {
  const std::lock_guard guard(lock_);
  if (!Has(index)) return false;
  entries_->erase(entries_->begin() + index);
  ReleaseIfEmpty();
  return true;
}

bool CChangeJournal::SetChangeFlag(int index, bool failed) {
  const std::lock_guard guard(lock_);
  if (!Has(index)) return false;
  (*entries_)[index].failed = failed;
  return true;
}

void CChangeJournal::Clear() {
  const std::lock_guard guard(lock_);
  entries_->clear();
  ReleaseIfEmpty();
}

}  // namespace zorvane
