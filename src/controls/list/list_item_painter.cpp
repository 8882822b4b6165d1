/*
 * Paints one cell of a simple list and works out the room for its icon and text. Measure must run
 * again after a change to the text, the icon or the layout, because Draw centres the content by
 * the size stored then. Subclasses replace the content through the two virtual methods, while the
 * ground and the marks stay the same.
 */
#include "controls/list/list_item_painter.h"

#include <algorithm>

namespace zorvane {
namespace {

constexpr int kIconTextGap = 4;

}  // namespace

void CSimpleListItemPainter::Draw(ui::Canvas& canvas, const ui::Rect& cell, bool selected, bool hot,
                                  const ui::ImageList& images) const {
  const ui::Canvas::Clip clip(canvas, cell);
  canvas.FillRect(cell, colours.background);
  // A hot cell gets the frame alone; a selected one is filled as well.
  if (selected || hot) {
    canvas.DrawRect(cell.Inset(kListCellRim), colours.frame,
                    selected ? ui::Fill(colours.selected) : ui::Fill());
  }
  if (!measured_.IsEmpty()) DrawContent(canvas, cell.Centered(measured_), images);
}

ui::Size CSimpleListItemPainter::IconSize(const ui::ImageList& images) const {
  return imageIndex >= 0 && images.Count() > 0 ? images.ImageSize() : ui::Size();
}

ui::Size CSimpleListItemPainter::MeasureContent(const ui::ImageList& images) const {
  const ui::Size icon = IconSize(images);
  if (text.empty()) return icon;
  const ui::Size label = ui::MeasureText(text);
  // An icon of 16 by 16 and a text of 30 by 12 make 50 by 16 side by side, or 30 by 32 stacked.
  const int gap = icon.IsEmpty() ? 0 : kIconTextGap;
  if (vertical) return {std::max(icon.width, label.width), icon.height + gap + label.height};
  return {icon.width + gap + label.width, std::max(icon.height, label.height)};
}

void CSimpleListItemPainter::DrawContent(ui::Canvas& canvas, const ui::Rect& box,
                                         const ui::ImageList& images) const {
  // Both start centred and are then pushed to opposite ends of the box, which leaves the measured
  // gap between them.
  ui::Point icon = box.Centered(IconSize(images)).TopLeft();
  const ui::Size labelSize = ui::MeasureText(text);
  ui::Point label = box.Centered(labelSize).TopLeft();
  if (vertical) {
    icon.y = box.top;
    label.y = box.bottom - labelSize.height;
  } else {
    icon.x = box.left;
    label.x = box.right - labelSize.width;
  }
  images.Draw(canvas, imageIndex, icon);
  canvas.DrawText(label, text, colours.text);
}

}  // namespace zorvane
