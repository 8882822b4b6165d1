#pragma once

#include <string_view>

#include "model/table/data_table.h"

namespace zorvane {

// Joins the charts of a filled script report to their neighbours. A cell whose chart asks for a link to the
// column before or after (passing over the key column) or to the row above or below keeps that link only
// when the neighbour's chart links back, lies the same way, has the same class, count and main entry, its
// head on the same side, and the same maximum at the main entry; the cell then carries the neighbour's
// values. Otherwise that link is dropped from the cell's text. Cells that ask for nothing keep their text.
//
// Holds the table's lock throughout. False, with the rows done so far changed, when the table has no column
// named `keyColumn` or a row cannot be read.
bool LinkChartCells(CDataTable& table, std::string_view keyColumn);

}  // namespace zorvane
