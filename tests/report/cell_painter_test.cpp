/*
 * Paints report cells into a small image in memory and reads pixels back, so that bar heights,
 * dots, separators and centring are checked by position. Paint() starts from a white image each
 * time, and At() and Run() then read the latest one relative to the cell. The cell sits 10 pixels
 * inside the image, which leaves room to look at what is drawn to the left of it. The head cell
 * test finds the lines of text as bands of ink.
 */
#include "report/window/cell_painter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "support/test_lottery.h"

namespace zorvane {
namespace {

using enum ReportLayout;
using enum ReportVariant;

constexpr ui::Color kInk = 0x0000C0;
constexpr ui::Color kAverage = 0xEEEEEE;
constexpr ui::Rect kArea = ui::Rect::At(10, 10, 86, 146);  // Leaves 100 pixels for the bars of a ball.

class CellPainter : public testing::Test {
 protected:
  // Returns the answer of DrawReportCell, false for a text that it declines, so a test asserts it
  // before it reads pixels.
  bool Paint(ReportKind kind, std::string_view text, int separator = 0, bool ballGraphics = true) {
    image_ = ui::Image({110, 170}, ui::kWhite);
    ui::Canvas canvas(image_);
    const CColumnDisplayAttr column{"d", kInk, ui::kWhite, ui::kWhite, separator};
    return DrawReportCell(canvas, kArea, text, {kind, lottery_.Context().balls, column, ballGraphics});
  }

  // From the cell's left and top.
  ui::Color At(int x, int y) const { return image_.PixelAt({kArea.left + x, kArea.top + y}); }

  // How far above the bottom of the cell that pixel column first has that colour, and where that ends.
  std::pair<int, int> Run(int x, ui::Color colour) const {
    // Row 1 is the lowest row of the cell and both ends count, so (1, 33) is a bar 33 pixels high
    // that stands on the bottom.
    int from = 1;
    while (from < kArea.Height() && At(x, kArea.Height() - from) != colour) ++from;
    int to = from;
    while (At(x, kArea.Height() - to - 1) == colour) ++to;
    return {from, to};
  }

