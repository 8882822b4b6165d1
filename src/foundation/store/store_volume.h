#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "foundation/store/disk_file.h"
#include "foundation/store/store_format.h"
#include "foundation/store/store_tree.h"

namespace zorvane {

struct LinkedBlock {
  BlockOffset offset;
  BlockLink link;
};

// Bytes of the store file kept in memory between reads. One that reads ahead past the chain it was asked for
// serves the chains that follow it on the disk too, as long as nothing is written meanwhile.
struct ReadWindow {
  bool readsAhead = false;
  std::uint64_t aheadBytes = 0;  // What one that reads ahead takes at once, when more than the usual.
  BlockOffset start = 0;
  std::string bytes;
};

// An open store file with its header and its tree. It reads blocks and writes file contents; every other
// change goes through a StoreTransaction. No offset read from the file is followed unchecked. The owner
// does the locking.
class StoreVolume {
 public:
  // Writes an empty store into an empty file.
  [[nodiscard]] static bool Format(const StoreLayout& layout, IDiskFile& file, StoreHeader header);
  // Finishes an interrupted change and loads the tree. Null for a damaged store and for another tag.
  static std::unique_ptr<StoreVolume> Load(const StoreLayout& layout, const RefPtr<IDiskFile>& file,
                                           std::string_view nameTag, bool journaled);

  StoreVolume(const StoreLayout& layout, RefPtr<IDiskFile> file, bool journaled)
      : layout_(layout), file_(std::move(file)), journaled_(journaled) {}

  const StoreLayout& Layout() const { return layout_; }
  const RefPtr<IDiskFile>& File() const { return file_; }
  const StoreHeader& Header() const { return header_; }
  StoreTree& Tree() { return tree_; }
  // After a commit that broke off, memory may disagree with the file: only a new Load may go on, and
  // nothing here reads or writes blocks meanwhile.
  bool IsBroken() const { return broken_; }
  [[nodiscard]] bool Sync() { return file_->Sync() == DiskResult::Ok; }

  std::optional<BlockLink> ReadLink(BlockOffset block);
  // Shows `count` blocks of a chain, from `first` on, to `visit`. False when the chain is not sound.
  [[nodiscard]] bool WalkChain(
      BlockOffset first, std::uint64_t count,
      const std::function<void(const LinkedBlock&, std::string_view payload)>& visit);
  [[nodiscard]] bool WalkChain(
      BlockOffset first, std::uint64_t count, ReadWindow& window,
      const std::function<void(const LinkedBlock&, std::string_view payload)>& visit);
  std::optional<std::string> ReadContents(const EntryRecord& file);
  // Replaces `contents` with the file's; false when its chain is not sound.
  [[nodiscard]] bool ReadContents(const EntryRecord& file, ReadWindow& window, std::string& contents);
  // Spreads `bytes` over the payloads of `blocks`, which keep their links.
  [[nodiscard]] bool WriteContents(std::span<const LinkedBlock> blocks, std::string_view bytes);
  [[nodiscard]] bool ReadPayload(BlockOffset block, std::span<char> payload);
  [[nodiscard]] bool WritePayload(BlockOffset block, std::string_view payload);

 private:
  friend class StoreTransaction;

  bool IsDataBlock(BlockOffset offset) const { return layout_.IsDataBlock(offset, header_.blockCount); }
  // The block at `offset`, through the window, which is refilled when it lacks the block. `count` is how many
  // blocks of a chain the caller will read from there.
  std::optional<std::string_view> BlockInWindow(ReadWindow& window, BlockOffset offset, std::uint64_t count);
  bool FillWindow(ReadWindow& window, BlockOffset offset, std::uint64_t count);
  bool ReadHeader();
  bool ValidateHeader() const;
  bool LoadTree();
  bool LoadDirectory(FileStoreNode& directory, ReadWindow& window);
  std::optional<EntryRecord> ReadEntryRecord(BlockOffset offset, ReadWindow& window);

  const StoreLayout layout_;
  const RefPtr<IDiskFile> file_;
  const bool journaled_;
  bool broken_ = false;
  StoreHeader header_;
  StoreTree tree_{layout_.blockSize};
};

}  // namespace zorvane
