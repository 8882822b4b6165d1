#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <numeric>
#include <span>
#include <utility>
#include <vector>

#include "foundation/number_mask.h"

// The containers in which rules, schemes and picks keep ball numbers. All are plain values without a lock.
namespace zorvane {

// What a getter answers for a place that holds no number.
constexpr int kNoNumber = -1;

// The element at a 1-based place, or null.
template <class Vector>
auto ElementAt(Vector& elements, int place) -> decltype(elements.data()) {
  return place >= 1 && std::cmp_less_equal(place, elements.size()) ? &elements[place - 1] : nullptr;
}

// The first element whose `code` field is that text, or null.
template <class Vector, class Text>
auto ElementWithCode(Vector& elements, const Text& code) -> decltype(elements.data()) {
  for (auto& element : elements) {
    if (element.code == code) return &element;
  }
  return nullptr;
}

inline bool HoldsNumber(std::span<const int> numbers, int number) {
  return std::find(numbers.begin(), numbers.end(), number) != numbers.end();
}

// Appends the number unless it is there already.
inline bool AppendDistinct(std::vector<int>& numbers, int number) {
  if (HoldsNumber(numbers, number)) return false;
  numbers.push_back(number);
  return true;
}

inline std::vector<int> SortedNumbers(std::vector<int> numbers) {
  std::sort(numbers.begin(), numbers.end());
  return numbers;
}

// Distinct numbers in ascending order.
class CNumberEntrySet {
 public:
  CNumberEntrySet() = default;
  CNumberEntrySet(std::initializer_list<int> numbers) : CNumberEntrySet(std::span(numbers)) {}
  explicit CNumberEntrySet(std::span<const int> numbers) {
    for (const int number : numbers) Add(number);
  }

  int GetCount() const { return static_cast<int>(numbers_.size()); }
  bool IsEmpty() const { return numbers_.empty(); }
  const std::vector<int>& Numbers() const { return numbers_; }
  // Of the numbers that it covers.
  const NumberMask& Mask() const { return mask_; }
  int GetAt(int place) const { return place >= 1 && place <= GetCount() ? numbers_[place - 1] : kNoNumber; }
  bool Contains(int number) const {
    return NumberMask::Covers(number) ? mask_.Has(number) : std::binary_search(begin(), end(), number);
  }

  void Clear() {
    numbers_.clear();
    mask_.Clear();
  }
  // False when the number is there already.
  bool Add(int number) {
    if (Contains(number)) return false;
    numbers_.insert(numbers_.empty() || numbers_.back() < number ? end() : LowerBound(number), number);
    if (NumberMask::Covers(number)) mask_.Set(number);
    return true;
  }
  // Holds just the numbers of the mask.
  void AssignMask(const NumberMask& mask) {
    numbers_.resize(mask.Count());
    mask.WriteAscending(numbers_.data());
    mask_ = mask;
  }
  // For a number greater than every one in the set.
  void AddGreatest(int number) {
    numbers_.push_back(number);
    if (NumberMask::Covers(number)) mask_.Set(number);
  }
  bool Remove(int number) {
    if (!Contains(number)) return false;
    numbers_.erase(LowerBound(number));
    if (NumberMask::Covers(number)) mask_.Reset(number);
    return true;
  }
  void KeepCommon(const CNumberEntrySet& other) {
    std::erase_if(numbers_, [&other](int number) { return !other.Contains(number); });
    mask_.KeepCommon(other.mask_);
  }

  std::vector<int>::const_iterator begin() const { return numbers_.begin(); }
  std::vector<int>::const_iterator end() const { return numbers_.end(); }
  friend bool operator==(const CNumberEntrySet&, const CNumberEntrySet&) = default;

 private:
  std::vector<int>::const_iterator LowerBound(int number) const {
    return std::lower_bound(begin(), end(), number);
  }

  std::vector<int> numbers_;
  NumberMask mask_;  // Of the numbers that it covers.
};

// Entries (ints, or records with a `number` field) in the order they were added; a number may repeat.
// A "place" counts from 1 in that order, a "rank" from 1 in number order. Equal numbers rank in the order
// in which the entries got their number, so a renumbered entry keeps its place but ranks last of its equals.
template <class Entry>
class NumberedList {
 public:
  NumberedList() = default;
  NumberedList(std::initializer_list<Entry> entries) : entries_(entries) {}

