#pragma once

#include <vector>

namespace zorvane {

struct CValueSortItem {
  int itemId = 0;
  int value = 0;
  int rank = 0;  // The position in value order, once the list has been ranked.
};

// Ranks numbers or regions by a statistic. Items stand in ascending value order, equal values in the order
// they were added. A pointer to an item is good until the list changes.
class CValueSortList {
 public:
  // False when that id is already there.
  bool Add(int itemId, int value);
  void RemoveAll() { items_.clear(); }
  // Sets each item's rank to its position.
  void AssignRanks();

  int GetCount() const { return static_cast<int>(items_.size()); }
  // Null outside 1..count.
  const CValueSortItem* GetAt(int position) const;
  const CValueSortItem* Find(int itemId) const;

 private:
  std::vector<CValueSortItem> items_;
};

}  // namespace zorvane
