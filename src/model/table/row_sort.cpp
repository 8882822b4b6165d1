#include "model/table/row_sort.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <optional>
#include <utility>

namespace zorvane {
namespace {

// The checker takes the 0 of this idiom for a null pointer.
constexpr std::strong_ordering Reversed(std::strong_ordering order) {
  return 0 <=> order;  // NOLINT(modernize-use-nullptr)
}

// What a row is ordered by in one key: its text, or the number that the text stands for.
using KeyCell = std::pair<std::int64_t, std::string_view>;

KeyCell CellOf(const CDataRow& row, const SortKey& key) {
  const std::string& text = row.GetValue(key.column);
  return key.valueClass == ValueClass::Text ? KeyCell{0, text}
                                            : KeyCell{OrderNumber(text, key.valueClass), {}};
}

// The key cells of all rows, each parsed once.
class RowComparer {
 public:
  RowComparer(std::span<const CDataRow* const> rows, std::span<const SortKey> keys) : keys_(keys) {
    cells_.reserve(rows.size() * keys.size());
    for (const CDataRow* row : rows) {
      for (const SortKey& key : keys) cells_.push_back(CellOf(*row, key));
    }
  }

  // With a single key: the cell of that row.
  const KeyCell& OnlyCell(std::size_t row) const { return cells_[row]; }

  std::strong_ordering Compare(std::size_t a, std::size_t b) const {
    for (std::size_t key = 0; key < keys_.size(); ++key) {
      const auto order = cells_[a * keys_.size() + key] <=> cells_[b * keys_.size() + key];
      if (std::is_neq(order)) return keys_[key].descending ? Reversed(order) : order;
    }
    return std::strong_ordering::equal;
  }

 private:
  std::span<const SortKey> keys_;
  std::vector<KeyCell> cells_;
};

// A sequence that takes an insertion anywhere in about the square root of its length, so that placing many
// equal rows one after the other does not move every row placed before them.
class PlacedRows {
 public:
  std::ptrdiff_t Size() const { return size_; }

  std::size_t operator[](std::ptrdiff_t index) const {
    const auto [block, offset] = Locate(index);
    return blocks_[block][offset];
  }

  void Insert(std::ptrdiff_t index, std::size_t row) {
    const auto [block, offset] = Locate(index);
    std::vector<std::size_t>& held = blocks_[block];
    held.insert(held.begin() + offset, row);
    ++size_;
    for (std::size_t later = block + 1; later < starts_.size(); ++later) ++starts_[later];
    if (held.size() <= 2 * kBlockRows) return;
    std::vector<std::size_t> back(held.begin() + kBlockRows, held.end());
    held.resize(kBlockRows);
    blocks_.insert(blocks_.begin() + block + 1, std::move(back));
    starts_.insert(starts_.begin() + block + 1, starts_[block] + kBlockRows);
  }

  std::vector<std::size_t> Rows() const {
    std::vector<std::size_t> rows;
    rows.reserve(size_);
    for (const auto& block : blocks_) rows.insert(rows.end(), block.begin(), block.end());
    return rows;
  }

 private:
  static constexpr std::size_t kBlockRows = 512;

  // The block that holds the index, and the place in it. The index after the last is the end of the last
  // block.
  std::pair<std::size_t, std::ptrdiff_t> Locate(std::ptrdiff_t index) const {
    const auto after = std::ranges::upper_bound(starts_, index);
    const auto block = static_cast<std::size_t>(after - starts_.begin() - 1);
    return {block, index - starts_[block]};
  }

