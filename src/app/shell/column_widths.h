#pragma once

#include <initializer_list>
#include <string_view>

#include "datawindow/grid/grid_model.h"
#include "model/environment/config_document.h"

// The widths of the grids' columns, and which of them the user has hidden, which the configuration keeps for
// each lottery kind.
namespace zorvane {

struct NamedGrid {
  std::string_view name;  // What its widths are saved under.
  GridModel& grid;        // Must outlive the call that it is passed to.
};

// Widens each shown column whose width would cut its header's title to the least that shows it whole:
// the kind's tables give widths that suit their cells, not titles that the kind names.
void WidenToTitles(GridModel& grid);
// A width that is tiny, or wider than the screen has room for, is ignored. The columns that were hidden are
// hidden again.
void RestoreColumnWidths(CConfigDocument& config, std::string_view lotteryCode, const NamedGrid& grid,
                         int screenWidth);
// Replaces all that were saved for the kind, in the document only.
void SaveColumnWidths(CConfigDocument& config, std::string_view lotteryCode,
                      std::initializer_list<NamedGrid> grids);

}  // namespace zorvane
