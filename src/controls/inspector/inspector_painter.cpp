#include "controls/inspector/inspector_painter.h"

#include <algorithm>

#include "ui/icons.h"

namespace zorvane {
namespace {

using ui::Canvas;
using ui::Rect;

constexpr ui::Color kLightSelection = ui::Rgb(220, 224, 234);
constexpr ui::Color kHot = ui::Rgb(201, 207, 222);
constexpr ui::Color kDarkSelection = ui::Rgb(174, 183, 205);
// The track has no pattern of its own and shows this colour.
constexpr ui::Color kTrack = ui::Rgb(255, 255, 0);

void Outline(Canvas& canvas, const Rect& box, ui::Color color) {
  if (!box.IsEmpty()) canvas.DrawRect(box, ui::Pen(color));
}

// White and grey inside, black on the outer bottom and right.
void Raised(Canvas& canvas, const Rect& box) {
  canvas.DrawBevel(box, kInspectorFace, ui::kBlack);
  canvas.DrawBevel(box.Inset(1), ui::kWhite, ui::kGray);
}

void DrawGlyph(Canvas& canvas, ui::Icon icon, const Rect& box) {
  ui::DrawIcon(canvas, icon, box.Centered(ui::kIconSize));
}

void PaintExpander(Canvas& canvas, const PropertyNode& row) {
  if (row.cells.expander.IsEmpty()) return;
  DrawGlyph(canvas, row.expanding ? ui::Icon::Collapse : ui::Icon::Expand, row.cells.expander);
}

void PaintClassRow(Canvas& canvas, const PropertyNode& row, const RowFocus& focus) {
  PaintExpander(canvas, row);
  const Rect& cell = row.cells.title;
  if (cell.IsEmpty()) return;
  int titleWidth = cell.Width() - 8;
  if (!row.title.empty()) {
    const Canvas::Clip clip(canvas, cell);
    canvas.DrawText({cell.left + 4, cell.top + 2}, row.title, ui::kGray, ui::kBoldFont);
    titleWidth = ui::MeasureText(row.title, ui::kBoldFont).width;
  }
  if (focus.IsCurrent(row) && focus.gridFocused) {
    const Rect box{cell.left, cell.top, std::min(cell.left + titleWidth + 8, cell.right), cell.bottom};
    canvas.DrawDottedRect(box, ui::kBlack);
  }
}

void PaintButton(Canvas& canvas, const PropertyNode& row, const RowFocus& focus) {
  const Rect& box = row.cells.button;
  canvas.FillRect(box, kInspectorFace);
  if (row.popup <= 0) return;
  const bool second = row.popup == 2;
  if (row.buttonLook == ButtonLook::Pressed) {
    Outline(canvas, box, ui::kGray);
    canvas.DrawDottedRect(box.Inset(2), ui::kBlack);
    DrawGlyph(canvas, second ? ui::Icon::Dots : ui::Icon::DropDownOpen, box);
    return;
  }
  Raised(canvas, box);
  if (focus.part == RowPart::Button && focus.gridFocused) canvas.DrawDottedRect(box.Inset(3), ui::kBlack);
  DrawGlyph(canvas, second ? ui::Icon::Dots : ui::Icon::DropDown, box);
}

void PaintValueRow(Canvas& canvas, const PropertyNode& row, const RowFocus& focus) {
  if (row.level == PropertyLevel::Property) PaintExpander(canvas, row);
  const RowCells& cells = row.cells;
  const bool current = focus.IsCurrent(row);
  const bool selected = current && focus.gridOrEditFocused;
  const bool enabled = row.IsEnabled();
  if (!cells.title.IsEmpty()) {
    canvas.FillRect(cells.title, selected ? kInspectorSelection : current ? kInspectorFace : ui::kWhite);
    const int indent = row.level == PropertyLevel::Subproperty ? 20 : 4;
    const Canvas::Clip clip(canvas, cells.title);
    canvas.DrawText({cells.title.left + indent, cells.title.top + 2}, row.title,
                    !enabled   ? ui::kGray
                    : selected ? ui::kWhite
                               : ui::kBlack);
  }
  if (cells.value.IsEmpty()) return;
  canvas.FillRect(cells.value, ui::kWhite);
  if (!cells.image.IsEmpty()) {
    const Canvas::Clip clip(canvas, cells.image.Intersection(cells.value));
    if (!row.icon.IsEmpty()) {
      canvas.DrawImage(cells.image.Centered({20, 14}), row.icon);
    } else {
      canvas.DrawRect(cells.image, ui::Pen(ui::kBlack), row.color);
    }
  }
  if (!row.display.empty() && !cells.valueText.IsEmpty()) {
    const Canvas::Clip clip(canvas, cells.valueText.Intersection(cells.value));
    const ui::Font& font = row.alias ? ui::kBoldFont : ui::kDefaultFont;
    const ui::Point at{cells.valueText.left + 4, cells.valueText.top + 2};
    if (!enabled) canvas.DrawText(at + ui::Point{1, 1}, row.display, ui::kWhite, font);
    canvas.DrawText(at, row.display, enabled ? ui::kBlack : ui::kGray, font);
  }
  if (!cells.button.IsEmpty()) {
    const Canvas::Clip clip(canvas, cells.button.Intersection(cells.value));
    PaintButton(canvas, row, focus);
  }
}

void PaintRow(Canvas& canvas, const PropertyNode& row, const RowFocus& focus) {
  if (row.level == PropertyLevel::Class) PaintClassRow(canvas, row, focus);
  if (row.level == PropertyLevel::Property || row.level == PropertyLevel::Subproperty)
    PaintValueRow(canvas, row, focus);
  for (const PropertyNode& child : row.children) PaintRow(canvas, child, focus);
}

void PaintToolButton(Canvas& canvas, const Rect& box, bool selected, ButtonLook look) {
  if (selected) {
    canvas.FillRect(box, look == ButtonLook::Hot ? kDarkSelection : kLightSelection);
    Outline(canvas, box, kInspectorSelection);
    return;
  }
  canvas.FillRect(box, look == ButtonLook::Pressed ? kDarkSelection
                       : look == ButtonLook::Hot   ? kHot
                                                   : kInspectorFace);
  if (look != ButtonLook::Normal) Outline(canvas, box, kInspectorSelection);
}

// The glyph moves up and left while the pointer is over a button that is not chosen.
ui::Point GlyphCorner(const Rect& box, bool selected, ButtonLook look) {
  return !selected && look == ButtonLook::Hot ? ui::Point{box.left + 3, box.top + 2}
                                              : ui::Point{box.left + 4, box.top + 3};
}

void PaintScrollBar(Canvas& canvas, const InspectorLayout& layout, const PaneLooks& looks) {
  const Rect& bar = layout.scrollBar;
  canvas.FillRect(bar, kTrack);
  // The arrows are plain raised boxes.
  const auto arrow = [&](const Rect& box, ScrollPart part) {
    canvas.FillRect(box, kInspectorFace);
    if (looks.LookOf({PaneToolKind::Scroll, static_cast<int>(part)}) == ButtonLook::Pressed) {
      Outline(canvas, box, ui::kGray);
    } else {
      Raised(canvas, box);
    }
  };
  arrow(layout.upArrow, ScrollPart::UpArrow);
  arrow(layout.downArrow, ScrollPart::DownArrow);
  if (layout.range > 0) {
    canvas.FillRect(layout.thumb, kInspectorFace);
    Raised(canvas, layout.thumb);
  }
}

void PaintDescription(Canvas& canvas, const Rect& area, const PaneLooks& looks) {
  canvas.FillRect(area, kInspectorFace);
  Outline(canvas, area, ui::kGray);
  const Rect inner = area.Inset(1);
  const int width = inner.Width() - 6;
  int descriptionTop = inner.top + 20;
  if (!looks.title.empty()) {
    canvas.DrawTextEllipsis({inner.left + 4, inner.top + 2}, width, looks.title, ui::kBlack, ui::kBoldFont);
    descriptionTop = inner.top + ui::TextHeight(ui::kBoldFont) + 4;
  }
  if (!looks.description.empty())
    canvas.DrawTextEllipsis({inner.left + 4, descriptionTop}, width, looks.description, ui::kBlack);
}

}  // namespace

void PaintRows(Canvas& canvas, const PropertyNode* object, const InspectorLayout& layout,
               const RowFocus& focus) {
  const int width = layout.grid.Width();
  if (!object)
    return canvas.FillRect(Rect::At(0, 0, width, layout.grid.Height() + kRowPitch), kInspectorFace);
  canvas.FillRect(Rect::At(0, 0, width, std::max(layout.grid.Height(), layout.contentHeight) + kRowPitch),
                  ui::kWhite);
  canvas.FillRect(Rect::At(0, 0, width, layout.contentHeight), kInspectorFace);
  for (const PropertyNode& row : object->children) PaintRow(canvas, row, focus);
}

ButtonLook PaneLooks::LookOf(PaneTool tool) const {
  if (tool.kind == PaneToolKind::None) return ButtonLook::Normal;
  if (pressed.kind != PaneToolKind::None) {
    return pressed == tool && pressedOver ? ButtonLook::Pressed : ButtonLook::Normal;
  }
  return hot == tool ? ButtonLook::Hot : ButtonLook::Normal;
}

void PaintPane(Canvas& canvas, ui::Size client, const InspectorLayout& layout, const PaneLooks& looks) {
  canvas.FillRect(Rect::At({}, client), kInspectorFace);
  if (layout.sortButtons) {
    const ui::Icon icons[] = {ui::Icon::Folder, ui::Icon::SortAscending};
    for (int i = 0; i < 2; ++i) {
      const bool selected = looks.sortMode == i;
      const ButtonLook look = looks.LookOf({PaneToolKind::Sort, i});
      PaintToolButton(canvas, layout.sort[i], selected, look);
      ui::DrawIcon(canvas, icons[i], Rect::At(GlyphCorner(layout.sort[i], selected, look), ui::kIconSize));
    }
    const Rect& line = layout.separator;
    const int x = line.left + (line.Width() - 2) / 2;
    canvas.DrawLine({x, line.top}, {x, line.bottom}, ui::kGray);
    canvas.DrawLine({x + 1, line.top}, {x + 1, line.bottom}, ui::kWhite);
  }
  for (int i = 0; i < static_cast<int>(layout.filters.size()); ++i) {
    const bool selected = looks.filterIndex == i;
    const ButtonLook look = looks.LookOf({PaneToolKind::Filter, i});
    PaintToolButton(canvas, layout.filters[i], selected, look);
    looks.filterImages.Draw(canvas, i, GlyphCorner(layout.filters[i], selected, look));
  }
  if (!layout.scrollBar.IsEmpty()) PaintScrollBar(canvas, layout, looks);
  Outline(canvas, layout.frame, ui::kGray);
  PaintDescription(canvas, layout.description, looks);
}

}  // namespace zorvane
