/*
 * Paints one report cell in a fixed sequence: the frame, a head of up to three blocks, then a bar
 * chart with optional lines towards the neighbouring cells. The head is laid out in its own
 * coordinates before the cell is divided, because its size decides what room the chart gets; the
 * stored blocks are moved into place when they are drawn. Measuring and drawing must agree on gaps
 * and margins, or content slips out of its clip. A zero size or an absent area means that a part
 * is left out. Chart positions are computed in 64 bits and narrowed late, so large counts do not
 * overflow.
 */
#include "report/script/item_cell_painter.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "controls/balls/ball_painter.h"
#include "platform/gbk.h"
#include "script/engine/script_value.h"

namespace zorvane {
namespace {

using ui::Point;
using ui::Rect;
using ui::Size;

constexpr int kBlockGap = 8;
constexpr int kTitleLineGap = 4;
constexpr int kTitleCharGap = 2;
constexpr int kValueBoxMargin = 3;
constexpr int kHeadAboveGap = 6;
constexpr int kHeadBesideGap = 8;
constexpr int kBallBox = 24;
constexpr int kDotRoom = 3;
constexpr int kSlot = 20;
constexpr int kWideBar = 21;  // Neighbouring bars share an edge.
constexpr int kUprightLabelBand = 19;
constexpr int kLevelLabelBand = 59;
constexpr int kLabelGap = 6;
constexpr int kShortestBar = 3;
constexpr int kLineReach = 2;
constexpr int kPointRadius = 3;
// Less its label band of 19 this leaves 100 pixels for a full bar; the level chart does the same
// with 159 less 59.
constexpr int kUprightChartHeight = 119;
constexpr int kLevelChartWidth = 159;
constexpr ui::Color kGreyLine = ui::kSilver;

// The values index both `blocks_` and the size array in LayoutHead, so that array must be filled
// in this order.
enum Block { kTitle, kBall, kValue };
// Indexed by title2ball2value1, each row listing the blocks from first to last: 3 puts the value
// first, then the title, then the ball.
constexpr std::array<std::array<Block, 3>, 6> kOrders{{{kTitle, kBall, kValue},
                                                       {kTitle, kValue, kBall},
                                                       {kBall, kTitle, kValue},
                                                       {kValue, kTitle, kBall},
                                                       {kBall, kValue, kTitle},
                                                       {kValue, kBall, kTitle}}};

enum HeadPlace { kAbove = 0, kBelow = 1, kLeft = 2, kRight = 3 };

// A rectangle turned inside out, as when the gap after the head exceeds the room left, counts as
// empty too.
bool HasArea(const Rect& rect) { return rect.Width() > 0 && rect.Height() > 0; }
bool HasArea(Size size) { return size.width > 0 && size.height > 0; }

// Far-off points keep their direction well enough for a line that is cut at the chart anyway.
int ToPixel(std::int64_t value) {
  // A limit of 16,777,216 either way keeps the cast defined and leaves room in an int for the
  // label and bar offsets added afterwards.
  constexpr std::int64_t kFar = 1 << 24;
  return static_cast<int>(std::clamp<std::int64_t>(value, -kFar, kFar));
}

// The length for `amount` on a scale of `length` pixels for `full`; never shorter than a short bar.
std::int64_t Scaled(int length, double amount, double full) {
  // The main point and its lines come here without the test for a positive maximum that
  // DrawEntries makes, so a zero scale must be caught before the division.
  if (full == 0) return kShortestBar;
  // With a length of 100, 30 of 120 gives 25 pixels; 1 of 120 gives 0.83, which is cut to 0 and
  // then raised to 3, so that a tiny or zero amount still shows.
  const double scaled = static_cast<double>(length) * amount / full;
  return std::max<std::int64_t>(TruncateScriptNumber(std::clamp(scaled, -1e9, 1e9)), kShortestBar);
}

// The positions `first`, `first + step`, ... of `count` things that lie in [from, to), as indexes from 0.
std::pair<std::int64_t, std::int64_t> StepsWithin(std::int64_t first, int step, std::int64_t count,
                                                  std::int64_t from, std::int64_t to) {
  // C++ division rounds towards zero, so negative distances are rounded down by hand: with step
  // 20, -50 must give -3, not -2.
  const auto floorDiv = [step](std::int64_t a) { return a >= 0 ? a / step : -((-a + step - 1) / step); };
  // This is the distance to `from` in steps, rounded up. For first -50, step 20, count 10 and the
  // range 0 to 100 it gives 3, which lies at 10.
  const std::int64_t begin = std::max<std::int64_t>(0, -floorDiv(first - from));
  // One past the last index below `to`: in the same example 149 / 20 + 1 = 8, as index 7 lies at
  // 90 and index 8 at 110. If nothing is in range, the end may be at or below the beginning, and
  // the callers' loops do not run.
  const std::int64_t end = std::min<std::int64_t>(count, floorDiv(to - first - 1) + 1);
  return {begin, end};
}

// Splits at "\r\n" and drops empty lines, so "A\r\n\r\nB" gives two lines and a text of line
// breaks alone gives none. The views point into `text`, which must outlive them.
std::vector<std::string_view> TitleLines(std::string_view text) {
  std::vector<std::string_view> lines;
  for (std::size_t start = 0; start <= text.size();) {
    const std::size_t end = std::min(text.find("\r\n", start), text.size());
    if (end > start) lines.push_back(text.substr(start, end - start));
    // After the last line this steps past the size of the text, which is what ends the loop.
    start = end + 2;
  }
  return lines;
}

std::vector<std::string_view> Characters(std::string_view line) {
  std::vector<std::string_view> characters;
  for (std::size_t at = 0; at < line.size();) {
    // A length of at least 1 keeps the loop moving whatever the bytes are; substr cuts a character
    // that would run over the end of the line.
    const std::size_t length = std::max<std::size_t>(GbkCharLength(line, at), 1);
    characters.push_back(line.substr(at, length));
    at += length;
  }
  return characters;
}

class ItemPicture {
 public:
  ItemPicture(ui::Canvas& canvas, const CReportItem& item, const ItemCellPlace& place)
      : canvas_(canvas), item_(item), place_(place) {}

