#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/store/disk_file.h"
#include "foundation/store/store_format.h"

namespace zorvane {

// The payload kind in the low half and the sub-kind in the high half, as the journal directory holds them.
enum class JournalKind : std::uint64_t {
  FreeLink = 0xA,
  FreeRun = 0xA'0000000A,  // Comes in pairs: the first and the last of a run of new free blocks.
  Header = 0xAA,
  Entry = 0xAAA,
  DataLink = 0xAAAA,
  Block = 0xAAAAA,
};

// The records of one change. They reach the journal area, sealed by a digest, before they reach their
// places, so an open after a crash finds all of them or none.
class StoreJournal {
 public:
  // Both must outlive the journal.
  StoreJournal(const StoreLayout& layout, IDiskFile& file) : layout_(layout), file_(file) {}

  // Refuses a record that the slots have no room for. Of two for one target the later wins.
  [[nodiscard]] bool AppendJournal(JournalKind kind, BlockOffset target, std::string payload);
  // Writes the records and then their seal to the journal area, or erases the seal and the directory.
  [[nodiscard]] bool SetJournalCommitted(bool committed);
  // Writes the records to their places.
  [[nodiscard]] bool ReplayJournal();

  // Finishes the change that a crash left sealed in the file, if any. `header` is what the file holds now.
  // A journal that would write outside the store fails before anything is written.
  [[nodiscard]] bool Recover(const StoreHeader& header);

 private:
  struct Record {
    JournalKind kind;
    BlockOffset target;
    std::string payload;
  };

  bool LoadJournal();
  bool StaysInsideStore(const StoreHeader& header) const;

  const StoreLayout& layout_;
  IDiskFile& file_;
  std::vector<Record> records_;
};

// Writes the blocks from `first` to `last` whole, as the end of a free list whose block before them is
// `prev`.
[[nodiscard]] bool WriteFreeRun(const StoreLayout& layout, IDiskFile& file, BlockOffset first,
                                BlockOffset last, BlockOffset prev);

}  // namespace zorvane
