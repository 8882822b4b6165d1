/*
 * Reads, writes and edits one file of a store through a buffer that holds the payload of a single
 * block. Read and Write work in that buffer and, when the position leaves it, give it up, which
 * flushes it, before they load another block. Until a flush, changed bytes and a grown size_ exist
 * only in the handle. The destructor writes nothing, so Flush has to come before it. Edits that
 * move blocks commit the new chain first and then fill it through Write.
 */
#include "foundation/store/store_handle.h"

#include <algorithm>

#include "foundation/store/store_transaction.h"
#include "platform/gbk.h"

namespace zorvane {
namespace {

// Plain unsigned subtraction would wrap when b is the larger.
std::uint64_t Distance(std::uint64_t a, std::uint64_t b) { return a > b ? a - b : b - a; }

}  // namespace

FileRights FileRights::Parse(std::string_view text) {
  return {.read = text.find_first_of("rR") != text.npos, .write = text.find_first_of("wW") != text.npos};
}

FileStoreHandle::FileStoreHandle(StoreVolume& volume, FileStoreNode& file, FileRights access,
                                 FileRights share)
    : volume_(volume),
      file_(file),
      access_(access),
      share_(share),
      payloadSize_(volume.Layout().PayloadSize()),
      size_(file.record.size),
      buffer_(payloadSize_, '\0') {
  // The directories above are counted too, so that moving, renaming or removing one of them is
  // refused while this handle lives. That also keeps the parents the same for the destructor's
  // walk.
  for (FileStoreNode* node = &file_; node; node = node->parent) ++node->openCount;
}

FileStoreHandle::~FileStoreHandle() {
  for (FileStoreNode* node = &file_; node; node = node->parent) --node->openCount;
}

std::string_view FileStoreHandle::Refusal(const FileStoreNode& file, FileRights access,
                                          FileRights share) const {
  // Empty means no objection. The two handles are checked both ways: what the new one shares
  // against what this one does, then what the new one wants against what this one shares.
  if (&file != &file_) return {};
  if (!share.Any()) return "文件正在访问中!"_gbk;
  if (!share.read && access_.read) return "文件正在读取中!"_gbk;
  if (!share.write && access_.write) return "文件正在写入中!"_gbk;
  if (access.read && !share_.read) return "文件读取共享拒绝!"_gbk;
  if (access.write && !share_.write) return "文件写入共享拒绝!"_gbk;
  return {};
}

std::uint64_t FileStoreHandle::Read(std::span<char> buffer, BlockOffset* firstBlock) {
  std::uint64_t done = 0;
  while (access_.read && done < buffer.size()) {
    if (!BufferCoversPosition()) {
      // Needed even for reading, as the buffer may hold changes. It also refreshes size_, so the
      // end is tested after it.
      if (!GiveUpBuffer() || position_ >= size_ || !LoadBuffer(FindBlock(BlockIndex()))) break;
    }
    if (position_ >= size_) break;
    if (firstBlock && done == 0) *firstBlock = bufferBlock_;
    const std::uint64_t wanted = std::min(buffer.size() - done, size_ - position_);
    // The copy stops at the buffer's end. With payloads of 232 bytes, 10 bytes from position 230
    // take 2 here and 8 from the next block.
    const std::uint64_t copied = buffer_.copy(&buffer[done], wanted, position_ % payloadSize_);
    position_ += copied;
    done += copied;
  }
  return done;
}

std::uint64_t FileStoreHandle::Write(std::string_view bytes, std::uint64_t reserve, BlockOffset* firstBlock) {
  std::uint64_t done = 0;
  while (access_.write && done < bytes.size()) {
    if (!BufferCoversPosition() && !LoadBufferForWriting(bytes.size() - done, reserve)) break;
    // Writing may start at the end but not past it, so no gap is left in the contents.
    if (position_ > size_) break;
    if (firstBlock && done == 0) *firstBlock = bufferBlock_;
    const std::uint64_t start = position_ % payloadSize_;
    const std::uint64_t copied = bytes.copy(&buffer_[start], payloadSize_ - start, done);
    state_ = BufferState::Changed;
    position_ += copied;
    size_ = std::max(size_, position_);
    done += copied;
  }
  return done;
}

bool FileStoreHandle::Flush() {
  if (state_ == BufferState::Changed) {
    // The payload goes out before the size is committed, so a committed size does not cover bytes
    // still in the buffer. On failure the state stays Changed and a later Flush tries again.
    if (!volume_.WritePayload(bufferBlock_, buffer_)) return false;
    state_ = BufferState::Loaded;
  }
  return size_ <= file_.record.size || CommitSize(size_);
}

bool FileStoreHandle::CommitSize(std::uint64_t size) {
  StoreTransaction change(volume_);
  change.EditEntry(file_.record.selfOffset).size = size;
  if (!change.Commit()) return false;
  size_ = size;
  return true;
}

// This is also when the handle learns of what other handles have appended.
bool FileStoreHandle::GiveUpBuffer() {
  if (!Flush()) return false;
  // The block and its index are kept, as FindBlock can still start from them.
  state_ = BufferState::Empty;
  size_ = file_.record.size;
  return true;
}

// Walks the links from the nearest of three known blocks: the first, the last and the buffered
// one. For index 60 of 100 with block 55 buffered, the distances are 60, 39 and 5, so five links
// are read. Answers 0 past the chain's end or when a link can't be read.
BlockOffset FileStoreHandle::FindBlock(std::uint64_t index) {
  const BlockChain& chain = file_.record.blocks;
  if (index >= chain.count) return 0;
  struct Waypoint {
    BlockOffset block;
    std::uint64_t index;
  } at{chain.first, 0};
  for (const Waypoint other : {Waypoint{chain.last, chain.count - 1}, Waypoint{bufferBlock_, bufferIndex_}}) {
    if (other.block != 0 && Distance(other.index, index) < Distance(at.index, index)) at = other;
  }
  while (at.index != index) {
    const auto link = volume_.ReadLink(at.block);
    if (!link) return 0;
    at = at.index < index ? Waypoint{link->next, at.index + 1} : Waypoint{link->prev, at.index - 1};
  }
  return at.block;
}

bool FileStoreHandle::LoadBuffer(BlockOffset block) {
  if (!volume_.ReadPayload(block, buffer_)) return false;
  state_ = BufferState::Loaded;
  bufferBlock_ = block;
  // Taken from the position, so the block passed in must be the one that belongs there.
  bufferIndex_ = BlockIndex();
  return true;
}

bool FileStoreHandle::LoadBufferForWriting(std::uint64_t bytes, std::uint64_t reserve) {
  if (!GiveUpBuffer() || position_ > size_) return false;
  // Blocks past the size, left by a reserve or by Shrink, are used before new ones are allocated.
  if (BlockIndex() < file_.record.blocks.count) return LoadBuffer(FindBlock(BlockIndex()));
  return InsertBlocks(bytes, reserve, /*editing=*/false);
}

// Puts new blocks at the position, which is on a block boundary, and buffers the first of them.
bool FileStoreHandle::InsertBlocks(std::uint64_t bytes, std::uint64_t reserve, bool editing) {
  // Callers work the reserve out by subtraction, so one that has wrapped below zero means none.
  if (static_cast<std::int64_t>(reserve) < 0) reserve = 0;
  const std::uint64_t index = BlockIndex();
  const BlockOffset prev = index == 0 ? 0 : FindBlock(index - 1);
  const BlockOffset next = FindBlock(index);
  // A 0 is right only where there is no neighbour; anywhere else it means that the lookup failed.
  if ((index != 0 && prev == 0) || (index < file_.record.blocks.count && next == 0)) return false;

  StoreTransaction change(volume_);
  const auto blocks = change.AllocateBlocks(volume_.Layout().BlocksFor(bytes + reserve));
  EntryRecord& entry = change.EditEntry(file_.record.selfOffset);
  change.InsertData(entry, blocks, prev, next, editing);
  // In the middle, the bytes behind move up by whole blocks, so 2 blocks of 232 add 464. At the
  // end the size waits for Write.
  if (position_ < size_) entry.size += blocks.size() * payloadSize_;
  if (!change.Commit()) return false;
  size_ = entry.size;
  // The old index may be off now, and FindBlock must not start from it if the load below fails.
  bufferBlock_ = 0;
  return LoadBuffer(blocks.front().offset);
}

// Removes whole blocks from the position on, and answers their length.
std::uint64_t FileStoreHandle::RemoveBlocks(std::uint64_t bytes) {
  const std::uint64_t index = BlockIndex();
  // A part of a block counts as a whole one: 300 bytes take 2 blocks of 232, and the answer is
  // 464.
  const std::uint64_t count = std::min(volume_.Layout().BlocksFor(bytes), file_.record.blocks.count - index);
  if (count == 0) return 0;
  const BlockChain stretch{count, FindBlock(index), FindBlock(index + count - 1)};

  StoreTransaction change(volume_);
  EntryRecord& entry = change.EditEntry(file_.record.selfOffset);
  change.RemoveData(entry, stretch);
  // The last block may be partly filled. With size 500 and position 232, removing 2 blocks takes
  // off min(464, 268) and leaves 232.
  entry.size -= std::min(count * payloadSize_, entry.size - position_);
  if (!change.Commit()) return 0;
  size_ = entry.size;
  bufferBlock_ = 0;
  return count * payloadSize_;
}

std::uint64_t FileStoreHandle::EditBlocks(const BlockEdit& edit, BlockOffset* firstBlock) {
  const bool movesBlocks = edit.kind != EditKind::Overwrite;
  // Moving blocks would shift the indexes that other handles hold, so it needs a handle that
  // shares nothing.
  if (!access_.write || (movesBlocks && (edit.alignment == Alignment::None || share_.Any()))) return 0;
  Align(edit.alignment);
  if (position_ > RoundUp(size_)) return 0;
  // Aligning up can pass the end within the last block. The padded size is committed when the
  // buffer is given up, which keeps RemoveBlocks from subtracting a position beyond the size.
  if (position_ > size_) size_ = RoundUp(size_);
  if (!movesBlocks) return Write(edit.bytes, edit.reserve, firstBlock);

  if (!GiveUpBuffer()) return 0;
  if (edit.kind != EditKind::Insert) {
    const std::uint64_t removed = RemoveBlocks(edit.removeBytes);
    if (edit.kind == EditKind::Remove) return removed;
    if (removed < edit.removeBytes) return 0;
  }
  if (edit.bytes.empty() || !InsertBlocks(edit.bytes.size(), edit.reserve, /*editing=*/true)) return 0;
  // InsertBlocks has left the first new block in the buffer, where this starts.
  return Write(edit.bytes, edit.reserve, firstBlock);
}

// The blocks past the new end stay with the file, as space taken ahead.
void FileStoreHandle::Shrink(std::uint64_t size) {
  if (size >= size_ || !access_.write || share_.Any()) return;
  // Flushing first settles the buffered bytes and any growth before the smaller size is committed.
  if (Flush() && CommitSize(size)) position_ = std::min(position_, size);
}

void FileStoreHandle::SetPosition(std::uint64_t position, BlockOffset hint) {
  position_ = position;
  if (hint == 0 || position_ >= RoundUp(size_) || BufferCoversPosition()) return;
  // The hint spares FindBlock's walk and must be the block at this position. A failure is not
  // reported; the next Read or Write looks for the block itself.
  if (GiveUpBuffer() && position_ <= size_) LoadBuffer(hint);
}

void FileStoreHandle::Align(Alignment alignment) {
  // With payloads of 232 bytes, position 500 goes down to 464.
  if (alignment == Alignment::Down) position_ -= position_ % payloadSize_;
  if (alignment == Alignment::Up) position_ = RoundUp(position_);
}

}  // namespace zorvane
