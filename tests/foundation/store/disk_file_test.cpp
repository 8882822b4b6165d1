/*
 * Tests a plain disk file and a wrapper that gathers writes in memory, using real files in a
 * scratch folder and a small disk that can be made read-only. CDiskFile widens its access when a
 * call needs more than it was opened with. WriteBehindFile holds written pages until they overflow
 * its limit, Sync is called or the last reference goes. Until then it must read like a plain file.
 */
#include "foundation/store/disk_file.h"

#include <gtest/gtest.h>

#include <random>

#include "foundation/store/write_behind_file.h"
#include "support/paths.h"
#include "support/small_disk.h"

namespace zorvane {
namespace {

TEST(DiskFile, WidensItsAccessAndFillsGapsWithZeros) {
  const test::ScratchFolder folder;
  const auto file = MakeRef<CDiskFile>(folder / "file");
  EXPECT_EQ(file->GetSize(), 0u);
  // The file is empty, so this asks for a gap one byte over the limit.
  EXPECT_EQ(file->SetPosition(IDiskFile::kMaxGap + 1), DiskResult::Failed);
  // Offset 3 in an empty file leaves three zero bytes in front. The next write replaces only byte
  // 4, so six bytes result.
  ASSERT_TRUE(WriteAt(*file, 3, "abc"));
  ASSERT_TRUE(WriteAt(*file, 4, "X"));
  EXPECT_EQ(ReadWholeFile(folder / "file"), std::string("\0\0\0aXc", 6));

  // Opened for writing alone, the file has to widen its access for the Read below.
  ASSERT_EQ(file->Open(CDiskFile::Mode::Write), DiskResult::Ok);
  ASSERT_EQ(file->SetPosition(4), DiskResult::Ok);
  char buffer[10];
  std::size_t done = 0;
  // Only 2 of the 10 bytes asked for are left, which still counts as Ok. With nothing left, the
  // next Read is refused.
  EXPECT_EQ(file->Read(buffer, done), DiskResult::Ok);
  EXPECT_EQ(std::string_view(buffer, done), "Xc");
  EXPECT_EQ(file->Read(buffer, done), DiskResult::Refused);
  EXPECT_FALSE(ReadAt(*file, 100, buffer));
  EXPECT_EQ(file->GetSize(), 6u);
}

TEST(DiskFile, StaysClosedWithoutAFile) {
  const test::ScratchFolder folder;
  // An empty path, a missing file and a folder all give an object whose calls fail, not a null
  // reference.
  for (const auto& path : {std::filesystem::path(), folder / "missing", folder.Path()}) {
    const auto file = OpenDiskFile(path, IfMissing::StayClosed);
    EXPECT_FALSE(file->GetSize()) << path;
    EXPECT_EQ(file->SetPosition(0), DiskResult::Refused) << path;
  }
}

// A read-only mount stands for any file that refuses writing for a while, such as an immutable one.
TEST(DiskFile, KeepsReadingWhileItCannotWidenAndWritesOnceItCan) {
  const test::ScratchFolder folder;
  ASSERT_TRUE(MakeFolders(folder / "disk") && ReplaceFile(folder / "disk" / "file", "old"));
  test::SmallDisk disk(folder / "disk");
  const auto file = MakeRef<CDiskFile>(folder / "disk" / "file");
  disk.SetReadOnly(true);
  char buffer[3];
  // The second attempt shows that the first failure to widen did not cost the file its access for
  // reading.
  for (int attempt = 0; attempt < 2; ++attempt) {
    EXPECT_FALSE(WriteAt(*file, 0, "new"));
    EXPECT_EQ(file->GetSize(), 3u);
    ASSERT_TRUE(ReadAt(*file, 0, buffer));
    EXPECT_EQ(std::string_view(buffer, 3), "old");
  }
  disk.SetReadOnly(false);
  ASSERT_TRUE(WriteAt(*file, 0, "new"));
  EXPECT_EQ(file->Sync(), DiskResult::Ok);
  EXPECT_EQ(ReadWholeFile(folder / "disk" / "file"), "new");
}

// The same writes, gaps and reads go to a plain file and to one that gathers them, held to a few pages so
// that runs are handed on in the middle too; both must read alike throughout and leave the same bytes.
TEST(WriteBehindFile, ReadsAndLeavesWhatAPlainFileWould) {
  const test::ScratchFolder folder;
  ASSERT_TRUE(ReplaceFile(folder / "plain", std::string(5000, 'o')));
  ASSERT_TRUE(ReplaceFile(folder / "gathered", std::string(5000, 'o')));
  const auto plain = MakeRef<CDiskFile>(folder / "plain");
  auto gathered = MakeRef<WriteBehindFile>(OpenDiskFile(folder / "gathered", IfMissing::StayClosed),
                                           3 * WriteBehindFile::kPageBytes);
  std::mt19937 random(7);
  const auto readAlike = [&](std::uint64_t offset, std::size_t length) {
    // Both buffers start with the same filler, so that a short or failed read must leave the same
    // bytes too. The assertion below ends only this lambda, not the test.
    std::string ours(length, '?');
    std::string theirs(length, '?');
    const bool read = ReadAt(*plain, offset, theirs);
    ASSERT_EQ(ReadAt(*gathered, offset, ours), read) << offset;
    EXPECT_EQ(ours, theirs) << offset;
  };
  for (int step = 0; step < 400; ++step) {
    // Writes end at 48999 at the latest, while reads can reach 54999, so reads past the end are
    // compared as well.
    const std::uint64_t offset = random() % 40000;
    const std::string bytes(1 + random() % 9000, static_cast<char>('a' + step % 26));
    // Moving the position without writing can open a gap past the end, which has to show in the
    // size and in later reads.
    if (step % 7 == 0) {
      ASSERT_EQ(gathered->SetPosition(offset), plain->SetPosition(offset));
    } else {
      ASSERT_EQ(WriteAt(*gathered, offset, bytes), WriteAt(*plain, offset, bytes));
    }
    ASSERT_EQ(gathered->GetSize(), plain->GetSize());
    readAlike(random() % 45000, 1 + random() % 10000);
    if (step % 50 == 0) {
      EXPECT_EQ(gathered->Sync(), DiskResult::Ok);
    }
  }
  // 60000 lies past any end the loop can leave. This gap has no write after it, so Sync alone must
  // bring it to the file.
  ASSERT_EQ(plain->SetPosition(60000), DiskResult::Ok);
  ASSERT_EQ(gathered->SetPosition(60000), DiskResult::Ok);
  EXPECT_EQ(gathered->Sync(), DiskResult::Ok);
  EXPECT_EQ(ReadWholeFile(folder / "gathered"), ReadWholeFile(folder / "plain"));
  ASSERT_TRUE(WriteAt(*gathered, 1, "last"));
  ASSERT_TRUE(WriteAt(*plain, 1, "last"));
  gathered = nullptr;  // Its last reference hands on what it held.
  EXPECT_EQ(ReadWholeFile(folder / "gathered"), ReadWholeFile(folder / "plain"));
}

// A run that the file refuses, when the held pages overflow or at Sync, fails that call and every later
// write.
TEST(WriteBehindFile, AFileThatRefusesARunFailsTheCallAndLaterWrites) {
  const test::ScratchFolder folder;
  for (const bool overflow : {false, true}) {
    ASSERT_TRUE(MakeFolders(folder / "disk") && ReplaceFile(folder / "disk" / "file", "old"));
    // The disk is declared before the file, so the file is released first when a round ends.
    test::SmallDisk disk(folder / "disk");
    const auto file = MakeRef<WriteBehindFile>(OpenDiskFile(folder / "disk" / "file", IfMissing::StayClosed),
                                               2 * WriteBehindFile::kPageBytes);
    // This succeeds because the bytes are only held in memory; the disk turns read-only before
    // they are handed on.
    ASSERT_TRUE(WriteAt(*file, 0, "new"));
    disk.SetReadOnly(true);
    if (overflow) {
      // The write starts right behind two pages, which is all this file may hold, so a run has to
      // be handed on.
      EXPECT_FALSE(WriteAt(*file, 2 * WriteBehindFile::kPageBytes, "more")) << overflow;
    } else {
      EXPECT_EQ(file->Sync(), DiskResult::Failed);
    }
    disk.SetReadOnly(false);
    // The disk takes writes again, but the failure sticks. A later success would hide that an
    // earlier write, reported as done, never arrived.
    EXPECT_FALSE(WriteAt(*file, 0, "again")) << overflow;
    EXPECT_EQ(file->Sync(), DiskResult::Failed) << overflow;
    EXPECT_EQ(ReadWholeFile(folder / "disk" / "file"), "old") << overflow;
  }
}

}  // namespace
}  // namespace zorvane
