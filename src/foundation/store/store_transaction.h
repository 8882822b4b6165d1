#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "foundation/store/store_journal.h"
#include "foundation/store/store_volume.h"

namespace zorvane {

// One all-or-nothing change to a store's structure. It works on copies of the records, which reach the
// file and the volume's memory at Commit; dropping it changes nothing. A step that fails makes Commit fail.
// A commit whose journal is sealed succeeds even when putting the records in their places fails: the volume
// is broken then, and the next Load finishes the change.
class StoreTransaction {
 public:
  // `volume` must outlive the transaction.
  explicit StoreTransaction(StoreVolume& volume) : volume_(volume) {}

  // The copies live as long as the transaction. Offset 0 is the root.
  StoreHeader& EditHeader();
  EntryRecord& EditEntry(BlockOffset offset);
  EntryRecord& NewEntry(BlockOffset offset);

  // Takes blocks from the head of the free list; empty on failure. It must be the first step, because it
  // may have to grow the store by a commit of its own. `freed` is how many blocks the same change gives back:
  // one that takes no more than that may grow the store into its kept room when the disk is full, as may a
  // change made under a KeptRoomScope.
  std::vector<LinkedBlock> AllocateBlocks(std::uint64_t count, std::uint64_t freed = 0);
  // Puts a chain that belongs to nobody any more at the head of the free list.
  void FreeBlocks(const BlockChain& blocks);

  // Links allocated blocks into a file between two of its blocks, either of which may be 0. The first
  // block is marked as data, and with `markLast` the last one too, as block editing leaves them.
  void InsertData(EntryRecord& file, std::span<const LinkedBlock> blocks, BlockOffset prev, BlockOffset next,
                  bool markLast = false);
  // Takes a stretch out of a file and frees it.
  void RemoveData(EntryRecord& file, const BlockChain& stretch);

  // Puts an entry into a directory after its sibling `prev`, or first.
  void LinkEntry(EntryRecord& entry, BlockOffset directory, BlockOffset prev);
  void UnlinkEntry(const EntryRecord& entry, BlockOffset directory);

  [[nodiscard]] bool Commit();

 private:
  struct StagedLink {
    BlockLink link;
    std::optional<JournalKind> changedAs;
  };

  bool MakeRoom(std::uint64_t count, bool mayUseKeptRoom);
  void ClaimKeptRoom();
  std::uint64_t KeptBlocksMissing() const;
  bool GrowFile(std::uint64_t missing, bool intoKeptRoom = false);
  BlockLink& EditLink(BlockOffset block, JournalKind kind);
  void Join(BlockChain& chain, BlockOffset prev, BlockOffset next, JournalKind kind);
  void JoinSiblings(BlockChain& siblings, BlockOffset prev, BlockOffset next);
  void CountChild(EntryRecord& directory, EntryKind kind, int change);
  bool Collect(StoreJournal& journal);

  StoreVolume& volume_;
  bool failed_ = false;
  std::optional<StoreHeader> header_;
  std::map<BlockOffset, EntryRecord> entries_;
  std::map<BlockOffset, StagedLink> links_;
  std::vector<LinkedBlock> newRun_;  // The first and the last block that growth adds.
};

}  // namespace zorvane
