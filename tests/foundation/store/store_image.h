#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "foundation/store/file_store.h"
#include "support/memory_disk.h"

namespace zorvane::test {

// The bytes of a new store with that many free blocks.
std::string NewStoreImage(const StoreLayout& layout, std::uint64_t freeBlocks, std::uint64_t growthStep);

// A store that is open on a MemoryDisk, if the image lets it.
struct MemoryStore {
  MemoryStore(const StoreLayout& layout, std::string image, bool journaled = true)
      : disk(std::move(image)), store(layout, journaled, disk.Opener()) {
    Reopen();
  }
  bool Reopen() { return store.Open("memory") == StoreResult::Ok; }

  MemoryDisk disk;
  FileStore store;
};

// Contents by path; the path of a directory ends in a backslash.
using StoreContents = std::map<std::string, std::string>;

// Reads an image by the documented offsets alone, and fails the test unless every chain is sound and every
// block belongs to exactly one of them.
StoreContents AuditImage(const StoreLayout& layout, const std::string& image);

// Bytes that differ from place to place and from seed to seed.
std::string Pattern(std::size_t length, unsigned seed = 0);

}  // namespace zorvane::test
