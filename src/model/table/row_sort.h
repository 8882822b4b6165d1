#pragma once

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
};

// The columns with a chosen direction; without any, those with a default one; without any of these either,
// all of them ascending when `useAll` is set. Null entries are passed over.
std::vector<SortKey> ChooseSortKeys(std::span<const CDataColumn* const> columns, bool useAll);

// The indexes into `rows` in sorted order. Equal rows end up where a binary insertion of one row after the
// other puts them, which is not their earlier order.
std::vector<std::size_t> SortedOrder(std::span<const CDataRow* const> rows, std::span<const SortKey> keys);

// The same, for rows outside a table.
void SortDataRows(std::vector<CDataRow>& rows, std::span<const SortKey> keys);

}  // namespace zorvane