  // LayoutHead must run before DivideCell and DrawHead, which read the `headSize_` and `blocks_`
  // that it fills.
  void Draw(const Rect& cell) {
    // Growing the area by 2 pixels gives back the whole cell, on whose edges the frame lies.
    DrawFrame(cell.Inset(-2));
    LayoutHead();
    const Size chart = MeasureChart();
    const auto [head, chartArea] = DivideCell(cell, chart);
    if (head && HasArea(*head) && HasArea(headSize_)) DrawHead(*head);
    if (chartArea && HasArea(*chartArea) && HasArea(chart)) DrawChart(*chartArea);
  }

 private:
  const CReportItemLayout& Layout() const { return item_.layout; }
  const CReportItemValue2& Chart() const { return item_.value2; }
  // Selection overrides the item's own colour here; filled bars, the ball and its dots do not pass
  // through this and keep theirs.
  ui::Color Ink(int colour) const {
    return place_.selected ? place_.textColour : static_cast<ui::Color>(colour);
  }

  void DrawFrame(const Rect& frame) {
    const ui::Canvas::Clip clip(canvas_, frame);
    const int border = item_.canvas.border;
    // The low four bits of `border` ask for grey edges and the next four for black ones. Thus 0x21
    // draws a grey left edge and a black top edge. Black comes second and covers grey where both
    // are set.
    for (const auto& [shift, colour] : {std::pair{0, kGreyLine}, {4, ui::kBlack}}) {
      const int bits = border >> shift;
      // Right and bottom lie one past the last pixel, hence the subtraction; without it the clip
      // would cut these lines away.
      if (bits & 0x08) Line({frame.left, frame.bottom - 1}, {frame.right, frame.bottom - 1}, colour);
      if (bits & 0x04) Line({frame.right - 1, frame.top}, {frame.right - 1, frame.bottom}, colour);
      if (bits & 0x02) Line({frame.left, frame.top}, {frame.right, frame.top}, colour);
      if (bits & 0x01) Line({frame.left, frame.top}, {frame.left, frame.bottom}, colour);
    }
  }

