#pragma once

#include <optional>

#include "datawindow/grid/grid_model.h"
#include "ui/geometry.h"

namespace zorvane {

enum class GridPart { HeaderBorder, Header, RowHead, Cell, EditedCell, ListButton };

struct GridHit {
  GridPart part;
  int row = 0;     // 0 in the header.
  int column = 0;  // 0 on a row's number and mark.
  ui::Rect area;   // The whole cell; for a border, a line down the client area.
};

// Where the pieces of a grid lie in a client area of that size. It borrows the model, for a moment.
class GridLayout {
 public:
  static constexpr int kLeftMargin = 2;
  static constexpr int kTopMargin = 1;
  static constexpr int kCellPadding = 2;
  static constexpr int kTextIndent = 2;  // Between a cell's padding and its text.

  GridLayout(const GridModel& model, ui::Size client) : model_(model), client_(client) {}

  // The rows that fit at least in part, which is never less than 1, and those that fit wholly.
  int PageRows() const;
  int FullRows() const;
  // The room for the columns that scroll.
  int ScrollWidth() const;
  // Of the visible columns from `first` to `last`.
  int WidthOf(int first, int last) const;

  int ColumnsLeft() const;
  int RowTop(int row) const;
  // None for a cell that is hidden or wholly out of view.
  std::optional<ui::Rect> CellRect(int row, int column) const;
  static ui::Rect ListButtonRect(const ui::Rect& cell);
  // The part of a cell that holds its content.
  static ui::Rect InnerRect(const ui::Rect& cell, bool hasListButton);
  // The least width at which the column's header shows its title whole.
  static int TitleWidth(const CGridColumn& column);
  // The least width at which a cell, or a header, shows that text whole.
  static int TextWidth(std::string_view text);
  // The least width of the row numbers' column at which it shows `number` whole.
  static int RowNumberWidth(int number);
  std::optional<GridHit> HitTest(ui::Point point) const;

  // The nearest that leave no room unused at the end.
  int FirstRowInRange(int firstRow) const;
  int FirstColumnInRange(int firstColumn) const;
  // The nearest to the present ones with which that row or column is wholly in view.
  int FirstRowShowing(int row) const;
  int FirstColumnShowing(int column) const;

 private:
  std::optional<GridHit> HitHeader(ui::Point point) const;
  std::optional<GridHit> HitRow(ui::Point point) const;

  const GridModel& model_;
  ui::Size client_;
};

}  // namespace zorvane