  int GetCount() const { return static_cast<int>(entries_.size()); }
  bool IsEmpty() const { return entries_.empty(); }
  const std::vector<Entry>& Entries() const { return entries_; }

  // Null outside the list. Change an entry's number with Renumber only.
  Entry* GetAt(int place) { return ElementAt(entries_, place); }
  const Entry* GetAt(int place) const { return ElementAt(entries_, place); }
  // kNoNumber outside the list.
  int NumberAt(int place) const { return GetAt(place) ? NumberOf(*GetAt(place)) : kNoNumber; }
  int NumberAtSorted(int rank) const { return NumberAt(PlaceOfRank(rank)); }

  int CountOf(int number) const {
    return static_cast<int>(
        std::count_if(begin(), end(), [number](auto& e) { return NumberOf(e) == number; }));
  }
  // These three answer 0 for an entry that is not there. `which` picks among equal numbers, counts from 0
  // and is clamped.
  int PlaceOfRank(int rank) const {
    if (rank < 1 || rank > GetCount()) return 0;
    std::vector<int> indexes(entries_.size());
    std::iota(indexes.begin(), indexes.end(), 0);
    std::nth_element(indexes.begin(), indexes.begin() + (rank - 1), indexes.end(),
                     [this](int a, int b) { return SortKey(a) < SortKey(b); });
    return indexes[rank - 1] + 1;
  }
  int RankOf(int number, int which = 0) const {
    const int equal = CountOf(number);
    const auto lower = std::count_if(begin(), end(), [number](auto& e) { return NumberOf(e) < number; });
    return equal == 0 ? 0 : static_cast<int>(lower) + 1 + std::clamp(which, 0, equal - 1);
  }
  int PlaceOf(int number, int which = 0) const {
    if (which > 0 || !stamps_.empty()) return PlaceOfRank(RankOf(number, which));
    const auto found = std::find_if(begin(), end(), [number](auto& e) { return NumberOf(e) == number; });
    return found == end() ? 0 : static_cast<int>(found - begin()) + 1;
  }

  // Keeps the storage, so refilling allocates nothing.
  void Clear() {
    entries_.clear();
    stamps_.clear();
  }
  void Assign(std::span<const Entry> entries) {
    entries_.assign(entries.begin(), entries.end());
    stamps_.clear();
  }
  void Append(const Entry& entry) {
    if (!stamps_.empty()) stamps_.push_back(NextStamp());
    entries_.push_back(entry);
  }
  bool RemoveAt(int place) {
    if (!GetAt(place)) return false;
    entries_.erase(entries_.begin() + (place - 1));
    if (!stamps_.empty()) stamps_.erase(stamps_.begin() + (place - 1));
    return true;
  }
  bool RemoveOne(int number) { return RemoveAt(PlaceOf(number)); }
  // Answers how many entries went.
  int RemoveAll(int number) {
    int removed = 0;
    while (RemoveOne(number)) ++removed;
    return removed;
  }
  bool Renumber(int place, int number) {
    if (!GetAt(place)) return false;
    if (stamps_.empty()) {
      stamps_.resize(entries_.size());
      std::iota(stamps_.begin(), stamps_.end(), 0);
    }
    stamps_[place - 1] = NextStamp();
    NumberOf(entries_[place - 1]) = number;
    return true;
  }

  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }
  friend bool operator==(const NumberedList& a, const NumberedList& b) { return a.entries_ == b.entries_; }

 private:
  static auto& NumberOf(auto& entry) {
    if constexpr (std::is_same_v<Entry, int>) {
      return entry;
    } else {
      return entry.number;
    }
  }
  std::int64_t NextStamp() const { return *std::max_element(stamps_.begin(), stamps_.end()) + 1; }
  std::pair<int, std::int64_t> SortKey(int index) const {
    return {NumberOf(entries_[index]), stamps_.empty() ? index : stamps_[index]};
  }

  std::vector<Entry> entries_;
  // When each entry got its number. Empty while that is simply the order of the entries.
  std::vector<std::int64_t> stamps_;
};

using NumberList = NumberedList<int>;

}  // namespace zorvane