  void Line(Point from, Point to, ui::Color colour) { canvas_.DrawLine(from, to, colour); }

  // Head.

  Size MeasureTitle() const {
    // Layout 0 stacks the lines; layout 1 sets each line as a column of single characters, the
    // columns running from left to right. With another layout the size stays zero, and LayoutHead
    // then leaves the title out.
    const CReportItemTitle& title = item_.title;
    if (title.exist == 0 || title.text.empty()) return {};
    const std::vector<std::string_view> lines = TitleLines(title.text);
    if (lines.empty()) return {};
    Size block;
    if (Layout().title == 0) {
      for (const std::string_view line : lines) {
        const Size size = ui::MeasureText(line, place_.font);
        block.width = std::max(block.width, size.width);
        block.height += size.height;
      }
      // The gap lies between lines only. The subtraction cannot wrap, since an empty list has
      // already returned.
      block.height += kTitleLineGap * static_cast<int>(lines.size() - 1);
    } else if (Layout().title == 1) {
      for (const std::string_view line : lines) {
        const Size column = MeasureColumn(line);
        block.width += column.width;
        block.height = std::max(block.height, column.height);
      }
      block.width += kTitleLineGap * static_cast<int>(lines.size() - 1);
    }
    return block;
  }

  Size MeasureColumn(std::string_view line) const {
    // A column is as wide as its widest character. Three characters of height 12 make 36 + 2 * 2 =
    // 40 pixels. The line must not be empty, which TitleLines sees to.
    Size column;
    const std::vector<std::string_view> characters = Characters(line);
    for (const std::string_view character : characters) {
      const Size size = ui::MeasureText(character, place_.font);
      column.width = std::max(column.width, size.width);
      column.height += size.height;
    }
    column.height += kTitleCharGap * static_cast<int>(characters.size() - 1);
    return column;
  }

  const CBallGroup* BallGroup() const {
    const CReportItemBall& ball = item_.ball;
    // Null stands for no ball to draw, and both the measuring and the drawing method test for it.
    if (ball.exist == 0 || ball.ballgroupcode.empty() || ball.ball < 0) return nullptr;
    return place_.lottery.FindGroupByCode(ball.ballgroupcode);
  }

  bool ShowsRepeatDots(const CBallGroup& group) const {
    return group.GetRepeat() != 0 && item_.ball.resultballreport == 0 && item_.ball.ballcount > 1;
  }

  Size MeasureBallBlock() const {
    const CBallGroup* group = BallGroup();
    if (!group) return {};
    Size size = MeasureBall(*group, item_.ball.ball);
    if (size.width <= 0) return {};
    // The dots sit under the ball, so the block grows by their room; DrawBallBlock takes the same
    // 3 pixels off again when it centres the ball.
    if (ShowsRepeatDots(*group)) size.height += kDotRoom;
    return size;
  }

  std::string ValueText() const {
    const CReportItemValue& value = item_.value;
    return value.valueClass != 0 ? fmt::format("{:.2f}", value.RealValue())
                                 : std::to_string(value.IntValue());
  }

  Size MeasureValue() const {
    if (item_.value.exist == 0) return {};
    Size size = ui::MeasureText(ValueText(), place_.font);
    if (item_.value.box != 0) {
      size.width += 2 * kValueBoxMargin;
      size.height += 2 * kValueBoxMargin;
    }
    return size;
  }

