#include <gtest/gtest.h>

#include "controls/list/list_cells.h"
#include "controls/list/simple_list_view.h"
#include "controls/test_balls.h"
#include "driver/driver.h"

namespace zorvane {
namespace {

using namespace ui::driver;
using Numbers = std::vector<int>;
using ui::Key;

TEST(SimpleListModel, PlacesAColumnInIdOrderAndFindsItsGaps) {
  const auto group = test::MakeBallGroup(9);
  CSimpleListModel model(ui::Axis::Vertical);
  for (const int id : {5, 1}) model.Add(id, std::make_unique<CListBallCell>(id, *group));
  model.Add(3, std::make_unique<CListBallCountCell>(3, *group, 2));
  EXPECT_EQ(model.Add(3, nullptr), nullptr);
  EXPECT_EQ(model.Numbers(), (Numbers{1, 3, 5}));
  EXPECT_EQ(model.GetExtent(), (ui::Size{46, 180}));

  model.SetViewport({0, 0, 46, 100});
  EXPECT_EQ(model.HitTest({3, 30}), nullptr);
  EXPECT_EQ(model.HitTest({4, 30}), model.GetAt(1));
  EXPECT_EQ(model.HitTestGap({9, 30}), (ListGap{nullptr, model.GetAt(1)}));
  EXPECT_EQ(model.HitTestGap({9, 31}), (ListGap{model.GetAt(1), model.GetAt(2)}));
  EXPECT_EQ(model.GetLastVisibleItem(), model.GetAt(2));
  model.SetScrollOffset({0, -60});
  EXPECT_EQ(model.GetFirstVisibleItem(), model.GetAt(2));

  EXPECT_FALSE(model.Renumber(model.GetAt(1), 5));
  EXPECT_TRUE(model.Renumber(model.GetAt(1), 6));
  EXPECT_EQ(model.Numbers(), (Numbers{3, 5, 1}));
}

class FixedCell : public CSimpleListItemPainter {
 public:
  explicit FixedCell(ui::Size size) : size_(size) {}

 protected:
  ui::Size MeasureContent(const ui::ImageList&) const override { return size_; }

 private:
  ui::Size size_;
};

TEST(SimpleListModel, SizesEveryCellByTheLargestContentAndPlacesThemAgainAfterADelete) {
  CSimpleListModel model;
  model.Add(1, std::make_unique<FixedCell>(ui::Size{40, 30}));
  EXPECT_EQ(model.GetExtent(), (ui::Size{60, 50}));
  model.Add(2, std::make_unique<FixedCell>(ui::Size{60, 20}));
  model.Add(3, std::make_unique<FixedCell>(ui::Size{10, 10}));
  model.Add(4, nullptr);
  EXPECT_EQ(model.GetCellSize(), (ui::Size{80, 50}));
  EXPECT_EQ(model.GetExtent(), (ui::Size{320, 50}));

  ASSERT_TRUE(model.Delete(model.FindById(2)));
  EXPECT_EQ(model.GetCellSize(), (ui::Size{60, 50}));
  EXPECT_EQ(model.CellRect(*model.FindById(3)).TopLeft(), (ui::Point{60, 0}));
  EXPECT_EQ(model.GetExtent(), (ui::Size{180, 50}));
}

TEST(ListCells, ASourceBallShowsItsWeightAndChange) {
  const auto group = test::MakeBallGroup(9);
  const struct {
    CSourceBall ball;
    const char* upper;
    const char* lower;
  } cases[] = {{{1, 0, 1, 1, 3}, "0", "+-3"},
               {{1, 9, 1, 0, 3}, "9", "+ 3"},
               {{1, -1, 0, 1, 3}, "", "- 3"},
               {{1, 9, 1, 1, 0}, "9", ""},
               {{1, 9, 0, 0, 3}, "9", ""}};
  for (const auto& [ball, upper, lower] : cases) {
    const CListSourceBallCell cell(ball, *group);
    EXPECT_EQ(cell.UpperLine(), upper);
    EXPECT_EQ(cell.LowerLine(), lower);
  }
}

// Cells of 46 pixels. With buttons, 200 pixels of them are in view.
class SimpleListView : public testing::Test {
 protected:
  SimpleListView() {
    HoldTimers();
    view.Create(&stage);
    view.SetBounds(ui::Rect::At(60, 10, 250, 52));
  }
  void Fill(int count) {
    for (int number = 1; number <= count; ++number)
      model.Append(std::make_unique<CListBallCell>(number, *group));
    view.Refresh();
  }
  ui::Point Cell(int position) const { return model.CellRect(*model.GetAt(position)).Center(); }
  Numbers Selected() const {
    Numbers numbers;
    for (const CSimpleListItem* item : model.SelectedItems()) numbers.push_back(item->GetNumber());
    return numbers;
  }

