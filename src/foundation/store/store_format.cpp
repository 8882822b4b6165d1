/*
 * Turns store records into byte strings of fixed length and back. The encoders hand their fields
 * to a FieldWriter and the decoders take them from a FieldReader. Both only move forward, so the
 * order of the calls is the format, and an encoder and its decoder must name the same fields in
 * the same order. Whether a chain's ends make sense is left to IsPlausibleChain.
 */
#include "foundation/store/store_format.h"

#include <bit>
#include <cstring>
#include <initializer_list>

namespace zorvane {
namespace {

// Numbers are copied in the machine's own byte order, so the file is little-endian only where this
// holds.
static_assert(std::endian::native == std::endian::little);

constexpr std::uint64_t kVersion = 1;
constexpr std::size_t kNumberLength = sizeof(std::uint64_t);
constexpr std::size_t kNameTagField = kMaxNameTagLength + 1;
// Written as zeros and skipped on reading, so other values here are lost when an entry is encoded
// again.
constexpr std::size_t kReservedEntryBytes = 3 * kNumberLength;

// Fills a zeroed record field by field.
class FieldWriter {
 public:
  explicit FieldWriter(std::size_t length) : bytes_(length, '\0') {}

  void Numbers(std::initializer_list<std::uint64_t> values) {
    for (const std::uint64_t value : values) StoreU64(value, Take(kNumberLength));
  }
  // A longer text is cut without notice. The last byte stays zero, so a field of 72 holds at most
  // 71 characters.
  void Text(std::string_view text, std::size_t field) { text.copy(Take(field), field - 1); }
  // Answers where the field starts: with 16 bytes used, taking 8 gives offset 16 and leaves 24
  // used. The fields must fit the length given at construction.
  char* Take(std::size_t length) { return bytes_.data() + (used_ += length) - length; }
  std::string Finish() { return std::move(bytes_); }

 private:
  std::string bytes_;
  std::size_t used_ = 0;
};

class FieldReader {
 public:
  explicit FieldReader(std::string_view bytes) : rest_(bytes) {}

  std::uint64_t Number() { return LoadU64(Take(kNumberLength).data()); }
  void Numbers(std::initializer_list<std::uint64_t*> fields) {
    for (std::uint64_t* field : fields) *field = Number();
  }
  // False when the field has no terminating zero.
  bool Text(std::string& text, std::size_t field) {
    const std::string_view bytes = Take(field);
    // Without a zero, find gives npos and the text gets the whole field, so its size equals the
    // field's.
    text = bytes.substr(0, bytes.find('\0'));
    return text.size() < field;
  }
  std::string_view Take(std::size_t length) {
    const std::string_view taken = rest_.substr(0, length);
    rest_.remove_prefix(length);
    return taken;
  }

