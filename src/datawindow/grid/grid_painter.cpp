/*
 * Paints a grid from its model in one pass: background, column header, the rows from firstRow down
 * to the bottom edge, and the frame last, over whatever the cells left there. Each line starts
 * with a number cell and a mark cell, followed by the columns in view. The client area and layout
 * are taken once, when the painter is made, so all steps of a pass work with the same geometry.
 * Row values come from the resident part of the table, and the grid can take over the drawing of a
 * cell's content.
 */
#include "datawindow/grid/grid_painter.h"

#include <algorithm>

#include "datawindow/grid/grid.h"
#include "datawindow/grid/grid_layout.h"
#include "ui/icons.h"

namespace zorvane {
namespace {

using ui::Icon;
using ui::Rect;

constexpr ui::Color kSelectionColour = ui::Rgb(10, 36, 106);
constexpr ui::Color kListButtonFace = ui::Rgb(212, 208, 200);
constexpr ui::Size kMarkSize{8, 12};
constexpr int kPadding = GridLayout::kCellPadding;
constexpr int kTextIndent = GridLayout::kTextIndent;
constexpr int kSortArrowGap = 4;

class GridPainter {
 public:
  GridPainter(ui::Canvas& canvas, CIDataWindowCntCore& grid)
      : canvas_(canvas),
        grid_(grid),
        client_(grid.ClientRect()),
        layout_(grid, client_.Extent()),
        origin_(TilingOrigin(grid)) {}

  void Paint() {
    Fill(client_, kBodyBackground, ui::kWhite);
    if (!grid_.columns.empty()) {
      PaintHeader();
      // A firstRow of 0 is taken as 1. The loop ends at the first row whose top reaches the bottom
      // edge, so a row that is partly in view is still painted.
      for (int row = std::max(grid_.firstRow, 1);
           row <= grid_.rowCount && layout_.RowTop(row) < client_.bottom; ++row) {
        PaintRow(row);
      }
    }
    PaintFrame();
  }

 private:
  struct Row {
    int number;
    // Empty for a row that is not in memory.
    std::optional<CDataRow> values;
    bool marked = false;
  };

  void Fill(const Rect& area, int variant, ui::Color colour) {
    DrawShape(canvas_, area, grid_.backgroundSource, variant, colour, origin_);
  }

  void DrawMark(Icon icon, const Rect& box) { ui::DrawIcon(canvas_, icon, box.Centered(kMarkSize)); }

  void DrawBottomAndRight(const Rect& box, std::optional<ui::Color> bottom, std::optional<ui::Color> right) {
    if (right) canvas_.FillRect({box.right - 1, box.top, box.right, box.bottom}, *right);
    // Drawn after the right edge, so the bottom colour takes the corner pixel that both share.
    if (bottom) canvas_.FillRect({box.left, box.bottom - 1, box.right, box.bottom}, *bottom);
  }

  void PaintRaisedCell(const Rect& cell, ui::Color rightEdge) {
    Fill(cell, kPanelBackground, ui::kButtonFace);
    canvas_.DrawBevel(cell, ui::kWhite, ui::kBlack);
    // Goes over the bevel's black right side, which lets a caller choose the colour between
    // neighbouring cells.
    DrawBottomAndRight(cell, ui::kBlack, rightEdge);
    DrawBottomAndRight(cell.Inset(1), ui::kGray, ui::kGray);
  }

  void ForEachColumnInView(int top, int height, const auto& paint) {
    int left = layout_.ColumnsLeft();
    for (int index = std::max(grid_.firstColumn, 1); index <= grid_.ColumnCount() && left < client_.right;
         ++index) {
      // The loop keeps the index within 1 and ColumnCount(), so GetColumn cannot return null here.
      const CGridColumn& column = *grid_.GetColumn(index);
      if (column.visible) paint(column, Rect::At(left, top, column.ShownWidth(), height));
      left += column.ShownWidth();
    }
  }