  std::vector<std::vector<std::size_t>> blocks_ = std::vector<std::vector<std::size_t>>(1);
  std::vector<std::ptrdiff_t> starts_{0};  // Of each block, which is never empty once it is not the only one.
  std::ptrdiff_t size_ = 0;
};

// Probes both ends and the middle in turn, and stops in front of the first equal row that it meets.
std::ptrdiff_t InsertionPlace(const PlacedRows& sorted, std::size_t row, const RowComparer& comparer) {
  std::ptrdiff_t low = 0;
  std::ptrdiff_t high = sorted.Size() - 1;
  while (low <= high) {
    if (std::is_lteq(comparer.Compare(row, sorted[low]))) return low;
    const auto toHigh = comparer.Compare(row, sorted[high]);
    if (std::is_gteq(toHigh)) return std::is_eq(toHigh) ? high : high + 1;
    const std::ptrdiff_t middle = (low + high) / 2;
    const auto toMiddle = comparer.Compare(row, sorted[middle]);
    if (std::is_eq(toMiddle)) return middle;
    low = std::is_lt(toMiddle) ? low + 1 : middle + 1;
    high = std::is_lt(toMiddle) ? middle - 1 : high - 1;
  }
  return low;
}

// What a row's only key cell starts with, as one number that orders as the cell does as far as it goes: the
// number itself, with its sign bit flipped, or the first eight bytes of the text, the first one highest.
std::uint64_t LeadOf(const KeyCell& cell, const SortKey& key) {
  if (key.valueClass != ValueClass::Text)
    return static_cast<std::uint64_t>(cell.first) ^ (std::uint64_t{1} << 63);
  const std::string_view text = cell.second;
  std::uint64_t lead = 0;
  for (std::size_t place = 0; place < sizeof lead; ++place)
    lead = lead << 8 | (place < text.size() ? static_cast<unsigned char>(text[place]) : 0U);
  return lead;
}

// The order of rows by a single key, as a history is ordered by its periods or its ids, when no two rows are
// equal. The leads are sorted beside their rows' indexes, and only rows with the same lead are compared in
// full: sorting the indexes through the comparer reads its cells from all over memory, which at a million
// rows costs more than the comparisons.
std::optional<std::vector<std::size_t>> OrderOfDistinctRows(const RowComparer& comparer, std::size_t count,
                                                            const SortKey& key) {
  using Led = std::pair<std::uint64_t, std::size_t>;
  std::vector<Led> led;
  led.reserve(count);
  for (std::size_t row = 0; row < count; ++row) led.emplace_back(LeadOf(comparer.OnlyCell(row), key), row);
  const auto before = [&](const Led& a, const Led& b) {
    if (a.first != b.first) return key.descending ? a.first > b.first : a.first < b.first;
    return std::is_lt(comparer.Compare(a.second, b.second));
  };
  std::ranges::sort(led, before);
  const auto same = [&](const Led& a, const Led& b) {
    return a.first == b.first && std::is_eq(comparer.Compare(a.second, b.second));
  };
  if (std::ranges::adjacent_find(led, same) != led.end()) return std::nullopt;
  std::vector<std::size_t> order;
  order.reserve(count);
  for (const auto& [lead, row] : led) order.push_back(row);
  return order;
}

std::vector<SortKey> KeysBy(std::span<const CDataColumn* const> columns,
                            SortDirection CDataColumn::*direction) {
  std::vector<SortKey> keys;
  for (const CDataColumn* column : columns) {
    if (!column || column->*direction == SortDirection::None) continue;
    keys.push_back(
        {column->ordinal, column->GetValueClass(), column->*direction == SortDirection::Descending});
  }
  return keys;
}

}  // namespace

std::vector<SortKey> ChooseSortKeys(std::span<const CDataColumn* const> columns, bool useAll) {
  std::vector<SortKey> keys = KeysBy(columns, &CDataColumn::sortDirection);
  if (keys.empty()) keys = KeysBy(columns, &CDataColumn::defaultSort);
  if (keys.empty() && useAll) {
    for (const CDataColumn* column : columns) {
      if (column) keys.push_back({column->ordinal, column->GetValueClass()});
    }
  }
  return keys;
}

std::strong_ordering CompareRows(const CDataRow& a, const CDataRow& b, std::span<const SortKey> keys) {
  for (const SortKey& key : keys) {
    const auto order = CellOf(a, key) <=> CellOf(b, key);
    if (std::is_neq(order)) return key.descending ? Reversed(order) : order;
  }
  return std::strong_ordering::equal;
}

void RowOrderWatch::Follow(const CDataRow& previous, const CDataRow& row) {
  if (!rises_ && !falls_) return;
  const auto order = CompareRows(previous, row, keys_);
  rises_ &= std::is_lt(order);
  falls_ &= std::is_gt(order);
}

void RowOrderWatch::Sort(std::vector<CDataRow>& rows) const {
  if (rises_) return;
  if (falls_) {
    std::ranges::reverse(rows);
    return;
  }
  SortDataRows(rows, keys_);
}

std::vector<std::size_t> SortedOrder(std::span<const CDataRow* const> rows, std::span<const SortKey> keys) {
  const RowComparer comparer(rows, keys);
  std::vector<std::size_t> order(rows.size());
  std::iota(order.begin(), order.end(), 0);
  // Rows that already rise or fall strictly, as rows read back in the order they were stored do, have only
  // one order, and it needs no sorting.
  const auto notBefore = [&](std::size_t a, std::size_t b) { return std::is_gteq(comparer.Compare(a, b)); };
  const auto notAfter = [&](std::size_t a, std::size_t b) { return std::is_lteq(comparer.Compare(a, b)); };
  if (std::ranges::adjacent_find(order, notBefore) == order.end()) return order;
  if (std::ranges::adjacent_find(order, notAfter) == order.end()) {
    std::ranges::reverse(order);
    return order;
  }

  if (keys.size() == 1) {
    if (auto byLead = OrderOfDistinctRows(comparer, rows.size(), keys[0])) return *byLead;
  }
  // Without equal rows there is only one order, and no need to move rows aside for each insertion.
  std::ranges::sort(order, [&](std::size_t a, std::size_t b) { return std::is_lt(comparer.Compare(a, b)); });
  const auto equal = [&](std::size_t a, std::size_t b) { return std::is_eq(comparer.Compare(a, b)); };
  if (std::ranges::adjacent_find(order, equal) == order.end()) return order;

  PlacedRows sorted;
  for (std::size_t row = 0; row < rows.size(); ++row)
    sorted.Insert(InsertionPlace(sorted, row, comparer), row);
  return sorted.Rows();
}

void SortDataRows(std::vector<CDataRow>& rows, std::span<const SortKey> keys) {
  std::vector<const CDataRow*> pointers;
  pointers.reserve(rows.size());
  for (const CDataRow& row : rows) pointers.push_back(&row);
  const std::vector<std::size_t> order = SortedOrder(pointers, keys);
  if (std::ranges::is_sorted(order)) return;
  std::vector<CDataRow> sorted;
  sorted.reserve(rows.size());
  for (const std::size_t index : order) sorted.push_back(std::move(rows[index]));
  rows = std::move(sorted);
}

}  // namespace zorvane
