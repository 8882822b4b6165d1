/*
 * Measures and paints tree rows of balls. Measure finds the ball group, takes a copy of the
 * numbers and fixes one cell width. Draw works from that copy, so changed data shows after the
 * next Measure, but it looks the group up again. Subclasses supply the numbers and may replace the
 * cell width and what stands before the first cell.
 */
#include "controls/tree/ball_rows.h"

#include "controls/balls/ball_painter.h"
#include "controls/tree/tree_list_node.h"
#include "model/lottery/ball_model.h"
#include "model/rule/pick_step.h"
#include "model/rule/requirement.h"

namespace zorvane {
namespace {

constexpr int kRowBallDiameter = 22;
constexpr int kCellGap = 4;
constexpr int kFrameMargin = 2;  // Above and below the ball.

}  // namespace

void BallRow::Measure(const ui::ImageList& images) {
  const CBallGroup* group = FindGroup();
  // Must come before CellWidth, whose default version reads numbers_.
  numbers_ = Numbers();
  cellWidth_ = group ? CellWidth(*group) : 0;
  // Without a cell width there is nothing to paint, so the numbers go too and Draw has no cells to
  // step through.
  if (cellWidth_ == 0) numbers_.clear();
  // The last cell has no gap after it: 3 numbers in cells of 22 take 3 * 26 - 4 = 74. For no
  // numbers the sum is -4, hence the max.
  const int ballsWidth = std::max(0, static_cast<int>(numbers_.size()) * (cellWidth_ + kCellGap) - kCellGap);
  SetHeight(kBallRowHeight);
  SetContentWidth(BallsOffset(images) + ballsWidth + kTreeGap);
}

void BallRow::Draw(ui::Canvas& canvas, const ui::Rect& content, const ui::ImageList& images) const {
  DrawBeforeBalls(canvas, content, images);
  const CBallGroup* group = FindGroup();
  if (!group) return;
  const ui::Rect view = canvas.ClipBounds();
  // In a row 28 high the balls start (28 - 22) / 2 = 3 below the top, which leaves room for the
  // frame's margin of 2.
  ui::Point cell{content.left + BallsOffset(images), content.top + (content.Height() - kRowBallDiameter) / 2};
  // Cells left of the clip are stepped over and the loop stops at its right edge, so a long row
  // costs no painting outside the view.
  for (std::size_t index = 0; index < numbers_.size() && cell.x < view.right; ++index) {
    if (cell.x + cellWidth_ + kCellGap > view.left) DrawCell(canvas, *group, index, cell);
    cell.x += cellWidth_ + kCellGap;
  }
}

int BallRow::CellWidth(const CBallGroup& group) const {
  int widest = 0;
  for (const int number : numbers_)
    widest = std::max(widest, BallFace(group, number, kRowBallDiameter).Width());
  return widest;
}

void BallRow::DrawBeforeBalls(ui::Canvas& canvas, const ui::Rect& content,
                              const ui::ImageList& images) const {
  DrawLead(canvas, content, images);
}

const CBallGroup* BallRow::FindGroup() const {
  // The climb starts at the row's own node, and the first CBallGroup met wins. A row without an
  // owner finds none.
  for (const CTreeListNode* node = GetOwner(); node; node = node->GetParent()) {
    if (const auto* group = node->GetItemData<const CBallGroup>()) return group;
  }
  return nullptr;
}

void BallRow::DrawCell(ui::Canvas& canvas, const CBallGroup& group, std::size_t index,
                       ui::Point topLeft) const {
  const BallFace face(group, numbers_[index], kRowBallDiameter);
  // A number whose face has no width leaves its cell blank, and the later cells keep their places.
  if (face.Width() == 0) return;
  const bool comma = face.IsPlainText() && index + 1 < numbers_.size();
  face.Draw(canvas, {topLeft.x + (cellWidth_ - face.Width()) / 2, topLeft.y}, BallLook::Normal,
            comma ? "," : "");
  if (face.IsFramed()) {
    // The negative inset widens the frame by 2 above and below, to 22 + 4 = 26, which fits in the
    // row's 28.
    canvas.DrawRect(ui::Rect::At(topLeft, {cellWidth_, kRowBallDiameter}).Inset(0, -kFrameMargin),
                    GetColours().text);
  }
}

std::vector<int> CTreeListStepBallsItem::Numbers() const {
  const auto* region = GetData<const CStepRegion>();
  return region ? SortedNumbers(region->balls) : std::vector<int>{};
}

int CTreeListStepBallsItem::BallsOffset(const ui::ImageList& images) const {
  return images.ImageSize().width + kTreeGap;
}

void CTreeListStepBallsItem::DrawBeforeBalls(ui::Canvas& canvas, const ui::Rect& content,
                                             const ui::ImageList& images) const {
  images.DrawCentered(canvas, GetImageIndex(),
                      ui::Rect::At(content.TopLeft(), {images.ImageSize().width, content.Height()}));
}

std::vector<int> CTreeListBallsItem::Numbers() const {
  const auto* region = GetData<const CRegionRequirement>();
  return region ? region->balls : std::vector<int>{};
}

std::vector<int> CTreeListRegionBallsItem::Numbers() const {
  const auto* region = GetData<const CBallRegion>();
  return region ? region->Numbers() : std::vector<int>{};
}

int CTreeListRegionBallsItem::CellWidth(const CBallGroup& group) const {
  return WidestBallWidth(group, kRowBallDiameter);
}

}  // namespace zorvane
