#pragma once

#include <algorithm>
#include <memory>
#include <span>
#include <vector>

#include "foundation/core_item.h"
#include "foundation/sorted_string_map.h"

namespace zorvane {

// Owns items derived from CCoreItem and keeps them in id order and in name order. Ids are unique, names are
// not empty, positions count from 1, and an item stays at its address. It takes no lock: whoever shares a
// changing collection between threads guards it.
template <class Item>
class ItemIndex {
 public:
  int GetCount() const { return static_cast<int>(byId_.size()); }
  // The highest id; 0 when there is no item.
  int GetLastId() const { return byId_.empty() ? 0 : byId_.back()->GetId(); }

  Item* GetAt(int position) const {
    return position >= 1 && position <= GetCount() ? byId_[position - 1].get() : nullptr;
  }
  Item* GetAtByName(int position) const {
    const auto* entry = byName_.GetAt(position);
    return entry ? entry->value : nullptr;
  }

  // Where that id stands, or would be inserted.
  int PositionOfId(int id) const { return static_cast<int>(LowerBound(id) - byId_.begin()) + 1; }

  Item* FindById(int id) const {
    const auto found = LowerBound(id);
    return found != byId_.end() && (*found)->GetId() == id ? found->get() : nullptr;
  }
  Item* FindByName(std::string_view name) const {
    const NameEntry* first = byName_.First(name);
    return first ? first->value : nullptr;
  }
  // Among the items named by that number, the one at the 0-based `index`, which is clamped.
  Item* FindByNumberName(int number, int index = 0) const {
    const auto equals = NamedByNumber(number);
    return equals.empty() ? nullptr : equals[std::clamp(index, 0, static_cast<int>(equals.size()) - 1)].value;
  }
  int CountByNumberName(int number) const { return static_cast<int>(NamedByNumber(number).size()); }

  // Null when the item is not in this collection.
  std::unique_ptr<Item> Detach(const Item* item) {
    if (!item || FindById(item->GetId()) != item) return nullptr;
    const auto place = byId_.begin() + (PositionOfId(item->GetId()) - 1);
    std::unique_ptr<Item> detached = std::move(*place);
    byId_.erase(place);
    byName_.RemoveEntry(detached->CCoreItem::GetName(), detached.get());
    return detached;
  }
  bool Delete(const Item* item) { return Detach(item) != nullptr; }
  void RemoveAll() {
    byName_.RemoveAll();
    byId_.clear();
  }

  // In id order: `for (const auto& item : items) item->...`
  auto begin() const { return byId_.begin(); }
  auto end() const { return byId_.end(); }

 protected:
  Item* Enter(std::unique_ptr<Item> item, int place, bool allowDuplicates, bool random) {
    if (!item || item->CCoreItem::GetName().empty() || FindById(item->GetId())) return nullptr;
    if (Item* namesake = allowDuplicates ? nullptr : FindByName(item->CCoreItem::GetName())) {
      ++namesake->useCount_;
      return nullptr;
    }
    Item* entered = item.get();
    entered->useCount_ = 1;
    byId_.insert(LowerBound(entered->GetId()), std::move(item));
    byName_.Insert(entered->CCoreItem::GetName(), entered, place, random);
    return entered;
  }

 private:
  using NameEntry = typename SortedStringMultiMap<Item*>::Entry;

  auto LowerBound(int id) const {
    return std::partition_point(begin(), end(), [id](const auto& item) { return item->GetId() < id; });
  }
  std::span<const NameEntry> NamedByNumber(int number) const {
    const auto below = [number](const NameEntry& entry) { return entry.value->CompareName(number) < 0; };
    const auto equal = [number](const NameEntry& entry) { return entry.value->CompareName(number) == 0; };
    const auto first = std::partition_point(byName_.begin(), byName_.end(), below);
    return {first, std::partition_point(first, byName_.end(), equal)};
  }

  std::vector<std::unique_ptr<Item>> byId_;
  SortedStringMultiMap<Item*> byName_;
};

// Names are unique too.
template <class Item>
class CCoreItemSet : public ItemIndex<Item> {
 public:
  // Null, and the item is dropped, when its name is empty or its id or name is taken. A taken name raises
  // the use count of the item that has it.
  Item* Add(std::unique_ptr<Item> item) { return this->Enter(std::move(item), kAfterEquals, false, false); }

  // With unique names, a set of a few items finds one sooner by a scan, which compares lengths first.
  Item* FindByName(std::string_view name) const {
    if (this->GetCount() > kScannedItems) return ItemIndex<Item>::FindByName(name);
    for (const auto& item : *this) {
      if (item->CCoreItem::GetName() == name) return item.get();
    }
    return nullptr;
  }

 private:
  static constexpr int kScannedItems = 4;
};

// Names may repeat, and equal ones keep a chosen order.
template <class Item>
class COrderedCollection : public ItemIndex<Item> {
 public:
  // As CCoreItemSet::Add; `place` and `random` are those of SortedStringMultiMap::Insert.
  Item* InsertAt(std::unique_ptr<Item> item, int place = kAfterEquals, bool allowDuplicates = true,
                 bool random = false) {
    return this->Enter(std::move(item), place, allowDuplicates, random);
  }

  int CountDistinctNames() const {
    int count = 0;
    for (int position = 1; position <= this->GetCount(); ++position) {
      count += position == 1 || this->GetAtByName(position)->CCoreItem::GetName() !=
                                    this->GetAtByName(position - 1)->CCoreItem::GetName();
    }
    return count;
  }
};

}  // namespace zorvane
