#include <gtest/gtest.h>

#include "controls/balls/ball_painter.h"
#include "controls/tree/ball_rows.h"
#include "controls/tree/text_rows.h"
#include "controls/tree/tree_images.h"
#include "controls/tree/tree_list_view.h"
#include "driver/driver.h"
#include "model/rule/pick_plan.h"
#include "model/rule/pick_step.h"
#include "test_balls.h"

namespace zorvane {
namespace {

template <class Row, class Data>
CTreeListNode& AddRow(CTreeListNode& parent, Data& data) {
  return *parent.AddChild(parent.GetChildCount() + 1, MakeRow<Row>(&data));
}

TEST(TreeRows, TextsFollowTheirObjectsAtEachMeasure) {
  CRegionSetRequirement set{
      .regions = {{.name = "奇"_gbk, .requiredCount = 4}, {.balls = {7, 1}, .requiredCount = 2}}};
  CFilterItem filter{.score = 5, .tolerant = true};
  filter.expression.text = "1<2";
  CTreeListRoot root;
  CTreeListNode& setNode = AddRow<CTreeListDistributionItem>(root, set);
  const CTreeListItem& regionRow = *AddRow<CTreeListPositionItem>(setNode, set.regions[1]).GetItem();
  const CTreeListItem& filterRow = *AddRow<CTreeListFilterItem>(root, filter).GetItem();
  EXPECT_EQ(setNode.GetItem()->GetText(), "结果分布-区内结果号码数量(自定义区集)  奇=4; 区2=2"_gbk);
  EXPECT_EQ(regionRow.GetText(), "区位::区 2= 2 {07,01}"_gbk);
  EXPECT_EQ(filterRow.GetText(), "容错:错误可以接受    分值:  5    表达式[ 1<2 ]"_gbk);

  set.regions[1].name = "誠"_gbk;
  root.MeasureSubtree();
  EXPECT_EQ(regionRow.GetText(), "区位::誠= 2 {07,01}"_gbk);
}

TEST(TreeRows, BallRowsTakeTheirGroupFromAbove) {
  const auto group = test::MakeBallGroup(12);
  const CStepRegion region{.balls = {99, 3, 12}};
  ui::driver::Stage stage;
  CArrayMapTreeListView view;
  view.Create(&stage);
  view.SetBounds({0, 0, 300, 60});
  CTreeListNode& node = AddRow<CTreeListStepBallsItem>(view.Root(), region);
  node.SetAutoIndent(false);
  node.GetItem()->SetIndent(0);
  constexpr int kLead = 16 + 8;
  EXPECT_EQ(node.GetItem()->GetWidth(), kLead + 8);

  view.Root().SetItem(MakeRow<CTreeListHiddenItem>(group.get()));
  view.Remeasure();
  EXPECT_EQ(node.GetTop(), 0);
  EXPECT_EQ(node.GetItem()->GetWidth(), kLead + 3 * (28 + 4) - 4 + 8);
  const auto isBlank = [&](int cell) {
    return ui::driver::PixelAt(view, {kLead + cell * 32 + 14, 22}) == node.GetItem()->GetColours().background;
  };
  EXPECT_FALSE(isBlank(0));
  EXPECT_FALSE(isBlank(1));
  EXPECT_TRUE(isBlank(2));  // The group has no 99.

  group->SetShape({.content = 2, .shape = 3});
  view.Remeasure();
  EXPECT_EQ(ui::driver::PixelAt(view, {kLead + 10, 1}), ui::kBlack);
}

// The region-settings tree of one group: its set, and a region with its numbers as balls below it.
class RegionTree : public testing::Test {
 protected:
  RegionTree() {
    view.Create(&stage);
    view.SetBounds({0, 0, 400, 120});
    group->SetName("红球"_gbk);
    regions.SetName("奇偶"_gbk);
    region.SetName("奇数"_gbk);
    for (const int number : {1, 3, 5}) region.AddBall(number);
    CTreeListNode& groupNode = AddRow<CTreeListRegionGroupItem>(view.Root(), *group);
    CTreeListNode& setNode = AddRow<CTreeListRegionSetItem>(groupNode, regions);
    regionNode = &AddRow<CTreeListRegionItem>(setNode, region);
    balls = AddRow<CTreeListRegionBallsItem>(*regionNode, region).GetItem();
    view.Refresh();
  }
  // The first cell's left edge, in the window.
  int CellsLeft() const { return balls->GetIndent() + kTreeIndent; }
  ui::Color Pixel(int x, int y) { return ui::driver::PixelAt(view, {x, y}); }

  std::unique_ptr<CBallGroup> group = test::MakeBallGroup(12);
  CBallRegions regions{1, "oe"};
  CBallRegion region{1, "odd"};
  ui::driver::Stage stage;
  CArrayMapTreeListView view;
  CTreeListNode* regionNode = nullptr;
  CTreeListItem* balls = nullptr;
};

TEST_F(RegionTree, ShowsNamesCodesAndBallsInTheGroupsLook) {
  EXPECT_EQ(view.Root().GetChild(1)->GetItem()->GetText(), "号组::红球 编码 = red"_gbk);
  EXPECT_EQ(regionNode->GetParent()->GetItem()->GetText(), "号区集::奇偶 编码 = oe"_gbk);
  EXPECT_EQ(regionNode->GetItem()->GetText(), "号区::奇数 编码 = odd"_gbk);
  EXPECT_EQ(balls->GetIndent(), 60);
  EXPECT_EQ(balls->GetHeight(), 28);
  // Every cell is as wide as the group's widest ball, with 4 pixels between two.
  const int cell = WidestBallWidth(*group, 22);
  EXPECT_EQ(balls->GetContentWidth(), kTreeIndent + 3 * (cell + 4) - 4 + kTreeGap);
  ui::driver::SavePicture(view, "tree_region_balls");

  const struct {
    BallDisplayMode mode;
    const char* picture;
  } looks[] = {{{.content = 0, .shape = 0}, "tree_balls_plain"},
               {{.content = 2, .shape = 3}, "tree_balls_framed"},
               {{.content = 2, .contentArrange = 1, .shape = 2}, "tree_balls_framed_text"}};
  for (const auto& [mode, picture] : looks) {
    group->SetShape(mode);
    view.Remeasure();
    ui::driver::SavePicture(view, picture);
  }
}

TEST_F(RegionTree, FramesEachCellInTheRowsTextColour) {
  group->SetShape({.content = 0, .shape = 3});
  balls->SetTextColor(ui::Rgb(0, 0, 255));
  view.Remeasure();
  const ui::Rect band = view.Root().RowBand(*balls->GetOwner());
  const int top = band.top + (band.Height() - 22) / 2 - 2;  // 26 high: 2 above and below the ball.
  const int cell = WidestBallWidth(*group, 22);
  for (const int index : {0, 2}) {
    const int left = CellsLeft() + index * (cell + 4);
    EXPECT_EQ(Pixel(left + cell / 2, top), ui::Rgb(0, 0, 255)) << index;
    EXPECT_EQ(Pixel(left, top + 13), ui::Rgb(0, 0, 255)) << index;
    EXPECT_NE(Pixel(left + cell / 2, top - 1), ui::Rgb(0, 0, 255)) << index;
  }
}

}  // namespace
}  // namespace zorvane
