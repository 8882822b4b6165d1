#include "controls/balls/ball_painter.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "model/lottery/ball_model.h"
#include "ui/sketch.h"

namespace zorvane {
namespace {

constexpr int kGap = 3;  // The margins and the space between two pieces.
constexpr int kFrameInset = 1;

constexpr int kContentName = 1;
constexpr int kContentBoth = 2;
constexpr int kArrangeName = 1;
constexpr int kShapeText = 0;
constexpr int kShapeFramedText = 2;
constexpr int kShapeFramedCircle = 3;

// One ring of a sphere's shading, on the sketch grid. Between two stops place, size and colour change evenly.
struct ShadeStop {
  double x;
  double y;
  double radius;
  double light;  // Towards white when positive, towards black when negative.
};

// The light comes from the top left. Behind the text the ball keeps its own colour.
constexpr ShadeStop kShading[] = {
    {8, 8, 7.3, -0.26}, {7.7, 7.5, 6.3, 0}, {7, 5.6, 3.9, 0}, {6, 3.3, 0.7, 0.6}};
constexpr int kRingsPerStop = 8;

ui::Color Lit(ui::Color colour, double light) {
  const auto channel = [light](int value) {
    return static_cast<int>(light > 0 ? value + (255 - value) * light : value * (1 + light));
  };
  return ui::Rgb(channel(ui::RedOf(colour)), channel(ui::GreenOf(colour)), channel(ui::BlueOf(colour)));
}

void Shade(ui::Canvas& canvas, const ui::Rect& box, ui::Color colour) {
  ui::Sketch sketch(canvas, box);
  for (std::size_t stop = 1; stop < std::size(kShading); ++stop) {
    for (int ring = 0; ring <= kRingsPerStop; ++ring) {
      const auto between = [&](double ShadeStop::*field) {
        const double outer = kShading[stop - 1].*field;
        return outer + (kShading[stop].*field - outer) * ring / kRingsPerStop;
      };
      sketch.Disc({between(&ShadeStop::x), between(&ShadeStop::y)}, between(&ShadeStop::radius),
                  Lit(colour, between(&ShadeStop::light)));
    }
  }
}

ui::Image RenderSphere(ui::Size size, ui::Color colour, ui::Color outline) {
  ui::Image image = ui::Image::Surface(size);
  {
    ui::Canvas canvas(image);
    const ui::Rect box = ui::Rect::At({}, size);
    canvas.DrawEllipse(box, outline, colour);
    Shade(canvas, box, colour);
  }
  return image;
}

void DrawCenteredText(ui::Canvas& canvas, const ui::Rect& box, std::string_view text, ui::Color colour,
                      const ui::Font& font = {}) {
  canvas.DrawText(box.Centered(ui::MeasureText(text, font)).TopLeft(), text, colour, font);
}

bool PaintBall(ui::Canvas& canvas, const CBallGroup& group, int number, const ui::Rect& target,
               BallLook look) {
  const BallFace face(group, number);
  if (face.Width() == 0) return false;
  const ui::Rect box = target.Centered({face.Width(), kBallHeight});
  if (face.IsFramed()) {
    const auto [ball, text] = group.GetColours();
    const bool filled = look == BallLook::Marked;
    canvas.DrawRect(box.Inset(0, kFrameInset), filled ? text : ball, filled ? ui::Fill(ball) : ui::Fill());
  }
  face.Draw(canvas, {box.left, box.top + (kBallHeight - kBallDiameter) / 2}, look);
  return true;
}

}  // namespace

std::string BallNumberText(const CBallGroup& group, int number) {
  const std::string digits = std::to_string(number);
  return digits.size() == 1 && group.GetLastBallNumber() > 9 ? "0" + digits : digits;
}

ui::Size MeasureBall(const CBallGroup& group, int number) {
  return {BallFace(group, number).Width(), kBallHeight};
}

int WidestBallWidth(const CBallGroup& group, int diameter) {
  int widest = 0;
  for (const int number : group.Numbers())
    widest = std::max(widest, BallFace(group, number, diameter).Width());
  return widest;
}

bool DrawBall(ui::Canvas& canvas, const CBallGroup& group, int number, const ui::Rect& target) {
  return PaintBall(canvas, group, number, target, BallLook::Normal);
}

bool DrawMarkedBall(ui::Canvas& canvas, const CBallGroup& group, int number, bool marked,
                    const ui::Rect& target) {
  return PaintBall(canvas, group, number, target, marked ? BallLook::Marked : BallLook::Unmarked);
}

void DrawSphere(ui::Canvas& canvas, const ui::Rect& box, ui::Color colour, ui::Color outline) {
  // A grid shows hundreds of balls in a few colours, so each kind is shaded once.
  static std::map<std::tuple<int, ui::Color, ui::Color>, ui::Image> spheres;
  ui::Image& sphere = spheres[{box.Width(), colour, outline}];
  if (sphere.IsEmpty()) sphere = RenderSphere(box.Extent(), colour, outline);
  canvas.DrawImage(box.TopLeft(), sphere);
}

BallFace::BallFace(const CBallGroup& group, int number, int diameter) : group_(group), diameter_(diameter) {
  const BallDisplayMode& mode = group.GetShape();
  framed_ = mode.shape == kShapeFramedText || mode.shape == kShapeFramedCircle;
  circled_ = mode.shape != kShapeText && mode.shape != kShapeFramedText;

  const CBall* ball = group.FindBallByNumber(number);
  if (!ball) return;
  if (mode.content != kContentBoth) {
    Append(mode.content == kContentName ? ball->GetName() : BallNumberText(group, number), circled_);
    return;
  }
  const bool nameInCircle = mode.shapeArrange == kArrangeName;
  Append(BallNumberText(group, number), circled_ && !nameInCircle);
  Append(ball->GetName(), circled_ && nameInCircle);
  if (mode.contentArrange == kArrangeName) std::swap(pieces_[0], pieces_[1]);
}

void BallFace::Append(std::string text, bool inCircle) {
  const int width = inCircle ? diameter_ : ui::MeasureText(text).width;
  pieces_[count_++] = {std::move(text), inCircle, width};
}

int BallFace::Width() const {
  int width = count_ > 0 ? kGap : 0;
  for (const Piece& piece : Pieces()) width += piece.width + kGap;
  return width;
}

void BallFace::Draw(ui::Canvas& canvas, ui::Point topLeft, BallLook look, std::string_view suffix) const {
  const bool marked = look == BallLook::Marked;
  const ui::Font font{.bold = marked && IsPlainText()};
  const ui::Color colour = marked && framed_ ? group_.GetColours().text : group_.GetColours().ball;

  ui::Rect box = ui::Rect::At(topLeft, {0, diameter_});
  for (const Piece& piece : Pieces()) {
    box.left = box.right + kGap;
    box.right = box.left + piece.width;
    if (piece.inCircle) {
      DrawCircle(canvas, box, piece.text, look);
    } else {
      DrawCenteredText(canvas, box, piece.text, colour, font);
    }
  }
  if (!suffix.empty() && count_ > 0 && !Pieces().back().inCircle) {
    canvas.DrawText({box.right, box.top + (diameter_ - ui::TextHeight(font)) / 2}, suffix, colour, font);
  }
}

void BallFace::DrawCircle(ui::Canvas& canvas, const ui::Rect& box, std::string_view text,
                          BallLook look) const {
  const BallColours& colours = group_.GetColours();
  if (look == BallLook::Unmarked) {
    canvas.DrawEllipse(box, colours.ball);
    DrawCenteredText(canvas, box, text, colours.ball);
  } else {
    DrawSphere(canvas, box, colours.ball, colours.text);
    DrawCenteredText(canvas, box, text, colours.text);
  }
}

}  // namespace zorvane
