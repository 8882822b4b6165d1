#include "foundation/store/block_pool.h"

#include <algorithm>
#include <new>
#include <utility>

namespace zorvane {
namespace {

// The pieces double in size up to this many blocks, so that a small index takes little.
constexpr std::size_t kFirstPiece = 16;
constexpr std::size_t kLargestPiece = 4096;

std::size_t Rounded(std::size_t size) {
  constexpr std::size_t kAlignment = __STDCPP_DEFAULT_NEW_ALIGNMENT__;
  return (std::max(size, sizeof(void*)) + kAlignment - 1) / kAlignment * kAlignment;
}

}  // namespace

void* BlockPool::Allocate(std::size_t size) {
  if (size_ == 0) size_ = Rounded(size);
  if (Rounded(size) != size_) return ::operator new(size);
  ++live_;
  if (freed_) return std::exchange(freed_, freed_->next);
  if (pieces_.empty() || pieceUsed_ == pieceBlocks_) {
    pieceBlocks_ = pieces_.empty() ? kFirstPiece : std::min(pieceBlocks_ * 2, kLargestPiece);
    pieces_.emplace_back(new std::byte[pieceBlocks_ * size_]);
    pieceUsed_ = 0;
  }
  return pieces_.back().get() + pieceUsed_++ * size_;
}

void BlockPool::Free(void* block, std::size_t size) {
  if (Rounded(size) != size_) {
    ::operator delete(block);
    return;
  }
  if (--live_ == 0) {
    pieces_.clear();
    freed_ = nullptr;
    return;
  }
  freed_ = new (block) FreeBlock{freed_};
}

}  // namespace zorvane
