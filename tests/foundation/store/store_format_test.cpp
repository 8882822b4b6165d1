/*
 * Pins the store's on-disk format byte by byte, and what opening makes of images that depart from
 * it. The helpers build bytes as strings; the tests compare these with what a store wrote, or
 * patch them into an image that a MemoryStore then opens. WithJournal goes furthest and lays a
 * complete sealed journal into an image. The fixed offsets hold only for kSmallBlocks, whose
 * blocks have 256 bytes, and many of them rest on free blocks being handed out in ascending order.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "crypto/md5.h"
#include "store_image.h"
#include "support/paths.h"

namespace zorvane::test {
namespace {

// Offsets in the small configuration.
constexpr BlockOffset kJournal = 0x10400;
// The journal's header block and its 15 slots come before this: 0x10400 + 16 * 256 = 0x11400.
constexpr BlockOffset kCommit = 0x11400;
// Block 536, the first after the reserved ones: 536 * 256 = 0x21800. In a store without free
// blocks this is also the end of the file.
constexpr BlockOffset kFirstData = 0x21800;

// Each value becomes 8 bytes, lowest first: 0x10400 gives 00 04 01 and five zeros.
std::string Numbers(std::initializer_list<std::uint64_t> values) {
  std::string bytes;
  for (std::uint64_t value : values) {
    for (int i = 0; i < 8; ++i, value >>= 8) bytes += static_cast<char>(value);
  }
  return bytes;
}

// The text must not be longer than `length`, since the subtraction is unsigned and would wrap.
std::string Padded(std::string text, std::size_t length) { return text.append(length - text.size(), '\0'); }

// The size stays the same as long as the patch ends within the image, so later offsets remain
// valid.
std::string Patched(std::string image, std::size_t offset, std::string_view bytes) {
  return image.replace(offset, bytes.size(), bytes);
}

struct Slot {
  std::uint64_t kind;
  BlockOffset target;
  std::string payload;
};

// The digest covers the header block and every padded payload, so the seal can only be made once
// the last slot is in place.
std::string WithJournal(std::string image, const std::vector<Slot>& slots) {
  std::string area = Padded(Numbers({0xAAAAAAAA'AAAAAAAE, slots.size()}), 256);
  for (std::size_t i = 0; i < slots.size(); ++i) {
    // Kinds start at 16 and targets at 136, which leaves room for 15 slots; a sixteenth kind would
    // overwrite the first target. Slot 2 has its kind at 32, its target at 152 and its payload at
    // 768.
    area = Patched(area, 16 + 8 * i, Numbers({slots[i].kind}));
    area = Patched(area, 136 + 8 * i, Numbers({slots[i].target})) + Padded(slots[i].payload, 256);
  }
  const std::string seal = std::string(16, '\xAA').append(AsBytes(Md5OfBuffer(area)));
  return Patched(Patched(std::move(image), kJournal, area), kCommit, seal);
}

TEST(StoreFormat, ANewStoreHasTheDocumentedBytes) {
  const struct {
    StoreLayout layout;
    std::uint64_t asked, blocks;
    std::string free, regions;
  } cases[] = {
      {kLargeBlocks, 776, 776, Numbers({512, 0x84000, 775 * 2048}), Numbers({2048, 1, 67, 1, 127, 1, 67})},
      {kSmallBlocks, 2584, 2584, Numbers({2048, 0x21800, 2583 * 256}), Numbers({256, 1, 259, 1, 15, 1, 259})},
      {kSmallBlocks, 0, 536, Numbers({0, 0, 0}), Numbers({256, 1, 259, 1, 15, 1, 259})},
  };
  // Asking for 0 blocks still gives the 536 reserved ones, with an empty free list. Asking for
  // 2584 leaves 2584 - 536 = 2048 free.
  for (const auto& [layout, asked, blocks, free, regions] : cases) {
    const ScratchFolder folder;
    FileStore store(layout);
    ASSERT_EQ(store.Create(folder / "s", std::string(200, 'd'), asked, 9, "ZARIVAZ"), StoreResult::Ok);
    const std::string image = *ReadWholeFile(folder / "s");
    // The description of 200 characters is cut so that a closing zero fits: 71 of them stay in the
    // small layout's 72 bytes.
    const std::string header = Numbers({1, 0}) + Padded("ZARIVAZ", 8) +
                               Padded(std::string(layout.textField - 1, 'd'), layout.textField) +
                               Numbers({blocks, blocks, 9, 0, 0, 0, 0}) + free + Numbers({0, 0, 0}) + regions;
    const std::size_t reserved = layout.ReservedBlocks() * layout.blockSize;
    EXPECT_EQ(image.size(), blocks * layout.blockSize);
    EXPECT_TRUE(image.substr(0, reserved) == Padded(header, reserved));
    EXPECT_TRUE(AuditImage(layout, image).empty());
  }
}

TEST(StoreFormat, AFileHasTheDocumentedBytes) {
  MemoryStore memory(kSmallBlocks, NewStoreImage(kSmallBlocks, 4, 0));
  ASSERT_TRUE(memory.store.CreateFile("\\", "row", {}, {7, 8}));
  ASSERT_TRUE(memory.store.PutFile("\\", "row", Pattern(240), IfExists::Replace));
  const BlockOffset one = kFirstData + 256, two = kFirstData + 512;
  // A block carries 232 bytes after its 24 bytes of links, so 240 bytes take two blocks, the
  // second holding 8. The replace keeps the entry in its block, along with the 7 and 8 set at
  // creation.
  EXPECT_EQ(memory.disk.bytes.substr(kFirstData, 768),
            Padded(Numbers({2, 0, 0, kFirstData, 2}) + Padded("row", 72) +
                       Numbers({7, 8, 0, 0, 0, 0, 0, 2, 240, one, two}),
                   256) +
                Numbers({3, 0, two}) + Pattern(232) +
                Padded(Numbers({0, one, 0}) + Pattern(240).substr(232), 256));
  // A finished change leaves neither journal header nor seal behind, so the next opening finds
  // nothing to apply.
  EXPECT_EQ(memory.disk.bytes.substr(kJournal, 256) + memory.disk.bytes.substr(kCommit, 256),
            Padded("", 512));
}

TEST(StoreFormat, OpeningAppliesOnlyASoundSealedJournal) {
  const std::string image = NewStoreImage(kSmallBlocks, 0, 3);
  const BlockOffset last = kFirstData + 512;
  const std::string grown =
      Patched(Patched(image.substr(0, 256), 96, Numbers({539})), 152, Numbers({3, kFirstData, last}));
  // Only the two ends of the new run of three blocks are journaled; the middle one, at kFirstData
  // + 256, appears just as their neighbour.
  const Slot runStart{0xA'0000000A, kFirstData, Numbers({0, 0, kFirstData + 256})};
  const Slot runEnd{0xA'0000000A, last, Numbers({0, last - 256, 0})};
  const Slot header{170, 0, grown};
  const std::string sealed = WithJournal(image, {runStart, runEnd, header});

  MemoryStore applied(kSmallBlocks, sealed);
  ASSERT_TRUE(applied.store.IsOpen());
  EXPECT_EQ(applied.disk.bytes.size(), 539u * 256);
  EXPECT_EQ(applied.disk.bytes.substr(kCommit, 256), Padded("", 256));
  AuditImage(kSmallBlocks, applied.disk.bytes);

  // A journal that does not match its seal counts as never sealed: the store opens as it was,
  // without a write. The four offsets hit a kind, a payload, the seal's marker and its digest.
  for (const std::size_t damaged : {kJournal + 20, kJournal + 700, kCommit + 3, kCommit + 20}) {
    MemoryStore dropped(kSmallBlocks, Patched(sealed, damaged, "?"));
    EXPECT_TRUE(dropped.store.IsOpen()) << damaged;
    EXPECT_EQ(dropped.disk.writes, 0u) << damaged;
  }

  const std::vector<Slot> hostile[] = {
      {runStart, runEnd},
      {runStart, header},
      {runEnd, runStart, header},
      {header},
      {runStart, runEnd, {170, 256, grown}},
      {runStart, runEnd, header, {10, last + 256, Numbers({0, 0, 0})}},
      {runStart, runEnd, header, {10, kJournal, Numbers({0, 0, 0})}},
      {runStart, runEnd, header, {11, last, Numbers({0, 0, 0})}},
  };
  // These journals all match their seals, so they are refused for what their slots say, and before
  // the first of them is copied. For example, last + 256 is 539 * 256, just past the end of the
  // grown store.
  for (const auto& slots : hostile) {
    MemoryStore refused(kSmallBlocks, WithJournal(image, slots));
    EXPECT_FALSE(refused.store.IsOpen()) << &slots - hostile;
    EXPECT_EQ(refused.disk.writes, 0u) << &slots - hostile;
  }
}

TEST(StoreFormat, APendingRunIsHandedOutFirst) {
  const std::string image = NewStoreImage(kSmallBlocks, 2, 0);
  // This empties the free list and describes a pending run of two blocks behind it. The file needs
  // both, one for its entry and one for its data, and a growth step of 0 rules out new ones.
  MemoryStore memory(kSmallBlocks, Patched(image, 152, Numbers({0, 0, 0, 2, kFirstData, kFirstData + 256})));
  ASSERT_TRUE(memory.store.PutFile("\\", "f", "x", IfExists::Fail));
  EXPECT_EQ(AuditImage(kSmallBlocks, memory.disk.bytes), (StoreContents{{"\\f", "x"}}));
}

TEST(StoreFormat, GrowsByAtLeastItsStepBehindTheOldTail) {
  const struct {
    std::uint64_t growthStep, dataBlocks, blocksAfter, freeAfter;
  } cases[] = {{5, 4, 543, 2}, {5, 20, 557, 0}, {0, 4, 538, 2}};
  // The file takes its data blocks and one for the entry, and two are free. With 4 data blocks 3
  // are missing, so the step of 5 applies: 538 + 5 = 543, and 2 stay free. With 20, 19 are
  // missing, more than the step, so the store grows by 19 to 557. A step of 0 forbids growth, and
  // the failed put changes nothing.
  for (const auto& [growthStep, dataBlocks, blocksAfter, freeAfter] : cases) {
    MemoryStore memory(kSmallBlocks, NewStoreImage(kSmallBlocks, 2, growthStep));
    const std::string bytes = Pattern(dataBlocks * 232);
    EXPECT_EQ(memory.store.PutFile("\\", "f", bytes, IfExists::Fail), growthStep != 0);
    const StoreHeader header = *memory.store.GetHeader();
    EXPECT_EQ(std::tuple(header.blockCount, header.initialBlockCount, header.free.count),
              std::tuple(blocksAfter, 538u, freeAfter));
    EXPECT_EQ(AuditImage(kSmallBlocks, memory.disk.bytes).size(), growthStep != 0 ? 1u : 0u);
    if (growthStep == 0) continue;
    // The two old free blocks go first, and the new ones follow them in order.
    const EntryRecord file = *memory.store.GetEntryInfo(EntryKind::File, "\\f");
    EXPECT_EQ(std::tuple(file.selfOffset, file.blocks.first), std::tuple(kFirstData, kFirstData + 256));
    // The link to the next block is at byte 16. It leads from the last old block to block 538, the
    // first new one.
    EXPECT_EQ(LoadU64(&memory.disk.bytes[kFirstData + 256 + 16]), kFirstData + 512);
  }
}

TEST(StoreFormat, OpeningRefusesADamagedStore) {
  MemoryStore sound(kSmallBlocks, NewStoreImage(kSmallBlocks, 8, 0));
  // Creating `a` also creates its directory, whose entry takes the first block. The offsets of d,
  // a and b depend on this order.
  ASSERT_TRUE(sound.store.CreateFile("\\d\\a") && sound.store.PutFile("\\d", "b", "x", IfExists::Fail));
  const BlockOffset d = kFirstData, a = d + 256, b = d + 512;
  const struct {
    const char* what;
    std::size_t offset;
    std::string bytes;
  } cases[] = {
      {"version", 0, "\2"},
      {"name tag", 16, "mmil"},
      {"endless description", 24, std::string(72, 'x')},
      {"more blocks than the file has", 96, Numbers({545})},
      {"root count", 128, Numbers({1ull << 60})},
      {"free list in the journal", 160, Numbers({kJournal})},
      {"region size", 216, "\1"},
      {"directory inside itself", d + 152, Numbers({1, 0, 1, 256, d, d})},
      {"sibling cycle", b + 16, Numbers({a})},
      {"sibling beyond the end", b + 16, Numbers({1ull << 40})},
      {"unknown kind", a + 32, "\3"},
      {"endless name", a + 40, std::string(72, 'x')},
      {"repeated name", b + 40, "a"},
      {"size beyond the blocks", b + 176, Numbers({233})},
      {"block count", b + 168, Numbers({1ull << 50})},
  };
  // Several values miss by the least possible: the file has 536 + 8 = 544 blocks, not 545, and the
  // one block of `b` holds 232 bytes, not 233.
  for (const auto& [what, offset, bytes] : cases) {
    EXPECT_FALSE(MemoryStore(kSmallBlocks, Patched(sound.disk.bytes, offset, bytes)).store.IsOpen()) << what;
  }
  EXPECT_FALSE(MemoryStore(kLargeBlocks, sound.disk.bytes).store.IsOpen());

  // A damaged free list must not hand out a block that is in use.
  MemoryStore crossed(kSmallBlocks, Patched(sound.disk.bytes, 160, Numbers({a})));
  // Opening does not notice this, as `b` can still be read; the change is refused when it would
  // take the block of `a`.
  EXPECT_FALSE(crossed.store.CreateFile("\\c"));
  EXPECT_EQ(crossed.store.GetFile("\\d", "b"), "x");
}

}  // namespace
}  // namespace zorvane::test
