/*
 * Turns the tail text of a picked row into three gauges and paints them side by side. Reading
 * takes the numbers by their position in a fixed pattern, then clamps each gauge so that scaling
 * to pixels stays inside its bar. Drawing works out one box, moves it right after each gauge, and
 * gives it to a painter that lives for that gauge alone. Later strokes cover earlier ones, so the
 * order of the painter's calls matters.
 */
#include "datawindow/pages/filter_gauges.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string>

namespace zorvane {
namespace {

// Each "#" is a number.
constexpr std::string_view kFieldPattern = ":{[#,#][#,#,#;#,#;#][#,#;#,#;#][#,#;#,#;#]}";
// Must equal the count of "#" in the pattern: ReadFields moves one element on for each, with no
// bounds check.
constexpr std::size_t kFieldCount = 18;
// Low, high and reached follow each total. After the prefix, ":{[1,1][0,3,10;4,8;6]" gives the
// first gauge total 10, low 4, high 8 and reached 6, and a strict score of 3.
constexpr std::size_t kGaugeFields[] = {4, 9, 14};  // Where the total of each gauge stands.

constexpr int kMinHeight = 25;
constexpr int kMaxHeight = 31;
constexpr int kMinGaugeWidth = 120;
constexpr int kMaxGaugeWidth = 160;
constexpr int kMargin = 2;
constexpr int kGaugeGap = 6;
constexpr int kSideLabelWidth = 30;
constexpr int kReachedLabelHeight = 8;
constexpr int kBlankAboveDigits = 2;  // In a line of text.
constexpr int kTickHeight = 9;
constexpr int kStrictBandHeight = 4;
constexpr int kLampTop = 12;
constexpr int kLampSize = 6;
constexpr ui::Color kGreen = ui::Rgb(0, 255, 0);

// Those from the first that does not fit the pattern on are 0.
std::array<int, kFieldCount> ReadFields(std::string_view text) {
  std::array<int, kFieldCount> fields{};
  auto field = fields.begin();
  for (const char expected : kFieldPattern) {
    if (expected == '#') {
      const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), *field++);
      // On an error from_chars leaves the number as it was, so an unreadable or overflowing one
      // stays 0.
      if (error != std::errc()) break;
      text.remove_prefix(end - text.data());
    } else {
      if (!text.starts_with(expected)) break;
      text.remove_prefix(1);
    }
  }
  return fields;
}

FilterGauge WithinTotal(FilterGauge gauge) {
  gauge.total = std::max(gauge.total, 0);
  // A low above its high means no range and must stay so. With a total of 2, clamping 5 and 3
  // would give 2 and 2, which is a range.
  if (gauge.high >= gauge.low) {
    gauge.low = std::clamp(gauge.low, 0, gauge.total);
    gauge.high = std::clamp(gauge.high, gauge.low, gauge.total);
  }
  gauge.reached = std::clamp(gauge.reached, 0, gauge.total);
  return gauge;
}

ui::Color Signal(bool good) { return good ? kGreen : ui::kRed; }

class GaugePainter {
 public:
  GaugePainter(ui::Canvas& canvas, const ui::Font& font, const FilterGauge& gauge, const ui::Rect& box,
               int cellTop)
      : canvas_(canvas),
        font_(font),
        gauge_(gauge),
        box_(box),
        bar_{box.left + kSideLabelWidth, box.top + kReachedLabelHeight + kTickHeight,
             box.right - kSideLabelWidth, box.bottom},
        cellTop_(cellTop) {}

  void DrawBar() {
    canvas_.FillRect(bar_, Signal(!gauge_.HasRange()));
    if (!gauge_.HasRange()) return;
    const int from = bar_.left + Scaled(gauge_.low);
    // Measured from the right end, so that rounding down widens the green part. On a bar 100 wide
    // with total 3, low 1 and high 2, it runs from 33 to 67.
    const int to = bar_.right - Scaled(gauge_.total - gauge_.high);
    canvas_.FillRect({from, bar_.top, to, bar_.bottom}, kGreen);
    const int tickTop = bar_.top - kTickHeight;
    DrawNumber(gauge_.low, {from - kMargin, tickTop, from - kMargin, bar_.top}, ui::Align::Right);
    DrawNumber(gauge_.high, {to + kMargin, tickTop, to + kMargin, bar_.top}, ui::Align::Left);
    const int x = bar_.left + Scaled(gauge_.reached);
    canvas_.DrawLine({x, tickTop}, {x, bar_.top}, Signal(gauge_.IsMet()));
    DrawNumber(gauge_.reached, {x, box_.top, x, tickTop}, ui::Align::Center, Signal(gauge_.IsMet()));
  }

