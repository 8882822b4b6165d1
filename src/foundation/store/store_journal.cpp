#include "foundation/store/store_journal.h"

#include <algorithm>

#include "crypto/md5.h"

namespace zorvane {
namespace {

constexpr std::uint64_t kDirectoryMagic = 0xAAAAAAAA'AAAAAAAE;
constexpr std::size_t kCountOffset = 8;
constexpr std::size_t kSealMarkLength = 16;
constexpr char kSealMark = '\xAA';
constexpr std::size_t kSealLength = 32;
constexpr std::size_t kRunChunk = 256 * 1024;
// Up to this many bytes of unused slots are cheaper to write as zeros than a second write is.
constexpr std::size_t kMostPadding = 4096;

constexpr std::size_t KindOffset(std::size_t index) { return 16 + 8 * index; }
constexpr std::size_t TargetOffset(const StoreLayout& layout, std::size_t index) {
  return KindOffset(layout.journalSlots + index);
}
constexpr std::size_t SlotOffset(const StoreLayout& layout, std::size_t index) {
  return (1 + index) * layout.blockSize;
}

// 0 for an unknown kind.
std::size_t PayloadLength(const StoreLayout& layout, JournalKind kind) {
  switch (kind) {
    case JournalKind::FreeLink:
    case JournalKind::FreeRun:
    case JournalKind::DataLink:
      return kBlockLinkLength;
    case JournalKind::Header:
      return layout.HeaderLength();
    case JournalKind::Entry:
      return layout.EntryLength();
    case JournalKind::Block:
      return layout.blockSize;
  }
  return 0;
}

// The start of the commit block for `image`, which is the directory and the used slots.
std::string SealOf(std::string_view image) {
  const auto digest = Md5OfBuffer(image);
  return std::string(kSealMarkLength, kSealMark).append(digest.begin(), digest.end());
}

}  // namespace

bool StoreJournal::AppendJournal(JournalKind kind, BlockOffset target, std::string payload) {
  if (records_.size() == layout_.journalSlots || payload.empty()) return false;
  records_.push_back({kind, target, std::move(payload)});
  return true;
}

// The seal lies right after the last slot. Where the slots are few or mostly used, the directory, the slots
// and the seal go in one write, which the file takes in order from its start, so one cut short leaves a
// directory without a seal, or a seal without a directory, as two writes would; the slots that no directory
// counts are never read.
bool StoreJournal::SetJournalCommitted(bool committed) {
  const std::size_t slotsEnd = SlotOffset(layout_, layout_.journalSlots);
  if (!committed) {
    if (slotsEnd <= kMostPadding)
      return WriteAt(file_, layout_.JournalOffset(), std::string(slotsEnd + kSealLength, '\0'));
    const std::string zeros(layout_.blockSize, '\0');
    return WriteAt(file_, layout_.CommitOffset(), std::string_view(zeros).substr(0, kSealLength)) &&
           WriteAt(file_, layout_.JournalOffset(), zeros);
  }
  std::string image(SlotOffset(layout_, records_.size()), '\0');
  StoreU64(kDirectoryMagic, image.data());
  StoreU64(records_.size(), &image[kCountOffset]);
  for (std::size_t i = 0; i < records_.size(); ++i) {
    const auto& [kind, target, payload] = records_[i];
    StoreU64(static_cast<std::uint64_t>(kind), &image[KindOffset(i)]);
    StoreU64(target, &image[TargetOffset(layout_, i)]);
    payload.copy(&image[SlotOffset(layout_, i)], layout_.blockSize);
  }
  const std::string seal = SealOf(image);
  if (slotsEnd - image.size() <= kMostPadding) {
    image.resize(slotsEnd, '\0');
    return WriteAt(file_, layout_.JournalOffset(), image.append(seal));
  }
  return WriteAt(file_, layout_.JournalOffset(), image) && WriteAt(file_, layout_.CommitOffset(), seal);
}

bool StoreJournal::ReplayJournal() {
  for (std::size_t i = 0; i < records_.size(); ++i) {
    const auto& [kind, target, payload] = records_[i];
    const bool written =
        kind == JournalKind::FreeRun
            ? WriteFreeRun(layout_, file_, target, records_[++i].target, DecodeLink(payload).prev)
            : WriteAt(file_, target, payload);
    if (!written) return false;
  }
  return true;
}

bool StoreJournal::Recover(const StoreHeader& header) {
  if (!LoadJournal()) return false;
  return records_.empty() || (StaysInsideStore(header) && ReplayJournal() && SetJournalCommitted(false));
}

// A journal without a matching seal was cut short before it changed anything, and gives no records.
bool StoreJournal::LoadJournal() {
  std::string seal(kSealLength, '\0');
  if (!ReadAt(file_, layout_.CommitOffset(), seal)) return false;
  if (seal.front() != kSealMark) return true;

  std::string image(SlotOffset(layout_, layout_.journalSlots), '\0');
  if (!ReadAt(file_, layout_.JournalOffset(), image)) return false;
  const std::uint64_t count = LoadU64(&image[kCountOffset]);
  image.resize(SlotOffset(layout_, std::min<std::uint64_t>(count, layout_.journalSlots)));
  if (LoadU64(image.data()) != kDirectoryMagic || seal != SealOf(image)) return true;
  if (count > layout_.journalSlots) return false;

  for (std::size_t i = 0; i < count; ++i) {
    const auto kind = static_cast<JournalKind>(LoadU64(&image[KindOffset(i)]));
    const BlockOffset target = LoadU64(&image[TargetOffset(layout_, i)]);
    if (!AppendJournal(kind, target, image.substr(SlotOffset(layout_, i), PayloadLength(layout_, kind)))) {
      return false;
    }
  }
  return true;
}

bool StoreJournal::StaysInsideStore(const StoreHeader& header) const {
  std::uint64_t blockCount = header.blockCount;
  for (const auto& [kind, target, payload] : records_) {
    if (kind != JournalKind::Header) continue;
    const auto written = DecodeHeader(layout_, payload);
    if (target != 0 || !written || written->nameTag != header.nameTag) return false;
    blockCount = written->blockCount;
  }
  // Only a run of new blocks may pass the end of the file, and it leaves no gap.
  std::uint64_t fileSize = file_.GetSize().value_or(0);
  for (auto record = records_.begin(); record != records_.end(); ++record) {
    if (record->kind == JournalKind::Header) continue;
    const BlockOffset first = record->target;
    if (!layout_.IsDataBlock(first, blockCount) || first > fileSize) return false;
    if (record->kind != JournalKind::FreeRun) continue;
    if (++record == records_.end() || record->kind != JournalKind::FreeRun) return false;
    const BlockOffset last = record->target;
    if (!layout_.IsDataBlock(last, blockCount) || last < first || last - first > IDiskFile::kMaxGap)
      return false;
    fileSize = std::max(fileSize, last + layout_.blockSize);
  }
  return blockCount <= fileSize / layout_.blockSize;
}

bool WriteFreeRun(const StoreLayout& layout, IDiskFile& file, BlockOffset first, BlockOffset last,
                  BlockOffset prev) {
  const BlockOffset end = last + layout.blockSize;
  for (BlockOffset start = first; start < end; start += kRunChunk) {
    std::string chunk(std::min<std::uint64_t>(kRunChunk, end - start), '\0');
    for (BlockOffset block = start; block < start + chunk.size(); block += layout.blockSize) {
      const BlockOffset next = block == last ? 0 : block + layout.blockSize;
      EncodeLink({RecordKind::Free, prev, next}).copy(&chunk[block - start], kBlockLinkLength);
      prev = block;
    }
    if (!WriteAt(file, start, chunk)) return false;
  }
  return true;
}

}  // namespace zorvane