 private:
  std::string_view rest_;
};

}  // namespace

std::uint64_t LoadU64(const char* bytes) {
  std::uint64_t value = 0;
  std::memcpy(&value, bytes, sizeof value);
  return value;
}

void StoreU64(std::uint64_t value, char* bytes) { std::memcpy(bytes, &value, sizeof value); }

std::string EncodeLink(const BlockLink& link) {
  FieldWriter out(kBlockLinkLength);
  out.Numbers({static_cast<std::uint64_t>(link.recordKind), link.prev, link.next});
  return out.Finish();
}

BlockLink DecodeLink(std::string_view bytes) {
  FieldReader in(bytes);
  // Braces evaluate their parts from left to right, which keeps the three reads in file order.
  return {static_cast<RecordKind>(in.Number()), in.Number(), in.Number()};
}

std::string EncodeHeader(const StoreLayout& layout, const StoreHeader& header) {
  FieldWriter out(layout.HeaderLength());
  out.Numbers({kVersion, 0});
  out.Text(header.nameTag, kNameTagField);
  out.Text(header.description, layout.textField);
  out.Numbers({header.blockCount, header.initialBlockCount, header.growthStep});
  out.Numbers({header.rootSubdirectoryCount, header.rootFileCount, header.rootFirst, header.rootLast});
  for (const BlockChain& chain : {header.free, header.pending}) {
    out.Numbers({chain.count, chain.first, chain.last});
  }
  // The layout is stored too, so that DecodeHeader can refuse a store made with other sizes.
  out.Numbers({layout.blockSize});
  for (const std::uint64_t blocks : layout.RegionSizes()) out.Numbers({blocks});
  return out.Finish();
}

std::optional<StoreHeader> DecodeHeader(const StoreLayout& layout, std::string_view bytes) {
  FieldReader in(bytes);
  StoreHeader header;
  if (in.Number() != kVersion || in.Number() != 0) return std::nullopt;
  if (!in.Text(header.nameTag, kNameTagField)) return std::nullopt;
  if (!in.Text(header.description, layout.textField)) return std::nullopt;
  in.Numbers({&header.blockCount, &header.initialBlockCount, &header.growthStep});
  in.Numbers({&header.rootSubdirectoryCount, &header.rootFileCount, &header.rootFirst, &header.rootLast});
  for (BlockChain* chain : {&header.free, &header.pending}) {
    in.Numbers({&chain->count, &chain->first, &chain->last});
  }
  if (in.Number() != layout.blockSize) return std::nullopt;
  for (const std::uint64_t blocks : layout.RegionSizes()) {
    if (in.Number() != blocks) return std::nullopt;
  }
  return header;
}

std::string EncodeEntry(const StoreLayout& layout, const EntryRecord& entry) {
  FieldWriter out(layout.EntryLength());
  // These 24 bytes are laid out as in EncodeLink, so DecodeLink on an entry's block gives its
  // siblings.
  out.Numbers({static_cast<std::uint64_t>(RecordKind::Entry), entry.prevSibling, entry.nextSibling});
  out.Numbers({entry.selfOffset, static_cast<std::uint64_t>(entry.entryKind)});
  out.Text(entry.name, layout.textField);
  out.Numbers({entry.values.userValue1, entry.values.userValue2});
  out.Take(kReservedEntryBytes);
  out.Numbers({entry.subdirectoryCount, entry.fileCount});
  out.Numbers({entry.blocks.count, entry.size, entry.blocks.first, entry.blocks.last});
  return out.Finish();
}

std::optional<EntryRecord> DecodeEntry(const StoreLayout& layout, std::string_view bytes) {
  FieldReader in(bytes);
  EntryRecord entry;
  in.Take(sizeof(RecordKind));
  in.Numbers({&entry.prevSibling, &entry.nextSibling, &entry.selfOffset});
  entry.entryKind = static_cast<EntryKind>(in.Number());
  // The enum has a fixed underlying type, so it can hold whatever number was read until this
  // check.
  if (entry.entryKind != EntryKind::Directory && entry.entryKind != EntryKind::File) return std::nullopt;
  if (!in.Text(entry.name, layout.textField)) return std::nullopt;
  in.Numbers({&entry.values.userValue1, &entry.values.userValue2});
  in.Take(kReservedEntryBytes);
  in.Numbers({&entry.subdirectoryCount, &entry.fileCount});
  in.Numbers({&entry.blocks.count, &entry.size, &entry.blocks.first, &entry.blocks.last});
  return entry;
}

bool IsPlausibleChain(const StoreLayout& layout, const BlockChain& chain, std::uint64_t blockCount) {
  if (chain.count == 0) return chain.first == 0 && chain.last == 0;
  // Tests the ends only, not the links between them. With small blocks 536 are reserved, so the
  // lowest valid offset is 536 * 256 = 137216. A single block must be both ends, and a longer
  // chain needs two different ones.
  return chain.count < blockCount && layout.IsDataBlock(chain.first, blockCount) &&
         layout.IsDataBlock(chain.last, blockCount) && (chain.count == 1) == (chain.first == chain.last);
}

}  // namespace zorvane