  void LayoutHead() {
    const int direction = Layout().title2ball2value0;
    const int order = Layout().title2ball2value1;
    // An unknown direction or order leaves `headSize_` at zero, so DivideCell treats the head as
    // empty and the chart may take the whole cell.
    if ((direction != 0 && direction != 1) || order < 0 || order >= static_cast<int>(kOrders.size())) return;
    const std::array<Size, 3> sizes{MeasureTitle(), MeasureBallBlock(), MeasureValue()};
    int along = 0;
    int across = 0;
    for (const Block block : kOrders[order]) {
      const Size size = sizes[block];
      // A missing block takes no gap either. In a row, a title 40 wide, a ball of 24 and a value
      // of 20 start at 0, 48 and 80 and make a head 100 wide; without the ball the value starts at
      // 48.
      if (size.width <= 0 && size.height <= 0) continue;
      if (along > 0) along += kBlockGap;
      blocks_[block] = direction == 0 ? Rect::At(along, 0, size.width, size.height)
                                      : Rect::At(0, along, size.width, size.height);
      along += direction == 0 ? size.width : size.height;
      across = std::max(across, direction == 0 ? size.height : size.width);
    }
    headSize_ = direction == 0 ? Size{along, across} : Size{across, along};
    // Centring across the direction needs a second pass, because the largest block is known only
    // after the first. In a head 24 high, a title 12 high moves down by 6.
    for (Rect& block : blocks_) {
      block = direction == 0 ? block.Moved(0, (headSize_.height - block.Height()) / 2)
                             : block.Moved((headSize_.width - block.Width()) / 2, 0);
    }
  }

  struct Areas {
    std::optional<Rect> head;
    std::optional<Rect> chart;
  };

  Areas DivideCell(const Rect& cell, Size chart) const {
    // With no fixed head, a part that stands alone gets the whole cell, whatever `place` says. A
    // `fixedhead` of 1 or more reserves its strip even for an empty head, so charts in cells of
    // equal size start at the same offset.
    const bool headEmpty = headSize_.width < 1 && headSize_.height < 1;
    const bool chartEmpty = chart.width < 1 && chart.height < 1;
    const int fixed = item_.canvas.fixedhead;
    const int place = Layout().titleballvaluetovalue2;
    if (headEmpty && fixed < 1) return {std::nullopt, chartEmpty ? std::nullopt : std::optional(cell)};
    if (chartEmpty && fixed < 1) return {cell, std::nullopt};

    const bool stacked = place == kAbove || place == kBelow;
    const int room = stacked ? cell.Height() : cell.Width();
    // The strip never exceeds the cell. In a cell 150 high, a head of 24 placed above takes 0 to
    // 24, and the chart gets 30 to 150 after the gap of 6.
    const int extent = std::min(fixed >= 1 ? fixed : (stacked ? headSize_.height : headSize_.width), room);
    Areas areas;
    switch (place) {
      case kAbove:
        areas = {Rect{cell.left, cell.top, cell.right, cell.top + extent},
                 Rect{cell.left, cell.top + extent + kHeadAboveGap, cell.right, cell.bottom}};
        break;
      case kBelow:
        areas = {Rect{cell.left, cell.bottom - extent, cell.right, cell.bottom},
                 Rect{cell.left, cell.top, cell.right, cell.bottom - extent - kHeadAboveGap}};
        break;
      case kLeft:
        areas = {Rect{cell.left, cell.top, cell.left + extent, cell.bottom},
                 Rect{cell.left + extent + kHeadBesideGap, cell.top, cell.right, cell.bottom}};
        break;
      case kRight:
        areas = {Rect{cell.right - extent, cell.top, cell.right, cell.bottom},
                 Rect{cell.left, cell.top, cell.right - extent - kHeadBesideGap, cell.bottom}};
        break;
      default:
        // An unknown place yields neither area, so the cell shows its frame alone.
        return {};
    }
    if (chartEmpty) areas.chart.reset();  // A fixed head keeps its strip.
    return areas;
  }

