#include "controls/tip/wnd_tip.h"

#include <gtest/gtest.h>

#include "driver/driver.h"
#include "platform/files.h"
#include "platform/gbk.h"
#include "support/paths.h"

namespace zorvane {
namespace {

using namespace ui::driver;

TEST(WndTip, ShowsItsBracketAndTextAndOpensItsHelp) {
  const test::ScratchFolder root;
  ASSERT_TRUE(MakeFolders(root / "Help") && ReplaceFile(root / "Help/Zorvane_rule.htm", "page"));
  constexpr ui::Color kGreen = 0x99CC99;
  Stage stage;
  CWndTip tip(kGreen, "过滤"_gbk, "Zorvane_rule.htm#filter", root.Path());
  tip.Create(&stage);
  tip.SetBounds(ui::Rect::At(10, 10, 10, 30));
  SavePicture(tip, "tip");

  for (const ui::Point point : {ui::Point{3, 15}, {9, 1}, {9, 28}}) EXPECT_EQ(PixelAt(tip, point), kGreen);
  for (const ui::Point point : {ui::Point{4, 2}, {9, 27}}) EXPECT_EQ(PixelAt(tip, point), ui::kButtonFace);
  EXPECT_EQ(ToolTipAt(tip, {5, 15}), "过滤"_gbk);

  DoubleClick(tip, {5, 15});
  const auto urls = TakeOpenedUrls();
  ASSERT_EQ(urls.size(), 1u);
  EXPECT_TRUE(urls[0].ends_with("/Help/Zorvane_rule.htm#filter")) << urls[0];
}

}  // namespace
}  // namespace zorvane
