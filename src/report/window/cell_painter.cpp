/*
 * Turns the text of a report cell into a picture, and works out how wide its bars will be so that
 * a grid can size its columns beforehand. DrawReportCell reads the text, looks up the ball or
 * region in the model, and then has one CellPicture draw the separator, the chart and what stands
 * on top. CellPicture fixes the cell's geometry and clipping once, when it is built. Measuring and
 * drawing both get the width of a bar from SlotWidth or SlotFor; if they used different rules,
 * labels could outgrow the columns fitted to them.
 */
#include "report/window/cell_painter.h"

#include <fmt/format.h>

#include <algorithm>

#include "controls/balls/ball_painter.h"
#include "model/texts/text_ids.h"
#include "model/texts/text_table.h"
#include "report/history/cell_text.h"

namespace zorvane {
namespace {

using ui::Rect;

constexpr ui::Color kAverageColour = 0xEEEEEE;
constexpr int kBarWidth = 20;
constexpr int kLowestBar = 3;
constexpr int kGap = 3;
constexpr int kLabelHeight = 10;
constexpr int kLabelRoom = kLabelHeight + kGap;
constexpr int kBallBox = 24;
constexpr int kHitBox = 20;
constexpr int kWidestSeparator = 2;
constexpr int kHeadDetailsHeight = 42;

// What stands above the highest bar: its label, and the ball, the hit box or that with a region's name.
int RoomAboveBars(CellForm form) {
  // A bar at full scale starts this far below the cell's top. For a hit box: a gap of 3, the box
  // of 20, 13 for the label and 3 to spare make 39. A region's name pushes the box down by another
  // 13, giving 52. For a ball, the box ends at 27, the dots lie at 29 and the label starts at 46 -
  // 13 = 33.
  constexpr int kAboveBall = 46;
  constexpr int kAboveHitBox = 39;
  if (form == CellForm::Statistic) return kAboveBall;
  return form == CellForm::Region ? kAboveHitBox : kAboveHitBox + kLabelRoom;
}

// The area grown over the cell's margin. Separators and average lines start from it and
// CellPicture clips to it, so a line drawn to its edges is not cut short.
Rect Reach(const Rect& area) { return {area.left - 3, area.top - 2, area.right + 1, area.bottom + 2}; }

// Null when the group, the set or the region is absent from the model, so callers test just the
// final result.
const CBallRegion* FindRegion(const CLotteryBall& lottery, RegionPlace place) {
  const CBallGroup* group = lottery.GetGroupAt(place.group);
  const CBallRegions* set = group ? group->GetRegionSetAt(place.set) : nullptr;
  return set ? set->GetRegionAt(place.region) : nullptr;
}

int MeasureLabel(int value) { return ui::MeasureText(std::to_string(value)).width; }

// A bar is as wide as the widest figure of its cell needs, and never narrower than the usual bar.
int SlotFor(int widestLabel) { return std::max(kBarWidth, widestLabel + 2); }

// The measuring function is passed in so that drawing can measure directly while ReportCellMeasure
// supplies remembered widths. All bars of a cell share the result: a widest label of 30 pixels
// gives bars of 32, one of 10 still gives 20.
int SlotWidth(const ReportCell& cell, const auto& labelWidth) {
  int widest = 0;
  ForEachLabel(cell, [&](int value) { widest = std::max(widest, labelWidth(value)); });
  return SlotFor(widest);
}

// The pieces that the cells are made of.
class CellPicture {
 public:
  // Canvas, style and cell are held by reference and must outlive the picture. The clip lasts as
  // long as the object, so it confines everything the methods draw.
  CellPicture(ui::Canvas& canvas, const Rect& area, const ReportCellStyle& style, const ReportCell& cell)
      : canvas_(canvas),
        area_(area),
        style_(style),
        cell_(cell),
        form_(FormOf(style.kind)),
        colour_(style.column.ballColour),
        slot_(SlotWidth(cell, MeasureLabel)),
        clip_(canvas, Reach(area)) {}

