#pragma once

#include <algorithm>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/random.h"

namespace zorvane {

// Places among equal keys, for SortedStringMultiMap::Insert. Any other number counts the ones to go before.
inline constexpr int kBeforeEquals = 0;
inline constexpr int kAfterEquals = 0x7FFFFFFF;

// Entries in the byte order of their keys, in one array, so that the n-th is at hand.
template <class Value>
class SortedEntries {
 public:
  struct Entry {
    std::string key;
    Value value;
  };

  int GetCount() const { return static_cast<int>(entries_.size()); }
  // Null outside 1..count.
  const Entry* GetAt(int position) const {
    return position >= 1 && position <= GetCount() ? &entries_[position - 1] : nullptr;
  }
  // Where the first entry with that key stands, or would be inserted.
  int PositionOf(std::string_view key) const { return static_cast<int>(LowerBound(key) - begin()) + 1; }
  void RemoveAll() { entries_.clear(); }

  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

 protected:
  auto LowerBound(std::string_view key) const {
    return std::partition_point(begin(), end(), [key](const Entry& entry) { return entry.key < key; });
  }

  std::vector<Entry> entries_;
};

template <class Value>
class SortedStringMap : public SortedEntries<Value> {
 public:
  const Value* Lookup(std::string_view key) const {
    const auto found = this->LowerBound(key);
    return found != this->end() && found->key == key ? &found->value : nullptr;
  }

  // Answers the key's position.
  int SetAt(std::string_view key, Value value) {
    const int position = this->PositionOf(key);
    const auto place = this->entries_.begin() + (position - 1);
    if (place != this->end() && place->key == key) {
      place->value = std::move(value);
    } else {
      this->entries_.insert(place, {std::string(key), std::move(value)});
    }
    return position;
  }

  void RemoveKey(std::string_view key) {
    if (Lookup(key)) this->entries_.erase(this->LowerBound(key));
  }
};

// Keys may repeat; equal ones keep the order chosen when each was inserted.
template <class Value>
class SortedStringMultiMap : public SortedEntries<Value> {
 public:
  using Entry = typename SortedEntries<Value>::Entry;

  std::span<const Entry> Lookup(std::string_view key) const {
    const auto first = this->LowerBound(key);
    return {first, std::partition_point(first, this->end(), [key](const Entry& e) { return e.key == key; })};
  }
  // The first entry with that key, or null; cheaper than the whole run of equals.
  const Entry* First(std::string_view key) const {
    const auto first = this->LowerBound(key);
    return first != this->end() && first->key == key ? &*first : nullptr;
  }

  // Answers the new entry's position. With `random`, `place` is drawn.
  int Insert(std::string_view key, Value value, int place = kAfterEquals, bool random = false) {
    const int equals = static_cast<int>(Lookup(key).size());
    const int before = random ? static_cast<int>(GuidRandom(equals)) : std::clamp(place, 0, equals);
    const int position = this->PositionOf(key) + before;
    this->entries_.insert(this->begin() + (position - 1), {std::string(key), std::move(value)});
    return position;
  }

  void RemoveEntry(std::string_view key, const Value& value) {
    for (auto entry = this->LowerBound(key); entry != this->end() && entry->key == key; ++entry) {
      if (entry->value != value) continue;
      this->entries_.erase(entry);
      return;
    }
  }
};

}  // namespace zorvane
