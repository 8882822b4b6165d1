#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace zorvane {

// Hands out blocks of one size from pieces of its own, so that the nodes of a large index lie side by side
// in memory rather than each among the rest of the heap: a search through the index then reads far fewer
// pages. A freed block goes to the next request, and the pieces go back when the last block does. Blocks of
// another size come from the heap. One thread at a time.
class BlockPool {
 public:
  BlockPool() = default;
  BlockPool(const BlockPool&) = delete;
  BlockPool& operator=(const BlockPool&) = delete;

  void* Allocate(std::size_t size);
  void Free(void* block, std::size_t size);

 private:
  struct FreeBlock {
    FreeBlock* next;
  };

  std::size_t size_ = 0;  // Set by the first request.
  std::vector<std::unique_ptr<std::byte[]>> pieces_;
  std::size_t pieceBlocks_ = 0;  // The size of the last piece, and how much of it is handed out.
  std::size_t pieceUsed_ = 0;
  FreeBlock* freed_ = nullptr;
  std::size_t live_ = 0;
};

// An allocator for the nodes of a standard container that takes them one at a time from a pool.
template <typename T>
struct PoolAllocator {
  using value_type = T;

  explicit PoolAllocator(BlockPool& blocks) : pool(&blocks) {}
  template <typename U>
  PoolAllocator(const PoolAllocator<U>& other) : pool(other.pool) {}  // NOLINT(google-explicit-constructor)

  T* allocate(std::size_t count) {
    return count == 1 ? static_cast<T*>(pool->Allocate(sizeof(T))) : std::allocator<T>().allocate(count);
  }
  void deallocate(T* block, std::size_t count) {
    if (count == 1) {
      pool->Free(block, sizeof(T));
    } else {
      std::allocator<T>().deallocate(block, count);
    }
  }

  template <typename U>
  bool operator==(const PoolAllocator<U>& other) const {
    return pool == other.pool;
  }

  BlockPool* pool;
};

}  // namespace zorvane