  void DrawHead(const Rect& area) {
    // A head larger than its area gives a negative margin here: it overhangs equally on both sides
    // and the clip cuts it.
    const int dx = area.left + (area.Width() - headSize_.width) / 2;
    const int dy = area.top + (area.Height() - headSize_.height) / 2;
    for (const Block block : {kTitle, kBall, kValue}) {
      if (!HasArea(blocks_[block])) continue;
      const ui::Canvas::Clip inHead(canvas_, area);
      const Rect moved = blocks_[block].Moved(dx, dy);
      const ui::Canvas::Clip inBlock(canvas_, moved);
      if (block == kTitle) DrawTitle(moved);
      if (block == kBall) DrawBallBlock(moved);
      if (block == kValue) DrawValue(moved);
    }
  }

  void DrawTitle(const Rect& box) {
    const CReportItemTitle& title = item_.title;
    const ui::Color colour = Ink(title.color);
    const std::vector<std::string_view> lines = TitleLines(title.text);
    // Must advance by the same sizes and gaps as MeasureTitle. A layout other than 0 or 1 does not
    // get this far, since its title block has no area.
    if (Layout().title == 0) {
      int y = box.top;
      for (const std::string_view line : lines) {
        const Size size = ui::MeasureText(line, place_.font);
        canvas_.DrawText({box.left + (box.Width() - size.width) / 2, y}, line, colour, place_.font);
        y += size.height + kTitleLineGap;
      }
      return;
    }
    int x = box.left;
    for (const std::string_view line : lines) {
      const Size column = MeasureColumn(line);
      int y = box.top + (box.Height() - column.height) / 2;
      for (const std::string_view character : Characters(line)) {
        const Size size = ui::MeasureText(character, place_.font);
        canvas_.DrawText({x + (column.width - size.width) / 2, y}, character, colour, place_.font);
        y += size.height + kTitleCharGap;
      }
      x += column.width + kTitleLineGap;
    }
  }

  void DrawBallBlock(const Rect& box) {
    const CBallGroup* group = BallGroup();
    if (!group) return;
    const CReportItemBall& ball = item_.ball;
    const bool dots = ShowsRepeatDots(*group);
    // A square of 24 pixels is centred in the block, less the strip for the dots if there are any.
    const Rect ballBox =
        Rect::At(box.left + (box.Width() - kBallBox) / 2,
                 box.top + (box.Height() - (dots ? kDotRoom : 0) - kBallBox) / 2, kBallBox, kBallBox);
    DrawMarkedBall(canvas_, *group, ball.ball, ball.ballcount > 0, ballBox);
    if (!dots) return;
    // The count comes from a script: only the dots that the clip lets through are set.
    const std::int64_t first = ballBox.left + (25 - 2 * static_cast<std::int64_t>(ball.ballcount)) / 2;
    const Rect visible = canvas_.ClipBounds();
    const auto [begin, end] = StepsWithin(first, 2, ball.ballcount, visible.left, visible.right);
    const ui::Color colour = group->GetColours().ball;
    for (std::int64_t dot = begin; dot < end; ++dot) {
      canvas_.SetPixel({static_cast<int>(first + 2 * dot), ballBox.top + 26}, colour);
    }
  }

  void DrawValue(const Rect& box) {
    const std::string text = ValueText();
    const Size size = ui::MeasureText(text, place_.font);
    // The text is centred again within the block. As MeasureValue added the margin on both sides,
    // a boxed value's frame covers exactly that block.
    const Point origin{box.left + (box.Width() - size.width) / 2, box.top + (box.Height() - size.height) / 2};
    const ui::Color colour = Ink(item_.value.color);
    canvas_.DrawText(origin, text, colour, place_.font);
    if (item_.value.box == 0) return;
    const Rect frame = Rect::At(origin.x - kValueBoxMargin, origin.y - kValueBoxMargin,
                                size.width + 2 * kValueBoxMargin, size.height + 2 * kValueBoxMargin);
    canvas_.DrawRect(frame, colour);
  }

  // Chart.

  bool ChartShown() const {
    const CReportItemValue2& chart = Chart();
    // `mainindex` must be valid even for a chart without lines, since a chart whose main entry is
    // out of range is not shown at all.
    return chart.exist != 0 && chart.count >= 1 && chart.InRange(chart.mainindex);
  }