  std::unique_ptr<CBallGroup> group = test::MakeBallGroup(12);
  Stage stage;
  CSimpleListView view{3};
  CSimpleListModel& model = view.Model();
};

TEST_F(SimpleListView, SelectsWithControlAndShift) {
  Fill(5);
  Click(view, Cell(4));
  stage.received.clear();
  Click(view, Cell(2), kShift);
  EXPECT_EQ(Selected(), (Numbers{2, 3, 4}));
  ASSERT_EQ(stage.received.size(), 4u);
  EXPECT_EQ(stage.received[0], (Stage::Message{kControlMessage, 3, 0}));

  Click(view, Cell(3), kControl);
  EXPECT_EQ(Selected(), (Numbers{2, 4}));
  Click(view, Cell(5), kShift);
  EXPECT_EQ(Selected(), Numbers{5});
  Press(Key::Left, kShift);
  EXPECT_EQ(Selected(), (Numbers{4, 5}));
  Press(Key::Left);
  Press(Key::Space);
  EXPECT_EQ(Selected(), Numbers{3});

  view.multiSelect = false;
  Click(view, Cell(1), kControl);
  EXPECT_EQ(Selected(), Numbers{1});
  DoubleClick(view, Cell(2));
  EXPECT_EQ(stage.received.back(),
            (Stage::Message{kControlMessage, 0x10003, reinterpret_cast<ui::LParam>(model.GetAt(2))}));
}

TEST_F(SimpleListView, ForgetsTheAnchorAndHotCellWhenRefilled) {
  Fill(5);
  Click(view, Cell(1));
  model.RemoveAll();
  Fill(5);
  Press(Key::Space);
  EXPECT_EQ(Selected(), Numbers{});
  Click(view, Cell(3), kShift);
  EXPECT_EQ(Selected(), Numbers{3});
}

TEST_F(SimpleListView, AHeldButtonRepeatsPausesAndStopsAtTheEnd) {
  Fill(7);
  constexpr ui::Point kRightButton{240, 25};
  const auto positionAfter = [&](int ticks) {
    FireTimer(view, CSimpleListView::kRepeatTimer, ticks);
    return view.GetScrollPos();
  };
  MouseDown(view, kRightButton);
  EXPECT_EQ(positionAfter(59), 46);
  EXPECT_EQ(positionAfter(1), 92);
  SavePicture(view, "simple_list");
  MoveMouse(view, {100, 25});
  EXPECT_EQ(positionAfter(50), 92);
  MoveMouse(view, kRightButton);
  EXPECT_EQ(positionAfter(50), 138);
  EXPECT_FALSE(view.HasTimer(CSimpleListView::kRepeatTimer));
  MouseUp(view, kRightButton);

  view.EnsureVisible(model.GetAt(2));
  EXPECT_EQ(view.GetScrollPos(), 46);
  Press(Key::Home);
  EXPECT_EQ(view.GetScrollPos(), 0);
}

TEST_F(SimpleListView, DraggingMovesACellWhenAllowed) {
  Fill(5);
  constexpr ui::Point kHalfCell{20, 0};
  Drag(view, Cell(5), Cell(2) + kHalfCell);
  EXPECT_EQ(model.Numbers(), (Numbers{1, 2, 3, 4, 5}));

  view.dragReorder = true;
  Drag(view, Cell(5), Cell(2) + kHalfCell);
  EXPECT_EQ(model.Numbers(), (Numbers{1, 2, 5, 3, 4}));
  EXPECT_EQ(model.FindById(3)->GetNumber(), 5);
  Drag(view, Cell(2), Cell(3) - kHalfCell);
  EXPECT_EQ(model.Numbers(), (Numbers{1, 2, 5, 3, 4}));

  MouseDown(view, Cell(1));
  MoveMouse(view, Cell(4) + kHalfCell);
  EXPECT_EQ(PixelAt(view, {4 * 46, 25}), ui::kBlack);
  SavePicture(view, "simple_list_drag");
  MouseUp(view, Cell(4) + kHalfCell);
  EXPECT_EQ(model.Numbers(), (Numbers{2, 5, 3, 1, 4}));
  EXPECT_EQ(Selected(), Numbers{1});
}

TEST_F(SimpleListView, ACellHeldBeyondTheEdgeScrollsTheRowAndLandsAtItsEnd) {
  Fill(7);
  view.dragReorder = true;
  MouseDown(view, Cell(1));
  MoveMouse(view, {240, 25});
  FireTimer(view, CSimpleListView::kRepeatTimer, 59);
  EXPECT_EQ(view.GetScrollPos(), 0);
  FireTimer(view, CSimpleListView::kRepeatTimer, 100);
  const ui::Point end = Cell(7) + ui::Point{20, 0};
  MoveMouse(view, end);
  MouseUp(view, end);
  EXPECT_EQ(model.Numbers(), (Numbers{2, 3, 4, 5, 6, 7, 1}));
  EXPECT_FALSE(view.HasTimer(CSimpleListView::kRepeatTimer));
}

TEST_F(SimpleListView, PositionCellsShowWhatFillsThem) {
  CNumberSourceSettings settings;
  settings.sources.resize(2);
  settings.sources[0].kind = SourceKind::Fixed;
  settings.sources[0].positions = {1};
  settings.sources[1].positions = {2};
  for (int position = 1; position <= 4; ++position) {
    model.Append(std::make_unique<CListPositionCell>(position, *group, settings));
  }
  model.Append(std::make_unique<CListSourceBallCell>(CSourceBall{7, 100, 1, 1, 5}, *group));
  model.Append(std::make_unique<CListBallCountCell>(8, *group, 2));
  model.Append(std::make_unique<CListNumberCell>(15));
  view.SetBounds(ui::Rect::At(10, 10, 400, 80));
  SavePicture(view, "list_cells");

  const auto isRed = [&](int position, ui::Point offset) {
    return ui::GreenOf(PixelAt(view, Cell(position) + offset)) < 100;
  };
  EXPECT_TRUE(isRed(1, {-15, -15}));
  EXPECT_FALSE(isRed(2, {-15, -15}));
  EXPECT_TRUE(isRed(2, {0, 11}));
  EXPECT_FALSE(isRed(3, {0, 11}));
  EXPECT_TRUE(isRed(3, {0, 16}));
  EXPECT_FALSE(isRed(4, {0, 16}));
}

}  // namespace
}  // namespace zorvane
