#include "foundation/store/store_volume.h"

#include <algorithm>
#include <vector>

#include "foundation/store/store_journal.h"

namespace zorvane {
namespace {

// The blocks of a chain mostly follow one another, so one read fetches up to this much of it.
constexpr std::uint64_t kReadAheadBytes = 8192;

}  // namespace

bool StoreVolume::Format(const StoreLayout& layout, IDiskFile& file, StoreHeader header) {
  if (header.blockCount > IDiskFile::kMaxGap / layout.blockSize) return false;
  header.blockCount = header.initialBlockCount = std::max(header.blockCount, layout.ReservedBlocks());
  const BlockOffset firstData = layout.ReservedBlocks() * layout.blockSize;
  if (file.SetPosition(firstData) != DiskResult::Ok) return false;
  if (const std::uint64_t freeCount = header.blockCount - layout.ReservedBlocks(); freeCount != 0) {
    header.free = {freeCount, firstData, (header.blockCount - 1) * layout.blockSize};
    if (!WriteFreeRun(layout, file, header.free.first, header.free.last, 0)) return false;
  }
  return WriteAt(file, 0, EncodeHeader(layout, header));
}

std::unique_ptr<StoreVolume> StoreVolume::Load(const StoreLayout& layout, const RefPtr<IDiskFile>& file,
                                               std::string_view nameTag, bool journaled) {
  auto volume = std::make_unique<StoreVolume>(layout, file, journaled);
  if (!volume->ReadHeader() || volume->header_.nameTag != nameTag) return nullptr;
  // The header's numbers may be half written until the journal has been applied.
  if (!StoreJournal(layout, *file).Recover(volume->header_)) return nullptr;
  if (!volume->ReadHeader() || !volume->ValidateHeader() || !volume->LoadTree()) return nullptr;
  return volume;
}

bool StoreVolume::ReadHeader() {
  std::string bytes(layout_.HeaderLength(), '\0');
  auto header = ReadAt(*file_, 0, bytes) ? DecodeHeader(layout_, bytes) : std::nullopt;
  if (header) header_ = std::move(*header);
  return header.has_value();
}

bool StoreVolume::ValidateHeader() const {
  return header_.blockCount >= layout_.ReservedBlocks() &&
         header_.blockCount <= file_->GetSize().value_or(0) / layout_.blockSize &&
         IsPlausibleChain(layout_, header_.free, header_.blockCount) &&
         IsPlausibleChain(layout_, header_.pending, header_.blockCount);
}

bool StoreVolume::LoadTree() {
  EntryRecord& root = tree_.Root().record;
  root.subdirectoryCount = header_.rootSubdirectoryCount;
  root.fileCount = header_.rootFileCount;
  root.blocks = {root.subdirectoryCount + root.fileCount, header_.rootFirst, header_.rootLast};

  // The entries of a directory mostly lie close together, so each read brings several of them.
  ReadWindow window{.readsAhead = true};
  for (std::vector<FileStoreNode*> waiting{&tree_.Root()}; !waiting.empty();) {
    FileStoreNode& directory = *waiting.back();
    waiting.pop_back();
    if (!LoadDirectory(directory, window)) return false;
    for (const auto& [name, child] : directory.children->directories) waiting.push_back(child);
  }
  return true;
}

// The tree takes no block twice, which ends every cycle.
bool StoreVolume::LoadDirectory(FileStoreNode& directory, ReadWindow& window) {
  const EntryRecord& expected = directory.record;
  BlockOffset last = 0;
  std::vector<EntryRecord> children;
  for (BlockOffset offset = expected.blocks.first; offset != 0;) {
    auto record = ReadEntryRecord(offset, window);
    if (!record || record->prevSibling != last) return false;
    last = std::exchange(offset, record->nextSibling);
    children.push_back(std::move(*record));
  }
  return tree_.AddChildren(directory, std::move(children)) && last == expected.blocks.last &&
         directory.children->directories.size() == expected.subdirectoryCount &&
         directory.children->files.size() == expected.fileCount &&
         expected.blocks.count == expected.subdirectoryCount + expected.fileCount;
}

std::optional<EntryRecord> StoreVolume::ReadEntryRecord(BlockOffset offset, ReadWindow& window) {
  const auto block = IsDataBlock(offset) ? BlockInWindow(window, offset, 1) : std::nullopt;
  if (!block) return std::nullopt;
  auto record = DecodeEntry(layout_, block->substr(0, layout_.EntryLength()));
  if (!record || record->selfOffset != offset || record->name.empty()) return std::nullopt;
  if (!IsPlausibleChain(layout_, record->blocks, header_.blockCount)) return std::nullopt;
  if (record->entryKind == EntryKind::File && layout_.BlocksFor(record->size) > record->blocks.count) {
    return std::nullopt;
  }
  return record;
}

std::optional<BlockLink> StoreVolume::ReadLink(BlockOffset block) {
  char bytes[kBlockLinkLength];
  if (broken_ || !IsDataBlock(block) || !ReadAt(*file_, block, bytes)) return std::nullopt;
  return DecodeLink({bytes, sizeof bytes});
}

bool StoreVolume::WalkChain(BlockOffset first, std::uint64_t count,
                            const std::function<void(const LinkedBlock&, std::string_view)>& visit) {
  ReadWindow window;
  return WalkChain(first, count, window, visit);
}

// A window that reads ahead follows the direction in which the reads move, so that a walk towards the front
// of the file finds the blocks before this one in it too.
std::optional<std::string_view> StoreVolume::BlockInWindow(ReadWindow& window, BlockOffset offset,
                                                           std::uint64_t count) {
  if (offset < window.start || offset + layout_.blockSize > window.start + window.bytes.size()) {
    if (!FillWindow(window, offset, count)) return std::nullopt;
  }
  return std::string_view(window.bytes).substr(offset - window.start, layout_.blockSize);
}

bool StoreVolume::FillWindow(ReadWindow& window, BlockOffset offset, std::uint64_t count) {
  const BlockOffset storeEnd = header_.blockCount * layout_.blockSize;
  const std::uint64_t aheadBytes = std::max(window.aheadBytes, kReadAheadBytes);
  const std::uint64_t chainBytes = std::min(count * layout_.blockSize, aheadBytes);
  BlockOffset start = offset;
  if (window.readsAhead && offset < window.start) {
    const BlockOffset firstData = layout_.ReservedBlocks() * layout_.blockSize;
    start = std::max(offset + chainBytes, firstData + aheadBytes) - aheadBytes;
  }
  window.start = start;
  window.bytes.resize(std::min(window.readsAhead ? aheadBytes : chainBytes, storeEnd - start));
  if (ReadAt(*file_, start, window.bytes)) return true;
  window.bytes.clear();
  return false;
}

bool StoreVolume::WalkChain(BlockOffset first, std::uint64_t count, ReadWindow& window,
                            const std::function<void(const LinkedBlock&, std::string_view)>& visit) {
  BlockOffset prev = 0;
  for (BlockOffset offset = first; count != 0; --count) {
    const auto found = !broken_ && IsDataBlock(offset) ? BlockInWindow(window, offset, count) : std::nullopt;
    if (!found) return false;
    const std::string_view block = *found;
    const BlockLink link = DecodeLink(block);
    // A chain that comes back to one of its blocks fails one of these.
    if (prev != 0 && (link.prev != prev || offset == first)) return false;
    visit({offset, link}, block.substr(kBlockLinkLength));
    prev = std::exchange(offset, link.next);
  }
  return true;
}

std::optional<std::string> StoreVolume::ReadContents(const EntryRecord& file) {
  ReadWindow window;
  std::string contents;
  if (!ReadContents(file, window, contents)) return std::nullopt;
  return contents;
}

bool StoreVolume::ReadContents(const EntryRecord& file, ReadWindow& window, std::string& contents) {
  contents.clear();
  contents.reserve(file.size);
  const auto append = [&](const LinkedBlock&, std::string_view payload) {
    contents += payload.substr(0, file.size - contents.size());
  };
  return WalkChain(file.blocks.first, layout_.BlocksFor(file.size), window, append);
}

// Neighbouring blocks go out in one write, with the links between their payloads as they are.
bool StoreVolume::WriteContents(std::span<const LinkedBlock> blocks, std::string_view bytes) {
  if (broken_) return false;
  std::string run;
  BlockOffset runStart = 0;
  for (const auto& [offset, link] : blocks) {
    if (offset != runStart + run.size()) {
      if (!run.empty() && !WriteAt(*file_, runStart, run)) return false;
      run.clear();
      runStart = offset;
    }
    const std::string_view payload = bytes.substr(0, layout_.PayloadSize());
    run.append(EncodeLink(link)).append(payload);
    bytes.remove_prefix(payload.size());
  }
  return run.empty() || WriteAt(*file_, runStart, run);
}

bool StoreVolume::ReadPayload(BlockOffset block, std::span<char> payload) {
  return !broken_ && IsDataBlock(block) && ReadAt(*file_, block + kBlockLinkLength, payload);
}

bool StoreVolume::WritePayload(BlockOffset block, std::string_view payload) {
  return !broken_ && IsDataBlock(block) && WriteAt(*file_, block + kBlockLinkLength, payload);
}

}  // namespace zorvane