  Size MeasureChart() const {
    if (!ChartShown()) return {};
    const int count = Chart().count;
    // Above 107,374,182 entries the product would overflow an int, so it is held at the largest
    // one. The size serves here only to tell whether there is a chart; the bars fit the area they
    // are given.
    const int slots =
        count > std::numeric_limits<int>::max() / kSlot ? std::numeric_limits<int>::max() : count * kSlot;
    if (Layout().value2 == 0) return {slots, kUprightChartHeight};
    if (Layout().value2 == 1) return {kLevelChartWidth, slots};
    return {};
  }

  std::string Label(double value) const {
    return Chart().IsReal() ? fmt::format("{:.2f}", value) : std::to_string(TruncateScriptNumber(value));
  }

  // How far the bar and label of an entry can reach beyond its slot. Entries pass through single
  // precision, so no drawn label is longer than that of the largest such number.
  int EntryReach() const {
    // Takes the larger of the label's width and height, so one reach serves both chart directions.
    const double largest =
        Chart().IsReal() ? std::numeric_limits<float>::max() : std::numeric_limits<int>::max();
    const Size label = ui::MeasureText(Label(largest), place_.font);
    return kWideBar + std::max(label.width, label.height) + kLabelGap;
  }

  // The bar's pen and fill; none for a style without bars.
  std::optional<std::pair<ui::Pen, ui::Fill>> BarStyle(ui::Color line) const {
    const ui::Color colour = Chart().color;
    // Styles 0 and 2 are filled bars with a white edge, thin and wide in turn, and 1 is an
    // outline. Any other style leaves the labels without bars.
    switch (Chart().box) {
      case 0:
      case 2:
        return std::pair{ui::Pen(ui::kWhite), ui::Fill(colour)};
      case 1:
        return std::pair{ui::Pen(line), ui::Fill()};
      default:
        return std::nullopt;
    }
  }

  void DrawChart(const Rect& area) {
    if (Layout().value2 == 0) DrawUprightChart(area);
    if (Layout().value2 == 1) DrawLevelChart(area);
  }

  // Draws the visible entries of a chart whose slots run along one axis. `slotStart` is where the first
  // slot begins, `visibleFrom` and `visibleTo` the clip along that axis, `bar` gives the bar of an entry from
  // its slot start and length, `label` where the label's top left is.
  template <class BarOf, class LabelAt>
  void DrawEntries(std::int64_t slotStart, int visibleFrom, int visibleTo, int length, BarOf bar,
                   LabelAt label) {
    const CReportItemValue2& chart = Chart();
    // A single entry with a correlation gets its label but no bar.
    const bool bars = !(chart.correlation != 0 && chart.count == 1);
    const ui::Color line = Ink(chart.color);
    const auto style = BarStyle(line);
    const int reach = EntryReach();
    // The range is widened by the reach so that an entry whose slot is out of view still draws the
    // part of its bar or label that is in view.
    const auto [begin, end] =
        StepsWithin(slotStart, kSlot, chart.count, visibleFrom - reach, visibleTo + reach);
    for (std::int64_t entryIndex = begin; entryIndex < end; ++entryIndex) {
      // Entries are numbered from 1, loop positions from 0.
      const int index = static_cast<int>(entryIndex + 1);
      const ChartEntry entry = chart.Entry(index);
      // The test is stated as what must hold and then negated, so a value that is not a number is
      // skipped as well.
      if (!(entry.maximum > 0 && entry.value >= 0 && entry.value <= entry.maximum)) continue;
      const int slot = ToPixel(slotStart + kSlot * entryIndex);
      const int barLength = ToPixel(Scaled(length, entry.value, entry.maximum));
      if (bars && style) {
        const Rect rect = bar(slot, barLength, chart.box == 0);
        canvas_.DrawRect(rect, style->first, style->second);
      }
      const std::string text = Label(entry.value);
      const Size size = ui::MeasureText(text, place_.font);
      canvas_.DrawText(label(slot, barLength, size), text, line, place_.font);
    }
  }