  void DrawSeparator() {
    // A boundary of 0 means no separator; others are held to 1 or 2 pixels, so 5 draws 2.
    // Inverting keeps the stripe visible on whatever background lies below it.
    if (style_.column.boundary == 0) return;
    Rect stripe = Reach(area_);
    stripe.right = stripe.left + std::clamp(style_.column.boundary, 1, kWidestSeparator);
    canvas_.InvertRect(stripe);
  }

  void DrawDrawnBall(const CBallGroup& group) {
    // The gap is kept free at the bottom because the repeat dots go one pixel below the square. In
    // an area too low to leave room, neither is drawn.
    const Rect room{area_.left, area_.top, area_.right, area_.bottom - kGap};
    if (room.IsEmpty()) return;
    const int side = std::min(room.Width(), room.Height());
    const Rect square = room.Centered({side, side});
    if (style_.ballGraphics) {
      DrawBall(canvas_, group, cell_.number, square);
    } else {
      DrawCentred(square, BallNumberText(group, cell_.number), colour_);
    }
    DrawRepeatDots(square.bottom + 1);
  }

  void DrawChart() {
    if (!style_.kind.IsByPosition()) {
      // The figure for the chosen position is used when the cell has an order and a position was
      // chosen; otherwise the figure over all positions is.
      DrawBarAndAverage(cell_.order != 0 && cell_.position != 0 ? cell_.atPosition : cell_.overall);
    } else if (cell_.isList) {
      DrawPositionList();
    } else {
      DrawBarPair();
    }
  }

  void DrawBallOnTop(const CBallGroup& group) {
    const Rect box = Rect::At(LeftToCentre(kBallBox), area_.top + kGap, kBallBox, kBallBox);
    DrawMarkedBall(canvas_, group, cell_.number, IsHit(), box);
    DrawRepeatDots(box.bottom + 2);
  }

  // Below the region's name, when there is a region to name.
  void DrawHitBox(const CBallRegion* named) {
    const Rect label = Rect::At(LeftToCentre(kHitBox), area_.top + kGap, kHitBox, kLabelHeight);
    // With a name the box moves down by 13 pixels, the amount by which RoomAboveBars lowers the
    // bars of a labelled region.
    const Rect box = Rect::At(label.left, label.top + (named ? kLabelRoom : 0), kHitBox, kHitBox);
    canvas_.DrawRect(box, colour_, IsHit() ? ui::Fill(colour_) : std::nullopt);
    DrawCentred(box, std::to_string(cell_.hits), IsHit() ? style_.column.textColour : colour_);
    if (named) DrawCentred(label, named->GetName(), colour_);
  }

 private:
  bool IsHit() const { return cell_.hits > 0; }
  int LeftToCentre(int width) const { return area_.left + (area_.Width() - width) / 2; }

  void DrawCentred(const Rect& box, std::string_view text, ui::Color colour) {
    canvas_.DrawText(box.Centered(ui::MeasureText(text)).TopLeft(), text, colour);
  }

  // 0 for an amount outside the scale.
  int HeightOf(double amount, int maximum) const {
    // Scales to what is left below the ball or hit box: with a band of 94 pixels, 5 of a maximum
    // of 10 gives 47. The test on the amount also keeps a maximum of 0 from being divided by.
    const int band = area_.Height() - RoomAboveBars(form_);
    return amount > 0 && amount <= maximum ? static_cast<int>(amount * band / maximum) : 0;
  }

  Rect Bar(int left, int value, int maximum) const {
    const int height = HeightOf(value, maximum);
    // A figure of zero or outside the scale still gets a low bar, so that its label has something
    // to stand on.
    return {left, area_.bottom - (height > 0 ? height : kLowestBar), left + slot_, area_.bottom};
  }

  void DrawBar(const Rect& bar) {
    // In a statistic cell, a hit turns the outlined bar into a filled one with a white border.
    // Region cells show the hit in their box instead.
    if (form_ == CellForm::Statistic && IsHit()) {
      canvas_.DrawRect(bar, ui::kWhite, colour_);
    } else {
      canvas_.DrawRect(bar, colour_);
    }
  }

