#include <gtest/gtest.h>

#include "controls/tree/tree_images.h"
#include "controls/tree/tree_list_view.h"
#include "driver/driver.h"
#include "platform/gbk.h"

namespace zorvane {
namespace {

using namespace ui::driver;
using ui::Axis;
using ui::Key;

CTreeListNode* AddRow(CTreeListNode& parent, int id, std::string_view text = "row", int image = kNoImage) {
  return parent.AddChild(id, std::make_unique<CTreeListItem>(text, image));
}

TEST(TreeListNode, LaysRowsOutInIdOrder) {
  CTreeListRoot root;
  root.SetImageList(StandardTreeImages());
  CTreeListNode* third = AddRow(root, 3, "row", kImageBall);
  CTreeListNode* first = AddRow(root, 1);
  CTreeListNode* child = AddRow(*first, 1);
  CTreeListNode* grandchild = AddRow(*child, 1);
  EXPECT_EQ(AddRow(root, 3), nullptr);

  const int text = ui::MeasureText("row").width;
  EXPECT_EQ(third->GetItem()->GetWidth(), 16 + 28 + text + 8);
  EXPECT_EQ(root.GetSubtreeWidth(), 40 + 20 + text + 8);
  EXPECT_EQ(third->GetTop(), 66);
  EXPECT_EQ(third->PrevVisible(), grandchild);
  EXPECT_EQ(grandchild->NextVisible(), third);

  child->SetAutoIndent(false);
  child->GetItem()->SetIndent(5);
  EXPECT_EQ(grandchild->GetItem()->GetIndent(), 25);
  first->SetExpanded(false);
  EXPECT_EQ(third->GetTop(), 22);
  EXPECT_FALSE(grandchild->IsShown());
}

TEST(TreeListNode, MarksNeverOutliveOrHideWithTheirNodes) {
  CTreeListRoot root;
  CTreeListNode* parent = AddRow(root, 1);
  CTreeListNode* child = AddRow(*parent, 1);
  root.SetSelectedNode(parent);
  root.SetHotNode(child);
  parent->SetExpanded(false);
  EXPECT_EQ(root.GetSelectedNode(), parent);
  EXPECT_EQ(root.GetHotNode(), nullptr);

  EXPECT_FALSE(root.RemoveChild(child));
  const auto detached = parent->DetachChild(child);
  EXPECT_EQ(root.GetSelectedNode(), nullptr);
  root.SetSelectedNode(child);
  EXPECT_EQ(root.GetSelectedNode(), nullptr);
  root.SetSelectedNode(parent);
  root.RemoveAllChildren();
  EXPECT_EQ(root.GetSelectedNode(), nullptr);
}

TEST(TreeListItem, GivesItsDataOnlyAsItsOwnType) {
  CTreeListItem item;
  int value = 0;
  item.SetData(&value);
  EXPECT_EQ(item.GetData<const int>(), &value);
  EXPECT_EQ(item.GetData<long>(), nullptr);
  item.SetData<const int>(&value);
  EXPECT_EQ(item.GetData<int>(), nullptr);
}

// Room for 100 pixels of rows.
class TreeListView : public testing::Test {
 protected:
  TreeListView() {
    view.Create(&stage);
    view.SetBounds(ui::Rect::At(10, 10, 302, 102));
  }
  void Fill(int rows) {
    for (int id = 1; id <= rows; ++id) AddRow(root, id, "号区::奇数"_gbk, kImageBall + id % 5);
    view.Refresh();
  }
  static Stage::Message Notice(ui::WParam code, const CTreeListNode* node) {
    return {kControlMessage, code, reinterpret_cast<ui::LParam>(node)};
  }

