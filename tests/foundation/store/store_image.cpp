#include "store_image.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/files.h"
#include "support/paths.h"

namespace zorvane::test {
namespace {

class Audit {
 public:
  Audit(const StoreLayout& layout, const std::string& image)
      : image_(image), blockSize_(layout.blockSize), shift_(layout.blockSize == 2048 ? 56 : 0) {
    ReadDirectory("\\", Field(0, 120), Field(0, 128), Field(0, 136), Field(0, 144));
    Chain(Field(0, 152), Field(0, 160), Field(0, 168));
    Chain(Field(0, 176), Field(0, 184), Field(0, 192));
    EXPECT_EQ(seen_.size() + (shift_ ? 264 : 536), Field(0, 96)) << "blocks are lost";
  }

  StoreContents contents;

 private:
  std::uint64_t Number(std::uint64_t offset) const { return LoadU64(image_.substr(offset, 8).data()); }
  // A field behind a record's text, by its offset in the small configuration.
  std::uint64_t Field(BlockOffset record, std::size_t offset) const {
    return Number(record + offset + shift_);
  }

  std::vector<BlockOffset> Chain(std::uint64_t count, BlockOffset first, BlockOffset last) {
    std::vector<BlockOffset> blocks;
    BlockOffset prev = 0;
    for (BlockOffset block = first; block != 0; block = Number(block + 16)) {
      if (!seen_.insert(block).second) {
        ADD_FAILURE() << "block " << block << " is used twice";
        break;
      }
      EXPECT_EQ(Number(block + 8), prev);
      blocks.push_back(prev = block);
    }
    EXPECT_EQ(blocks.size(), count);
    EXPECT_EQ(prev, last);
    return blocks;
  }

  void ReadDirectory(const std::string& path, std::uint64_t directories, std::uint64_t files,
                     BlockOffset first, BlockOffset last) {
    for (const BlockOffset entry : Chain(directories + files, first, last)) {
      EXPECT_EQ(Number(entry), 2u);
      EXPECT_EQ(Number(entry + 24), entry);
      const std::string child = path + &image_[entry + 40];
      if (Number(entry + 32) == 1) {
        EXPECT_EQ(Field(entry, 176), Field(entry, 168) * blockSize_);
        contents[child + "\\"];
        ReadDirectory(child + "\\", Field(entry, 152), Field(entry, 160), Field(entry, 184),
                      Field(entry, 192));
        continue;
      }
      std::string bytes;
      for (const BlockOffset block : Chain(Field(entry, 168), Field(entry, 184), Field(entry, 192))) {
        bytes += image_.substr(block + 24, blockSize_ - 24);
      }
      EXPECT_LE(Field(entry, 176), bytes.size());
      contents[child] = bytes.substr(0, Field(entry, 176));
    }
  }

  const std::string& image_;
  const std::uint64_t blockSize_;
  const std::uint64_t shift_;
  std::set<BlockOffset> seen_;
};

}  // namespace

std::string NewStoreImage(const StoreLayout& layout, std::uint64_t freeBlocks, std::uint64_t growthStep) {
  const ScratchFolder folder;
  FileStore store(layout);
  EXPECT_EQ(store.Create(folder / "new", "test", layout.ReservedBlocks() + freeBlocks, growthStep),
            StoreResult::Ok);
  return ReadWholeFile(folder / "new").value_or("");
}

StoreContents AuditImage(const StoreLayout& layout, const std::string& image) {
  return Audit(layout, image).contents;
}

std::string Pattern(std::size_t length, unsigned seed) {
  std::string bytes(length, '\0');
  for (std::size_t i = 0; i < length; ++i) bytes[i] = static_cast<char>(i + i / 251 + seed * 37);
  return bytes;
}

}  // namespace zorvane::test
