/*
 * Draws the program's figures, text, images and small grid-based sketches through one QPainter, on
 * a widget or an image. Upright and level hairlines become filled rectangles, which stay sharp,
 * while other outlines go through a smoothing helper that switches antialiasing on for one figure.
 * Canvas, its clips and sketches share the painter and a note of its current font, which has to be
 * forgotten whenever the painter's state is restored. Clips and sketches save and restore that
 * state, so they must end in the reverse order of their making.
 */
#include "ui/canvas.h"

#include <QPainter>
#include <QPainterPath>
#include <QStaticText>
#include <QWidget>
#include <cmath>
#include <numbers>

#include "platform/gbk.h"
#include "ui/qt/bridge.h"
#include "ui/sketch.h"

namespace zorvane::ui {

// Members are destroyed from the last to the first, so the painter ends before `nowhere`, on which
// it may be painting.
struct Canvas::Device {
  QImage nowhere;  // Stands in for an empty image.
  QPainter painter;
  const QFont* font = nullptr;  // The painter's, when known; setting a font is slow.
};

namespace {

// QPainter takes arc angles in sixteenths of a degree, so a full turn is 5760.
constexpr int kAngleUnitsPerDegree = 16;
// Sketch coordinates run from 0 to 16 along the longer side of the box.
constexpr double kSketchGrid = 16;

bool IsHairline(const Pen& pen) { return pen.width <= 1 && pen.style == LineStyle::Solid; }

// The table is indexed by the number of the LineStyle, so its order has to follow that enum. A
// value past its end gives no outline.
QPen ToQtPen(const Pen& pen) {
  constexpr Qt::PenStyle kStyles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                      Qt::DashDotDotLine};
  const auto style = static_cast<std::size_t>(pen.style);
  if (style >= std::size(kStyles)) return Qt::NoPen;
  // Round caps reach half the width past the ends of a line. On dashes they would eat into the
  // gaps, and on a thin line they would blur its end pixels, so both get flat ones.
  return {ToQtColor(pen.color), static_cast<double>(std::max(pen.width, 1)), kStyles[style],
          pen.width > 1 && pen.style == LineStyle::Solid ? Qt::RoundCap : Qt::FlatCap, Qt::RoundJoin};
}

// Sets the painter up for one smoothed figure.
class Smooth {
 public:
  Smooth(QPainter& painter, const Pen& pen, Fill fill = {}) : painter_(painter) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(ToQtPen(pen));
    painter.setBrush(fill ? QBrush(ToQtColor(*fill)) : QBrush());
  }
  // Runs at the end of the full expression when the object is a temporary, thus after the figure
  // is drawn. Pen and brush stay as they were set, so later drawing has to choose its own.
  ~Smooth() { painter_.setRenderHint(QPainter::Antialiasing, false); }

  QPainter* operator->() const { return &painter_; }

 private:
  QPainter& painter_;
};

// A line of odd width is sharp when it runs through the middle of the pixels.
QPointF OnPixel(Point point, const Pen& pen) {
  // Widths 1 and 3 shift by 0.5; width 2 shifts by 0, as its edges already fall between pixels.
  const double shift = std::max(pen.width, 1) % 2 * 0.5;
  return {point.x + shift, point.y + shift};
}

QPolygonF OnPixels(std::span<const Point> points, const Pen& pen) {
  QPolygonF polygon;
  for (const Point point : points) polygon << OnPixel(point, pen);
  return polygon;
}

QRectF InsidePen(const Rect& box, const Pen& pen) {
  // A stroke lies half on each side of its path. With a width of 3, a box from 0 to 10 gives a
  // path from 1.5 to 8.5, and the stroke fills the box exactly.
  const double half = pen.style == LineStyle::None ? 0 : std::max(pen.width, 1) / 2.0;
  return QRectF(ToQt(box)).adjusted(half, half, -half, -half);
}