  Stage stage;
  CArrayMapTreeListView view;
  CTreeListRoot& root = view.Root();
};

TEST_F(TreeListView, MouseSelectsTogglesAndTellsTheParent) {
  Fill(2);
  CTreeListNode* first = root.GetChild(1);
  CTreeListNode* child = AddRow(*first, 1, "子项"_gbk, kImageRegion);
  view.Refresh();

  Click(view, {250, 5});
  Click(view, {250, 5});
  RightClick(view, {250, 30});
  RightClick(view, {250, 90});
  MoveMouse(view, {250, 50});
  EXPECT_EQ(PixelAt(view, {250, 5}), 0xF8F8F8u);
  EXPECT_EQ(PixelAt(view, {250, 30}), 0xD4D4D4u);
  EXPECT_EQ(PixelAt(view, {250, 50}), 0xECECECu);
  EXPECT_EQ(PixelAt(view, {250, 90}), ui::kWhite);
  SavePicture(view, "tree_list");

  DoubleClick(view, {250, 5});
  EXPECT_FALSE(first->IsExpanded());
  EXPECT_EQ(stage.received,
            (std::vector{Notice(0, first), Notice(0, child), Notice(0x20000, child), Notice(0x20000, nullptr),
                         Notice(0, first), Notice(0x10000, first)}));
}

TEST_F(TreeListView, KeysMoveTheSelectionAndScroll) {
  Fill(20);
  Click(view, {50, 5});
  Press(Key::Up);
  EXPECT_EQ(root.GetSelectedNode(), root.GetChild(1));
  for (int i = 0; i < 4; ++i) Press(Key::Down);
  EXPECT_EQ(root.GetScroll().y, 88);  // The row that left the view is at its top.
  Press(Key::End, kControl);
  EXPECT_EQ(root.GetScroll().y, 340);
  Press(Key::PageUp);
  TurnWheel(view, {50, 50}, 240);
  EXPECT_EQ(view.ScrollBar(Axis::Vertical), (ui::ScrollRange{440, 100, 196}));
  EXPECT_EQ(root.GetSelectedNode(), root.GetChild(5));

  root.SetSelectedNode(nullptr);
  Press(Key::Up);
  EXPECT_EQ(root.GetSelectedNode(), root.GetChild(14));
}

TEST_F(TreeListView, ScrollBarsFollowTheContent) {
  Fill(20);
  root.GetChild(20)->SetExpanded(false);
  CTreeListNode* wide = AddRow(*root.GetChild(20), 1, std::string(100, 'W'));
  EXPECT_TRUE(view.EnsureVisible(wide));
  EXPECT_EQ(root.RowBand(*wide).bottom, view.ClientRect().bottom);
  Scroll(view, Axis::Horizontal, ui::ScrollAction::LineForward);
  EXPECT_EQ(root.GetScroll().x, 22);

  root.RemoveAllChildren();
  Fill(4);
  EXPECT_EQ(root.GetScroll(), ui::Point());
  EXPECT_EQ(view.ClientRect().Extent(), (ui::Size{300, 100}));
}

TEST_F(TreeListView, WheelAndKeysBringRowsToTheEdgeTheyCameFrom) {
  Fill(20);
  const struct {
    int delta;
    int scroll;
  } wheel[] = {{-120, 22}, {-240, 66}, {0, 66}, {240, 22}, {1000, 0}};
  for (const auto& [delta, scroll] : wheel) {
    TurnWheel(view, {50, 50}, delta);
    EXPECT_EQ(root.GetScroll().y, scroll) << delta;
  }

  view.SetFocus();
  root.SetSelectedNode(root.GetChild(10));
  Press(Key::Up);  // Row 9 lies below the view: it comes up to its bottom.
  EXPECT_EQ(root.RowBand(*root.GetChild(9)).bottom, view.ClientRect().bottom);
  Press(Key::Home, kControl);
  Press(Key::Down);  // Row 10 lies below the view: its top goes to the view's top.
  EXPECT_EQ(root.RowBand(*root.GetChild(10)).top, 0);
  Press(Key::Home, kControl);
  Press(Key::Space);  // Collapsing a row without children changes nothing but the place.
  EXPECT_EQ(root.GetScroll().y, 9 * 22);
  EXPECT_EQ(root.GetSelectedNode(), root.GetChild(10));
}

TEST_F(TreeListView, ADoubleClickOnEmptySpaceTogglesNothing) {
  Fill(2);
  CTreeListNode* first = root.GetChild(1);
  AddRow(*first, 1);
  view.Refresh();
  view.SetFocus();
  DoubleClick(view, {50, 90});
  EXPECT_TRUE(first->IsExpanded());
  EXPECT_EQ(root.GetSelectedNode(), nullptr);
  EXPECT_EQ(stage.received, (std::vector{Notice(0x10000, nullptr)}));

  // No tree taller than the view scrolls, by wheel or by key.
  TurnWheel(view, {50, 50}, -120);
  Press(Key::End, kControl);
  EXPECT_EQ(root.GetScroll(), ui::Point());
  EXPECT_FALSE(view.ScrollBar(Axis::Vertical).has_value());
}

}  // namespace
}  // namespace zorvane
