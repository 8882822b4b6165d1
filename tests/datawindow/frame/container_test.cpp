/*
 * Seats probes of given minimum, preferred and maximum sizes in a page and checks where the page
 * puts them, how far its splitters can be dragged, and which of them a message reaches. The
 * fixture gives the page 600 by 400 pixels and Add fills a slot. Since a probe records messages
 * and repaints instead of acting on them, routing is checked from those records at the end.
 */
#include "datawindow/frame/container.h"

#include <gmock/gmock.h>

#include "driver/driver.h"
#include "probe.h"

namespace zorvane {
namespace {

using enum ContainerSlot;
using test::Probe;
using ui::Rect;
using ui::Size;
namespace driver = ui::driver;

class Container : public testing::Test {
 protected:
  Container() {
    page.Create(&stage);
    page.SetBounds({0, 0, 600, 400});
  }

  Probe& Add(ContainerSlot slot, Size minimum = {}, Size preferred = {640, 480},
             int maxHeight = kUnlimitedSize) {
    return Seat<Probe>(page, slot, minimum, preferred, maxHeight);
  }

  driver::Stage stage;
  CIDataWindowContainer2 page;
};

TEST_F(Container, GivesSpareRoomToTheCentreAndTakesMissingRoomFromItFirst) {
  Probe& top = Add(Top, {0, 10}, {0, 24});
  Probe& side = Add(Side, {50, 0}, {150, 0});
  Probe& bottom = Add(Bottom, {0, 10}, {0, 30});
  EXPECT_FALSE(page.Relayout());
  Probe& centre = Add(Centre, {100, 100});
  EXPECT_EQ(top.Bounds(), (Rect{0, 1, 600, 23}));
  EXPECT_EQ(side.Bounds(), (Rect{1, 25, 149, 369}));
  EXPECT_EQ(centre.Bounds(), (Rect{151, 25, 599, 369}));
  EXPECT_EQ(bottom.Bounds(), (Rect{0, 371, 600, 399}));

  // The centre first falls to its minimum of 100 by 100. Of the 35 pixels of height left, the top
  // keeps its minimum of 10 and the bottom 25 of its 30; the side gives up 30 of its 150. Growing
  // again gives the room to the centre alone.
  page.SetBounds({0, 0, 220, 135});
  EXPECT_EQ(centre.Bounds(), (Rect{121, 11, 219, 109}));
  EXPECT_EQ(bottom.Bounds(), (Rect{0, 111, 220, 134}));

  page.SetBounds({0, 0, 600, 400});
  EXPECT_EQ(centre.Bounds(), (Rect{121, 11, 599, 374}));

  page.SetChildShown(Side, false);
  page.Relayout();
  EXPECT_FALSE(side.IsVisible());
  EXPECT_EQ(centre.Bounds(), (Rect{1, 11, 599, 374}));
}

TEST_F(Container, DragsASplitterAsFarAsThereIsRoom) {
  Probe& side = Add(Side, {50, 0}, {150, 0});
  Probe& navigator = Add(Navigator, {0, 20}, {0, 40}, 60);
  Add(Bottom, {0, 40}, {0, 40}, 40);
  Probe& centre = Add(Centre, {100, 100});

  driver::MoveMouse(page, {150, 100});
  EXPECT_EQ(driver::CursorOf(page), ui::Cursor::SizeWestEast);
  driver::MouseDown(page, {150, 100});
  driver::MoveMouse(page, {5, 100});
  // The drag stops at the side's minimum width of 50; until the button is released, just the
  // tracker moves.
  EXPECT_EQ(driver::TrackerOf(page), (Rect{49, 0, 51, 320}));
  EXPECT_EQ(side.Bounds().right, 149);
  driver::MouseUp(page, {5, 100});
  EXPECT_FALSE(driver::TrackerOf(page));
  EXPECT_EQ(side.Bounds().right, 49);
  EXPECT_EQ(centre.Bounds(), (Rect{51, 1, 599, 319}));

  // The navigator may grow to 60, so its band ends up from 300 to 360, above the bottom's fixed
  // 40.
  driver::Drag(page, {300, 320}, {300, 200});
  EXPECT_EQ(navigator.Bounds(), (Rect{0, 301, 600, 359}));
  EXPECT_EQ(side.Bounds().bottom, 299);

  driver::MoveMouse(page, {300, 360});
  EXPECT_EQ(driver::CursorOf(page), ui::Cursor::Arrow) << "a bar of fixed height cannot be resized";
}

TEST_F(Container, RoutesCommandsToTheGridAndNoticesToPanelsOrUp) {
  Probe& navigator = Add(Navigator, {}, {0, 22});
  Probe& strip = Add(MessageStrip, {}, {0, 24});
  EXPECT_EQ(msg::kReload.SendToParent(navigator), kNoReceiver);
  Probe& grid = Add(Centre);

  EXPECT_EQ(msg::kMoveRow.SendToParent(navigator, RowMove::Last), Probe::kAnswer);
  EXPECT_EQ(page.Send(0xA38C), 0);
  msg::kRowsChanged.SendToParent(grid);
  EXPECT_EQ(msg::kShowMessage.SendToParent(grid, "busy"), Probe::kAnswer);
  msg::kAppCommand.SendToParent(grid, AppCommand::EditRule);
  page.SetChildShown(Navigator, false);
  page.SetChildShown(MessageStrip, false);
  // With their receivers hidden, the two notices are dropped, so the strip's list and the repaint
  // count stay at one.
  EXPECT_EQ(msg::kRowsChanged.SendToParent(grid), 0);
  EXPECT_EQ(msg::kShowMessage.SendToParent(grid, "busy"), kNoReceiver);

  EXPECT_THAT(grid.received, testing::ElementsAre(0xA32F));
  EXPECT_THAT(strip.received, testing::ElementsAre(0xA378));
  EXPECT_EQ(navigator.repaints, 1);
  EXPECT_THAT(stage.received, testing::ElementsAre(driver::Stage::Message{0xA382, 202, 0}));
}

}  // namespace
}  // namespace zorvane
