/*
 * Draws on small images in memory and checks the pixels that come out, for shapes, text, image
 * lists and icons. Drawn() hands a painter a white image, and Dots() and InkOf() reduce the result
 * to a string or a box that can be compared whole. Right and bottom edges lie outside a rectangle
 * throughout, so a box from 5 to 25 covers pixels 5 to 24.
 */
#include "ui/canvas.h"

#include <gtest/gtest.h>

#include <set>

#include "driver/driver.h"
#include "platform/gbk.h"
#include "ui/icons.h"

namespace zorvane::ui {
namespace {

using Painter = std::function<void(Canvas&)>;

Image Drawn(Size size, const Painter& paint) {
  Image image(size, kWhite);
  Canvas canvas(image);
  paint(canvas);
  return image;
}

// Rows of "#" for black, "." for white and "?" for the rest.
std::string Dots(Size size, const Painter& paint) {
  std::string dots;
  int column = 0;
  for (const Color pixel : Drawn(size, paint).Pixels()) {
    // The count runs on through all rows, so each multiple of the width begins a new one; the
    // second test keeps a space from the front.
    if (column++ % size.width == 0 && !dots.empty()) dots += ' ';
    dots += pixel == kBlack ? '#' : pixel == kWhite ? '.' : '?';
  }
  return dots;
}

// The box around everything that is not white.
Rect InkOf(const Image& image) {
  // The box starts inside out, so the first inked pixel sets all four sides. An image without ink
  // gives this starting value back.
  Rect ink{image.Extent().width, image.Extent().height, 0, 0};
  for (int y = 0; y < image.Extent().height; ++y) {
    for (int x = 0; x < image.Extent().width; ++x) {
      if (image.PixelAt({x, y}) == kWhite) continue;
      ink = {std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x + 1),
             std::max(ink.bottom, y + 1)};
    }
  }
  return ink;
}

TEST(Canvas, LeavesOutRightEdgesAndLineEnds) {
  const Color checker[] = {kBlack, kWhite, kWhite, kWhite, kBlack, kWhite};
  const Image tile({3, 2}, checker);
  const struct {
    Painter paint;
    const char* dots;
  } cases[] = {
      {[](Canvas& c) {
         c.FillRect({1, 1, 3, 2}, kBlack);
       },
       ".... .##. ...."},
      {[](Canvas& c) {
         // The right edge lies left of the left one, so there is nothing to fill.
         c.FillRect({3, 2, 1, 1}, kBlack);
       },
       ".... .... ...."},
      {[](Canvas& c) {
         c.DrawLine({0, 0}, {3, 0}, kBlack);
       },
       "###. .... ...."},
      {[](Canvas& c) {
         // Drawn upwards, the line still leaves out its end and not its start: rows 2 and 1 are
         // black, row 0 is not.
         c.DrawLine({1, 2}, {1, 0}, kBlack);
       },
       ".... .#.. .#.."},
      {[](Canvas& c) {
         c.DrawRect({0, 0, 3, 3}, kBlack);
       },
       "###. #.#. ###."},
      {[](Canvas& c) {
         // The corners at the top right and bottom left belong to the second colour.
         c.DrawBevel({0, 0, 4, 3}, kBlack, kWhite);
       },
       "###. #... ...."},
      {[](Canvas& c) {
         c.DrawDottedRect({0, 0, 4, 3});
       },
       "#.#. ...# #.#."},
      {[](Canvas& c) {
         // Column 1 lies in both rectangles and is inverted twice, which makes it white again.
         c.InvertRect({0, 0, 2, 1}), c.InvertRect({1, 0, 3, 1});
       },
       "#.#. .... ...."},
      {[&](Canvas& c) {
         // The offset is added to a column to find the tile's: column 1 shows tile column 0, and
         // column 0 gives -1, which wraps round to 2.
         c.FillTiled({0, 0, 4, 2}, tile, {-1, 0});
       },
       ".#.. ..#. ...."},
      {[](Canvas& c) {
         {
           // The second argument moves the origin, so the inner clip begins at column 1 of the
           // image. Cut by the outer one, it leaves columns 1 and 2 of row 1.
           const Canvas::Clip outer(c, {0, 0, 3, 2}, {1, 0});
           const Canvas::Clip inner(c, {0, 1, 9, 9});
           c.FillRect({-5, -5, 9, 9}, kBlack);
         }
         // Both clips have ended here, so the pixel lands at its plain place, outside either of
         // them.
         c.SetPixel({3, 2}, kBlack);
       },
       ".... .##. ...#"},
  };
  for (const auto& [paint, dots] : cases) EXPECT_EQ(Dots({4, 3}, paint), dots);
}

TEST(Canvas, RoundFiguresFillTheirBoxAndArcsRunCounterClockwise) {
  const Rect box{5, 5, 25, 25};
  EXPECT_EQ(InkOf(Drawn({30, 30}, [&](Canvas& c) { c.DrawEllipse(box, kBlack, kRed); })), box);
  // From the rightmost point counter-clockwise to the top is the upper right quarter, so only the
  // first of the three pixels below is filled. 0x0000FF is red, as a colour keeps red in its
  // lowest byte.
  const Image pie = Drawn({30, 30}, [&](Canvas& c) { c.DrawPie(box, {30, 15}, {15, 0}, kBlack, 0x0000FF); });
  EXPECT_EQ(pie.PixelAt({19, 11}), Rgb(255, 0, 0));
  EXPECT_EQ(pie.PixelAt({11, 11}), kWhite);
  EXPECT_EQ(pie.PixelAt({19, 19}), kWhite);
}

TEST(Canvas, TextStaysInsideItsMeasure) {
  const std::string& text = "双色球 <b>gj"_gbk;
  EXPECT_EQ(MeasureText("双色球"_gbk).width, 36);
  const Rect room = Rect::At({10, 10}, MeasureText(text));
  const Rect ink = InkOf(Drawn({200, 40}, [&](Canvas& c) { c.DrawText(room.TopLeft(), text, kBlack); }));
  EXPECT_EQ(ink.Intersection(room.Inset(-1)), ink);
  // Without this lower bound, a measure far too wide would pass the check above.
  EXPECT_GT(ink.Width(), room.Width() - 4);

  // The first three characters alone take 36 pixels, one more than the 35 allowed, so two stay
  // before the dots.
  const auto shortened = Drawn({200, 40}, [&](Canvas& c) { c.DrawTextEllipsis({}, 35, text, kBlack); });
  EXPECT_EQ(shortened.Pixels(),
            Drawn({200, 40}, [](Canvas& c) { c.DrawText({}, "双色..."_gbk, kBlack); }).Pixels());
}

TEST(Canvas, TheFixedCutGivesEveryCharacterOneWidth) {
  EXPECT_EQ(MeasureText("iiii", kFixedFont).width, MeasureText("MMMM", kFixedFont).width);
  EXPECT_LT(MeasureText("iiii").width, MeasureText("MMMM").width);
}

TEST(Image, CopiesAreIndependentAndMasksShowTheGround) {
  Image strip({4, 1}, Rgb(0, 255, 0));
  const Image copy = strip;
  Canvas(strip).SetPixel({3, 0}, kBlack);
  EXPECT_EQ(copy.PixelAt({3, 0}), Rgb(0, 255, 0));

  const auto list = ImageList::FromStrip(strip, 2, Rgb(0, 255, 0));
  // Picture 1 is the strip's right half, green and black, and the green mask lets the white ground
  // show. There is no picture 2, and drawing it changes nothing.
  EXPECT_EQ(Dots({3, 1}, [&](Canvas& c) { list.Draw(c, 1, {}), list.Draw(c, 2, {1, 0}); }), ".#.");
  // Three pixels cannot fill an image of four, which therefore stays empty.
  EXPECT_TRUE(Image({2, 2}, copy.Part({0, 0, 3, 1}).Pixels()).IsEmpty());
}

TEST(Icons, EachHasAPictureOfItsOwn) {
  struct Sheet : driver::Stage {
    Sheet() : Stage({20 * 28, 130}) {}
    void OnPaint(Canvas& canvas) override {
      for (int i = 0; i < static_cast<int>(Icon::Count); ++i) {
        // Twenty icons stand in a row: number 23 is at x = 6 + 3 * 28 = 90 and y = 4 + 42 = 46.
        const Rect box = Rect::At({6 + i % 20 * 28, 4 + i / 20 * 42}, kIconSize);
        canvas.DrawImage(box.TopLeft(), IconImage(Icon{i}));
        DrawIcon(canvas, Icon{i}, box.Moved(0, 19), true);
      }
    }
  } sheet;
  driver::SavePicture(sheet, "icons");

  // A blank picture is in the set from the start, so an icon that draws nothing fails like one
  // that repeats another.
  std::set<std::vector<Color>> pictures{Image(kIconSize, kWhite).Pixels()};
  for (int i = 0; i < static_cast<int>(Icon::Count); ++i) {
    const Image icon = Drawn(kIconSize, [i](Canvas& c) { DrawIcon(c, Icon{i}, Rect::At({}, kIconSize)); });
    EXPECT_TRUE(pictures.insert(icon.Pixels()).second) << i;
  }
}

}  // namespace
}  // namespace zorvane::ui
