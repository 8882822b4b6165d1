/*
 * Stores cells with their length in front, so that a cell may hold any byte, and reads them back
 * by consuming the view from its start.
 */
#include "model/table/row_bytes.h"

#include "platform/little_endian.h"

namespace zorvane {

void AppendCellBytes(std::string& bytes, std::string_view cell) {
  AppendUint32(bytes, static_cast<std::uint32_t>(cell.size()));
  bytes += cell;
}

std::optional<CDataRow> RowFromBytes(std::string_view bytes, int cellCount) {
  CDataRow row;
  row.values.reserve(cellCount);
  while (row.GetValueCount() < cellCount) {
    const auto length = TakeUint32(bytes);
    const auto cell = length ? TakeBytes(bytes, *length) : std::nullopt;
    if (!cell) return std::nullopt;
    row.values.emplace_back(*cell);
  }
  // Left-over bytes mean another cell count, so the row is refused, not cut.
  if (!bytes.empty()) return std::nullopt;
  return row;
}

}  // namespace zorvane
