#pragma once

#include <compare>
#include <cstddef>
#include <span>
#include <vector>

#include "model/table/data_row.h"
#include "model/table/data_table_schema.h"

namespace zorvane {

struct SortKey {
  int column;  // From 1.
  ValueClass valueClass;
  bool descending = false;

  friend bool operator==(const SortKey&, const SortKey&) = default;
};

// The columns with a chosen direction; without any, those with a default one; without any of these either,
// all of them ascending when `useAll` is set. Null entries are passed over.
std::vector<SortKey> ChooseSortKeys(std::span<const CDataColumn* const> columns, bool useAll);

// The indexes into `rows` in sorted order. Equal rows end up where a binary insertion of one row after the
// other puts them, which is not their earlier order.
std::vector<std::size_t> SortedOrder(std::span<const CDataRow* const> rows, std::span<const SortKey> keys);

// The same, for rows outside a table.
void SortDataRows(std::vector<CDataRow>& rows, std::span<const SortKey> keys);

// How two rows compare by the keys, as the sorting above compares them.
std::strong_ordering CompareRows(const CDataRow& a, const CDataRow& b, std::span<const SortKey> keys);

// Watches rows as they are gathered, while each row and the one before it are still at hand, so that rows
// that come in an order that needs no sorting are not gone through a second time.
class RowOrderWatch {
 public:
  explicit RowOrderWatch(std::span<const SortKey> keys) : keys_(keys) {}

  // `row` was gathered right after `previous`.
  void Follow(const CDataRow& previous, const CDataRow& row);
  // Sorts the rows gathered, in their order, as SortDataRows does.
  void Sort(std::vector<CDataRow>& rows) const;

 private:
  std::span<const SortKey> keys_;
  // Strictly: the rows then have only one order.
  bool rises_ = true;
  bool falls_ = true;
};

}  // namespace zorvane
