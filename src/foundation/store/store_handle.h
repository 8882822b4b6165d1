#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "foundation/store/store_types.h"
#include "foundation/store/store_volume.h"

namespace zorvane {

// What a handle may do, or lets other handles do.
struct FileRights {
  bool read = false;
  bool write = false;

  // From a text that holds "r", "w", both or neither, in either case.
  static FileRights Parse(std::string_view text);
  bool Any() const { return read || write; }
};

// An open file, which keeps one block of it in memory. Contents reach the disk when that block is given
// up, and only then does the entry's size catch up. FileStore documents the operations and does the locking.
class FileStoreHandle {
 public:
  // The file and the directories above it count as open while the handle lives. `volume` and `file` must
  // outlive it: FileStore closes its handles before it lets go of either.
  FileStoreHandle(StoreVolume& volume, FileStoreNode& file, FileRights access, FileRights share);
  ~FileStoreHandle();
  FileStoreHandle(const FileStoreHandle&) = delete;
  FileStoreHandle& operator=(const FileStoreHandle&) = delete;

  // Why this handle keeps another from opening `file` in that way; empty when it does not.
  std::string_view Refusal(const FileStoreNode& file, FileRights access, FileRights share) const;

  std::uint64_t Read(std::span<char> buffer, BlockOffset* firstBlock);
  std::uint64_t Write(std::string_view bytes, std::uint64_t reserve, BlockOffset* firstBlock);
  std::uint64_t EditBlocks(const BlockEdit& edit, BlockOffset* firstBlock);
  [[nodiscard]] bool Flush();

  std::uint64_t Size() const { return size_; }
  void Shrink(std::uint64_t size);
  std::uint64_t Position() const { return position_; }
  void SetPosition(std::uint64_t position, BlockOffset hint);
  void Align(Alignment alignment);

 private:
  enum class BufferState { Empty, Loaded, Changed };

  std::uint64_t BlockIndex() const { return position_ / payloadSize_; }
  std::uint64_t RoundUp(std::uint64_t bytes) const {
    return volume_.Layout().BlocksFor(bytes) * payloadSize_;
  }
  bool BufferCoversPosition() const { return state_ != BufferState::Empty && bufferIndex_ == BlockIndex(); }
  bool CommitSize(std::uint64_t size);
  bool GiveUpBuffer();
  // 0 when the chain ends before it.
  BlockOffset FindBlock(std::uint64_t index);
  bool LoadBuffer(BlockOffset block);
  bool LoadBufferForWriting(std::uint64_t bytes, std::uint64_t reserve);
  // `editing` for blocks that EditBlocks puts in, rather than that writing appends.
  bool InsertBlocks(std::uint64_t bytes, std::uint64_t reserve, bool editing);
  std::uint64_t RemoveBlocks(std::uint64_t bytes);

  StoreVolume& volume_;
  FileStoreNode& file_;
  const FileRights access_;
  const FileRights share_;
  const std::uint64_t payloadSize_;
  std::uint64_t size_;
  std::uint64_t position_ = 0;

  BufferState state_ = BufferState::Empty;
  std::string buffer_;
  // The block last buffered, from which a walk along the chain can start; 0 for none.
  BlockOffset bufferBlock_ = 0;
  std::uint64_t bufferIndex_ = 0;
};

}  // namespace zorvane
