/*
 * Keeps the columns of a kind's grids as the user left them, in an element of its own under the
 * kind's entry in the configuration document. A save puts one child there for each grid that has
 * something to save, with its widths and the names of its hidden columns, and a restore finds that
 * child by the grid's name. A grid must therefore be restored under the name that it was saved
 * under.
 */
#include "app/shell/column_widths.h"

#include <algorithm>
#include <utility>

#include "datawindow/grid/grid_layout.h"

namespace zorvane {
namespace {

constexpr std::string_view kWidthsElement = "tablefieldcolwidth";
// Beside a table's widths: an attribute "1" for each column that the user has hidden.
constexpr std::string_view kHiddenElement = "colhidden";
constexpr int kTooNarrow = 8;

// Whether the user can show and hide the grid's column at `index`: its table gives it a title.
bool IsListed(const GridModel& grid, std::size_t index) {
  const std::vector<CDataColumn>& listed = grid.dataSet.schema.columns;
  // The grid's columns and the table's are matched by position, and the grid may have more of
  // them, so the index is checked first.
  return index < listed.size() && listed[index].visible && !grid.columns[index].notStored;
}

void SaveHiddenColumns(const GridModel& grid, EsXmlNode& table) {
  EsXmlNode* hidden = nullptr;
  for (std::size_t i = 0; i < grid.columns.size(); ++i) {
    if (!IsListed(grid, i) || grid.columns[i].visible) continue;
    // Made at the first hidden column, so a table with none hidden gets no such element.
    if (!hidden) hidden = &table.AppendChild(kHiddenElement);
    hidden->SetAttribute(grid.columns[i].name, 1);
  }
}

void RestoreHiddenColumns(const EsXmlNode& table, GridModel& grid) {
  const EsXmlNode* hidden = table.FindNode(kHiddenElement, 2);
  if (!hidden) return;
  for (std::size_t i = 0; i < grid.columns.size(); ++i) {
    if (IsListed(grid, i) && hidden->Int(grid.columns[i].name) == 1) grid.columns[i].visible = false;
  }
}

int WidthLimit(int screenWidth) {
  constexpr int kMargin = 64, kLowestLimit = 576, kHighestLimit = 6080;
  // A screen 1920 wide gives 1856; one of 600 would give 536 and is raised to 576; one of 8000 is
  // held to 6080.
  return std::clamp(screenWidth - kMargin, kLowestLimit, kHighestLimit);
}

}  // namespace

void WidenToTitles(GridModel& grid) {
  for (CGridColumn& column : grid.columns) {
    if (column.visible) column.width = std::max(column.width, GridLayout::TitleWidth(column));
  }
}

void RestoreColumnWidths(CConfigDocument& config, std::string_view lotteryCode, const NamedGrid& grid,
                         int screenWidth) {
  // Held to the end, as the nodes found below are pointers into the shared document.
  const ScopedLock lock(config.GetLock());
  const EsXmlNode* table = config.FindLotteryEntry(lotteryCode);
  if (table) table = table->FindNode(kWidthsElement, 2);
  if (table) table = table->FindNodeByAttribute("table", "name", grid.name, 2);
  if (!table) return;
  RestoreHiddenColumns(*table, grid.grid);
  const EsXmlNode* saved = table->FindNode("colwidth", 2);
  if (!saved) return;

  for (CGridColumn& column : grid.grid.columns) {
    const int width = saved->Int(column.name);
    // Both ends count: 8 is ignored and 9 taken, and on a screen 1920 wide 1856 is taken and 1857
    // ignored. An ignored width leaves the column as it was.
    if (width > kTooNarrow && width <= WidthLimit(screenWidth)) column.width = width;
  }
}

void SaveColumnWidths(CConfigDocument& config, std::string_view lotteryCode,
                      std::initializer_list<NamedGrid> grids) {
  const ScopedLock lock(config.GetLock());
  EsXmlNode* entry = config.FindLotteryEntry(lotteryCode);
  if (!entry) return;
  entry->RemoveNode(entry->FindNode(kWidthsElement, 2));
  EsXmlNode& saved = entry->AppendChild(kWidthsElement);
  for (const auto& [name, grid] : grids) {
    CEsXmlDocument widths;
    if (!grid.SaveColumnWidths(widths, name)) continue;
    // The hidden columns must be added before the next line moves the node out of the temporary
    // document.
    SaveHiddenColumns(grid, widths.Children().front());
    saved.LinkChild(nullptr, std::move(widths.Children().front()));
  }
}

}  // namespace zorvane
