#pragma once

#include <optional>

#include "model/lottery/ball_model.h"
#include "report/items/report_item.h"
#include "ui/canvas.h"

// Draws a script report cell from its item: a frame, a head of title, ball and value, and a chart whose
// main entry is joined to the same entry of the neighbouring cells. Only what can be seen is drawn, whatever
// counts the item holds.
namespace zorvane {

// What a cell's picture needs of the grid around it, for the one paint that it is made for.
struct ItemCellPlace {
  const CLotteryBall& lottery;  // The balls that the item names.
  ui::Font font;
  bool selected = false;  // Then texts, labels, lines and outlines take `textColour`.
  ui::Color textColour = ui::kBlack;
  int columnWidth = 0;
  // The nearest shown columns before and after this one; none at either end.
  std::optional<int> previousColumnWidth;
  std::optional<int> nextColumnWidth;
  int rowHeight = 0;
};

// `area` is the cell less 2 pixels on every side; the frame lies on the cell's edges.
void DrawItemCell(ui::Canvas& canvas, const ui::Rect& area, const CReportItem& item,
                  const ItemCellPlace& place);

}  // namespace zorvane
