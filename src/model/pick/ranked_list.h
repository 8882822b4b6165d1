#pragma once

#include <algorithm>
#include <vector>

#include "foundation/random.h"
#include "model/pick/number_list.h"

namespace zorvane {

enum class AmongEquals { Last, Random };

// Entries in ascending order of their `rank` field.
template <class Entry>
class RankedList {
 public:
  int GetCount() const { return static_cast<int>(entries_.size()); }
  // From 1, lowest rank first; null outside the list.
  const Entry* GetAtSorted(int place) const { return ElementAt(entries_, place); }

  void Clear() { entries_.clear(); }
  void Insert(Entry entry, AmongEquals among = AmongEquals::Last) {
    const auto [first, last] =
        std::equal_range(entries_.begin(), entries_.end(), entry,
                         [](const Entry& a, const Entry& b) { return a.rank < b.rank; });
    const bool random = among == AmongEquals::Random && first != last;
    entries_.insert(random ? first + GuidRandom(last - first) : last, std::move(entry));
  }

  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

 private:
  std::vector<Entry> entries_;
};

// A candidate of a picking step with the value by which it is ordered.
struct CNumberValue {
  int rank = 0;
  int number = 0;
};

// An item of a fuzzy pick with those of its numbers that are candidates.
struct CPickRunGroup {
  int rank = 0;
  int item = 0;  // Its place in the fuzzy pick, from 1.
  std::vector<int> numbers;
};

using CNumberValueList = RankedList<CNumberValue>;
using CPickRunList = RankedList<CPickRunGroup>;

}  // namespace zorvane
