/*
 * Draws numbers from a pool by place, the first or a random one, through one shared removal step.
 */
#include "model/pick/pick_pool.h"

#include "foundation/random.h"

namespace zorvane {

CPickPool::CPickPool(int count) {
  for (int number = 1; number <= count; ++number) Add(number);
}

std::optional<int> CPickPool::TakeSmallest() { return IsEmpty() ? std::nullopt : std::optional(TakeAt(1)); }

std::optional<int> CPickPool::TakeRandom() {
  if (IsEmpty()) return std::nullopt;
  return TakeAt(static_cast<int>(GuidRandom(GetCount() - 1)) + 1);
}

int CPickPool::TakeAt(int place) {
  // Read before the removal, after which the place no longer leads to it.
  const int number = GetAt(place);
  Remove(number);
  return number;
}

}  // namespace zorvane
