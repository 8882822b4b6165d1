#include "model/table/change_journal.h"

#include <utility>

namespace zorvane {

bool CChangeJournal::AddChange(ChangeKind kind, std::optional<CDataRow> oldRow,
                               std::optional<CDataRow> newRow, bool collapse, int tag) {
  if ((kind != ChangeKind::Insert && !oldRow) || (kind != ChangeKind::Delete && !newRow)) return false;
  const std::lock_guard guard(lock_);
  entries_.push_back({kind, std::move(oldRow), std::move(newRow), tag});
  if (collapse && kind != ChangeKind::Insert) Collapse();
  return true;
}

// Each merge gives the newest entry an older row, so a row is followed back through changes of its key.
void CChangeJournal::Collapse() {
  for (auto index = std::ssize(entries_) - 2; index >= 0; --index) {
    CChangeEntry& earlier = entries_[index];
    CChangeEntry& newest = entries_.back();
    if (earlier.kind == ChangeKind::Delete || earlier.newRow->key != newest.oldRow->key) continue;
    if (earlier.kind == ChangeKind::Update) {
      newest.oldRow = std::move(earlier.oldRow);
      entries_.erase(entries_.begin() + index);
      continue;
    }
    if (newest.kind == ChangeKind::Update) {
      earlier.newRow = std::move(newest.newRow);
    } else {
      entries_.erase(entries_.begin() + index);
    }
    entries_.pop_back();
    return;
  }
}

int CChangeJournal::GetChangeCount() const {
  const std::lock_guard guard(lock_);
  return static_cast<int>(entries_.size());
}

std::optional<CChangeEntry> CChangeJournal::GetChange(int index) const {
  const std::lock_guard guard(lock_);
  if (!Has(index)) return std::nullopt;
  return entries_[index];
}

bool CChangeJournal::ReadChange(int index, const std::function<void(const CChangeEntry&)>& read) const {
  const std::lock_guard guard(lock_);
  if (!Has(index)) return false;
  read(entries_[index]);
  return true;
}

bool CChangeJournal::RemoveChange(int index) {
  const std::lock_guard guard(lock_);
  if (!Has(index)) return false;
  entries_.erase(entries_.begin() + index);
  return true;
}

bool CChangeJournal::SetChangeFlag(int index, bool failed) {
  const std::lock_guard guard(lock_);
  if (!Has(index)) return false;
  entries_[index].failed = failed;
  return true;
}

void CChangeJournal::Clear() {
  const std::lock_guard guard(lock_);
  entries_.clear();
}

}  // namespace zorvane
