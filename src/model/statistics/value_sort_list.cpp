#include "model/statistics/value_sort_list.h"

#include <algorithm>

namespace zorvane {

bool CValueSortList::Add(int itemId, int value) {
  if (Find(itemId)) return false;
  items_.insert(std::ranges::upper_bound(items_, value, {}, &CValueSortItem::value), {itemId, value});
  return true;
}

void CValueSortList::AssignRanks() {
  int rank = 0;
  for (CValueSortItem& item : items_) item.rank = ++rank;
}

const CValueSortItem* CValueSortList::GetAt(int position) const {
  return position >= 1 && position <= GetCount() ? &items_[position - 1] : nullptr;
}

const CValueSortItem* CValueSortList::Find(int itemId) const {
  const auto found = std::ranges::find(items_, itemId, &CValueSortItem::itemId);
  return found != items_.end() ? &*found : nullptr;
}

}  // namespace zorvane