  test::TestLottery lottery_{test::kDigits};
  ui::Image image_;
};

TEST_F(CellPainter, ScalesTheBarAndTheAverageOfTheChosenPosition) {
  // A text starts with order, repeat and position. With position 2 the second statistic counts:
  // 2/6 of 100 pixels is 33 and the average 1.5/6 is 25. Position 0 or order 0 takes the first:
  // 5/10 gives 50 and 4/10 gives 40. A maximum of 0 and a value above its maximum both give the
  // least height, 3.
  const struct {
    const char* text;
    int bar;
    int average;
  } cases[] = {{"1,0,2,5/10:4.00,2/6:1.50,7,0", 33, 25},
               {"1,0,0,5/10:4.00,2/6:1.50,7,0", 50, 40},
               {"0,0,2,5/10:4.00,2/6:1.50,7,0", 50, 40},
               {"1,0,0,0/0:0.00,0/0:0.00,7,0", 3, 3},
               {"1,0,0,11/10:10.50,0/0:0.00,7,0", 3, 3}};
  for (const auto& [text, bar, average] : cases) {
    ASSERT_TRUE(Paint({Balls, Frequency}, text));
    EXPECT_EQ(Run(33, kInk), std::pair(1, bar)) << text;
    // Read 3 pixels left of the cell, where the average line sticks out; equal ends mean that it
    // is one pixel thick.
    EXPECT_EQ(Run(-3, kAverage), std::pair(average, average)) << text;
  }
}

TEST_F(CellPainter, AHitFillsTheBarAndRepeatsShowAsDots) {
  ASSERT_TRUE(Paint({Balls, Frequency}, "1,3,0,5/10:4.00,5/10:4.00,7,3"));
  // The height is 50, as 5/10 gives, less one row at the bottom and one at the top that have
  // another colour.
  EXPECT_EQ(Run(43, kInk), std::pair(2, 49));
  // A repeat of 3 shows as three single pixels with a gap of one between them.
  for (int x = 38; x <= 46; ++x) EXPECT_EQ(At(x, 29) == kInk, x == 40 || x == 42 || x == 44) << x;
}

TEST_F(CellPainter, PositionsStandSideBySideOnTheFirstScale) {
  // Later bars use the maximum of the first, 9: 7/9 gives 77, 4/9 gives 44 where its own 4/5 would
  // give 80, and 0 keeps the least height of 3.
  ASSERT_TRUE(Paint({Balls, ByPosition}, "1,0,0,2;7/9:350;4/5:120;0/5:0;9/9:0;7,0"));
  EXPECT_EQ(Run(12, kInk), std::pair(1, 77));
  EXPECT_EQ(Run(52, kInk), std::pair(1, 44));
  EXPECT_EQ(Run(72, kInk), std::pair(1, 3));

  // A full bar is 107 pixels high in this region cell; 5 on the first scale of 10 gives 53, though
  // its own maximum is 5.
  ASSERT_TRUE(Paint({Regions, ByPosition}, "1,2,10/10:5.00,5/5:2.00,0,-2"));
  EXPECT_EQ(Run(23, kInk), std::pair(1, 107));
  EXPECT_EQ(Run(61, kInk), std::pair(1, 53));
  EXPECT_EQ(At(35, 5), ui::kWhite) << "the hit box is hollow";
}

// A history of hundreds of thousands of draws gives counts of five digits, for which the bars widen; the
// grid widens a column to the width that its cells ask for.
TEST_F(CellPainter, BarsWidenForTheFiguresAboveThem) {
  const CColumnDisplayAttr column{"d", kInk, ui::kWhite, ui::kWhite, 0};
  const auto width = [&](ReportKind kind, std::string_view text) {
    return ReportCellWidth(text, {kind, lottery_.Context().balls, column});
  };
  // The width of text depends on the font, so it is measured here and not written as a number.
  const int digits5 = ui::MeasureText("36332").width + 2;
  // Both bars of a cell take the width that the wider figure needs: 36332 beside 12 asks for twice
  // the wide bar, not for one wide and one of 20.
  const struct {
    ReportKind kind;
    const char* text;
    int width;
  } cases[] = {{{Balls, Frequency}, "1,0,0,5/10:4.00,2/6:1.50,7,0", 20},
               {{Balls, Frequency}, "1,0,0,36332/40000:30000.00,0/0:0.00,7,0", std::max(20, digits5)},
               {{Balls, ByPosition}, "1,0,0,36332/40000:30000.00,12/40:3.00,7,0", 2 * std::max(20, digits5)},
               {{Balls, ByPosition}, "0,0,0,5/10:4.00,0/0:0.00,7,0", 20},
               {{Balls, Hits}, "7", 0}};
  for (const auto& [kind, text, expected] : cases) EXPECT_EQ(width(kind, text), expected) << text;

  // The grid measures a whole fill with one measure, which keeps the width of each figure it has seen.
  ReportCellMeasure measure;
  // The second round meets only figures seen before, and the 20 of a short count must not grow
  // because a wide one was measured in between.
  for (int round = 0; round < 2; ++round) {
    for (const auto& [kind, text, expected] : cases)
      EXPECT_EQ(measure.Width(text, {kind, lottery_.Context().balls, column}), expected) << text;
  }
}

TEST_F(CellPainter, WithoutBallGraphicsABallCellShowsOnlyItsNumber) {
  for (const bool graphics : {true, false}) {
    ASSERT_TRUE(Paint({Balls, Hits}, "1,0,0,7,1", 0, graphics));
    int inked = 0;
    // Counts the ink along one row, (146 - 3) / 2 = 71. The number alone covers at most 12
    // columns, the ball graphics more.
    for (int x = 0; x < kArea.Width(); ++x) inked += At(x, (kArea.Height() - 3) / 2) != ui::kWhite;
    EXPECT_EQ(inked > 12, graphics) << inked;
  }
}

TEST_F(CellPainter, DeclinesWhatTheModelLacksAndSeparatesEmptyBallCells) {
  // The ball number is 12 here, where the lottery has no such ball; the text after it ends before
  // its first average.
  EXPECT_FALSE(Paint({Balls, Hits}, "1,3,0,12,1"));
  EXPECT_FALSE(Paint({Balls, Frequency}, "1,0,0,5/10"));
  EXPECT_FALSE(Paint({Balls, ByPosition}, "1,0,0,0;7/9:350;"));
  EXPECT_FALSE(Paint({Regions, Ranked}, "1,0,1/2:1.00,1/2:1.00,1,2,3,0,0"));
  EXPECT_TRUE(Paint({Regions, Ranked}, "1,0,1/2:1.00,1/2:1.00,1,2,2,0,1"));
  EXPECT_EQ(At(35, 18), kInk) << "the hit box is filled";

  EXPECT_TRUE(Paint({Balls, Hits}, "", 5));
  // The separator shows as a black line two pixels thick in the gap left of the cell, even though
  // the text is empty.
  for (int x = -4; x <= 0; ++x) EXPECT_EQ(At(x, 50) == ui::kBlack, x == -3 || x == -2) << x;
}

// The rows of a cell that hold ink, in bands, each with the leftmost and the rightmost inked column.
struct InkBand {
  // bottom is one past the last inked row, while left and right are both inked columns.
  int top, bottom, left, right;
};

// Walks the area row by row: a row with ink opens a band or extends the last one, and a blank row
// closes it. Any pixel that is not pure white counts as ink, so the area must start out white.
std::vector<InkBand> InkBands(const ui::Image& image, const ui::Rect& area) {
  std::vector<InkBand> bands;
  bool inBand = false;
  for (int y = area.top; y < area.bottom; ++y) {
    // Stands for no ink yet: right < left holds until the first inked pixel sets both.
    int left = area.right, right = area.left - 1;
    for (int x = area.left; x < area.right; ++x) {
      if (image.PixelAt({x, y}) != ui::kWhite) left = std::min(left, x), right = std::max(right, x);
    }
    if (right < left) {
      inBand = false;
      continue;
    }
    if (!inBand) bands.push_back({y, y, left, right});
    inBand = true;
    InkBand& band = bands.back();
    band = {band.top, y + 1, std::min(band.left, left), std::max(band.right, right)};
  }
  return bands;
}

TEST(HeadCell, CentresThePeriodAboveHowItWasCounted) {
  constexpr ui::Rect kHead = ui::Rect::At(10, 10, 160, 146);
  ui::Image image({180, 170}, ui::kWhite);
  {
    ui::Canvas canvas(image);
    DrawHeadCell(canvas, kHead, "123,30,1,1", ui::kBlack);
  }
  const std::vector<InkBand> lines = InkBands(image, kHead);
  ASSERT_EQ(lines.size(), 4u);
  // (146 - 42) / 2 = 52 below the top, so the middle of the period is expected near row 62.
  EXPECT_NEAR((lines[0].top + lines[0].bottom) / 2, kHead.top + (kHead.Height() - 42) / 2, 3)
      << "the period stands in the middle of the cell above the three lines";
  EXPECT_GT(lines[1].top - lines[0].bottom, lines[2].top - lines[1].bottom);
  for (const InkBand& line : lines) {
    // right is an inked column itself, hence the 1. Equal margins mean a centred line; the 2
    // leaves room for rounding and for blank edges of the glyphs.
    EXPECT_NEAR(line.left - kHead.left, kHead.right - 1 - line.right, 2) << line.top;
  }
  EXPECT_LT(lines[0].right - lines[0].left, lines[1].right - lines[1].left) << "123 is the shortest line";
}

}  // namespace
}  // namespace zorvane
