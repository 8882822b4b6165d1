#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/table/data_row.h"

// A row as the paging store and the embedded database keep it: each cell as a 32-bit length and its bytes.
namespace zorvane {

void AppendCellBytes(std::string& bytes, std::string_view cell);

// None unless the bytes are exactly that many cells.
std::optional<CDataRow> RowFromBytes(std::string_view bytes, int cellCount);

}  // namespace zorvane
