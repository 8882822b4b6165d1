/*
 * Paints report items onto a small picture and checks single pixels of the result. A test fills a
 * CReportItem, Paint draws it into a fresh image through DrawItemCell, and At, FirstRow and
 * InkedPixels read that image back. The expected places are worked out again from the cell's area,
 * so a change to the painter's spacing must be matched here. The fixture also holds the place_
 * that tells the painter about neighbouring columns, selection and font, and tests change it
 * between paints.
 */
#include "report/script/item_cell_painter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "controls/balls/ball_painter.h"
#include "support/test_lottery.h"

namespace zorvane {
namespace {

constexpr ui::Color kInk = 0x0000C0;
constexpr ui::Color kPaper = ui::kWhite;
constexpr int kWidth = 160;
// The cell less the grid's 2 pixels on every side.
constexpr ui::Rect kArea = ui::Rect::At(22, 12, kWidth - 4, 100);

class ItemCellPainter : public testing::Test {
 protected:
  // Each call replaces image_, so nothing from an earlier paint is left when a test paints twice.
  // The picture is larger than the cell, 20 pixels at the left and right, which lets tests see ink
  // that strays outside.
  void Paint(const CReportItem& item) {
    image_ = ui::Image({kWidth + 40, 140}, kPaper);
    ui::Canvas canvas(image_);
    DrawItemCell(canvas, kArea, item, place_);
  }

  ui::Color At(int x, int y) const { return image_.PixelAt({x, y}); }
  // The first row from the top, in that pixel column, with that colour; -1 when there is none.
  int FirstRow(int x, ui::Color colour) const {
    for (int y = 0; y < image_.Extent().height; ++y) {
      if (At(x, y) == colour) return y;
    }
    return -1;
  }
  int InkedPixels() const {
    int inked = 0;
    for (int y = 0; y < image_.Extent().height; ++y) {
      // The comparison counts as 0 or 1, so the sum is the number of pixels that differ from the
      // paper.
      for (int x = 0; x < image_.Extent().width; ++x) inked += At(x, y) != kPaper;
    }
    return inked;
  }

  // An upright chart of outlined bars in kInk.
  static void SetChart(CReportItem& item, int count, int main, int correlation = 0) {
    item.value2.exist = 1;
    item.value2.color = kInk;
    item.value2.box = 1;
    item.value2.count = count;
    item.value2.mainindex = main;
    item.value2.correlation = correlation;
  }

