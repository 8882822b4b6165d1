#include "foundation/store/kept_room.h"

namespace zorvane {
namespace {

// A pick run that ends short needs some 20 blocks of the small kind for its summary; this leaves room for a
// few that end on one full disk.
constexpr std::uint64_t kKeptBytes = 32 * 1024;

thread_local int openScopes = 0;

}  // namespace

KeptRoomScope::KeptRoomScope() { ++openScopes; }

KeptRoomScope::~KeptRoomScope() { --openScopes; }

bool KeptRoomScope::IsOpen() { return openScopes > 0; }

std::uint64_t KeptBlocks(const StoreLayout& layout, const StoreHeader& header) {
  return header.growthStep == 0 ? 0 : kKeptBytes / layout.blockSize;
}

}  // namespace zorvane