  // The two cells that start every line.
  void PaintHead(int top, int height, std::string_view text, ui::Align align, std::optional<Icon> mark) {
    const Rect number = Rect::At(GridLayout::kLeftMargin, top, grid_.rowHeaderWidth, height);
    if (!number.IsEmpty()) {
      PaintRaisedCell(number, ui::kSilver);
      canvas_.DrawTextIn(number.Inset(kPadding + kTextIndent, kPadding), text, ui::kBlack, align);
    }
    // Starts where the number cell ends. With a rowHeaderWidth of 0 that is the left margin
    // itself, and the mark cell moves up to it.
    const Rect markCell = Rect::At(number.right, top, grid_.markColumnWidth, height);
    PaintRaisedCell(markCell, ui::kSilver);
    if (mark) DrawMark(*mark, markCell);
  }

  void PaintHeader() {
    PaintHead(GridLayout::kTopMargin, grid_.headerHeight, "*", ui::Align::Center, std::nullopt);
    ForEachColumnInView(
        GridLayout::kTopMargin, grid_.headerHeight,
        [this](const CGridColumn& column, const Rect& cell) { PaintColumnHeader(column, cell); });
  }

  void PaintColumnHeader(const CGridColumn& column, const Rect& cell) {
    PaintRaisedCell(cell, ui::kBlack);
    Rect inner = cell.Inset(kPadding);
    const int push = column.headerDown ? 1 : 0;
    // A pressed header gets a flat black border in place of the raised one, and its content shifts
    // by one pixel right and down.
    if (column.headerDown) {
      canvas_.DrawBevel(cell, ui::kBlack, ui::kBlack);
      DrawBottomAndRight(cell.Inset(1), kListButtonFace, kListButtonFace);
    }
    // Set before the shift, so a pressed caption cannot run over the cell's border. It lasts to
    // the end of the method and so limits the arrow too.
    const ui::Canvas::Clip clip(canvas_, inner);
    inner = inner.Moved(push, push);
    canvas_.DrawTextIn(inner.Moved(kTextIndent, 0), column.title, ui::kBlack);
    if (column.sortDirection == SortDirection::None) return;
    // The arrow is centred in what the title leaves free. If inner runs from 10 to 90 and the
    // title is 50 wide, that is 64 to 90; a title that fills the cell leaves no room and no arrow
    // is drawn.
    inner.left += ui::MeasureText(column.title).width + kSortArrowGap;
    if (inner.IsEmpty()) return;
    DrawMark(column.sortDirection == SortDirection::Ascending ? Icon::TriangleUp : Icon::TriangleDown, inner);
  }

  // On the current row the edit state comes before the mark, so a marked row that is being edited
  // shows only the edit icon. New and NewEdited share one icon.
  std::optional<Icon> MarkOf(const Row& row) const {
    if (row.number != grid_.currentRow) return row.marked ? std::optional(Icon::RowMarked) : std::nullopt;
    if (grid_.rowEditState == RowEditState::Edited) return Icon::RowEdited;
    if (grid_.rowEditState != RowEditState::Browsing) return Icon::RowNew;
    return row.marked ? Icon::RowCurrentMarked : Icon::RowCurrent;
  }

  void PaintRow(int number) {
    const int top = layout_.RowTop(number);
    // Checked before the table is read, so a repaint of a small area costs no lookups for the
    // other rows.
    if (!canvas_.ClipBounds().Intersects(Rect::At(0, top, client_.right, grid_.rowHeight))) return;
    Row row{number, grid_.dataSet.table.GetRowAt(number, Reach::ResidentOnly)};
    // Marks are found by key, and the key comes with the values. A marked row therefore looks
    // unmarked while it is out of memory.
    row.marked = row.values && grid_.markedKeys.contains(row.values->key);
    PaintHead(top, grid_.rowHeight, std::to_string(number), ui::Align::Right, MarkOf(row));
    ForEachColumnInView(top, grid_.rowHeight,
                        [&](const CGridColumn& column, const Rect& cell) { PaintCell(row, column, cell); });
  }

