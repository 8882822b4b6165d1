#include "app/shell/column_widths.h"

#include <algorithm>

#include "datawindow/grid/grid_layout.h"

namespace zorvane {
namespace {

constexpr std::string_view kWidthsElement = "tablefieldcolwidth";
constexpr int kTooNarrow = 8;

int WidthLimit(int screenWidth) {
  constexpr int kMargin = 64, kLowestLimit = 576, kHighestLimit = 6080;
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
  const ScopedLock lock(config.GetLock());
  const EsXmlNode* saved = config.FindLotteryEntry(lotteryCode);
  if (saved) saved = saved->FindNode(kWidthsElement, 2);
  if (saved) saved = saved->FindNodeByAttribute("table", "name", grid.name, 2);
  if (saved) saved = saved->FindNode("colwidth", 2);
  if (!saved) return;

  for (CGridColumn& column : grid.grid.columns) {
    const int width = saved->Int(column.name);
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
    if (grid.SaveColumnWidths(widths, name)) saved.LinkChild(nullptr, widths.Children().front());
  }
}

}  // namespace zorvane
