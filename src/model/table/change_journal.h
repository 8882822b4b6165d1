#pragma once

#include <deque>
#include <functional>
#include <mutex>
#include <optional>

#include "model/table/data_row.h"

namespace zorvane {

enum class ChangeKind { Insert = 1, Update = 2, Delete = 3 };

struct CChangeEntry {
  ChangeKind kind = ChangeKind::Insert;
  std::optional<CDataRow> oldRow;  // For an update and a delete.
  std::optional<CDataRow> newRow;  // For an insert and an update.
  int tag = 0;                     // Lets the owner save or revert some changes and leave the others.
  bool failed = false;
};

// The edits of a data set that the database does not have yet, oldest first. Indexes count from 0. Any thread
// may call any operation.
class CChangeJournal {
 public:
  // False when a row that the kind needs is missing. With `collapse` the change is folded into the earlier
  // ones of the same row key: updates merge, and deleting a row that was never saved leaves no trace.
  bool AddChange(ChangeKind kind, std::optional<CDataRow> oldRow, std::optional<CDataRow> newRow,
                 bool collapse = true, int tag = 0);

  int GetChangeCount() const;
  std::optional<CChangeEntry> GetChange(int index) const;
  // Shows the change to `read` in place, under the journal's lock, which `read` must not call back into;
  // false when there is none.
  bool ReadChange(int index, const std::function<void(const CChangeEntry&)>& read) const;
  bool RemoveChange(int index);
  bool SetChangeFlag(int index, bool failed);
  void Clear();

 private:
  bool Has(int index) const { return index >= 0 && index < static_cast<int>(entries_.size()); }
  void Collapse();

  mutable std::mutex lock_;
  std::deque<CChangeEntry> entries_;
};

}  // namespace zorvane