  // Covers the lowest rows of the bar, so it has to come after DrawBar, which fills the whole bar.
  void DrawStrictBand(int score) {
    const int top = bar_.bottom - kStrictBandHeight;
    const int x = bar_.left + Scaled(score);
    canvas_.FillRect({bar_.left, top, x, bar_.bottom}, ui::kRed);
    canvas_.FillRect({x, top, bar_.right, bar_.bottom}, kGreen);
    canvas_.DrawLine({bar_.left + 1, top}, {bar_.right - 1, top}, ui::kGray);
  }

  void DrawSideLabels(int leftValue) {
    if (gauge_.total < 1) return;
    DrawNumber(leftValue, {box_.left, bar_.top, bar_.left - kMargin, bar_.bottom}, ui::Align::Right);
    DrawNumber(gauge_.total, {bar_.right + kMargin, bar_.top, box_.right, bar_.bottom}, ui::Align::Left);
  }

  void DrawLamp(bool pickOk, bool gaugeOk) {
    canvas_.DrawEllipse(ui::Rect::At(box_.left, box_.top + kLampTop, kLampSize, kLampSize), Signal(pickOk),
                        Signal(gaugeOk));
  }

 private:
  // The total must not be 0. DrawBar returns before scaling when there is no range, and a strict
  // score of 1 or more, once clamped by ReadFilterStatus, implies a total of at least 1. The
  // 64-bit product keeps large scores from overflowing.
  int Scaled(int value) const { return static_cast<int>(std::int64_t{bar_.Width()} * value / gauge_.total); }

  // The text may stick out of `place`, but not out of the top of the cell.
  void DrawNumber(int number, const ui::Rect& place, ui::Align align, ui::Color colour = ui::kBlack) {
    const std::string text = std::to_string(number);
    const ui::Size size = ui::MeasureText(text, font_);
    ui::Point corner = place.Centered(size).TopLeft();
    if (align == ui::Align::Left) corner.x = place.left;
    if (align == ui::Align::Right) corner.x = place.right - size.width;
    // Only the blank rows above the digits may pass the cell's top, so a number in a low cell
    // moves down instead of being painted over the row above.
    corner.y = std::max(corner.y, cellTop_ - kBlankAboveDigits);
    canvas_.DrawText(corner, text, colour, font_);
  }

  ui::Canvas& canvas_;
  const ui::Font& font_;
  const FilterGauge& gauge_;
  const ui::Rect box_;
  const ui::Rect bar_;
  const int cellTop_;
};

}  // namespace

std::optional<FilterStatus> ReadFilterStatus(std::string_view text) {
  const std::string_view prefix = text.starts_with('R') ? "RuleFilter" : "SchemeFilter";
  if (!text.starts_with(prefix)) return std::nullopt;
  // Text that breaks off after the prefix still gives a status: the missing gauges have total 0,
  // hence no range, and count as met.
  const std::array<int, kFieldCount> fields = ReadFields(text.substr(prefix.size()));
  FilterStatus status;
  status.ok = fields[0] != 0;
  status.noFail = fields[1] != 0;
  for (std::size_t i = 0; i < status.gauges.size(); ++i) {
    const std::size_t at = kGaugeFields[i];
    status.gauges[i] = WithinTotal({fields[at], fields[at + 1], fields[at + 2], fields[at + 3]});
  }
  status.strictScore = std::clamp(fields[3], 0, status.gauges[0].total);
  return status;
}

bool DrawFilterGauges(ui::Canvas& canvas, const ui::Rect& area, const FilterStatus& status,
                      const ui::Font& font) {
  // Three boxes, two gaps and two margins have to fit: an area 376 wide gives the least width of
  // 120, and from 496 on the boxes stay at 160.
  const int width = std::min((area.Width() - 2 * kMargin - 2 * kGaugeGap) / 3, kMaxGaugeWidth);
  if (width < kMinGaugeWidth) return false;
  ui::Rect box{area.left + kMargin, std::min(area.top, area.bottom - kMinHeight), area.left + kMargin + width,
               area.bottom};
  // Halving rounds down: a box 41 high gets an inset of 5, one 40 high an inset of 4.
  box = box.Inset(0, std::max(box.Height() - kMaxHeight, 0) / 2);
  for (const FilterGauge& gauge : status.gauges) {
    const bool first = &gauge == &status.gauges.front();
    const int strictScore = first ? status.strictScore : 0;
    GaugePainter painter(canvas, font, gauge, box, area.top);
    painter.DrawBar();
    if (strictScore >= 1) painter.DrawStrictBand(strictScore);
    painter.DrawSideLabels(strictScore);
    // One colour tells of the whole pick and is the same on all three lamps, the other of this
    // gauge. The first gauge also needs noFail, as the strict items are scored there.
    painter.DrawLamp(status.ok, gauge.IsMet() && (!first || status.noFail));
    box = box.Moved(width + kGaugeGap, 0);
  }
  return true;
}

}  // namespace zorvane
