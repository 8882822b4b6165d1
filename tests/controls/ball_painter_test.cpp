#include "controls/balls/ball_painter.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "controls/test_balls.h"
#include "driver/driver.h"

namespace zorvane {
namespace {

using test::kBallColour;

TEST(BallPainter, WidthFollowsTheDisplayMode) {
  const auto group = test::MakeBallGroup(12);
  const int number = ui::MeasureText("07").width;
  const int name = ui::MeasureText("马"_gbk).width;
  const struct {
    BallDisplayMode mode;
    int width;
  } cases[] = {{{0, 0, 0, 0}, number + 6}, {{1, 0, 2, 0}, name + 6},
               {{1, 0, 3, 0}, 26},         {{2, 1, 2, 0}, number + name + 9},
               {{2, 0, 1, 0}, name + 29},  {{2, 0, 3, 1}, number + 29},
               {{7, 0, 5, 0}, 26}};
  for (const auto& [mode, width] : cases) {
    group->SetShape(mode);
    EXPECT_EQ(MeasureBall(*group, 7), (ui::Size{width, 26})) << mode.content << mode.shape;
  }
  EXPECT_EQ(MeasureBall(*group, 13).width, 0);
  EXPECT_EQ(BallNumberText(*test::MakeBallGroup(9), 7), "7");

  group->SetShape({1, 0, 0, 0});
  group->AddBall(std::make_unique<CBall>(20, "特别号"_gbk));
  EXPECT_EQ(WidestBallWidth(*group), ui::MeasureText("特别号"_gbk).width + 6);
}

// Every display mode in a column: a plain ball, a marked one and an unmarked one.
class Gallery : public ui::driver::Stage {
 public:
  static constexpr int kRow = 30;
  std::vector<BallDisplayMode> modes;
  std::unique_ptr<CBallGroup> group = test::MakeBallGroup(12);

  Gallery() : Stage({840, 6 * kRow}) {}
  static ui::Rect Cell(int mode, int look) {
    return ui::Rect::At(mode % 4 * 210 + look * 66, mode / 4 * kRow, 66, kRow);
  }

 private:
  void OnPaint(ui::Canvas& canvas) override {
    canvas.FillRect(ClientRect(), ui::kWhite);
    for (int i = 0; i < std::ssize(modes); ++i) {
      group->SetShape(modes[i]);
      DrawBall(canvas, *group, 7, Cell(i, 0));
      DrawMarkedBall(canvas, *group, 8, true, Cell(i, 1));
      DrawMarkedBall(canvas, *group, 9, false, Cell(i, 2));
    }
  }
};

TEST(BallPainter, DrawsCircleAndFrameWhereTheModePutsThem) {
  Gallery gallery;
  for (const BallDisplayMode& row : std::vector<BallDisplayMode>{
           {0, 0, 0, 0}, {1, 0, 0, 0}, {2, 0, 0, 0}, {2, 0, 0, 1}, {2, 1, 0, 0}, {2, 1, 0, 1}}) {
    for (int shape = 0; shape < 4; ++shape) {
      gallery.modes.push_back({row.content, row.contentArrange, shape, row.shapeArrange});
    }
  }
  gallery.Invalidate();
  ui::driver::SavePicture(gallery, "balls");
  const ui::Image picture = ui::driver::Picture(gallery);

  for (int i = 0; i < std::ssize(gallery.modes); ++i) {
    SCOPED_TRACE(i);
    const BallDisplayMode& mode = gallery.modes[i];
    gallery.group->SetShape(mode);
    const ui::Size size = MeasureBall(*gallery.group, 7);
    const auto pixel = [&](int look, int x, int y) {
      return picture.PixelAt(Gallery::Cell(i, look).Centered(size).TopLeft() + ui::Point{x, y});
    };
    const bool framed = mode.shape >= 2;
    EXPECT_EQ(pixel(0, size.width - 1, 24), framed ? kBallColour : ui::kWhite);
    EXPECT_EQ(pixel(1, 1, 2), framed ? kBallColour : ui::kWhite);
    EXPECT_EQ(pixel(2, 1, 2), ui::kWhite);
    if (mode.shape % 2 == 0) continue;

    const bool circleFirst = mode.contentArrange == mode.shapeArrange;
    const int centre = circleFirst ? 13 : size.width - 13;
    EXPECT_LT(ui::GreenOf(pixel(0, centre, 20)), 100);
    EXPECT_EQ(pixel(2, centre, 20), ui::kWhite);
  }
}

TEST(BallPainter, DrawsNothingForANumberThatTheGroupLacks) {
  ui::Image image({30, 30}, ui::kGray);
  {
    ui::Canvas canvas(image);
    for (const int number : {-1, 13}) {
      EXPECT_FALSE(DrawBall(canvas, *test::MakeBallGroup(12), number, {0, 0, 30, 30}));
    }
  }
  EXPECT_EQ(std::ranges::count(image.Pixels(), ui::kGray), 900);
}

}  // namespace
}  // namespace zorvane
