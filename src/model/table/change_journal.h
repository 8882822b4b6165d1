#pragma once

#include <deque>
#include <functional>
#include <memory_resource>
#include <mutex>
#include <optional>
#include <string>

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
//
// The journal keeps its rows in memory of its own, packed, rather than among the rows of the table, which
// are made at the same moments; once it holds no changes, as after a save of all of them, that memory goes
// back to the allocator whole, where it can be given back to the system, instead of as holes among rows
// that stay.
class CChangeJournal {
 public:
  CChangeJournal();
  CChangeJournal(const CChangeJournal&) = delete;
  CChangeJournal& operator=(const CChangeJournal&) = delete;

  // False when a row that the kind needs is missing. With `collapse` the change is folded into the earlier
  // ones of the same row key: updates merge, and deleting a row that was never saved leaves no trace.
  bool AddChange(ChangeKind kind, std::optional<CDataRow> oldRow, std::optional<CDataRow> newRow,
                 bool collapse = true, int tag = 0);

  int GetChangeCount() const;
  std::optional<CChangeEntry> GetChange(int index) const;
  // Shows a copy of the change to `read`, under the journal's lock, which `read` must not call back into;
  // false when there is none.
  bool ReadChange(int index, const std::function<void(const CChangeEntry&)>& read) const;
  bool RemoveChange(int index);
  bool SetChangeFlag(int index, bool failed);
  void Clear();

 private:
  // A change as the journal holds it: each row packed into one text, empty when the kind has none.
  struct Stored {
    ChangeKind kind;
    std::pmr::string oldRow;
    std::pmr::string newRow;
    int tag;
    bool failed;
  };
  using Entries = std::pmr::deque<Stored>;

  bool Has(int index) const { return index >= 0 && index < static_cast<int>(entries_->size()); }
  CChangeEntry Unpack(const Stored& stored) const;
  void Collapse();
  // Gives the memory of the entries back once there are none.
  void ReleaseIfEmpty();

  mutable std::mutex lock_;
  std::pmr::unsynchronized_pool_resource memory_;
  std::optional<Entries> entries_;  // Made in memory_, and gone before it releases what it gave.
};

}  // namespace zorvane