  void DrawMainPoint(const Rect& area, Point point) {
    // The point has its own clip because the lines may reach 2 pixels beyond the area and the
    // point may not. It is drawn last, on top of the line ends.
    const ui::Canvas::Clip clip(canvas_, area);
    const ui::Color line = Ink(Chart().color);
    canvas_.DrawEllipse(
        {point.x - kPointRadius, point.y - kPointRadius, point.x + kPointRadius, point.y + kPointRadius},
        line, line);
  }

  void DrawUprightChart(const Rect& area) {
    const CReportItemValue2& chart = Chart();
    const int top = area.top + kUprightLabelBand;
    const int length = area.Height() - kUprightLabelBand;
    // The shortest bar is 3 pixels, so a lower chart could not hold it.
    if (length < 3) return;
    const int bottom = top + length;
    // Negative when the slots need more than the area, which then cuts the chart equally at both
    // ends. For a width of 100 and 3 entries it is 20, and the slots start at 20, 40 and 60.
    const std::int64_t centring = (area.Width() - static_cast<std::int64_t>(kSlot) * chart.count) / 2;
    {
      const ui::Canvas::Clip clip(canvas_, area);
      const Rect visible = canvas_.ClipBounds();
      DrawEntries(
          area.left + centring, visible.left, visible.right, length,
          [&](int x0, int bar, bool thin) {
            // A thin bar covers pixels 8 to 10 of its 20-pixel slot.
            return thin ? Rect{x0 + 8, bottom - bar, x0 + 11, bottom}
                        : Rect{x0, bottom - bar, x0 + kWideBar, bottom};
          },
          [&](int x0, int bar, Size label) {
            return Point{x0 + (kSlot - label.width) / 2, bottom - bar - label.height - kLabelGap};
          });
    }
    // Here 1 joins the main entry to the column before, 2 to the column after and 3 to both. Other
    // values draw no point.
    if (chart.correlation < 1 || chart.correlation > 3) return;

    const ChartEntry main = chart.Entry(chart.mainindex);
    // The middle of the main slot: with a centring of 20 and index 2 it is 20 + 40 - 10 = 50.
    const std::int64_t slotMiddle = centring + static_cast<std::int64_t>(kSlot) * chart.mainindex - kSlot / 2;
    const Point point{ToPixel(area.left + slotMiddle),
                      ToPixel(bottom - Scaled(length, main.value, main.maximum))};
    // Neighbours are scaled by this cell's maximum, so the line halves drawn by two cells meet
    // only if both use the same one.
    const auto heightOf = [&](double neighbour) {
      return ToPixel(bottom - Scaled(length, neighbour, main.maximum));
    };
    // A negative neighbour, or one above the maximum, gets no line.
    const auto linkable = [&](double neighbour) { return neighbour >= 0 && neighbour <= main.maximum; };
    const int width = place_.columnWidth;
    {
      // The 2 extra pixels on the left and right carry the line across the cell's margin to its
      // edge, where the neighbour's half takes over.
      const ui::Canvas::Clip clip(canvas_, area.Inset(-kLineReach, 0));
      const ui::Color line = Ink(chart.color);
      if (chart.correlation != 2 && place_.previousColumnWidth && linkable(chart.Before(chart.mainindex))) {
        const int other = *place_.previousColumnWidth;
        // Finds the main slot's middle in the previous column, taking its margins, entry count and
        // main index to be the same as here. With columns of 60 and 100, an area from 2 with width
        // 96 and one entry, this is 2 - 60 + 18 + 10 = -30, the middle of that column.
        const std::int64_t x =
            area.left - other +
            (other - width + area.Width() - kSlot * static_cast<std::int64_t>(chart.count)) / 2 +
            kSlot * static_cast<std::int64_t>(chart.mainindex) - kSlot / 2;
        canvas_.DrawLine(point, {ToPixel(x), heightOf(chart.Before(chart.mainindex))}, line);
      }
      if (chart.correlation != 1 && place_.nextColumnWidth && linkable(chart.After(chart.mainindex))) {
        const int other = *place_.nextColumnWidth;
        // The next column starts one width of this column further right; the rest follows the same
        // reckoning.
        const std::int64_t x =
            area.left + width +
            (other - width + area.Width() - kSlot * static_cast<std::int64_t>(chart.count)) / 2 +
            kSlot * static_cast<std::int64_t>(chart.mainindex) - kSlot / 2;
        canvas_.DrawLine(point, {ToPixel(x), heightOf(chart.After(chart.mainindex))}, line);
      }
    }
    DrawMainPoint(area, point);
  }