// The toolkit measures angles as if the ellipse were a circle.
std::pair<int, int> ArcOf(const Rect& box, Point start, Point end) {
  // Scaling x by the height and y by the width undoes the stretch of the ellipse. In a box 20 wide
  // and 10 high at the origin, the corner (20, 0) gives x = y = 100, hence 45 degrees or 720
  // units. The y axis is turned over because angles grow counterclockwise while screen rows grow
  // downwards.
  const auto angle = [&box](Point point) {
    const double x = (point.x - (box.left + box.right) / 2.0) * box.Height();
    const double y = ((box.top + box.bottom) / 2.0 - point.y) * box.Width();
    return qRound(std::atan2(y, x) * 180 / std::numbers::pi * kAngleUnitsPerDegree);
  };
  const int sweep = angle(end) - angle(start);
  // The sweep is kept positive: from 90 degrees to 0 it is -1440 + 5760 = 4320. Equal angles give
  // the whole ellipse.
  return {angle(start), sweep > 0 ? sweep : sweep + 360 * kAngleUnitsPerDegree};
}

// The remainder of a negative value is negative in C++; for -3 and 8 this gives 5. The divisor
// must be above 0.
int FloorModulo(int value, int divisor) { return (value % divisor + divisor) % divisor; }

QPolygonF ToPolygon(std::initializer_list<Sketch::Spot> spots) {
  QPolygonF polygon;
  for (const auto& [x, y] : spots) polygon << QPointF(x, y);
  return polygon;
}

}  // namespace

// `area` only lets the canvas skip what lies outside it; the painter is not clipped to it here.
// The canvas owns the device, so painting ends on return, and `paint` must not keep the reference.
void PaintWidget(QWidget& widget, const Rect& area, const std::function<void(Canvas&)>& paint) {
  auto device = std::make_unique<Canvas::Device>();
  device->painter.begin(&widget);
  Canvas canvas(std::move(device), area);
  paint(canvas);
}

Canvas::Canvas(std::unique_ptr<Device> device, const Rect& clipBounds)
    : device_(std::move(device)), clipBounds_(clipBounds) {}

// A painter cannot begin on an image without pixels, and ImageAccess::Write must not get one, so
// an empty image is replaced by a single spare pixel. Otherwise the painter works on the image's
// own pixels, and the image has to outlive the canvas.
Canvas::Canvas(Image& image) : Canvas(std::make_unique<Device>(), Rect::At({}, image.Extent())) {
  if (image.IsEmpty()) device_->nowhere = QImage(1, 1, QImage::Format_RGB32);
  device_->painter.begin(image.IsEmpty() ? &device_->nowhere : &ImageAccess::Write(image));
}

// Defined here because the unique_ptr can delete a Device only where the type is complete.
Canvas::~Canvas() = default;

Canvas::Clip::Clip(Canvas& canvas, const Rect& area, Point origin)
    : canvas_(canvas), outerBounds_(canvas.clipBounds_) {
  QPainter& painter = canvas.device_->painter;
  painter.save();
  // `area` is in the outer coordinates, so the clip is set before the painter moves to the new
  // origin.
  painter.setClipRect(ToQt(area), Qt::IntersectClip);
  if (origin != Point{}) painter.translate(ToQt(origin));
  // The bounds follow into the new coordinates: with an origin of (30, 0), an area that starts at
  // x = 30 now starts at 0.
  canvas.clipBounds_ = outerBounds_.Intersection(area).Moved(-origin.x, -origin.y);
}

Canvas::Clip::~Clip() {
  canvas_.device_->painter.restore();
  // restore() may have brought back another font, so the next DrawText has to set its own.
  canvas_.device_->font = nullptr;
  canvas_.clipBounds_ = outerBounds_;
}

void Canvas::FillRect(const Rect& area, Color color) {
  if (area.Intersects(clipBounds_)) device_->painter.fillRect(ToQt(area), ToQtColor(color));
}

void Canvas::FillTiled(const Rect& area, const Image& tile, Point origin) {
  const Rect shown = area.Intersection(clipBounds_);
  const Size size = tile.Extent();
  if (shown.IsEmpty() || size.IsEmpty()) return;
  // Source rectangles count the image's own pixels: at a ratio of 2, an offset of 3 into the tile
  // reads from pixel 6.
  const double scale = ToQt(tile).devicePixelRatio();
  // The first tile starts at or before the shown part. With shown.left 10, origin.x 0 and a width
  // of 8, it starts at 8, so a partial repaint continues the same pattern.
  const Point first{shown.left - FloorModulo(shown.left + origin.x, size.width),
                    shown.top - FloorModulo(shown.top + origin.y, size.height)};
  for (int y = first.y; y < shown.bottom; y += size.height) {
    for (int x = first.x; x < shown.right; x += size.width) {
      const QRectF target = ToQt(Rect::At({x, y}, size).Intersection(shown));
      const QRectF source((target.topLeft() - QPointF(x, y)) * scale, target.size() * scale);
      device_->painter.drawImage(target, ToQt(tile), source);
    }
  }
}

