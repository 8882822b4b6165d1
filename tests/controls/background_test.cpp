#include <gtest/gtest.h>

#include <algorithm>

#include "controls/pictures/background_set.h"
#include "controls/pictures/bitmap_file.h"
#include "controls/shapes/draw_shape.h"
#include "driver/driver.h"
#include "foundation/store/file_store.h"
#include "platform/files.h"
#include "platform/little_endian.h"
#include "support/paths.h"

namespace zorvane {
namespace {

using namespace std::string_view_literals;
using ui::kBlue;
using ui::kRed;

// The palette is blue, red.
std::string BitmapFile(int width, int height, int bits, std::string_view data, int compression = 0) {
  const int size = static_cast<int>(data.size());
  std::string file = "BM";
  for (const int field :
       {62 + size, 0, 62, 40, width, height, 1 | bits << 16, compression, size, 0, 0, 0, 0, 0xFF, 0xFF0000}) {
    AppendUint32(file, field);
  }
  return file.append(data);
}

TEST(BitmapFile, DecodesEveryDepthToTheSamePicture) {
  for (const std::string& file :
       {BitmapFile(2, 2, 1, "\x40\0\0\0\xC0\0\0\0"sv), BitmapFile(2, -2, 4, "\x11\0\0\0\x01\0\0\0"sv),
        BitmapFile(2, 2, 8, "\0\1\0\0\1\1\0\0"sv), BitmapFile(2, 2, 16, "\x1F\0\0\x7C\0\x7C\0\x7C"sv),
        BitmapFile(2, 2, 24, "\xFF\0\0\0\0\xFF\0\0\0\0\xFF\0\0\xFF\0\0"sv),
        BitmapFile(2, 2, 8, "\0\3\0\1\1\0\0\0\xFF\1\0\1"sv, 1),
        BitmapFile(2, 2, 4, "\2\x01\0\0\2\x11\0\1"sv, 2)}) {
    const auto bitmap = DecodeBitmapFile(file);
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->pixels, (std::vector{kRed, kRed, kBlue, kRed}));
    for (std::size_t length = 0; length < file.size(); ++length) {
      EXPECT_FALSE(DecodeBitmapFile(file.substr(0, length)));
    }
  }
}

TEST(BitmapFile, RefusesPixelsThatDoNotFitTheirSize) {
  EXPECT_FALSE(DecodeBitmapFile(BitmapFile(800, 600, 24, "too short")));
  EXPECT_FALSE(DecodeBitmapFile(BitmapFile(801, 1, 8, std::string(804, 0))));
  EXPECT_FALSE(DecodeBitmapFile(BitmapFile(1, INT32_MIN, 8, "data")));
  EXPECT_FALSE(DecodeBitmapFile(BitmapFile(1, 1, 0, "data")));
  EXPECT_FALSE(DecodeBitmapFile(BitmapFile(9, 9, 8, "\0\x09\1"sv, 1)));
}

TEST(BitmapFile, TintTruncatesEachShareAndClampsThePercent) {
  const Bitmap red{{1, 1}, {kRed}};
  EXPECT_EQ(TintBitmap(red, ui::kWhite, 86).pixels[0], ui::Rgb(254, 219, 219));
  EXPECT_EQ(TintBitmap(red, kBlue, -5).pixels[0], kRed);
  EXPECT_EQ(TintBitmap(red, kBlue, 200).pixels[0], kBlue);
}

TEST(BackgroundSet, TakesArchivePicturesAndFallsBackForABadOne) {
  const test::ScratchFolder root;
  ASSERT_TRUE(MakeFolders(root / "Dll"));
  {
    FileStore archive(kLargeBlocks);
    ASSERT_EQ(archive.Create(root / "Dll/wc.data", "pictures", 64, 64, "MMIL"), StoreResult::Ok);
    ASSERT_TRUE(
        archive.PutFile("\\WorldCurrency", "a.bmp", BitmapFile(1, 1, 8, "\1\0\0\0"sv), IfExists::Fail));
    ASSERT_TRUE(archive.PutFile("\\WorldCurrency", "b.bmp", "no picture", IfExists::Fail));
  }
  CBackgroundSet set(root.Path());
  set.PickBackgroundPicture(1);
  const ui::Image framed = set.GetBrush(kCellBackground)->bitmap;
  EXPECT_EQ(framed.Extent(), (ui::Size{41, 33}));
  EXPECT_EQ(framed.PixelAt({20, 16}), ui::Rgb(254, 219, 219));

  set.PickBackgroundPicture();
  EXPECT_GE(set.GetBrush(10)->bitmap.Extent().width, 240);
  EXPECT_EQ(set.GetBrush(11), nullptr);
}

TEST(BackgroundSet, BuiltInPicturesChangeAndKeepTextReadable) {
  CBackgroundSet set;
  set.PickBackgroundPicture(1);
  set.PickBackgroundPicture(-1);
  EXPECT_EQ(set.GetCurrentPicture(), 3);
  for (int round = 0; round < 8; ++round) {
    const int previous = set.GetCurrentPicture();
    set.PickBackgroundPicture(round < 4 ? 1 : 0);
    EXPECT_NE(set.GetCurrentPicture(), previous);
    EXPECT_LT(ui::GreenOf(std::ranges::max(set.GetBrush(kSelectedBackground)->bitmap.Pixels())), 100);
    EXPECT_GT(ui::GreenOf(std::ranges::min(set.GetBrush(kBodyBackground)->bitmap.Pixels())), 200);
  }
}

template <class Painter>
ui::Image Painted(Painter paint) {
  ui::Image image({100, 100}, ui::kGray);
  {
    ui::Canvas canvas(image);
    paint(canvas);
  }
  return image;
}

TEST(DrawShape, TilesTheBackgroundOrUsesTheCallersColour) {
  CBackgroundSet set;
  set.PickBackgroundPicture(1);
  const auto fill = [&](ui::Canvas& canvas) { DrawShape(canvas, {0, 0, 50, 50}, &set, 4, kRed, {-1, 7}); };
  const ui::Image tile = set.GetBrush(4)->bitmap;
  EXPECT_EQ(Painted(fill).Part({1, 0, 50, 50}).Pixels(), tile.Part({0, 7, 49, 57}).Pixels());
  set.shown = false;
  EXPECT_EQ(Painted(fill).PixelAt({49, 49}), kRed);
}

TEST(DrawShape, FillsEachKindByItsOwnRule) {
  using enum ShapeKind;
  const std::vector<ui::Point> triangle{{0, 0}, {90, 0}, {40, 90}};
  const ui::Rect box{10, 10, 90, 90};
  const struct {
    CDrawShape shape;
    bool drawn;
    ui::Color middle;
  } cases[] = {
      {{.kind = Dot, .box = {44, 44}}, true, kBlue},
      {{.kind = Dot, .penWidth = 9, .box = {44, 44}}, true, kRed},
      {{.kind = Line, .box = {0, 44, 90, 44}}, true, kBlue},
      {{.kind = Rectangle, .box = box}, true, ui::kGray},
      {{.kind = Ellipse, .fillMode = 1, .box = box}, true, kRed},
      {{.kind = Pie, .fillMode = 1, .box = box, .radialStart = {50, 0}, .radialEnd = {0, 50}}, true, kRed},
      {{.kind = Chord, .fillMode = 1, .box = box, .radialStart = {50, 0}, .radialEnd = {0, 50}},
       true,
       ui::kGray},
      {{.kind = Polygon, .fillMode = 1, .points = triangle}, true, ui::kGray},
      {{.kind = Polygon, .fillMode = 2, .points = triangle}, true, kRed},
      {{.kind = Polygon, .fillMode = 2}, false, ui::kGray},
      {{.kind = BezierTo}, false, ui::kGray},
      {{.kind = Icon, .box = {10, 10, 42, 42}, .radialEnd = {4, 4}, .icon = {{2, 2}, kBlue}}, true, kBlue},
      {{.kind = Icon, .box = box, .radialEnd = {4, 4}}, false, ui::kGray}};
  for (const auto& row : cases) {
    SCOPED_TRACE(&row - cases);
    const ui::Image image = Painted([&](ui::Canvas& canvas) {
      EXPECT_EQ(DrawShape(canvas, row.shape, {kRed, kBlue}, ui::Rect{0, 0, 100, 100}), row.drawn);
    });
    EXPECT_EQ(image.PixelAt({44, 44}), row.middle);
  }
}

}  // namespace
}  // namespace zorvane
