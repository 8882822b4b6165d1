/*
 * Draws one shape record, or fills an area with the tiled background picture or a plain colour.
 * The first DrawShape settles the pen and fill colours once and hands them to the helper or canvas
 * call for the shape's kind; the second falls back to the plain colour when no picture variant is
 * available. A result of false means that nothing was drawn.
 */
#include "controls/shapes/draw_shape.h"

#include "controls/pictures/background_set.h"
#include "ui/window.h"

namespace zorvane {
namespace {

constexpr int kFilledPolygon = 2;

ui::Point BottomRight(const ui::Rect& box) { return {box.right, box.bottom}; }

void DrawDot(ui::Canvas& canvas, const CDrawShape& shape, ui::Color pen, ui::Color fill) {
  const ui::Point centre = shape.box.TopLeft();
  if (shape.penWidth <= 1) {
    canvas.SetPixel(centre, pen);
  } else {
    // The pen width is the size of the dot here, so the outline itself is 1 wide. The negative
    // inset grows an empty box around the centre: a width of 6 adds 3 on each side.
    canvas.DrawEllipse(ui::Rect::At(centre, {}).Inset(-shape.penWidth / 2), {pen, 1, shape.penStyle}, fill);
  }
}

bool DrawCurve(ui::Canvas& canvas, const CDrawShape& shape, const ui::Pen& pen) {
  std::vector<ui::Point> points = shape.points;
  if (shape.kind == ShapeKind::BezierTo) {
    if (points.empty()) return false;
    // The first corner of the box serves as the starting point, put before the listed points in a
    // copy.
    points.insert(points.begin(), shape.box.TopLeft());
  } else if (points.empty()) {
    // Without a list the four points come from the box and the radial fields, which act as the two
    // control points.
    points = {shape.box.TopLeft(), shape.radialStart, shape.radialEnd, BottomRight(shape.box)};
  }
  canvas.DrawBezier(points, pen);
  return true;
}

bool DrawPolygon(ui::Canvas& canvas, const CDrawShape& shape, const ui::Pen& pen, ui::Color fill) {
  if (shape.points.empty()) return false;
  // Mode 0 draws an open line, 1 a closed outline and 2 or more a filled polygon. The other closed
  // shapes are filled from mode 1 on.
  if (shape.fillMode == 0) {
    canvas.DrawPolyline(shape.points, pen);
  } else {
    canvas.DrawPolygon(shape.points, pen, shape.fillMode >= kFilledPolygon ? ui::Fill(fill) : ui::Fill());
  }
  return true;
}

bool DrawIconShape(ui::Canvas& canvas, const CDrawShape& shape, const std::optional<ui::Rect>& area) {
  // The distance between the two radial points gives the drawn size of the icon; the box gives its
  // place.
  const auto [width, height] = shape.radialEnd - shape.radialStart;
  ui::Rect target = ui::Rect::At(shape.box.TopLeft(), {width, height});
  if (shape.icon.IsEmpty() || shape.box.IsEmpty() || target.IsEmpty()) return false;
  if (area) {
    // Only the size of the area counts: 100 wide with a box of 40 moves the icon 30 to the right.
    // It is the box that gets centred, not the icon.
    target = target.Moved((area->Width() - shape.box.Width()) / 2, (area->Height() - shape.box.Height()) / 2);
  }
  canvas.DrawImage(target, shape.icon);
  return true;
}

void DrawTextShape(ui::Canvas& canvas, const CDrawShape& shape, ui::Color pen, ui::Color fill) {
  ui::Point at = shape.box.TopLeft();
  // Places the text's baseline that far below the top of the box: top 10, baseline 20 and an
  // ascent of 15 draw the text from y 15. The opaque background follows the shifted position.
  if (shape.baseline > 0) at.y += shape.baseline - ui::TextAscent(shape.font);
  if (shape.opaque) canvas.FillRect(ui::Rect::At(at, ui::MeasureText(shape.text, shape.font)), fill);
  canvas.DrawText(at, shape.text, pen, shape.font);
}

}  // namespace

void CDrawShape::SetText(std::string_view newText, ui::Point position, const ui::Font& newFont) {
  kind = ShapeKind::Text;
  text = newText;
  font = newFont;
  // The right and bottom edges keep their old values, as drawing text uses only this corner.
  box.left = position.x;
  box.top = position.y;
}

bool DrawShape(ui::Canvas& canvas, const CDrawShape& shape, const ShapeColours& colours,
               const std::optional<ui::Rect>& area) {
  // A variant's colour takes precedence over the plain fill, and unlike in the other DrawShape it
  // does so even while the table is not shown.
  const CBackgroundVariant* brush = colours.table ? colours.table->GetBrush(colours.brushIndex) : nullptr;
  const ui::Color fill = brush ? brush->colour : colours.fill;
  const ui::Fill inside = shape.fillMode != 0 ? ui::Fill(fill) : ui::Fill();
  const ui::Pen pen(colours.pen, shape.penWidth, shape.penStyle);

  switch (shape.kind) {
    case ShapeKind::None:
      break;
    case ShapeKind::Dot:
      DrawDot(canvas, shape, colours.pen, fill);
      return true;
    case ShapeKind::Line:
      canvas.DrawLine(shape.box.TopLeft(), BottomRight(shape.box), pen);
      return true;
    case ShapeKind::Bezier:
    case ShapeKind::BezierTo:
      return DrawCurve(canvas, shape, pen);
    case ShapeKind::Rectangle:
      canvas.DrawRect(shape.box, pen, inside);
      return true;
    case ShapeKind::RoundRect:
      canvas.DrawRoundRect(shape.box, shape.corner, pen, inside);
      return true;
    case ShapeKind::Ellipse:
      canvas.DrawEllipse(shape.box, pen, inside);
      return true;
    case ShapeKind::Chord:
      canvas.DrawChord(shape.box, shape.radialStart, shape.radialEnd, pen, inside);
      return true;
    case ShapeKind::Pie:
      canvas.DrawPie(shape.box, shape.radialStart, shape.radialEnd, pen, inside);
      return true;
    case ShapeKind::Polygon:
      return DrawPolygon(canvas, shape, pen, fill);
    case ShapeKind::Icon:
      return DrawIconShape(canvas, shape, area);
    case ShapeKind::Text:
      DrawTextShape(canvas, shape, colours.pen, fill);
      return true;
  }
  return false;
}

bool DrawShape(ui::Canvas& canvas, const ui::Rect& area, const CBackgroundSet* table, int brushIndex,
               ui::Fill colour, ui::Point origin) {
  if (area.IsEmpty()) return false;
  // A missing or hidden table, an index without a variant and a table with no picture chosen yet
  // all lead to the plain colour.
  if (const CBackgroundVariant* brush = table && table->shown ? table->GetBrush(brushIndex) : nullptr) {
    canvas.FillTiled(area, brush->bitmap, origin);
    return true;
  }
  // With no colour either, the area is left untouched and the caller learns it from the result.
  if (colour) canvas.FillRect(area, *colour);
  return colour.has_value();
}

ui::Point TilingOrigin(const ui::Window& window) { return window.Bounds().TopLeft(); }

}  // namespace zorvane
