#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "ui/color.h"
#include "ui/geometry.h"
#include "ui/image.h"

// The bodies are in qt/canvas.cpp, and the measuring of texts in qt/fonts.cpp.
namespace zorvane::ui {

// The program's one typeface, which covers Chinese, in its proportional or its fixed-pitch cut.
struct Font {
  int pixels = 12;
  bool bold = false;
  bool underline = false;
  int spacing = 0;  // Extra pixels after each character.
  bool fixedPitch = false;

  friend bool operator==(const Font&, const Font&) = default;
};

inline constexpr Font kDefaultFont{};
inline constexpr Font kBoldFont{.bold = true};
inline constexpr Font kFixedFont{.fixedPitch = true};

// The extent of one line of GBK text; an empty text has the height too. They need no window.
Size MeasureText(std::string_view text, const Font& font = {});
int TextHeight(const Font& font = {});
int TextAscent(const Font& font = {});

enum class LineStyle { Solid = 0, Dash = 1, Dot = 2, DashDot = 3, DashDotDot = 4, None = 5 };

// A colour stands for a solid pen of one pixel.
struct Pen {
  constexpr Pen(Color color = kBlack, int width = 1, LineStyle style = LineStyle::Solid)
      : color(color), width(width), style(style) {}

  Color color;
  int width;
  LineStyle style;
};

inline constexpr Pen kNoPen{kBlack, 1, LineStyle::None};

// None leaves a figure hollow.
using Fill = std::optional<Color>;

enum class Edge { Raised, Sunken };

// Draws on a window or an image. It has no current pen, brush or font: each call names what it uses.
// Figures stay inside their rectangle; curves and slanted lines are smoothed.
class Canvas {
 public:
  // `image` must not be used in any other way until the canvas is gone.
  explicit Canvas(Image& image);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  // Narrows the clip for its scope, and can move the origin: `origin` is where 0,0 then lies.
  class Clip {
   public:
    // `canvas` must outlive the clip, which gives the old one back when it ends.
    Clip(Canvas& canvas, const Rect& area, Point origin = {});
    ~Clip();
    Clip(const Clip&) = delete;
    Clip& operator=(const Clip&) = delete;

   private:
    Canvas& canvas_;
    Rect outerBounds_;
  };

  // Nothing outside it will show, so a painter can skip that.
  Rect ClipBounds() const { return clipBounds_; }

  void FillRect(const Rect& area, Color color);
  // Repeats `tile`, with its first pixel wherever x + origin.x and y + origin.y are multiples of its size.
  void FillTiled(const Rect& area, const Image& tile, Point origin = {});
  void InvertRect(const Rect& area);
  void SetPixel(Point point, Color color);

  // The last point is left out, here and in a polyline.
  void DrawLine(Point from, Point to, const Pen& pen);
  void DrawPolyline(std::span<const Point> points, const Pen& pen);
  // A start and then three points for each curve; any other number draws nothing.
  void DrawBezier(std::span<const Point> points, const Pen& pen);
  void DrawPolygon(std::span<const Point> points, const Pen& pen, Fill fill = {});
  void DrawRect(const Rect& box, const Pen& pen, Fill fill = {});
  // `corner` is the size of the ellipse that rounds the corners.
  void DrawRoundRect(const Rect& box, Size corner, const Pen& pen, Fill fill = {});
  void DrawEllipse(const Rect& box, const Pen& pen, Fill fill = {});
  // The arc runs counter-clockwise between the rays from the centre through `start` and `end`.
  void DrawChord(const Rect& box, Point start, Point end, const Pen& pen, Fill fill = {});
  void DrawPie(const Rect& box, Point start, Point end, const Pen& pen, Fill fill = {});

  // One-pixel lines on the outermost pixels; the bottom and right ones own the shared corners.
  void DrawBevel(const Rect& box, Color topLeft, Color bottomRight);
  // The two-pixel edge of a button.
  void DrawEdge(const Rect& box, Edge edge);
  // Every other one of the outermost pixels; without a colour they are inverted.
  void DrawDottedRect(const Rect& box, std::optional<Color> color = std::nullopt);

  // One line of GBK text on a transparent ground.
  void DrawText(Point topLeft, std::string_view text, Color color, const Font& font = {});
  // Centred vertically, and clipped to the box.
  void DrawTextIn(const Rect& box, std::string_view text, Color color, Align align = Align::Left,
                  const Font& font = {});
  // Ends in "..." when the text is wider than `width`.
  void DrawTextEllipsis(Point topLeft, int width, std::string_view text, Color color, const Font& font = {});

  void DrawImage(Point topLeft, const Image& image);
  void DrawImage(const Rect& target, const Image& image);

  struct Device;
  Canvas(std::unique_ptr<Device> device, const Rect& clipBounds);

 private:
  friend class Sketch;
  std::unique_ptr<Device> device_;
  Rect clipBounds_;
};

}  // namespace zorvane::ui
