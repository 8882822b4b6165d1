#include "report/script/script_report_grid.h"

#include "report/script/item_cell_painter.h"

namespace zorvane {
namespace {

// The width of the nearest shown column in that direction.
std::optional<int> ShownNeighbourWidth(const GridModel& grid, int ordinal, int step) {
  for (int index = ordinal + step; index >= 1 && index <= grid.ColumnCount(); index += step) {
    if (const CGridColumn* column = grid.GetColumn(index); column && column->visible)
      return column->ShownWidth();
  }
  return std::nullopt;
}

}  // namespace

bool CIDataWindowCntCoreHistoryReportScript::DrawCell(ui::Canvas& canvas, const GridCell& cell) {
  CReportItem item;
  item.ReadText(cell.shape.text);
  const ItemCellPlace place{.lottery = lottery_,
                            .font = cell.shape.font,
                            .selected = cell.shape.selected,
                            .textColour = cell.textColour,
                            .columnWidth = cell.column.ShownWidth(),
                            .previousColumnWidth = ShownNeighbourWidth(*this, cell.column.ordinal, -1),
                            .nextColumnWidth = ShownNeighbourWidth(*this, cell.column.ordinal, +1),
                            .rowHeight = rowHeight};
  DrawItemCell(canvas, cell.area, item, place);
  return true;
}

}  // namespace zorvane
