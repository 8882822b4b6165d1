/*
 * Measures and paints the contents of list cells: plain numbers, balls, balls with lines of text,
 * and pick positions. The base class stores what MeasureContent returns and later hands
 * DrawContent a box of that size, so the two must agree on the room for the lines. Groups and
 * settings are held by reference and read again at each painting.
 */
#include "controls/list/list_cells.h"

#include "controls/balls/ball_painter.h"
#include "model/lottery/ball_model.h"

namespace zorvane {
namespace {

constexpr int kLineHeight = 14;  // The room for a line above or below a ball.
constexpr int kLineGap = 2;
constexpr int kPositionSize = kBallDiameter + kLineHeight;

// Two lines make the box 28 higher than the ball; the width stays the ball's.
ui::Size WithLines(ui::Size ball, int lines) { return {ball.width, ball.height + lines * kLineHeight}; }

// A line may be wider than the box.
void DrawLine(ui::Canvas& canvas, const ui::Rect& box, int top, std::string_view line, ui::Color colour) {
  canvas.DrawText({box.Centered(ui::MeasureText(line)).left, top}, line, colour);
}

// For a box that ends at 100 the strip starts at 86 and the line, after the gap, at 88.
int LowerLineTop(const ui::Rect& box) { return box.bottom - kLineHeight + kLineGap; }

}  // namespace

CListNumberCell::CListNumberCell(int number) : CSimpleListItemPainter(number) {
  text = std::to_string(number);
}

ui::Size CListBallCell::MeasureContent(const ui::ImageList&) const {
  const ui::Size size = MeasureBall(group_, GetNumber());
  // Draw skips DrawContent for an empty size, so a missing ball leaves its cell blank.
  return size.IsEmpty() ? ui::Size() : size;
}

void CListBallCell::DrawContent(ui::Canvas& canvas, const ui::Rect& box, const ui::ImageList&) const {
  DrawBall(canvas, group_, GetNumber(), box);
}

ui::Size CListBallCountCell::MeasureContent(const ui::ImageList& images) const {
  // The strip is reserved even for a negative count, so the ball stays in place when a count
  // appears.
  return WithLines(CListBallCell::MeasureContent(images), 1);
}

void CListBallCountCell::DrawContent(ui::Canvas& canvas, const ui::Rect& box, const ui::ImageList&) const {
  DrawBall(canvas, group_, GetNumber(), {box.left, box.top, box.right, box.bottom - kLineHeight});
  if (count < 0) return;
  DrawLine(canvas, box, LowerLineTop(box), "(" + std::to_string(count) + ")", group_.GetColours().ball);
}

std::string CListSourceBallCell::UpperLine() const { return ball.p0 >= 0 ? std::to_string(ball.p0) : ""; }

std::string CListSourceBallCell::LowerLine() const {
  // With p1 at 3 the result is "+-3" for both flags, "+ 3" for `a` alone and "- 3" for `s` alone.
  if (ball.p1 <= 0 || (!ball.a && !ball.s)) return {};
  return (ball.a && ball.s ? "+-" : ball.a ? "+ " : "- ") + std::to_string(ball.p1);
}

ui::Size CListSourceBallCell::MeasureContent(const ui::ImageList& images) const {
  return WithLines(CListBallCell::MeasureContent(images), 2);
}

void CListSourceBallCell::DrawContent(ui::Canvas& canvas, const ui::Rect& box, const ui::ImageList&) const {
  // The strips above and below are equally high, so the middle of the whole box is also the
  // ball's.
  DrawBall(canvas, group_, GetNumber(), box);
  const ui::Color colour = group_.GetColours().ball;
  // Ends 2 above the ball, as the lower line starts 2 below it. A text 12 high starts exactly at
  // the box's top.
  DrawLine(canvas, box, box.top + kLineHeight - kLineGap - ui::TextHeight(), UpperLine(), colour);
  DrawLine(canvas, box, LowerLineTop(box), LowerLine(), colour);
}

ui::Size CListPositionCell::MeasureContent(const ui::ImageList&) const {
  // Does not depend on the source, so a change in the settings needs no new measuring.
  return {kPositionSize, kPositionSize};
}

void CListPositionCell::DrawContent(ui::Canvas& canvas, const ui::Rect& box, const ui::ImageList&) const {
  // A position outside the pick keeps its room but stays blank.
  if (GetNumber() < 1 || GetNumber() > group_.GetChooseBallCount()) return;
  const BallColours& group = group_.GetColours();
  const CChooseSource* source = FindSource();
  if (!source) {
    canvas.DrawEllipse(box, group.ball);
  } else if (source->kind == SourceKind::Fixed) {
    canvas.DrawRect(box, group.text, group.ball);
  } else {
    DrawSphere(canvas, box, group.ball, group.text);
  }
  // A free position has no fill behind its text, hence the ball's colour there.
  canvas.DrawTextIn(box, "P" + std::to_string(GetNumber()), source ? group.text : group.ball,
                    ui::Align::Center);
}

const CChooseSource* CListPositionCell::FindSource() const {
  for (const CChooseSource& source : settings_.sources) {
    // The first source in the settings' order wins when several hold the position.
    if (HoldsNumber(source.positions.Entries(), GetNumber())) return &source;
  }
  return nullptr;
}

}  // namespace zorvane