  void DrawLevelChart(const Rect& area) {
    const CReportItemValue2& chart = Chart();
    // The same chart turned on its side: bars grow to the right, and the label band is kept free
    // at their ends.
    const int length = area.Width() - kLevelLabelBand;
    if (length < 3) return;
    const std::int64_t centring = (area.Height() - static_cast<std::int64_t>(kSlot) * chart.count) / 2;
    {
      const ui::Canvas::Clip clip(canvas_, area);
      const Rect visible = canvas_.ClipBounds();
      DrawEntries(
          area.top + centring, visible.top, visible.bottom, length,
          [&](int y0, int bar, bool thin) {
            return thin ? Rect{area.left, y0 + 8, area.left + bar, y0 + 11}
                        : Rect{area.left, y0, area.left + bar, y0 + kWideBar};
          },
          [&](int y0, int bar, Size label) {
            return Point{area.left + bar + kLabelGap, y0 + (kSlot - label.height) / 2};
          });
    }
    // 4 to 6 mean for rows what 1 to 3 mean for columns: the row before, the row after, or both.
    if (chart.correlation < 4 || chart.correlation > 6) return;

    const ChartEntry main = chart.Entry(chart.mainindex);
    // Both coordinates are bounded here, so adding or taking off the row height below cannot
    // overflow.
    const Point point{
        ToPixel(area.left + Scaled(length, main.value, main.maximum)),
        ToPixel(area.top + centring + static_cast<std::int64_t>(kSlot) * chart.mainindex - kSlot / 2)};
    const auto xOf = [&](double neighbour) {
      return ToPixel(area.left + Scaled(length, neighbour, main.maximum));
    };
    const auto linkable = [&](double neighbour) { return neighbour >= 0 && neighbour <= main.maximum; };
    {
      const ui::Canvas::Clip clip(canvas_, area.Inset(0, -kLineReach));
      const ui::Color line = Ink(chart.color);
      const int rowHeight = place_.rowHeight;
      // One row height is used for both neighbours, so their main slots lie exactly that far above
      // and below; the neighbour's value alone decides whether there is a line.
      if (chart.correlation != 5 && linkable(chart.Before(chart.mainindex))) {
        canvas_.DrawLine(point, {xOf(chart.Before(chart.mainindex)), point.y - rowHeight}, line);
      }
      if (chart.correlation != 4 && linkable(chart.After(chart.mainindex))) {
        canvas_.DrawLine(point, {xOf(chart.After(chart.mainindex)), point.y + rowHeight}, line);
      }
    }
    DrawMainPoint(area, point);
  }

  // The picture holds references only, so canvas, item and place must outlive it.
  ui::Canvas& canvas_;
  const CReportItem& item_;
  const ItemCellPlace& place_;
  Size headSize_;
  std::array<Rect, 3> blocks_{};  // In head coordinates; empty for a block that is not there.
};

}  // namespace

void DrawItemCell(ui::Canvas& canvas, const Rect& area, const CReportItem& item, const ItemCellPlace& place) {
  // A fresh picture for each cell starts with an empty head, so no layout carries over from the
  // cell before.
  ItemPicture(canvas, item, place).Draw(area);
}

}  // namespace zorvane