  // Must stay above place_, whose initializer takes its balls from this object; members are built
  // in the order they are declared.
  test::TestLottery lottery_{test::kDigits};
  // The widths of the neighbouring columns are left unset, which the painter takes as no
  // neighbour. GoogleTest builds a new fixture for each test, so a change to place_ does not reach
  // the next one.
  ItemCellPlace place_{.lottery = lottery_.Context().balls, .columnWidth = kWidth, .rowHeight = 146};
  ui::Image image_;
};

TEST_F(ItemCellPainter, AnEmptyOrForeignTextDrawsNothing) {
  for (const char* text : {"", "plain text", "0;0|0|0|0|0;"}) {
    CReportItem item;
    item.ReadText(text);
    Paint(item);
    EXPECT_EQ(InkedPixels(), 0) << text;
  }
}

TEST_F(ItemCellPainter, TheFrameLiesOnTheCellEdgesAndBlackComesLast) {
  CReportItem item;
  const ui::Rect frame = kArea.Inset(-2);
  const int middleX = frame.left + 40;
  const int middleY = frame.top + 40;
  // The low four bits give silver lines and the high four black ones on the same sides. 0x11 asks
  // for both on the left and must end black, while 0x0E has every low bit but the left one and
  // must leave that edge as paper.
  const struct {
    int border;
    ui::Point point;
    ui::Color colour;
  } cases[] = {{0x11, {frame.left, middleY}, ui::kBlack},
               {0x01, {frame.left, middleY}, ui::kSilver},
               {0x02, {middleX, frame.top}, ui::kSilver},
               {0x40, {frame.right - 1, middleY}, ui::kBlack},
               {0x08, {middleX, frame.bottom - 1}, ui::kSilver},
               {0x80, {frame.left + 1, frame.bottom - 1}, ui::kBlack},
               {0x01, {frame.left - 1, middleY}, kPaper},
               {0x0E, {frame.left, middleY}, kPaper}};
  for (const auto& [border, point, colour] : cases) {
    // The item is shared by the cases, but border is replaced as a whole, so no side carries over
    // from the case before.
    item.canvas.border = border;
    Paint(item);
    EXPECT_EQ(At(point.x, point.y), colour) << border << " at " << point.x << "," << point.y;
  }
}

TEST_F(ItemCellPainter, TheHeadTakesItsHeightAboveTheChartOrAFixedStrip) {
  CReportItem item;
  SetChart(item, 1, 1);
  item.value2.SetValueInt(1, 5, 5, 0);  // A full bar reaches the top of its zone, 19 pixels down the chart.
  const int middle = kArea.left + kArea.Width() / 2;

  Paint(item);
  // A single slot is 20 pixels wide and starts at 22 + (156 - 20) / 2 = 90. Column 91 is therefore
  // just inside the bar's left edge and clear of the main point in the slot's middle.
  EXPECT_EQ(FirstRow(middle - 9, kInk), kArea.top + 19);

  item.value.exist = 1;
  item.value.box = 1;
  item.value.SetValueInt(123);
  item.value.color = 0x00FF00;
  Paint(item);
  const int head = ui::TextHeight() + 6;
  EXPECT_EQ(FirstRow(middle - 1, 0x00FF00), kArea.top) << "the value's box";
  EXPECT_EQ(FirstRow(kArea.left + 2, kInk), -1);
  // The head is followed by a gap of 6 pixels before the chart. The same gap turns the fixed head
  // of 40 into the 46 expected further down.
  const int chartTop = kArea.top + head + 6;
  EXPECT_EQ(FirstRow(middle - 9, kInk), chartTop + 19);

  // With the value switched off, the chart's offset can come from fixedhead alone.
  item.value.exist = 0;
  item.canvas.fixedhead = 40;
  Paint(item);
  EXPECT_EQ(FirstRow(middle - 9, kInk), kArea.top + 46 + 19);

  item.layout.titleballvaluetovalue2 = 2;
  Paint(item);
  const int chartLeft = kArea.left + 48;
  // In this layout the chart begins at x = 70, so the bar's left edge is 70 + (178 - 70 - 20) / 2
  // = 114. The pixel at 113 must still be paper.
  const int barLeft = chartLeft + (kArea.right - chartLeft - 20) / 2;
  EXPECT_EQ(At(barLeft, kArea.bottom - 2), kInk);
  EXPECT_EQ(At(barLeft - 1, kArea.bottom - 2), kPaper);
}

TEST_F(ItemCellPainter, ScalesTheBarsAndMarksTheMainPoint) {
  CReportItem item;
  SetChart(item, 5, 3, 1);
  item.value2.SetValueInt(3, 4, 8, 0);
  item.value2.SetValueInt(1, 9, 8, 0);  // Above its maximum: skipped.
  item.value2.SetValueInt(2, 1, 0, 0);  // Without a scale: skipped.
  item.value2.SetValueInt(4, 0, 8, 0);  // The shortest bar.
  Paint(item);
  // The chart fills the area: a zone of 81 pixels below the labels, and slots 20 pixels apart in the middle.
  const int x0 = kArea.left + (kArea.Width() - 100) / 2 + 40;
  // Half of the 81 pixel zone, rounded down, is 40, so the bar for 4 of 8 starts at row 112 - 40 =
  // 72.
  EXPECT_EQ(FirstRow(x0 + 1, kInk), kArea.bottom - 40);
  // A value of 0 still gets a bar 3 pixels high, so that it differs from an entry without a value.
  EXPECT_EQ(FirstRow(x0 + 21, kInk), kArea.bottom - 3);
  // Entries 1 and 2 start 40 and 20 pixels left of x0. The column one pixel into each slot must
  // hold no ink from top to bottom.
  EXPECT_EQ(FirstRow(x0 - 39, kInk), -1);
  EXPECT_EQ(FirstRow(x0 - 19, kInk), -1);
  EXPECT_EQ(At(x0 + 10, kArea.bottom - 40), kInk) << "the main point sits on the bar's top";
  EXPECT_NE(At(x0 + 10, kArea.bottom - 38), kPaper);
  EXPECT_EQ(At(x0 + 10, kArea.bottom - 35), kPaper) << "inside the hollow bar";

  item.value2.mainindex = 0;
  Paint(item);
  EXPECT_EQ(InkedPixels(), 0) << "no main entry, no chart";
  // One past the last of five entries, the other end of the permitted range.
  item.value2.mainindex = 6;
  Paint(item);
  EXPECT_EQ(InkedPixels(), 0);
}

TEST_F(ItemCellPainter, LinesRunTowardTheNeighboursThatExist) {
  CReportItem item;
  SetChart(item, 1, 1, 3);
  // The value and both neighbours are 4 of 8, so the joining lines run level and a single row is
  // enough to see where they are cut.
  item.value2.SetValueInt(1, 4, 8, 0);
  item.value2.SetBeforeInt(1, 4);
  item.value2.SetAfterInt(1, 4);
  place_.nextColumnWidth = kWidth;
  Paint(item);
  const int y = kArea.bottom - 40;
  EXPECT_EQ(At(kArea.right + 1, y), kInk) << "cut 2 pixels beyond the chart";
  EXPECT_EQ(At(kArea.right + 2, y), kPaper);
  EXPECT_EQ(At(kArea.left - 1, y), kPaper) << "no column before";
  EXPECT_EQ(At(kArea.left + kArea.Width() / 2 - 10, kArea.bottom - 2), kPaper)
      << "one linked entry has no bar";
  EXPECT_EQ(At(kArea.left + kArea.Width() / 2, y), kInk) << "but a main point";

  place_.previousColumnWidth = kWidth;
  // 9 is above the maximum of 8. The column width is set by now, so the missing line is due to the
  // value and not to a missing column.
  item.value2.SetBeforeInt(1, 9);  // Beyond the scale: no line.
  Paint(item);
  EXPECT_EQ(At(kArea.left - 1, y), kPaper);
  item.value2.SetBeforeInt(1, 4);
  Paint(item);
  EXPECT_EQ(At(kArea.left - 2, y), kInk);
  EXPECT_EQ(At(kArea.left - 3, y), kPaper);
}

TEST_F(ItemCellPainter, HorizontalChartsJoinTheRowsAboveAndBelow) {
  CReportItem item;
  SetChart(item, 3, 2, 6);
  item.layout.value2 = 1;
  item.value2.SetValueInt(2, 5, 10, 0);
  item.value2.SetBeforeInt(2, 5);
  item.value2.SetAfterInt(2, 5);
  Paint(item);
  const int length = kArea.Width() - 59;
  // Three rows of 20 pixels are centred in the height: 12 + (100 - 60) / 2 = 32 is the first, and
  // entry 2 starts at 52.
  const int y0 = kArea.top + (kArea.Height() - 60) / 2 + 20;
  EXPECT_EQ(At(kArea.left + 40, y0 + 10), kPaper) << "inside the hollow bar";
  EXPECT_EQ(At(kArea.left + 30, y0), kInk);
  // The scale is 156 - 59 = 97 pixels long, so 5 of 10 gives 48, and the bar covers x = 22 to 69.
  EXPECT_EQ(At(kArea.left + length / 2 - 1, y0 + 15), kInk) << "its end";
  EXPECT_EQ(At(kArea.left + length / 2, y0 + 10), kInk) << "the main point";
  const int x = kArea.left + length / 2;
  // The neighbours have the same share of the scale as the entry, so both lines stay in column 70.
  // They appear although no neighbouring column width is set.
  EXPECT_EQ(At(x, kArea.top - 2), kInk) << "straight up toward the row above";
  EXPECT_EQ(At(x, kArea.top - 3), kPaper);
  EXPECT_EQ(At(x, kArea.bottom + 1), kInk);
}

TEST_F(ItemCellPainter, RepeatDotsCountTheHitsBelowAMarkedBall) {
  const CBallGroup& group = lottery_.Group("d");
  const ui::Color dot = group.GetColours().ball;
  const ui::Size ball = MeasureBall(group, 7);
  // Paints ball 7 with this count into image_ and returns the pixel row 2 pixels below the ball's
  // box as text, 'o' where it has the ball's colour. More than one hit makes the block 3 pixels
  // higher, which moves the centred box up too.
  const auto dotsAt = [&](int count) {
    CReportItem item;
    item.ball.exist = 1;
    item.ball.ballgroupcode = "d";
    item.ball.ball = 7;
    item.ball.ballcount = count;
    Paint(item);
    const int height = ball.height + (count > 1 ? 3 : 0);
    const int blockLeft = kArea.left + (kArea.Width() - ball.width) / 2;
    const int boxLeft = blockLeft + (ball.width - 24) / 2;
    const int boxTop = kArea.top + (kArea.Height() - height) / 2 + (height - (count > 1 ? 3 : 0) - 24) / 2;
    std::string dots;
    for (int x = boxLeft; x < boxLeft + 25; ++x) dots += At(x, boxTop + 26) == dot ? 'o' : '.';
    return dots;
  };
  std::string crowded;  // Every other pixel, as far as the ball's block reaches.
  const int blockLeft = kArea.left + (kArea.Width() - ball.width) / 2;
  for (int x = blockLeft + (ball.width - 24) / 2, i = 0; i < 25; ++i, ++x) {
    crowded += i % 2 == 1 && x >= blockLeft && x < blockLeft + ball.width ? 'o' : '.';
  }
  // Three dots with their gaps take 5 pixels, and (24 - 5) / 2 = 9 is the index of the first.
  EXPECT_EQ(dotsAt(3), ".........o.o.o...........");
  EXPECT_EQ(dotsAt(1), ".........................");
  // At two pixels a dot, this row would be about 4,000,000,000 pixels wide, more than a 32-bit int
  // can hold, so the count has to be limited before it is turned into a width.
  EXPECT_EQ(dotsAt(2000000000), crowded) << "as many as there is room for";

  // A hit marks the ball, without dots for one hit.
  const int boxLeft = blockLeft + (ball.width - 24) / 2;
  const int boxTop = kArea.top + (kArea.Height() - ball.height) / 2 + (ball.height - 24) / 2;
  for (const int count : {0, 1}) {
    // Called for the picture it leaves in image_; the returned text is not needed.
    dotsAt(count);
    ui::Image expected({kWidth + 40, 140}, kPaper);
    {
      ui::Canvas canvas(expected);
      DrawMarkedBall(canvas, group, 7, count > 0, ui::Rect::At(boxLeft, boxTop, 24, 24));
    }
    int differing = 0;
    for (int y = 0; y < expected.Extent().height; ++y) {
      for (int x = 0; x < expected.Extent().width; ++x) differing += At(x, y) != expected.PixelAt({x, y});
    }
    EXPECT_EQ(differing, 0) << count;
  }
}

TEST_F(ItemCellPainter, HugeCountsDrawOnlyWhatCanBeSeen) {
  CReportItem item;
  const int count = 2000000000;
  SetChart(item, count, count / 2, 0);
  item.value2.SetValueInt(count / 2, 8, 8, 0);
  Paint(item);
  // The chart is centred, so its middle entry stands in the middle of the cell.
  const std::int64_t x0 = kArea.left + (kArea.Width() - 20LL * count) / 2 + 20LL * (count / 2 - 1);
  // The chart is 40,000,000,000 pixels wide, hence the 64-bit sum, but the terms cancel to x0 =
  // 80, which fits the cast. Walking through all the entries would keep the test from ending in
  // reasonable time.
  EXPECT_EQ(FirstRow(static_cast<int>(x0) + 1, kInk), kArea.top + 19);

  // A long label in a large font reaches into view from an entry whose bar lies far outside it.
  CReportItem far;
  SetChart(far, 1000, 1, 0);
  far.value2.valueClass = 1;
  const int entry = 482;
  // Pins the premise of this part: -9900 + 20 * 481 = -280. If the cell's area changes, another
  // entry has to be chosen.
  ASSERT_EQ(kArea.left + (kArea.Width() - 20 * 1000) / 2 + 20 * (entry - 1), -280);
  const double largest = std::numeric_limits<float>::max();
  // Half the largest float has 39 digits before the decimal point, which makes the label long
  // enough to reach the picture.
  far.value2.SetValue(entry, largest / 2, largest, 0);
  place_.font.pixels = 40;
  Paint(far);
  EXPECT_GT(InkedPixels(), 0);
}

TEST_F(ItemCellPainter, AVerticalTitleStandsInCentredColumns) {
  CReportItem item;
  item.title.exist = 1;
  item.title.color = kInk;
  item.title.text = "WI\r\n\r\nM";  // The empty line is skipped.
  item.layout.title = 1;
  Paint(item);

  const ui::Size w = ui::MeasureText("W", place_.font);
  const ui::Size i = ui::MeasureText("I", place_.font);
  const ui::Size m = ui::MeasureText("M", place_.font);
  const int first = std::max(w.width, i.width);
  // Characters in a column are 2 pixels apart and columns 4. The taller column sets the block's
  // height, and the shorter one is centred beside it.
  const ui::Size block{first + 4 + m.width, std::max(w.height + 2 + i.height, m.height)};
  const int left = kArea.left + (kArea.Width() - block.width) / 2;
  const int top = kArea.top + (kArea.Height() - block.height) / 2;
  const int firstTop = top + (block.height - (w.height + 2 + i.height)) / 2;
  const ui::Rect characters[] = {
      ui::Rect::At(left + (first - w.width) / 2, firstTop, w.width, w.height),
      ui::Rect::At(left + (first - i.width) / 2, firstTop + w.height + 2, i.width, i.height),
      ui::Rect::At(left + first + 4, top + (block.height - m.height) / 2, m.width, m.height)};
  int inked[3] = {};
  for (int y = 0; y < image_.Extent().height; ++y) {
    for (int x = 0; x < image_.Extent().width; ++x) {
      if (At(x, y) == kPaper) continue;
      int within = -1;
      for (int c = 0; c < 3; ++c) {
        if (characters[c].Contains({x, y})) within = c;
      }
      // Ink outside the three boxes means that a character is misplaced or that the line break was
      // drawn.
      EXPECT_GE(within, 0) << x << "," << y;
      if (within >= 0) ++inked[within];
    }
  }
  // Without this, a character that is not drawn at all would pass, as missing ink is never outside
  // a box.
  for (const int count : inked) EXPECT_GT(count, 0);
}

TEST_F(ItemCellPainter, ASelectedCellTakesTheTextColour) {
  CReportItem item;
  item.title.exist = 1;
  item.title.color = kInk;
  item.title.text = "I";
  item.layout.title = 1;
  Paint(item);
  EXPECT_GT(InkedPixels(), 0);
  place_.selected = true;
  place_.textColour = 0x00FF00;
  Paint(item);
  int inked = 0;
  for (int y = kArea.top; y < kArea.bottom; ++y) {
    for (int x = kArea.left; x < kArea.right; ++x) {
      // Asks that the title's own colour is gone rather than that every inked pixel equals
      // textColour, so blended edge pixels are accepted.
      EXPECT_NE(At(x, y), kInk);
      inked += At(x, y) != kPaper;
    }
  }
  EXPECT_GT(inked, 0);
}

}  // namespace
}  // namespace zorvane
