#pragma once

#include <cstdint>

#include "foundation/store/store_format.h"

// Room on the disk that a store keeps for the rows that close a job. When the disk fills during a job, the
// job can still say how far it came: what it rewrites in no more blocks than it had, and what it writes under
// a KeptRoomScope, may grow the store into this room, which nothing else takes.
namespace zorvane {

// A pick run that ends short needs some 20 blocks of the small kind for its summary; this leaves room for a
// few that end on one full disk.
inline constexpr std::uint64_t kKeptRoomBytes = 32 * 1024;

// While one lives, the writes of this thread may use the room that stores keep back. Scopes nest.
class KeptRoomScope {
 public:
  KeptRoomScope();
  ~KeptRoomScope();
  KeptRoomScope(const KeptRoomScope&) = delete;
  KeptRoomScope& operator=(const KeptRoomScope&) = delete;

  static bool IsOpen();
};

// How many blocks' worth of disk a store keeps beyond its end. None in a store that may not grow.
std::uint64_t KeptBlocks(const StoreLayout& layout, const StoreHeader& header);

}  // namespace zorvane