  void DrawLabel(const Rect& bar, int value) {
    const Rect box = Rect::At(bar.left, bar.top - kLabelRoom, slot_, kLabelHeight);
    DrawCentred(box, std::to_string(value), colour_);
  }

  void DrawBarAndAverage(const Figure& figure) {
    // The average line is drawn before the bar, which therefore covers it where they cross. It is
    // kept at least as high as the lowest bar.
    const int y = area_.bottom - std::max(HeightOf(figure.average, figure.maximum), kLowestBar);
    canvas_.DrawLine({Reach(area_).left, y}, {Reach(area_).right, y}, kAverageColour);
    const Rect bar = Bar(LeftToCentre(slot_), figure.value, figure.maximum);
    DrawBar(bar);
    DrawLabel(bar, figure.value);
  }

  // Here and in a list, neighbours share their border, and the figure over all positions gives the scale.
  void DrawBarPair() {
    const bool pair = cell_.order != 0;
    const int scale = cell_.overall.maximum;
    const Rect first = Bar(LeftToCentre(pair ? 2 * slot_ : slot_), cell_.overall.value, scale);
    // Starting one pixel inside the first bar makes the two borders coincide: with slots of 20,
    // the pair takes 39 pixels.
    const Rect second = Bar(first.right - 1, cell_.atPosition.value, scale);
    DrawBar(first);
    if (pair) DrawBar(second);
    DrawLabel(first, cell_.overall.value);
    if (pair) DrawLabel(second, cell_.atPosition.value);
  }

  void DrawPositionList() {
    // One slot more than the last position, for the figure over all positions that leads the list.
    // The clamp bounds the width even if the text gives an odd position.
    const int slots = std::clamp(cell_.lastPosition, 0, CNumberStatistic::kMaxValueCount) + 1;
    int left = LeftToCentre(slot_ * slots);
    for (const Figure& figure : cell_.list) {
      const Rect bar = Bar(left, figure.value, cell_.list.front().maximum);
      // Each bar is drawn one pixel further left to overlap its neighbour's border, while its
      // label and the next bar's start keep to the plain slot.
      DrawBar({bar.left - 1, bar.top, bar.right, bar.bottom});
      DrawLabel(bar, figure.value);
      left = bar.right;
    }
  }

  void DrawRepeatDots(int y) {
    // Dots count hits from two up, and just where no single position was chosen. DataFillReport
    // applies the same condition on the position when it asks for taller rows.
    if (cell_.repeat == 0 || cell_.position != 0 || cell_.hits <= 1) return;
    const int dots = std::min(cell_.hits, area_.Width());
    // Dots stand on every other pixel, so 3 hits span 2 * 3 - 1 = 5 pixels, at offsets 0, 2 and 4.
    const int left = LeftToCentre(2 * dots - 1);
    for (int dot = 0; dot < dots; ++dot) canvas_.SetPixel({left + 2 * dot, y}, colour_);
  }

