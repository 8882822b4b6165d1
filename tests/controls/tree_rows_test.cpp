#include <gtest/gtest.h>

#include "controls/tree/ball_rows.h"
#include "controls/tree/text_rows.h"
#include "controls/tree/tree_images.h"
#include "controls/tree/tree_list_view.h"
#include "model/rule/pick_plan.h"
#include "model/rule/pick_step.h"
#include "test_balls.h"
#include "ui/testing/driver.h"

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

}  // namespace
}  // namespace zorvane
