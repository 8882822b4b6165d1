#include "foundation/store/disk_file.h"

#include <gtest/gtest.h>

#include "support/paths.h"
#include "support/small_disk.h"

namespace zorvane {
namespace {

TEST(DiskFile, WidensItsAccessAndFillsGapsWithZeros) {
  const test::ScratchFolder folder;
  const auto file = MakeRef<CDiskFile>(folder / "file");
  EXPECT_EQ(file->GetSize(), 0u);
  EXPECT_EQ(file->SetPosition(IDiskFile::kMaxGap + 1), DiskResult::Failed);
  ASSERT_TRUE(WriteAt(*file, 3, "abc"));
  ASSERT_TRUE(WriteAt(*file, 4, "X"));
  EXPECT_EQ(ReadWholeFile(folder / "file"), std::string("\0\0\0aXc", 6));

  ASSERT_EQ(file->Open(CDiskFile::Mode::Write), DiskResult::Ok);
  ASSERT_EQ(file->SetPosition(4), DiskResult::Ok);
  char buffer[10];
  std::size_t done = 0;
  EXPECT_EQ(file->Read(buffer, done), DiskResult::Ok);
  EXPECT_EQ(std::string_view(buffer, done), "Xc");
  EXPECT_EQ(file->Read(buffer, done), DiskResult::Refused);
  EXPECT_FALSE(ReadAt(*file, 100, buffer));
  EXPECT_EQ(file->GetSize(), 6u);
}

TEST(DiskFile, StaysClosedWithoutAFile) {
  const test::ScratchFolder folder;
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

}  // namespace
}  // namespace zorvane
