#include "foundation/store/store_transaction.h"

#include <algorithm>
#include <tuple>

#include "foundation/store/kept_room.h"
#include "platform/failure_log.h"

namespace zorvane {

StoreHeader& StoreTransaction::EditHeader() {
  if (!header_) header_ = volume_.header_;
  return *header_;
}

EntryRecord& StoreTransaction::EditEntry(BlockOffset offset) {
  const auto staged = entries_.find(offset);
  if (staged != entries_.end()) return staged->second;
  return entries_.emplace(offset, volume_.tree_.At(offset).record).first->second;
}

EntryRecord& StoreTransaction::NewEntry(BlockOffset offset) {
  return entries_[offset] = EntryRecord{.selfOffset = offset};
}

BlockLink& StoreTransaction::EditLink(BlockOffset block, JournalKind kind) {
  const auto [staged, isNew] = links_.try_emplace(block);
  if (isNew) {
    const auto link = volume_.ReadLink(block);
    if (!link) failed_ = true;
    staged->second.link = link.value_or(BlockLink{});
  }
  staged->second.changedAs = kind;
  return staged->second.link;
}

// Makes two blocks of a chain neighbours; 0 stands for the chain's start or end.
void StoreTransaction::Join(BlockChain& chain, BlockOffset prev, BlockOffset next, JournalKind kind) {
  (prev != 0 ? EditLink(prev, kind).next : chain.first) = next;
  (next != 0 ? EditLink(next, kind).prev : chain.last) = prev;
}

void StoreTransaction::JoinSiblings(BlockChain& siblings, BlockOffset prev, BlockOffset next) {
  (prev != 0 ? EditEntry(prev).nextSibling : siblings.first) = next;
  (next != 0 ? EditEntry(next).prevSibling : siblings.last) = prev;
}

// When the disk will not let the store grow, a change that may use the kept room grows it into that. The
// free blocks that stand in for kept room which the disk no longer holds are for such a change only.
bool StoreTransaction::MakeRoom(std::uint64_t count, bool mayUseKeptRoom) {
  const StoreHeader& header = volume_.header_;
  if (header.pending.count != 0) {
    StoreTransaction flush(volume_);
    flush.FreeBlocks(std::exchange(flush.EditHeader().pending, {}));
    if (!flush.Commit()) return false;
  }
  ClaimKeptRoom();
  const std::uint64_t needed = count + (mayUseKeptRoom ? 0 : KeptBlocksMissing());
  if (header.free.count >= needed) return true;
  if (StoreTransaction(volume_).GrowFile(needed - header.free.count)) return true;
  return mayUseKeptRoom &&
         StoreTransaction(volume_).GrowFile(count - header.free.count, /*intoKeptRoom=*/true);
}

// The room that the file lacks beyond its end, because the disk would not give it or a change grew into it,
// is kept among the free blocks instead: a rewrite that grew into it gave as many blocks back.
std::uint64_t StoreTransaction::KeptBlocksMissing() const {
  const StoreHeader& header = volume_.header_;
  const std::uint64_t kept = KeptBlocks(volume_.layout_, header);
  const std::uint64_t held = volume_.file_->GetSize().value_or(0) / volume_.layout_.blockSize;
  return kept - std::min(kept, held - std::min(held, header.blockCount));
}

// The kept room is disk space that the file holds beyond its last block. While the disk has room it is
// claimed again whenever blocks are taken; on a full disk the claim fails, which changes nothing else.
void StoreTransaction::ClaimKeptRoom() {
  const StoreHeader& header = volume_.header_;
  const std::uint64_t end =
      (header.blockCount + KeptBlocks(volume_.layout_, header)) * volume_.layout_.blockSize;
  if (volume_.file_->GetSize().value_or(end) < end) std::ignore = volume_.file_->SetPosition(end);
}

// Into the kept room only as many blocks as are missing, and only those that the file already holds.
bool StoreTransaction::GrowFile(std::uint64_t missing, bool intoKeptRoom) {
  const std::uint64_t blockSize = volume_.layout_.blockSize;
  StoreHeader& header = EditHeader();
  const std::uint64_t added = intoKeptRoom ? missing : std::max(missing, header.growthStep);
  if (header.growthStep == 0 || added > IDiskFile::kMaxGap / blockSize) return false;

  const BlockOffset first = header.blockCount * blockSize;
  const BlockOffset last = first + (added - 1) * blockSize;
  if (intoKeptRoom && volume_.file_->GetSize().value_or(0) < last + blockSize) return false;
  // Claiming the space first makes a full disk a plain failure, not a sealed journal that cannot be applied.
  // Plain growth claims the kept room anew behind the new blocks, so that it never takes that room itself.
  const std::uint64_t kept = intoKeptRoom ? 0 : KeptBlocks(volume_.layout_, header) * blockSize;
  if (FailureCauses causes; volume_.file_->SetPosition(last + blockSize + kept) != DiskResult::Ok) {
    causes.Report("store", "growing the file by {} blocks was refused", added);
    return false;
  }

  const BlockOffset tail = header.free.last;
  newRun_ = {{first, {RecordKind::Free, tail, added == 1 ? 0 : first + blockSize}},
             {last, {RecordKind::Free, added == 1 ? tail : last - blockSize, 0}}};
  (tail != 0 ? EditLink(tail, JournalKind::FreeLink).next : header.free.first) = first;
  header.free.last = last;
  header.free.count += added;
  header.blockCount += added;
  return Commit();
}

std::vector<LinkedBlock> StoreTransaction::AllocateBlocks(std::uint64_t count, std::uint64_t freed) {
  std::vector<LinkedBlock> blocks;
  bool takesAnEntry = false;
  const auto take = [&](const LinkedBlock& block, std::string_view) {
    takesAnEntry |= volume_.tree_.Find(block.offset) != nullptr;
    links_[block.offset].link = block.link;
    blocks.push_back(block);
  };
  // The walk goes one block further, to the list's new head.
  const BlockChain& free = volume_.header_.free;
  if (!MakeRoom(count, count <= freed || KeptRoomScope::IsOpen()) ||
      !volume_.WalkChain(free.first, std::min(count + 1, free.count), take) || takesAnEntry) {
    failed_ = true;
    return {};
  }
  Join(EditHeader().free, 0, blocks.size() > count ? blocks.back().offset : 0, JournalKind::FreeLink);
  EditHeader().free.count -= count;
  blocks.resize(count);
  return blocks;
}

void StoreTransaction::FreeBlocks(const BlockChain& blocks) {
  if (blocks.count == 0) return;
  BlockChain& free = EditHeader().free;
  Join(free, blocks.last, free.first, JournalKind::FreeLink);
  Join(free, 0, blocks.first, JournalKind::FreeLink);
  free.count += blocks.count;
}

void StoreTransaction::InsertData(EntryRecord& file, std::span<const LinkedBlock> blocks, BlockOffset prev,
                                  BlockOffset next, bool markLast) {
  if (blocks.empty()) return;
  EditLink(blocks.front().offset, JournalKind::DataLink).recordKind = RecordKind::Data;
  if (markLast) EditLink(blocks.back().offset, JournalKind::DataLink).recordKind = RecordKind::Data;
  Join(file.blocks, prev, blocks.front().offset, JournalKind::DataLink);
  Join(file.blocks, blocks.back().offset, next, JournalKind::DataLink);
  file.blocks.count += blocks.size();
}

void StoreTransaction::RemoveData(EntryRecord& file, const BlockChain& stretch) {
  const BlockOffset prev = EditLink(stretch.first, JournalKind::DataLink).prev;
  const BlockOffset next = EditLink(stretch.last, JournalKind::DataLink).next;
  Join(file.blocks, prev, next, JournalKind::DataLink);
  file.blocks.count -= stretch.count;
  FreeBlocks(stretch);
}

void StoreTransaction::CountChild(EntryRecord& directory, EntryKind kind, int change) {
  (kind == EntryKind::Directory ? directory.subdirectoryCount : directory.fileCount) += change;
  directory.blocks.count += change;
  if (directory.selfOffset != 0) directory.size = directory.blocks.count * volume_.layout_.blockSize;
}

void StoreTransaction::LinkEntry(EntryRecord& entry, BlockOffset directory, BlockOffset prev) {
  EntryRecord& parent = EditEntry(directory);
  const BlockOffset next = prev != 0 ? EditEntry(prev).nextSibling : parent.blocks.first;
  JoinSiblings(parent.blocks, prev, entry.selfOffset);
  JoinSiblings(parent.blocks, entry.selfOffset, next);
  CountChild(parent, entry.entryKind, +1);
}

void StoreTransaction::UnlinkEntry(const EntryRecord& entry, BlockOffset directory) {
  EntryRecord& parent = EditEntry(directory);
  JoinSiblings(parent.blocks, entry.prevSibling, entry.nextSibling);
  CountChild(parent, entry.entryKind, -1);
}

bool StoreTransaction::Collect(StoreJournal& journal) {
  bool fits = true;
  for (const auto& [offset, link] : newRun_) {
    fits &= journal.AppendJournal(JournalKind::FreeRun, offset, EncodeLink(link));
  }
  for (const auto& [offset, staged] : links_) {
    if (staged.changedAs) fits &= journal.AppendJournal(*staged.changedAs, offset, EncodeLink(staged.link));
  }
  for (const auto& [offset, entry] : entries_) {
    if (offset != 0) {
      fits &= journal.AppendJournal(JournalKind::Entry, offset, EncodeEntry(volume_.layout_, entry));
      continue;
    }
    StoreHeader& header = EditHeader();
    header.rootSubdirectoryCount = entry.subdirectoryCount;
    header.rootFileCount = entry.fileCount;
    header.rootFirst = entry.blocks.first;
    header.rootLast = entry.blocks.last;
  }
  if (header_) fits &= journal.AppendJournal(JournalKind::Header, 0, EncodeHeader(volume_.layout_, *header_));
  return fits;
}

bool StoreTransaction::Commit() {
  StoreJournal journal(volume_.layout_, *volume_.file_);
  if (failed_ || volume_.broken_) return false;
  if (!Collect(journal)) {
    LogFailure("store", "a change of {} entries and {} links does not fit in the journal", entries_.size(),
               links_.size());
    return false;
  }
  // Whether a seal that failed reached the file, or how far a replay got, only the file can tell now.
  FailureCauses causes;
  const char* refused = nullptr;
  bool made = false;
  if (!volume_.journaled_) {
    made = journal.ReplayJournal();
    if (!made) refused = "writing the change in place";
  } else if (!journal.SetJournalCommitted(true)) {
    refused = "writing and sealing the journal";
  } else {
    // The change is made once the seal is written: whatever loads the file next finishes it.
    made = true;
    if (!journal.ReplayJournal()) {
      refused = "copying the sealed journal to its places";
    } else if (!journal.SetJournalCommitted(false)) {
      refused = "clearing the journal's seal";
    }
  }
  if (refused) {
    causes.Report("store", "{} was refused", refused);
    volume_.broken_ = true;
  }
  if (!made) return false;
  if (header_) volume_.header_ = *header_;
  for (const auto& [offset, entry] : entries_) {
    if (FileStoreNode* node = volume_.tree_.Find(offset)) node->record = entry;
  }
  return true;
}

}  // namespace zorvane