// The difference from white turns a channel of 200 into 55, and a second call brings it back. The
// mode must be reset, or all later drawing would be blended this way.
void Canvas::InvertRect(const Rect& area) {
  device_->painter.setCompositionMode(QPainter::CompositionMode_Difference);
  FillRect(area, kWhite);
  device_->painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void Canvas::SetPixel(Point point, Color color) { FillRect(Rect::At(point, {1, 1}), color); }

// The pixel at `to` is left out, so a line of no length draws nothing.
void Canvas::DrawLine(Point from, Point to, const Pen& pen) {
  const Point run = to - from;
  const int steps = std::max(std::abs(run.x), std::abs(run.y));
  if (steps == 0) return;
  if (IsHairline(pen) && (run.x == 0 || run.y == 0)) {
    // One pixel back from the end, in either direction. From (2, 5) to (6, 5), the last pixel is
    // (5, 5), and the rectangle covers x from 2 up to but not including 6.
    const Point last{to.x - run.x / steps, to.y - run.y / steps};
    return FillRect({std::min(from.x, last.x), std::min(from.y, last.y), std::max(from.x, last.x) + 1,
                     std::max(from.y, last.y) + 1},
                    pen.color);
  }
  // Half a step back, the line covers all of its first pixel and none of its last.
  const QPointF back = pen.width > 1 ? QPointF() : QPointF(run.x, run.y) / (2.0 * steps);
  Smooth(device_->painter, pen)->drawLine(OnPixel(from, pen) - back, OnPixel(to, pen) - back);
}

// Each piece leaves out its last pixel and the next one starts there, so hairline joints are
// painted once. The final point itself stays unpainted.
void Canvas::DrawPolyline(std::span<const Point> points, const Pen& pen) {
  for (std::size_t i = 1; i < points.size(); ++i) DrawLine(points[i - 1], points[i], pen);
}

void Canvas::DrawBezier(std::span<const Point> points, const Pen& pen) {
  // One starting point and three more for each curve: 4, 7, 10 and so on. This also turns away an
  // empty span, for which spots[0] would not exist.
  if (points.size() % 3 != 1) return;
  const QPolygonF spots = OnPixels(points, pen);
  QPainterPath path(spots[0]);
  for (qsizetype i = 1; i < spots.size(); i += 3) path.cubicTo(spots[i], spots[i + 1], spots[i + 2]);
  Smooth(device_->painter, pen)->drawPath(path);
}

void Canvas::DrawPolygon(std::span<const Point> points, const Pen& pen, Fill fill) {
  Smooth(device_->painter, pen, fill)->drawPolygon(OnPixels(points, pen));
}

void Canvas::DrawRect(const Rect& box, const Pen& pen, Fill fill) {
  if (box.IsEmpty()) return;
  // The fill goes first, sharp and over the whole box, so it shows in the gaps of a dashed
  // outline. The smoothed outline is then drawn without a brush.
  if (fill) FillRect(box, *fill);
  if (IsHairline(pen)) return DrawBevel(box, pen.color, pen.color);
  Smooth(device_->painter, pen)->drawRect(InsidePen(box, pen));
}

void Canvas::DrawRoundRect(const Rect& box, Size corner, const Pen& pen, Fill fill) {
  if (box.IsEmpty()) return;
  // `corner` is the full size of the corner ellipse, while the toolkit wants its radii.
  Smooth(device_->painter, pen, fill)
      ->drawRoundedRect(InsidePen(box, pen), corner.width / 2.0, corner.height / 2.0);
}

void Canvas::DrawEllipse(const Rect& box, const Pen& pen, Fill fill) {
  if (box.Intersects(clipBounds_)) Smooth(device_->painter, pen, fill)->drawEllipse(InsidePen(box, pen));
}

// Only the directions of `start` and `end` from the centre count, so they need not lie on the
// ellipse. The arc runs counterclockwise.
void Canvas::DrawChord(const Rect& box, Point start, Point end, const Pen& pen, Fill fill) {
  const auto [from, sweep] = ArcOf(box, start, end);
  if (!box.IsEmpty()) Smooth(device_->painter, pen, fill)->drawChord(InsidePen(box, pen), from, sweep);
}

void Canvas::DrawPie(const Rect& box, Point start, Point end, const Pen& pen, Fill fill) {
  const auto [from, sweep] = ArcOf(box, start, end);
  if (!box.IsEmpty()) Smooth(device_->painter, pen, fill)->drawPie(InsidePen(box, pen), from, sweep);
}

// The second colour is drawn last and so takes the top right and bottom left corners.
void Canvas::DrawBevel(const Rect& box, Color topLeft, Color bottomRight) {
  if (box.IsEmpty()) return;
  FillRect({box.left, box.top, box.right, box.top + 1}, topLeft);
  FillRect({box.left, box.top, box.left + 1, box.bottom}, topLeft);
  FillRect({box.left, box.bottom - 1, box.right, box.bottom}, bottomRight);
  FillRect({box.right - 1, box.top, box.right, box.bottom}, bottomRight);
}

void Canvas::DrawEdge(const Rect& box, Edge edge) {
  constexpr Color kDarkShadow = Rgb(64, 64, 64);
  const bool raised = edge == Edge::Raised;
  DrawBevel(box, raised ? kWhite : kGray, raised ? kDarkShadow : kWhite);
  DrawBevel(box.Inset(1), raised ? kButtonFace : kDarkShadow, raised ? kGray : kButtonFace);
}

void Canvas::DrawDottedRect(const Rect& box, std::optional<Color> color) {
  const Rect shown = box.Intersection(clipBounds_);
  if (shown.IsEmpty()) return;
  const auto dot = [&](int x, int y) {
    // The pattern counts from the corner of the box, not of the clip, so that a partial repaint
    // meets the dots already there.
    if ((x - box.left + y - box.top) % 2 != 0) return;
    // Without a colour the dot inverts what is below, so no pixel may be visited twice: that would
    // undo it. Hence the checks for a box one pixel high or wide, and the side loop that skips the
    // top and bottom rows.
    color ? SetPixel({x, y}, *color) : InvertRect(Rect::At(x, y, 1, 1));
  };
  for (int x = shown.left; x < shown.right; ++x) {
    dot(x, box.top);
    if (box.Height() > 1) dot(x, box.bottom - 1);
  }
  for (int y = std::max(shown.top, box.top + 1); y < std::min(shown.bottom, box.bottom - 1); ++y) {
    dot(box.left, y);
    if (box.Width() > 1) dot(box.right - 1, y);
  }
}

void Canvas::DrawText(Point topLeft, std::string_view text, Color color, const Font& font) {
  // Text to the left or above cannot be ruled out without measuring it, so only the other two
  // sides are tested.
  if (text.empty() || topLeft.x >= clipBounds_.right || topLeft.y >= clipBounds_.bottom) return;
  const QFont& wanted = ToQt(font);
  // Fonts are compared by address; the null left by an ended Clip or Sketch never matches, which
  // forces setFont.
  if (std::exchange(device_->font, &wanted) != &wanted) device_->painter.setFont(wanted);
  device_->painter.setPen(ToQtColor(color));
  device_->painter.drawStaticText(ToQt(topLeft), Shape(text, font).glyphs);
}

void Canvas::DrawTextIn(const Rect& box, std::string_view text, Color color, Align align, const Font& font) {
  if (!box.Intersects(clipBounds_)) return;
  const Size size = MeasureText(text, font);
  Point corner = box.Centered(size).TopLeft();
  if (align != Align::Center) corner.x = align == Align::Left ? box.left : box.right - size.width;
  std::optional<Clip> clip;
  // Only text that overflows is clipped. The clip lives in the optional until after DrawText.
  if (size.width > box.Width() || size.height > box.Height()) clip.emplace(*this, box);
  DrawText(corner, text, color, font);
}

void Canvas::DrawTextEllipsis(Point topLeft, int width, std::string_view text, Color color,
                              const Font& font) {
  const auto fits = [&](std::string_view part) { return MeasureText(part, font).width <= width; };
  if (fits(text)) return DrawText(topLeft, text, color, font);
  // No character is narrower than a pixel for each of its bytes, which bounds the search.
  std::string_view kept = CutGbk(text, std::max(width, 0));
  std::string dots = "...";
  // Whole characters go first, until one is left; then the dots go one at a time. If that
  // character does not fit even alone, nothing is drawn.
  while (!kept.empty() && !fits(std::string(kept) + dots)) {
    const std::string_view shorter = WithoutLastChar(kept);
    if (shorter.empty() && !dots.empty()) {
      dots.pop_back();
    } else {
      kept = shorter;
    }
  }
  if (!kept.empty()) DrawText(topLeft, std::string(kept) + dots, color, font);
}

void Canvas::DrawImage(Point topLeft, const Image& image) {
  DrawImage(Rect::At(topLeft, image.Extent()), image);
}

void Canvas::DrawImage(const Rect& target, const Image& image) {
  if (image.IsEmpty() || !target.Intersects(clipBounds_)) return;
  // Smooth scaling is on for this call only; FillTiled draws its tiles without it.
  device_->painter.setRenderHint(QPainter::SmoothPixmapTransform);
  device_->painter.drawImage(ToQt(target), ToQt(image));
  device_->painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
}

Sketch::Sketch(Canvas& canvas, const Rect& box, bool faded) : device_(*canvas.device_), faded_(faded) {
  // The grid is a square on the longer side, centred on the box. A box 20 wide and 10 high at the
  // origin moves it by (0, -5) and scales by 1.25, so a sketch may reach past the shorter side.
  const double side = std::max(box.Width(), box.Height());
  QPainter& painter = device_.painter;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  // Moving comes before scaling, as the distance is in canvas pixels and not in grid units.
  painter.translate((box.left + box.right - side) / 2, (box.top + box.bottom - side) / 2);
  painter.scale(side / kSketchGrid, side / kSketchGrid);
}

// Until this runs, the painter keeps the grid's scale, so the canvas should not be drawn on
// directly while a sketch lives.
Sketch::~Sketch() {
  device_.painter.restore();
  device_.font = nullptr;
}

void Sketch::Choose(Fill fill, Fill outline, double width) {
  const auto shade = [this](Color color) {
    // Halfway from the colour's grey to white: black becomes 127 and white stays 255.
    const int pale = (qGray(ToQtColor(color).rgb()) + 255) / 2;
    return faded_ ? QColor(pale, pale, pale) : ToQtColor(color);
  };
  device_.painter.setBrush(fill ? QBrush(shade(*fill)) : QBrush());
  // The width is in grid units and grows with the box.
  device_.painter.setPen(outline ? QPen(shade(*outline), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin)
                                 : QPen(Qt::NoPen));
}

void Sketch::Line(std::initializer_list<Spot> spots, Color color, double width) {
  Choose({}, color, width);
  device_.painter.drawPolyline(ToPolygon(spots));
}

void Sketch::Shape(std::initializer_list<Spot> spots, Fill fill, Fill outline) {
  Choose(fill, outline);
  device_.painter.drawPolygon(ToPolygon(spots));
}

void Sketch::Box(Spot topLeft, Spot bottomRight, Fill fill, Fill outline) {
  Shape({topLeft, {bottomRight.x, topLeft.y}, bottomRight, {topLeft.x, bottomRight.y}}, fill, outline);
}

void Sketch::Disc(Spot center, double radius, Fill fill, Fill outline) {
  Choose(fill, outline);
  device_.painter.drawEllipse(QPointF(center.x, center.y), radius, radius);
}

// Angles start at three o'clock, and positive ones run counterclockwise; 45 degrees become 720
// units.
void Sketch::Arc(Spot center, double radius, double startDegrees, double sweepDegrees, Color color,
                 double width) {
  Choose({}, color, width);
  device_.painter.drawArc(QRectF(center.x - radius, center.y - radius, 2 * radius, 2 * radius),
                          qRound(startDegrees * kAngleUnitsPerDegree),
                          qRound(sweepDegrees * kAngleUnitsPerDegree));
}

}  // namespace zorvane::ui
