/*
 * Tests FileStore, which keeps a tree of directories and files inside one disk file, both through
 * its calls and by auditing the raw image. The life-cycle tests use real files; the others run on
 * a MemoryStore, whose disk is a string of bytes and can be made to fail. AuditImage turns those
 * bytes into contents by path, where a directory ends in a backslash. Blocks of the small layout
 * hold 232 bytes of data, which is behind sizes such as 231, 233 and 464.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "platform/gbk.h"
#include "store_image.h"
#include "support/paths.h"

namespace zorvane::test {
namespace {

TEST(StoreLifeCycle, OpensOnlyItsOwnKindAndLeavesNoStrayFile) {
  const ScratchFolder folder;
  FileStore store(kLargeBlocks);
  // Opening a store that does not exist must not create its file.
  EXPECT_EQ(store.Open(folder / "s"), StoreResult::Failed);
  EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));

  ASSERT_EQ(store.Create(folder / "s", "ssq", 0, 4, "UPDATER"), StoreResult::Ok);
  ASSERT_TRUE(store.PutFile("\\0", "f", Pattern(9000), IfExists::Fail));
  // Renaming the root changes the description of the store, which reads other instead of ssq after
  // reopening.
  ASSERT_TRUE(store.RenameDirectory("\\", "other"));
  // The last argument is compared with regard to case. The failed Open also leaves the store
  // closed, although it was open before.
  EXPECT_EQ(store.Open(folder / "s", "updater"), StoreResult::Failed);
  // An operand runs only if those before it returned false, so a passing line has tried all four.
  EXPECT_FALSE(store.IsOpen() || store.DirectoryExists("\\") || store.MakeDirectory("\\") || store.Sync());

  ASSERT_EQ(store.Open(folder / "s", "UPDATER"), StoreResult::Ok);
  EXPECT_EQ(store.GetStoreInfo()->description, "other");
  EXPECT_EQ(store.GetFile("\\0", "f"), Pattern(9000));
  // A limit one byte below the size refuses the file instead of cutting it short.
  EXPECT_FALSE(store.GetFile("\\0", "f", 8999));
}

TEST(StoreLifeCycle, AnInterruptedCreateKeepsTheOldFile) {
  const ScratchFolder folder;
  ASSERT_TRUE(ReplaceFile(folder / "s", "old"));
  // The disk is declared before the store, so it outlives the reference that the store may hold.
  MemoryDisk disk("");
  disk.Inject(MemoryDisk::Fault::Stop, 2);
  // The opener creates a real file at the path it is given but hands back the memory disk that
  // stops. An unfinished file thus does lie in the folder, and Create has to remove it.
  FileStore store(kSmallBlocks, true, [&](const std::filesystem::path& path, IfMissing ifMissing) {
    OpenDiskFile(path, ifMissing);
    return RefPtr<IDiskFile>(&disk);
  });
  EXPECT_EQ(store.Create(folder / "s", "", 600, 1), StoreResult::Failed);
  // The old contents survive because the path is taken over only by a finished store.
  EXPECT_EQ(ReadWholeFile(folder / "s"), "old");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
}

TEST(StorePaths, AreNormalised) {
  // The results start from \a\b. Blanks around a part are trimmed and one trailing backslash is
  // dropped. Going up may reach the root but not pass it, so two steps up from \x give no path.
  // Neither does an empty or blank part.
  const struct {
    const char* path;
    std::optional<std::string> result;
  } cases[] = {{"c", R"(\a\b\c)"},
               {R"(..\c)", R"(\a\c)"},
               {R"( .\ c \. )", R"(\a\b\c)"},
               {R"(a\)", R"(\a\b\a)"},
               {"\\", "\\"},
               {R"(..\..)", "\\"},
               {R"(\x\..\..)", {}},
               {R"(a\\b)", {}},
               {R"(\\)", {}},
               {R"(a\ \b)", {}},
               {"  ", {}}};
  for (const auto& [path, result] : cases)
    EXPECT_EQ(FileStore::NormalizePath(R"(\a\b)", path), result) << path;
  // A current directory without a leading backslash counts as the root.
  EXPECT_EQ(FileStore::NormalizePath("x", "c"), "\\c");
}

class Store : public testing::Test {
 protected:
  std::string Children(std::string_view directory) {
    std::string names;
    // The loop ends at the first index that has no child.
    for (int i = 0; const auto child = store_.GetChildAt(directory, i); ++i) names += child->name;
    return names;
  }

  // store_ refers into memory_, so memory_ has to be declared first.
  MemoryStore memory_{kSmallBlocks, NewStoreImage(kSmallBlocks, 0, 64)};
  FileStore& store_ = memory_.store;
};

TEST_F(Store, PlacesAndSelectsEntries) {
  // The order shows where N lands among a, z and b. An empty Placement puts it last, and
  // PlaceMode::End with an empty name puts it first. An index counts from 0, so 2 is the place
  // before b; -1 means last, and text that is no number acts like 0. Since a is a file,
  // AfterDirectory does not find it and nothing is created.
  const struct {
    Placement place;
    const char* order;
  } cases[] = {{{}, "azbN"},
               {{PlaceMode::End, ""}, "Nazb"},
               {{PlaceMode::Index, "2"}, "azNb"},
               {{PlaceMode::Index, "-1"}, "azbN"},
               {{PlaceMode::Index, "none"}, "Nazb"},
               {{PlaceMode::AfterFile, "a"}, "aNzb"},
               {{PlaceMode::AfterDirectory, "z"}, "azNb"},
               {{PlaceMode::AfterDirectory, "a"}, "azb"}};
  // The blanks around b are dropped, so the directory lists a, z and b.
  ASSERT_TRUE(store_.CreateFile("\\d\\a") && store_.MakeDirectory("\\d\\z") &&
              store_.CreateFile("\\d", " b "));
  for (const auto& [place, order] : cases) {
    store_.CreateFile("\\d", "N", place);
    EXPECT_EQ(Children("\\d"), order);
    store_.DeleteFile("\\d\\N");
  }
  EXPECT_EQ(store_.GetChildInfo("\\d", Placement::AtIndex(1))->name, "z");
  EXPECT_EQ(store_.GetChildInfo("\\d", {PlaceMode::AfterFile, "a"})->name, "z");
  // Used to select, a placement must hit an entry: nothing follows b, and -1 does not stand for
  // the last one here.
  EXPECT_FALSE(store_.GetChildInfo("\\d", {PlaceMode::AfterFile, "b"}));
  EXPECT_FALSE(store_.GetChildInfo("\\d", {PlaceMode::Index, "-1"}));
  // The size of a directory comes from its entries: three of them at 256 bytes each.
  const auto info = store_.GetEntryInfo(EntryKind::Directory, "d");
  EXPECT_EQ(std::tuple(info->subdirectoryCount, info->fileCount, info->size), std::tuple(1u, 2u, 3u * 256));
}

TEST_F(Store, SortsFindsAndListsNamesByAllTheirBytes) {
  // Names that agree in their first eight bytes, one that is the start of others, and bytes above 0x7F.
  const std::vector<std::string> names = {"abcdefgh2", "abcdefgh10", "abcdefgh", "abcdefg",
                                          "\xB0\xA1x", "abcdefgh1",  "b"};
  for (const std::string& name : names) ASSERT_TRUE(store_.CreateFile("\\d", name)) << name;
  std::vector<std::string> sorted = names;
  // Strings compare their chars as unsigned bytes, so the name that starts with 0xB0 comes last,
  // and the store must agree.
  std::ranges::sort(sorted);
  for (std::size_t i = 0; i < sorted.size(); ++i) {
    EXPECT_EQ(store_.GetSortedChildName("\\d", i), sorted[i]);
    EXPECT_TRUE(store_.GetFile("\\d", sorted[i])) << sorted[i];
  }
  EXPECT_FALSE(store_.GetFile("\\d", "abcdefgh3"));
  // The second argument is a prefix. The answer keeps the order in the directory and is not
  // sorted: abcdefgh10 was created before abcdefgh1.
  EXPECT_EQ(store_.ListFiles("\\d", "abcdefgh1"), (std::vector<std::string>{"abcdefgh10", "abcdefgh1"}));
  EXPECT_EQ(store_.ListFiles("\\d", "abcdefgh"),
            (std::vector<std::string>{"abcdefgh2", "abcdefgh10", "abcdefgh", "abcdefgh1"}));
  using Names = std::vector<std::string>;
  // Beginnings are cut by bytes, sorted and listed once, so a length of 1 splits the two-byte
  // character. A name shorter than the length stands whole. With 9, abcdefgh1 stands for itself
  // and for abcdefgh10.
  EXPECT_EQ(store_.ListFileNameBeginnings("\\d", 1), (Names{"a", "b", "\xB0"}));
  EXPECT_EQ(store_.ListFileNameBeginnings("\\d", 8), (Names{"abcdefg", "abcdefgh", "b", "\xB0\xA1x"}));
  EXPECT_EQ(store_.ListFileNameBeginnings("\\d", 9),
            (Names{"abcdefg", "abcdefgh", "abcdefgh1", "abcdefgh2", "b", "\xB0\xA1x"}));
}

TEST_F(Store, TakesOnlyNamesThatAPathCanReach) {
  // 71 bytes is the longest name taken; 72 is refused below. The GBK character here ends in 0x5C,
  // the backslash, which must not be read as a separator in a path.
  for (const std::string& name :
       {std::string(71, 'n'), std::string("\1key\1"), "錦"_gbk, std::string("\xB0")}) {
    EXPECT_TRUE(store_.PutFile("\\" + "錦"_gbk, name, "x", IfExists::Fail));
    EXPECT_TRUE(store_.DeleteFile("\\" + "錦"_gbk + "\\" + name));
  }
  for (const std::string& name :
       std::vector<std::string>{std::string(72, 'n'), "a\\b", "..", " ", {"a\0b", 3}}) {
    // Replace rules out that an existing file causes the refusal, so it must come from the name.
    EXPECT_FALSE(store_.PutFile("\\", name, "x", IfExists::Replace)) << name;
  }
  // A lone lead byte may end a path, as the file above shows. In the name of a directory, the
  // backslash that follows would be read as its second byte.
  EXPECT_FALSE(store_.MakeDirectory("\\", "\xB0"));
  // A path that ends in a backslash names no file.
  EXPECT_FALSE(store_.CreateFile("\\") || store_.CreateFile("\\f\\"));
  ASSERT_TRUE(store_.CreateFile("\\f"));
  EXPECT_FALSE(store_.CreateFile("\\f") || store_.DeleteFile("\\f\\") || store_.RenameFile("\\gone", "gone"));
}

TEST_F(Store, MakesAncestorsAndFollowsTheCurrentDirectory) {
  // The flag starts as true, so the first call has to clear it.
  bool existed = true;
  EXPECT_TRUE(store_.MakeDirectory(R"(\a\b\c)", {}, {}, {5, 6}, &existed) && !existed);
  EXPECT_TRUE(store_.MakeDirectory(R"(\a\b)", "c", {}, {}, &existed) && existed);
  EXPECT_FALSE(store_.SetCurrentDirectory("b"));
  ASSERT_TRUE(store_.SetCurrentDirectory(R"(a\b)"));
  // From \a\b this is \a, which was made only on the way to c and still received the values.
  EXPECT_EQ(store_.GetEntryInfo(EntryKind::Directory, "..")->values.userValue2, 6u);
  EXPECT_TRUE(store_.CreateFile("f") && store_.FindEntry(EntryKind::File, R"(\a\b\f)"));
  // Removing the root empties it. The current directory goes with it, so the store falls back to
  // the root.
  EXPECT_TRUE(store_.RemoveDirectory("\\"));
  EXPECT_EQ(store_.GetCurrentDirectory(), "\\");
  EXPECT_TRUE(AuditImage(kSmallBlocks, memory_.disk.bytes).empty());
}

// Emptying stops at the open file. What it handled before stays, emptied: the file without its data and the
// directory without its children.
TEST_F(Store, NeverChangesAnOpenFile) {
  ASSERT_TRUE(store_.CreateFile(R"(\d\e\gone)") && store_.PutFile(R"(\d\g)", "f", "x", IfExists::Fail));
  // Index 0 puts a ahead of e and g, so that emptying \d handles a and e before it meets the open
  // file in g.
  ASSERT_TRUE(store_.PutFile("\\d", "a", Pattern(600), IfExists::Fail, Placement::AtIndex(0)));
  const std::string path = R"(\d\g\f)";
  FileStoreHandle* file = store_.OpenFile(path, "r");
  EXPECT_FALSE(store_.TruncateFile(path) || store_.DeleteFile(path) || store_.MoveFile(path, "\\") ||
               store_.RenameFile(path, "n") || store_.PutFile(R"(\d\g)", "f", "y", IfExists::Replace) ||
               store_.GetFile(R"(\d\g)", "f"));
  // RemoveDirectory comes last in the chain, because it changes the tree before it fails, as the
  // audit below shows.
  EXPECT_FALSE(store_.IsDirectoryIdle("\\d") || store_.RenameDirectory("\\d", "n") ||
               store_.MoveDirectory(R"(\d\g)", "\\") || store_.RemoveDirectory("\\d"));
  EXPECT_EQ(
      AuditImage(kSmallBlocks, memory_.disk.bytes),
      (StoreContents{{R"(\d\)", ""}, {R"(\d\a)", ""}, {R"(\d\e\)", ""}, {R"(\d\g\)", ""}, {path, "x"}}));
  EXPECT_TRUE(store_.CloseFile(file));
  // A handle can be closed only once; the second attempt is refused.
  EXPECT_FALSE(store_.CloseFile(file));
  EXPECT_TRUE(store_.RemoveDirectory("\\d"));
}

TEST_F(Store, AWalkReadsWhatGetFileWouldAndStopsWhenAsked) {
  for (const char* name : {"a", "b", "c"}) ASSERT_TRUE(store_.PutFile("\\t", name, name, IfExists::Fail));
  // The handle on b is left open on purpose, and d is there to show that directories are passed
  // over.
  ASSERT_TRUE(store_.MakeDirectory("\\t", "d") && store_.OpenFile("\\t\\b", "r"));
  std::vector<std::pair<std::string, std::optional<std::string>>> seen;
  const auto walk = [&](std::string_view directory, std::size_t stopAfter) {
    seen.clear();
    return store_.WalkFilesBackward(directory, "", [&](WalkedFile& file) {
      const auto bytes = file.Read();
      seen.emplace_back(file.Name(), bytes ? std::optional<std::string>(*bytes) : std::nullopt);
      // Returning false ends the walk and makes it return false as well. With 9 the limit is not
      // reached, as there are three files.
      return seen.size() < stopAfter;
    });
  };
  EXPECT_TRUE(walk("\\t", 9));
  // Files come from last to first. The open b is visited, but its Read fails, and the walk goes
  // on.
  EXPECT_EQ(seen, (decltype(seen){{"c", "c"}, {"b", std::nullopt}, {"a", "a"}}));
  EXPECT_FALSE(walk("\\t", 2));
  EXPECT_EQ(seen.size(), 2u);
  // A missing directory also returns false, so only the empty list tells it from a walk that was
  // stopped.
  EXPECT_FALSE(walk("\\none", 9));
  EXPECT_TRUE(seen.empty());
}

// Files added together end up in the very bytes that adding them one by one leaves, growth of the store
// included; only the journal's slots, which hold nothing once a commit is done, may differ. Adding stops at
// the first name that is taken or repeated.
TEST(StoreAddFiles, LaysFilesOutAsPuttingThemOneByOneDoes) {
  const StoreLayout& layout = kSmallBlocks;
  const std::string image = NewStoreImage(layout, 12, 8);
  std::vector<std::string> names;
  std::vector<std::string> contents;
  // The sizes cover an empty file, one byte less than a block, a full block, one byte more, and
  // several blocks.
  for (const std::size_t size : {0, 1, 231, 232, 233, 700, 5, 9, 1400, 60, 2, 3}) {
    names.push_back("f" + std::to_string(names.size()));
    contents.push_back(Pattern(size, static_cast<unsigned>(size)));
  }
  std::vector<NewFile> files;
  for (std::size_t i = 0; i < names.size(); ++i) files.push_back({names[i], contents[i]});
  // Trimmed, this is f0, which is taken by then. Adding stops there, and late is not tried.
  files.push_back({" f0 ", "again"});
  files.push_back({"late", "never"});

  MemoryStore one(layout, image);
  MemoryStore together(layout, image);
  // The first file creates \t in both images, so they differ only in how the later files are
  // added.
  ASSERT_TRUE(one.store.PutFile("\\t", "old", "old", IfExists::Fail));
  ASSERT_TRUE(together.store.PutFile("\\t", "old", "old", IfExists::Fail));
  for (std::size_t i = 0; i < names.size(); ++i)
    ASSERT_TRUE(one.store.PutFile("\\t", names[i], contents[i], IfExists::Fail));
  // The result is the number of files added, 12 of the 14 given.
  EXPECT_EQ(together.store.AddFiles("\\t", files), names.size());

  const auto withoutSlots = [&](std::string bytes) {
    // The slots run from behind the first block of the journal up to the commit offset. They are
    // overwritten with as many zeros, so the bytes behind them still line up.
    const BlockOffset slots = layout.JournalOffset() + layout.blockSize;
    return bytes.replace(slots, layout.CommitOffset() - slots, layout.CommitOffset() - slots, '\0');
  };
  EXPECT_EQ(withoutSlots(together.disk.bytes), withoutSlots(one.disk.bytes));
  const StoreContents found = AuditImage(layout, together.disk.bytes);
  for (std::size_t i = 0; i < names.size(); ++i) EXPECT_EQ(found.at("\\t\\" + names[i]), contents[i]);
  EXPECT_FALSE(found.contains("\\t\\late"));
}

TEST_F(Store, SharesAFileByTheRules) {
  // Sharing is checked both ways: the new share must admit the access already in force, and the
  // old share must admit the new access. In the fourth row the newcomer shares only writing while
  // the file is being read. In the sixth the writer shares only writing, so a reader is turned
  // away. Letters may come in either case and order, and an unknown one is an error.
  const struct {
    const char *access, *share, *nextAccess, *nextShare;
    std::string refusal;
  } cases[] = {{"r", "r", "", "R", ""},
               {"RW", "rw", "w", "wr", ""},
               {"r", "r", "r", "none", "文件正在访问中!"_gbk},
               {"r", "r", "r", "w", "文件正在读取中!"_gbk},
               {"w", "r", "r", "r", "文件正在写入中!"_gbk},
               {"w", "w", "r", "w", "文件读取共享拒绝!"_gbk},
               {"r", "r", "w", "r", "文件写入共享拒绝!"_gbk},
               {"r", "r", "x", "r", "Error!"}};
  ASSERT_TRUE(store_.CreateFile("\\f"));
  for (const auto& [access, share, nextAccess, nextShare, refusal] : cases) {
    std::string status;
    ASSERT_TRUE(store_.OpenFile("\\f", access, share));
    EXPECT_EQ(store_.OpenFile("\\f", nextAccess, nextShare, &status) != nullptr, refusal.empty());
    EXPECT_EQ(status, refusal);
    // Closing all handles lets the next row start with a file that nobody uses.
    store_.CloseAllFiles();
  }
}

TEST_F(Store, HandlesKeepToTheirRightsAndToTheFile) {
  ASSERT_TRUE(store_.CreateFile("\\f"));
  FileStoreHandle* writer = store_.OpenFile("\\f", "w", "r");
  FileStoreHandle* reader = store_.OpenFile("\\f", "r", "rw");
  // The last argument reserves room without adding to the size. The size becomes 700, which needs
  // four blocks, but the file gets eight, enough for 1700 bytes, as 8 * 232 is 1856.
  ASSERT_EQ(store_.Write(writer, Pattern(700), 1000), 700u);
  ASSERT_TRUE(store_.FlushFile(writer));
  EXPECT_EQ(store_.GetEntryInfo(EntryKind::File, "\\f")->blocks.count, 8u);

  std::string buffer(10, '\0');
  BlockOffset block = 0;
  store_.SetFilePosition(reader, 240);
  // Position 240 lies in the second block, so Up moves on to 464, the start of the third. The
  // offset of that block comes back in block and is passed in again below, where 470 lies in the
  // same block.
  EXPECT_EQ(store_.ReadAligned(reader, buffer, Alignment::Up, &block), 10u);
  store_.SetFilePosition(reader, 697);
  // Reading ends at the size of 700 and not at the end of the reserved blocks.
  EXPECT_EQ(store_.Read(reader, buffer), 3u);
  store_.SetFilePosition(reader, 470, block);
  EXPECT_EQ(store_.Read(reader, buffer), 10u);
  EXPECT_EQ(buffer, Pattern(480).substr(470));

  EXPECT_EQ(store_.Write(reader, "x"), 0u);
  store_.SetFilePosition(writer, 0);
  // This handle was opened for writing alone, so it reads nothing.
  EXPECT_EQ(store_.Read(writer, buffer), 0u);
  EXPECT_EQ(store_.EditBlocks(writer, {EditKind::Insert, Alignment::Down, "x"}), 0u);
  // A refused change of size answers with the size that still holds.
  EXPECT_EQ(store_.SetFileSize(writer, 1), 700u);
  // The store fills no gaps: one byte past the end is already too far for a write.
  for (const std::uint64_t beyond : {701, 5000}) {
    store_.SetFilePosition(writer, beyond);
    EXPECT_EQ(store_.Write(writer, "x"), 0u);
  }
}

TEST_F(Store, ReplacesBlocksAndReportsALostLastBlock) {
  ASSERT_TRUE(store_.PutFile("\\", "f", Pattern(600), IfExists::Fail));
  FileStoreHandle* file = store_.OpenFile("\\f", "rw");
  const std::string block(232, 'r');
  store_.SetFilePosition(file, 1);
  // Up moves position 1 to 232, so the second block is the one replaced.
  EXPECT_EQ(store_.EditBlocks(file, {EditKind::Replace, Alignment::Up, block, 1}), 232u);
  EXPECT_EQ(store_.SetFileSize(file, 500), 500u);
  // The bytes are accepted here but reach the disk only when the file is closed, so the fault
  // shows in CloseFile.
  ASSERT_EQ(store_.Write(file, "lost"), 4u);
  memory_.disk.Inject(MemoryDisk::Fault::Fail, 1);
  EXPECT_FALSE(store_.CloseFile(file));
  // GetFile refuses an open file, so the handle is gone even though closing failed. The contents
  // are those from before the lost write.
  EXPECT_EQ(store_.GetFile("\\", "f"), Pattern(500).replace(232, 232, block));
}

TEST_F(Store, EditsWholeBlocks) {
  ASSERT_TRUE(store_.PutFile("\\", "f", Pattern(600), IfExists::Fail));
  FileStoreHandle* file = store_.OpenFile("\\f", "rw");
  // Fetches the record anew on each call, so that changes made through the handle show.
  const auto entry = [this] { return *store_.GetEntryInfo(EntryKind::File, "\\f"); };

  // Removing stops at the block that holds the end; the size keeps what comes before the position.
  store_.SetFilePosition(file, 300);
  // Down moves 300 back to 232, and 464 bytes from there cover the second and third blocks. One
  // block with 232 bytes remains.
  EXPECT_EQ(store_.EditBlocks(file, {EditKind::Remove, Alignment::Down, {}, 464}), 464u);
  EXPECT_EQ(std::tuple(store_.GetFileSize(file), entry().size, entry().blocks.count),
            std::tuple(232u, 232u, 1u));

  // Inserting takes whole blocks, so the size grows by all of them.
  store_.SetFilePosition(file, 5);
  // Down moves 5 back to 0, so the 300 bytes go in front and take two blocks. With the old block
  // that makes 696 bytes, and the old data now starts at 464.
  EXPECT_EQ(store_.EditBlocks(file, {EditKind::Insert, Alignment::Down, std::string(300, 'i')}), 300u);
  ASSERT_TRUE(store_.CloseFile(file));
  const EntryRecord edited = entry();
  EXPECT_EQ(std::tuple(edited.size, edited.blocks.count), std::tuple(3u * 232, 3u));
  const std::string contents = *store_.GetFile("\\", "f");
  EXPECT_EQ(contents.substr(0, 300), std::string(300, 'i'));
  EXPECT_EQ(contents.substr(464), Pattern(232));

  // Both ends of the run put in are marked as data blocks.
  const BlockOffset second = LoadU64(&memory_.disk.bytes[edited.blocks.first + 16]);
  EXPECT_EQ(LoadU64(&memory_.disk.bytes[edited.blocks.first]), 3u);
  EXPECT_EQ(LoadU64(&memory_.disk.bytes[second]), 3u);
  // Reopening shows that the edits hold without anything kept in memory.
  EXPECT_TRUE(memory_.Reopen());
  EXPECT_EQ(AuditImage(kSmallBlocks, memory_.disk.bytes), (StoreContents{{"\\f", contents}}));
}

TEST_F(Store, ServesSeveralThreads) {
  std::vector<std::jthread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([this, t] {
      for (int i = 0; i < 100; ++i) {
        // The numbers differ between threads, so no two want the same file, but all of them share
        // the directory and the free blocks. The contents depend on the thread and span two
        // blocks, so a mix-up would show.
        const std::string name = std::to_string(t * 100 + i);
        EXPECT_TRUE(store_.PutFile("\\t", name, Pattern(300, t), IfExists::Fail));
        EXPECT_EQ(store_.GetFile("\\t", name), Pattern(300, t));
        // Files with an odd number are deleted, which leaves 50 for each thread.
        EXPECT_TRUE(i % 2 == 0 || store_.DeleteFile("\\t", name));
      }
    });
  }
  // A jthread joins when it is destroyed, so this waits for all work to end before the image is
  // read.
  threads.clear();
  // The 200 files left and the directory \t make 201.
  EXPECT_EQ(AuditImage(kSmallBlocks, memory_.disk.bytes).size(), 201u);
}

}  // namespace
}  // namespace zorvane::test