  ui::Canvas& canvas_;
  const Rect area_;
  const ReportCellStyle& style_;
  const ReportCell& cell_;
  const CellForm form_;
  const ui::Color colour_;
  const int slot_;  // Of each bar, which its label fits above.
  const ui::Canvas::Clip clip_;
};

}  // namespace

void DrawHeadCell(ui::Canvas& canvas, const Rect& area, std::string_view text, ui::Color colour) {
  const ui::Canvas::Clip clip(canvas, {area.left - 2, area.top - 2, area.right + 1, area.bottom + 1});
  const HeadCell head = ReadHeadCell(text);
  // Centres the whole block of four lines vertically: one line of text for the period plus a fixed
  // height for the details. Each call of drawLine then moves y down by the line it drew and the
  // gap below.
  int y = area.top + (area.Height() - kHeadDetailsHeight - ui::TextHeight()) / 2;
  const auto drawLine = [&](const std::string& line, int gapBelow) {
    const ui::Size size = ui::MeasureText(line);
    canvas.DrawText({area.Centered(size).left, y}, line, colour);
    y += size.height + gapBelow;
  };
  drawLine(std::to_string(head.period), 2 * kGap);
  for (const auto& [textId, value] : {std::pair{texts::kReportReferenceCount, head.referenceCount},
                                      {texts::kReportMethod, head.statistic.method},
                                      {texts::kReportPasses, head.statistic.passes}}) {
    drawLine(fmt::format("{}:{}", CTextTable::GetText(textId), value), kGap);
  }
}

int ReportCellMeasure::Width(std::string_view text, const ReportCellStyle& style) {
  const CellForm form = FormOf(style.kind);
  if (form == CellForm::Ball || text.empty()) return 0;
  const ReportCell cell = ReadCell(form, text);
  // The borders that neighbouring bars share are not deducted, so a pair is counted as two full
  // slots.
  return BarCount(style.kind, cell) * SlotWidth(cell, [this](int value) { return LabelWidth(value); });
}

int ReportCellMeasure::Width(const ChartLabels::Bars& bars) {
  int widest = 0;
  // In `usual` the index is the figure itself and the entry tells whether it occurs; figures kept
  // apart are in `others`. Every bar gets the width of the widest label, so 3 bars with a label of
  // 30 pixels need 3 * 32 = 96.
  for (std::size_t value = 0; value < bars.usual.size(); ++value) {
    if (bars.usual[value]) widest = std::max(widest, LabelWidth(static_cast<int>(value)));
  }
  for (const int value : bars.others) widest = std::max(widest, LabelWidth(value));
  return bars.count * SlotFor(widest);
}

int ReportCellMeasure::LabelWidth(int value) {
  // Figures from 0 to 65535 index a vector directly, which grows to the largest one asked for.
  // Negative and larger figures go to the map, so that a single huge figure cannot blow up the
  // vector.
  constexpr int kUsualFigures = 1 << 16;
  if (value >= 0 && value < kUsualFigures) {
    const auto index = static_cast<std::size_t>(value);
    if (index >= smallLabelWidths_.size()) smallLabelWidths_.resize(index + 1, kNotMeasured);
    int& width = smallLabelWidths_[index];
    if (width == kNotMeasured) width = MeasureLabel(value);
    return width;
  }
  const auto [entry, isNew] = labelWidths_.try_emplace(value);
  if (isNew) entry->second = MeasureLabel(value);
  return entry->second;
}

int ReportCellWidth(std::string_view text, const ReportCellStyle& style) {
  return ReportCellMeasure().Width(text, style);
}

bool DrawReportCell(ui::Canvas& canvas, const Rect& area, std::string_view text,
                    const ReportCellStyle& style) {
  const CellForm form = FormOf(style.kind);
  const ReportCell cell = ReadCell(form, text);
  if (text.empty()) {
    // An empty ball cell still continues the separator, which would otherwise break off at rows
    // where the ball was not drawn.
    if (form == CellForm::Ball) CellPicture(canvas, area, style, cell).DrawSeparator();
    return true;
  }

  const bool showsBall = style.kind.layout != ReportLayout::Regions;
  const CBallGroup* group = style.lottery.FindGroupByCode(style.column.groupCode);
  const CBallRegion* region = FindRegion(style.lottery, cell.region);
  // Both checks come before the picture is built, so a false result leaves the canvas untouched.
  // They also guarantee the group that is dereferenced below when a ball is shown.
  if (showsBall && !(group && group->FindBallByNumber(cell.number))) return false;
  if (form == CellForm::LabelledRegion && !region) return false;

  CellPicture picture(canvas, area, style, cell);
  picture.DrawSeparator();
  if (form == CellForm::Ball) {
    picture.DrawDrawnBall(*group);
    return true;
  }
  picture.DrawChart();
  if (showsBall) {
    picture.DrawBallOnTop(*group);
  } else {
    picture.DrawHitBox(region);
  }
  return true;
}

}  // namespace zorvane
