/*
 * Computes where the rows, columns and cells of a grid lie, which part a point falls on, and which
 * first row or column a scroll position may have. Nothing is stored: each answer comes from the
 * model's present sizes and scroll position and the client size given. Rows and columns count from
 * 1, and hidden columns count as width 0. Both hit tests and CellRect add up widths from the first
 * visible column, so they agree on where a cell is.
 */
#include "datawindow/grid/grid_layout.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "ui/canvas.h"

namespace zorvane {
namespace {

constexpr int kFrameWidth = 4;
constexpr int kFrameHeight = 3;
constexpr int kListButtonWidth = 18;

}  // namespace

int GridLayout::PageRows() const {
  const int height = client_.height - model_.headerHeight - kFrameHeight;
  // Rounds up, where FullRows rounds down. With a client height of 200, a header of 20 and rows of
  // 20, 177 pixels remain: 9 rows at least in part, 8 wholly.
  return std::max((height + model_.rowHeight - 1) / model_.rowHeight, 1);
}

int GridLayout::FullRows() const {
  return std::max((client_.height - model_.headerHeight - kFrameHeight) / model_.rowHeight, 0);
}

int GridLayout::ScrollWidth() const {
  return std::max(client_.width - model_.rowHeaderWidth - model_.markColumnWidth - kFrameWidth, 0);
}

int GridLayout::WidthOf(int first, int last) const {
  int width = 0;
  // A range that ends before it starts gives 0, which CellRect relies on for the first visible
  // column.
  for (int column = std::max(first, 1); column <= std::min(last, model_.ColumnCount()); ++column) {
    width += model_.GetColumn(column)->ShownWidth();
  }
  return width;
}

int GridLayout::ColumnsLeft() const { return kLeftMargin + model_.rowHeaderWidth + model_.markColumnWidth; }

int GridLayout::RowTop(int row) const {
  return kTopMargin + model_.headerHeight + (row - model_.firstRow) * model_.rowHeight;
}

std::optional<ui::Rect> GridLayout::CellRect(int row, int column) const {
  if (row < model_.firstRow || column < model_.firstColumn) return std::nullopt;
  const ui::Rect cell = ui::Rect::At(ColumnsLeft() + WidthOf(model_.firstColumn, column - 1), RowTop(row),
                                     WidthOf(column, column), model_.rowHeight);
  if (!cell.Intersects(ui::Rect::At({}, client_))) return std::nullopt;
  return cell;
}

ui::Rect GridLayout::ListButtonRect(const ui::Rect& cell) {
  const ui::Rect inside = cell.Inset(1);
  return {inside.right - kListButtonWidth, inside.top, inside.right, inside.bottom};
}

ui::Rect GridLayout::InnerRect(const ui::Rect& cell, bool hasListButton) {
  ui::Rect inner = cell.Inset(kCellPadding);
  // For a cell from 100 to 200 the content ends at 180, one pixel short of the button, which runs
  // from 181 to 199.
  if (hasListButton) inner.right -= kListButtonWidth;
  return inner;
}

// The header paints its title from the padding and indent on, clipped where the padding on the right starts.
int GridLayout::TitleWidth(const CGridColumn& column) {
  return column.title.empty() ? 0 : TextWidth(column.title);
}

int GridLayout::TextWidth(std::string_view text) {
  return kCellPadding + kTextIndent + ui::MeasureText(text).width + kCellPadding;
}

int GridLayout::RowNumberWidth(int number) {
  return 2 * (kCellPadding + kTextIndent) + ui::MeasureText(std::to_string(number)).width;
}

std::optional<GridHit> GridLayout::HitTest(ui::Point point) const {
  if (!ui::Rect::At({}, client_).StrictlyContains(point) || model_.firstColumn < 1) return std::nullopt;
  // The header's lower edge still belongs to the header, so HitRow gets only points below the
  // first row's top and its division never sees a negative distance.
  return point.y <= kTopMargin + model_.headerHeight ? HitHeader(point) : HitRow(point);
}

std::optional<GridHit> GridLayout::HitHeader(ui::Point point) const {
  const bool sortable = model_.dataSet.table.GetPagingMode() == PagingMode::Never;
  ui::Rect cell = ui::Rect::At(ColumnsLeft(), kTopMargin, 0, model_.headerHeight);
  for (int column = model_.firstColumn; column <= model_.ColumnCount(); ++column) {
    cell.left = cell.right;
    cell.right += WidthOf(column, column);
    // Without this a hidden first column would offer a border at the left edge of the columns.
    if (cell.IsEmpty()) continue;
    // Tested before the header itself, so a press within a pixel on either side of the border
    // resizes instead of sorting. It also works when the grid cannot be sorted.
    if (std::abs(point.x - cell.right) <= 1) {
      return GridHit{GridPart::HeaderBorder, 0, column, {cell.right - 1, 0, cell.right + 1, client_.height}};
    }
    if (sortable && cell.StrictlyContains(point)) return GridHit{GridPart::Header, 0, column, cell};
  }
  return std::nullopt;
}

std::optional<GridHit> GridLayout::HitRow(ui::Point point) const {
  // With row 5 first, its top at 21 and rows of 20, a point at 62 gives 5 + 41 / 20 = 7.
  const int row = model_.firstRow + (point.y - RowTop(model_.firstRow)) / model_.rowHeight;
  if (model_.firstRow < 1 || row > model_.rowCount) return std::nullopt;
  ui::Rect cell{kLeftMargin, RowTop(row), ColumnsLeft(), RowTop(row + 1)};
  if (cell.StrictlyContains(point)) return GridHit{GridPart::RowHead, row, 0, cell};
  for (int column = model_.firstColumn; column <= model_.ColumnCount(); ++column) {
    cell.left = cell.right;
    cell.right += WidthOf(column, column);
    if (!cell.StrictlyContains(point)) continue;
    if (row != model_.currentRow || column != model_.currentColumn ||
        model_.cellEditState == CellEditState::None) {
      return GridHit{GridPart::Cell, row, column, cell};
    }
    const bool onButton = model_.HasListButton() && ListButtonRect(cell).StrictlyContains(point);
    return GridHit{onButton ? GridPart::ListButton : GridPart::EditedCell, row, column, cell};
  }
  return std::nullopt;
}

// The last position of a page may be cut off, so it stays empty at the table's end.
int GridLayout::FirstRowInRange(int firstRow) const {
  // With 100 rows and a page of 9, the last first row is 93: rows 93 to 100 fill eight positions
  // and the ninth stays empty.
  return model_.NearestRow(std::min(firstRow, model_.rowCount - PageRows() + 2));
}

int GridLayout::FirstColumnInRange(int firstColumn) const {
  // The count is applied last, so a grid without columns gives 0, which HitTest takes as nothing
  // to hit.
  int first = std::min(std::max(firstColumn, 1), model_.ColumnCount());
  int room = ScrollWidth() - WidthOf(first, model_.ColumnCount());
  if (room <= 0) return first;
  while (first > 1 && (room -= WidthOf(first - 1, first - 1)) >= 0) --first;
  return first;
}

int GridLayout::FirstRowShowing(int row) const {
  // With row 10 first and a page of 9, rows 10 to 17 change nothing, row 18 gives 11 and row 5
  // gives 5. The outer minimum keeps the row itself in view when the page is a single row.
  return FirstRowInRange(std::min(row, std::max(model_.firstRow, row - PageRows() + 2)));
}

int GridLayout::FirstColumnShowing(int column) const {
  int first = std::min(std::max(model_.firstColumn, 1), column);
  // Drops columns on the left until the wanted one fits. One wider than the whole room ends up
  // first, showing its left part.
  for (int room = ScrollWidth() - WidthOf(first, column); room < 0 && first < column; ++first) {
    room += WidthOf(first, first);
  }
  return first;
}

}  // namespace zorvane