  void PaintCell(const Row& row, const CGridColumn& column, const Rect& cell) {
    const bool current = row.number == grid_.currentRow && column.ordinal == grid_.currentColumn;
    // The current cell follows the edit state alone: it is highlighted until an editor or chooser
    // opens on it, whether or not its row is marked. The other cells follow the mark.
    const bool selected = current ? grid_.cellEditState == CellEditState::None : row.marked;
    const bool underEditor = current && grid_.cellEditState == CellEditState::Text;
    const bool hasButton = current && grid_.HasListButton();
    if (selected) {
      Fill(cell, kSelectedBackground, kSelectionColour);
    } else if (underEditor || !row.values) {
      // Picture and colour are chosen from the row's values, so a row without them gets plain
      // white, as does the cell beneath the text editor.
      canvas_.FillRect(cell, ui::kWhite);
    } else {
      Fill(cell, grid_.GetCellPicture(*row.values, column), grid_.GetCellColor(*row.values, column));
    }
    const ui::Fill line = ui::kSilver;
    DrawBottomAndRight(cell, column.horzLine ? line : std::nullopt, column.vertLine ? line : std::nullopt);
    if (current && selected) canvas_.DrawDottedRect(cell.Inset(1), ui::kWhite);
    // The text editor shows the content itself. An open chooser does not, so there the cell still
    // paints its text.
    if (!underEditor) PaintContent(row, column, GridLayout::InnerRect(cell, hasButton), selected);
    if (hasButton) PaintListButton(GridLayout::ListButtonRect(cell));
  }

  void PaintContent(const Row& row, const CGridColumn& column, Rect inner, bool selected) {
    std::string_view text = row.values ? std::string_view(row.values->GetValue(column.ordinal)) : "-";
    // Must live to the end of the method, since text may point into it.
    const std::optional<std::string> shown = column.LookUp(text);
    if (shown) text = *shown;
    // Integers end at the right edge, so that their digits line up between rows; other kinds start
    // at the left.
    const int left = column.valueKind == DataKind::Integer
                         ? inner.right - kTextIndent - ui::MeasureText(text).width
                         : inner.left + kTextIndent;
    const ui::Point position{left, inner.top + grid_.textTop};
    const ui::Color colour = selected ? ui::kWhite : ui::kBlack;
    shape_.SetText(text, position);
    shape_.selected = selected;
    // True means that the grid has drawn the content itself. It gets the text, position and colour
    // worked out above, and is not asked for rows without values.
    if (row.values && grid_.DrawCell(canvas_, {inner, shape_, colour, *row.values, column})) return;
    inner.left += kTextIndent;
    // Text that is too long is cut off here. An integer wider than the cell starts left of it and
    // so loses its leading digits, not its last ones.
    const ui::Canvas::Clip clip(canvas_, inner);
    canvas_.DrawText(position, text, colour);
  }

  void PaintListButton(const Rect& button) {
    canvas_.FillRect(button, kListButtonFace);
    if (grid_.listButtonDown) {
      canvas_.DrawBevel(button, ui::kGray, ui::kGray);
    } else {
      canvas_.DrawEdge(button, ui::Edge::Raised);
    }
    DrawMark(grid_.cellEditState == CellEditState::Chooser ? Icon::DropDownOpen : Icon::DropDown,
             grid_.listButtonDown ? button.Moved(1, 1) : button);
  }

  // A scroll bar takes the place of the frame on its side.
  void PaintFrame() {
    const int right = client_.right;
    const int bottom = client_.bottom;
    canvas_.DrawLine({0, 0}, {0, bottom - 1}, ui::kGray);
    canvas_.DrawLine({1, 0}, {1, bottom - 2}, kListButtonFace);
    canvas_.DrawLine({0, 0}, {right - 1, 0}, ui::kGray);
    if (!grid_.ScrollBar(ui::Axis::Horizontal)) {
      canvas_.DrawLine({0, bottom - 2}, {right - 1, bottom - 2}, ui::kSilver);
      canvas_.DrawLine({0, bottom - 1}, {right - 1, bottom - 1}, ui::kWhite);
    }
    if (!grid_.ScrollBar(ui::Axis::Vertical)) {
      canvas_.DrawLine({right - 2, 0}, {right - 2, bottom}, ui::kSilver);
      canvas_.DrawLine({right - 1, 0}, {right - 1, bottom}, ui::kWhite);
    }
  }

  ui::Canvas& canvas_;
  CIDataWindowCntCore& grid_;
  // Has to stay ahead of layout_, which is built from it: members are initialised in the order of
  // declaration.
  const Rect client_;
  const GridLayout layout_;
  const ui::Point origin_;
  // Used again for each cell; PaintContent sets its text, position and selection before handing it
  // on.
  CDrawShape shape_;
};

}  // namespace

void DrawGrid(ui::Canvas& canvas, CIDataWindowCntCore& grid) { GridPainter(canvas, grid).Paint(); }

}  // namespace zorvane
