#include "model/table/row_sort.h"

#include <algorithm>
#include <deque>
#include <numeric>
#include <utility>

namespace zorvane {
namespace {

// The key cells of all rows, each parsed once.
class RowComparer {
 public:
  RowComparer(std::span<const CDataRow* const> rows, std::span<const SortKey> keys) : keys_(keys) {
    cells_.reserve(rows.size() * keys.size());
    for (const CDataRow* row : rows) {
      for (const SortKey& key : keys) {
        const std::string& text = row->GetValue(key.column);
        cells_.push_back(key.valueClass == ValueClass::Text ? Cell{0, text}
                                                            : Cell{OrderNumber(text, key.valueClass), {}});
      }
    }
  }

  std::strong_ordering Compare(std::size_t a, std::size_t b) const {
    for (std::size_t key = 0; key < keys_.size(); ++key) {
      const auto order = cells_[a * keys_.size() + key] <=> cells_[b * keys_.size() + key];
      if (order != 0) return keys_[key].descending ? 0 <=> order : order;
    }
    return std::strong_ordering::equal;
  }

 private:
  using Cell = std::pair<std::int64_t, std::string_view>;

  std::span<const SortKey> keys_;
  std::vector<Cell> cells_;
};

// Probes both ends and the middle in turn, and stops in front of the first equal row that it meets.
std::ptrdiff_t InsertionPlace(const std::deque<std::size_t>& sorted, std::size_t row,
                              const RowComparer& comparer) {
  std::ptrdiff_t low = 0;
  std::ptrdiff_t high = std::ssize(sorted) - 1;
  while (low <= high) {
    if (comparer.Compare(row, sorted[low]) <= 0) return low;
    const auto toHigh = comparer.Compare(row, sorted[high]);
    if (toHigh >= 0) return toHigh == 0 ? high : high + 1;
    const std::ptrdiff_t middle = (low + high) / 2;
    const auto toMiddle = comparer.Compare(row, sorted[middle]);
    if (toMiddle == 0) return middle;
    low = toMiddle < 0 ? low + 1 : middle + 1;
    high = toMiddle < 0 ? middle - 1 : high - 1;
  }
  return low;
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

std::vector<std::size_t> SortedOrder(std::span<const CDataRow* const> rows, std::span<const SortKey> keys) {
  const RowComparer comparer(rows, keys);
  std::vector<std::size_t> order(rows.size());
  std::iota(order.begin(), order.end(), 0);

  // Without equal rows there is only one order, and no need to move rows aside for each insertion.
  std::ranges::sort(order, [&](std::size_t a, std::size_t b) { return comparer.Compare(a, b) < 0; });
  const auto equal = [&](std::size_t a, std::size_t b) { return comparer.Compare(a, b) == 0; };
  if (std::ranges::adjacent_find(order, equal) == order.end()) return order;

  std::deque<std::size_t> sorted;
  for (std::size_t row = 0; row < rows.size(); ++row) {
    sorted.insert(sorted.begin() + InsertionPlace(sorted, row, comparer), row);
  }
  return {sorted.begin(), sorted.end()};
}

void SortDataRows(std::vector<CDataRow>& rows, std::span<const SortKey> keys) {
  std::vector<const CDataRow*> pointers;
  pointers.reserve(rows.size());
  for (const CDataRow& row : rows) pointers.push_back(&row);
  std::vector<CDataRow> sorted;
  sorted.reserve(rows.size());
  for (const std::size_t index : SortedOrder(pointers, keys)) sorted.push_back(std::move(rows[index]));
  rows = std::move(sorted);
}

}  // namespace zorvane
