#pragma once

#include "controls/pictures/background_set.h"
#include "controls/shapes/draw_shape.h"
#include "datawindow/grid/grid_column.h"
#include "model/table/data_row.h"
#include "ui/canvas.h"

namespace zorvane {

// A cell whose background has been painted and whose content is to be drawn. It lives for one paint, and
// refers to the grid's own shape, row and column.
struct GridCell {
  ui::Rect area;            // The cell less 2 pixels on every side, and less its list button.
  const CDrawShape& shape;  // Its text, font and text position, and whether it is `selected`.
  ui::Color textColour;     // White in a selected cell, else black.
  const CDataRow& row;
  const CGridColumn& column;
};

// What a kind of grid can change about the look of its cells. Rows that are not in memory yet are not asked
// about.
class GridCellStyle {
 public:
  virtual ~GridCellStyle() = default;

  // The ground of a cell that is neither selected nor being edited, and the variant of the background
  // picture that takes its place.
  virtual ui::Color GetCellColor(const CDataRow& /*row*/, const CGridColumn& /*column*/) const {
    return ui::kWhite;
  }
  virtual int GetCellPicture(const CDataRow& /*row*/, const CGridColumn& /*column*/) const {
    return kCellBackground;
  }
  // False leaves it to the grid, which draws the text. The canvas is not clipped to the cell.
  virtual bool DrawCell(ui::Canvas& /*canvas*/, const GridCell& /*cell*/) { return false; }
};

}  // namespace zorvane
