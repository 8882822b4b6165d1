#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/canvas.h"

// To keep any of these inside a rectangle, hold a `ui::Canvas::Clip`.
namespace zorvane {

class CBackgroundSet;
namespace ui {
class Window;
}

enum class ShapeKind {
  None = 0,
  Dot = 1,
  Line = 2,
  Bezier = 3,    // Through `points`; without any, from corner to corner of the box by the two radial points.
  BezierTo = 4,  // From the box's top left on through `points`.
  Rectangle = 5,
  RoundRect = 6,
  Ellipse = 7,
  Chord = 8,
  Pie = 9,
  Polygon = 10,
  Icon = 11,
  Text = 12,
};

// One figure. Each kind reads only the fields that concern it.
struct CDrawShape {
  ShapeKind kind = ShapeKind::None;
  ui::LineStyle penStyle = ui::LineStyle::Solid;
  int penWidth = 1;  // Also a dot's diameter.
  ui::Size corner{};
  // 0 hollow, else filled. A polygon is open for 0, closed for 1 and filled from 2 on.
  int fillMode = 0;
  std::vector<ui::Point> points{};
  // Its top left is also where a dot, a line, an icon or a text stands.
  ui::Rect box{};
  // The ends of an arc. They also span the size of an icon.
  ui::Point radialStart{};
  ui::Point radialEnd{};
  ui::Image icon{};

  std::string text{};
  ui::Font font{};
  int baseline = 0;       // When positive, how far below the position the baseline lies.
  bool opaque = false;    // The text stands on the fill colour.
  bool selected = false;  // Tells a grid's cell painter that the cell is highlighted.

  // Makes it a text shape.
  void SetText(std::string_view newText, ui::Point position, const ui::Font& newFont = {});
};

struct ShapeColours {
  ui::Color fill = ui::kWhite;
  ui::Color pen = ui::kBlack;
  // The colour of this variant, if the table has it, takes the place of `fill`.
  const CBackgroundSet* table = nullptr;
  int brushIndex = 0;
};

// An icon moves by half of what `area` is larger than its box. False when the shape has nothing to draw.
bool DrawShape(ui::Canvas& canvas, const CDrawShape& shape, const ShapeColours& colours = {},
               const std::optional<ui::Rect>& area = std::nullopt);

// Tiles `area` with a variant of the background, whose first pixel falls wherever x + origin.x and
// y + origin.y are multiples of its size. `colour` stands in when there is no such variant or the background
// is off. False when nothing was filled.
bool DrawShape(ui::Canvas& canvas, const ui::Rect& area, const CBackgroundSet* table, int brushIndex,
               ui::Fill colour, ui::Point origin = {});

// The origin with which the background runs on without a seam from a window into its siblings.
ui::Point TilingOrigin(const ui::Window& window);

}  // namespace zorvane
