/*
 * Counts the open scopes of each thread and works out how many blocks a store keeps back.
 */
#include "foundation/store/kept_room.h"

namespace zorvane {
namespace {

thread_local int openScopes = 0;

}  // namespace

KeptRoomScope::KeptRoomScope() { ++openScopes; }

KeptRoomScope::~KeptRoomScope() { --openScopes; }

bool KeptRoomScope::IsOpen() { return openScopes > 0; }

std::uint64_t KeptBlocks(const StoreLayout& layout, const StoreHeader& header) {
  // With blocks of 256 bytes this gives 128.
  return header.growthStep == 0 ? 0 : kKeptRoomBytes / layout.blockSize;
}

}  // namespace zorvane
