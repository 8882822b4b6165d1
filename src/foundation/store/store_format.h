#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The records of a store file; docs/formats.md has their byte offsets.
namespace zorvane {

// Where a block starts in the store file; 0 means none.
using BlockOffset = std::uint64_t;

constexpr std::size_t kBlockLinkLength = 24;
constexpr std::size_t kMaxNameTagLength = 7;

// The sizes in which the two configurations of the format differ.
struct StoreLayout {
  std::size_t blockSize;
  std::size_t textField;  // The length of the description and of a name, with the terminating zero.
  std::size_t spareBlocks;
  std::size_t journalSlots;

  constexpr std::size_t PayloadSize() const { return blockSize - kBlockLinkLength; }
  constexpr std::size_t HeaderLength() const { return 184 + textField; }
  constexpr std::size_t EntryLength() const { return 128 + textField; }
  constexpr std::size_t MaxNameLength() const { return textField - 1; }

  // In blocks: header, spare, journal directory, journal slots, commit block, spare.
  constexpr std::array<std::uint64_t, 6> RegionSizes() const {
    return {1, spareBlocks, 1, journalSlots, 1, spareBlocks};
  }
  constexpr std::uint64_t ReservedBlocks() const { return 3 + 2 * spareBlocks + journalSlots; }
  constexpr BlockOffset JournalOffset() const { return (1 + spareBlocks) * blockSize; }
  constexpr BlockOffset CommitOffset() const { return JournalOffset() + (1 + journalSlots) * blockSize; }

  // The number of data blocks that hold so many bytes.
  constexpr std::uint64_t BlocksFor(std::uint64_t bytes) const {
    return bytes / PayloadSize() + (bytes % PayloadSize() != 0);
  }
  // Whether a block after the reserved ones starts there, in a store of `blockCount` blocks.
  constexpr bool IsDataBlock(BlockOffset offset, std::uint64_t blockCount) const {
    return offset % blockSize == 0 && offset / blockSize >= ReservedBlocks() &&
           offset / blockSize < blockCount;
  }
};

// For the picture archive, the backup index and the updater.
constexpr StoreLayout kLargeBlocks{
    .blockSize = 2048, .textField = 128, .spareBlocks = 67, .journalSlots = 127};
// For database files.
constexpr StoreLayout kSmallBlocks{.blockSize = 256, .textField = 72, .spareBlocks = 259, .journalSlots = 15};

// What a block was last written as. Nothing depends on it.
enum class RecordKind : std::uint64_t { Free = 0, Entry = 2, Data = 3 };
enum class EntryKind : std::uint64_t { Directory = 1, File = 2 };

// The start of every block after the reserved ones.
struct BlockLink {
  RecordKind recordKind = RecordKind::Free;
  BlockOffset prev = 0;
  BlockOffset next = 0;
};

// A doubly linked list of blocks: the free list, the entries of a directory or the contents of a file.
struct BlockChain {
  std::uint64_t count = 0;
  BlockOffset first = 0;
  BlockOffset last = 0;
};

struct StoreHeader {
  std::string nameTag;
  std::string description;
  std::uint64_t blockCount = 0;
  std::uint64_t initialBlockCount = 0;
  std::uint64_t growthStep = 0;  // 0 forbids growth.
  std::uint64_t rootSubdirectoryCount = 0;
  std::uint64_t rootFileCount = 0;
  BlockOffset rootFirst = 0;
  BlockOffset rootLast = 0;
  BlockChain free;
  BlockChain pending;  // Blocks that belong to nobody and are due to return to the free list.
};

// Kept with an entry for whoever creates it.
struct UserValues {
  std::uint64_t userValue1 = 0;
  std::uint64_t userValue2 = 0;
};

struct EntryRecord {
  BlockOffset prevSibling = 0;
  BlockOffset nextSibling = 0;
  BlockOffset selfOffset = 0;
  EntryKind entryKind = EntryKind::Directory;
  std::string name;
  UserValues values;
  std::uint64_t subdirectoryCount = 0;
  std::uint64_t fileCount = 0;
  std::uint64_t size = 0;  // Of a file's contents, or of a directory's entry blocks.
  BlockChain blocks;       // A file's data blocks or a directory's entries.
};

// Little-endian, like every number in the file.
std::uint64_t LoadU64(const char* bytes);
void StoreU64(std::uint64_t value, char* bytes);

std::string EncodeLink(const BlockLink& link);
std::string EncodeHeader(const StoreLayout& layout, const StoreHeader& header);
std::string EncodeEntry(const StoreLayout& layout, const EntryRecord& entry);

// `bytes` holds at least the record's length.
BlockLink DecodeLink(std::string_view bytes);
// None for another version or layout, and for a text without an end.
std::optional<StoreHeader> DecodeHeader(const StoreLayout& layout, std::string_view bytes);
// None for an unknown kind and for a name without an end.
std::optional<EntryRecord> DecodeEntry(const StoreLayout& layout, std::string_view bytes);

// Whether the chain fits a store of `blockCount` blocks and has ends exactly when it has blocks.
bool IsPlausibleChain(const StoreLayout& layout, const BlockChain& chain, std::uint64_t blockCount);

}  // namespace zorvane
