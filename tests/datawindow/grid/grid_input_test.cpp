/*
 * Drives a grid by keys, mouse, wheel and messages, and checks what the table holds, what the
 * editor shows, where the cursor and the view stand, and which pixels are painted. A typed text
 * lives first in the cell editor and reaches the table only when the cell is left, so several
 * tests compare Shown() before and after that step. Each test starts from the fresh five-row grid
 * of GridScene. Within a test the current cell, marks, sort and scroll position carry over from
 * step to step, so the order of the steps matters.
 */
#include <latch>

#include "foundation/esxml.h"
#include "grid_scene.h"

namespace zorvane::test {
namespace {

using ui::Axis;
using ui::Key;
using ui::ScrollAction;
using GridInputTest = GridScene;

TEST_F(GridInputTest, TypingReplacesACellAndIsWrittenWhenTheCursorLeaves) {
  driver::Press(Key::Right);
  EXPECT_EQ(grid.currentColumn, kId);  // The first column is hidden.
  driver::Type("7777");
  // The text is still in the editor here; it is Tab that writes it and moves on to the name
  // column.
  EXPECT_EQ(Shown(), "1,2,3,4,5");
  driver::Press(Key::Tab);
  EXPECT_EQ(Shown(), "7777,2,3,4,5");
  EXPECT_EQ(grid.rowEditState, RowEditState::Edited);

  driver::Type("双色"_gbk);
  driver::SavePicture(stage, "grid-editing");
  driver::Press(Key::Down);
  driver::Type("dropped");
  driver::Press(Key::Escape);
  EXPECT_EQ(Shown(kName), "双色,b,c,d,e"_gbk);
  EXPECT_EQ(State(), (NavigatorState{5, 2, 0, true, true, true, 1, 0}));
  EXPECT_TRUE(grid.HasFocus());
  EXPECT_EQ(grid.cellEditState, CellEditState::None);
}

// The editor would clamp these to the column's 0 to 9999, or read them only up to the first character that is
// no digit. Whichever way the edit is left, a save, a new row, a delete or hiding the column among them,
// nothing is written or done and the user is told once; the text stays for correction, and Esc brings back
// the old value and lets the moving keys work at once.
TEST_F(GridInputTest, ATextThatTheCellWouldTurnIntoAnotherNumberIsToldAndKept) {
  const CCellEdit& editor = grid.Editor().cellEditor;
  // Ways 0 to 3 leave the cell by a key or a click, 4 to 8 by a command message, and 9 falls to
  // the default, so the bound of the loop below must grow with the cases.
  const auto leaveBy = [this](int way) {
    switch (way) {
      case 0:
        return driver::Press(Key::Enter);
      case 1:
        return driver::Press(Key::Tab);
      case 2:
        return driver::Press(Key::Down);
      case 3:
        return driver::Click(grid, Cell(4, kName).Center());
      case 4:
        msg::kSave.SendTo(grid);
        return;
      case 5:
        msg::kAddRow.SendTo(grid);
        return;
      case 6:
        msg::kBarAdd.SendTo(grid);
        return;
      case 7:
        msg::kDeleteRows.SendTo(grid);
        return;
      case 8:
        msg::kBarDelete.SendTo(grid);
        return;
      default:  // Unticked in the column list, which keeps its tick when told so.
        EXPECT_EQ(msg::kShowEntry.SendTo(grid, {"id", false}), msg::kEntryKept);
        EXPECT_TRUE(grid.GetColumn(kId)->visible);
    }
  };
  const char* const typed[] = {"99999999999999999999999", "1e9", "12abc", "-5", "", "+-3"};
  for (int way = 0; way <= 9; ++way) {
    for (const std::string text : typed) {
      const std::string context = text + " left by " + std::to_string(way);
      driver::Click(grid, Cell(2, kId).Center());
      // The click puts the caret behind the old value 2, a single character, so one Backspace
      // empties the editor; the empty text in the list then stands for a cell that was cleared.
      driver::Press(Key::Backspace);
      driver::Type(text);
      stage.SetFocus();  // Losing the focus writes nothing and says nothing.
      EXPECT_EQ(Shown(), "1,2,3,4,5") << context;
      grid.Editor().cellEditor.SetFocus();
      leaveBy(way);
      driver::Settle();
      const std::vector<std::string> told = driver::TakeMessages();
      // Fatal, because told[0] is read next. The messages are taken out in each round, so each
      // counts only its own.
      ASSERT_EQ(told.size(), 1u) << context;
      EXPECT_THAT(told[0], testing::HasSubstr("期号只能是0到9999之间的整数"_gbk)) << context;
      EXPECT_EQ(Shown(), "1,2,3,4,5") << context;
      EXPECT_EQ(std::pair(grid.currentRow, grid.currentColumn), std::pair(2, int{kId})) << context;
      EXPECT_EQ(editor.Text(), text) << context;
      EXPECT_TRUE(editor.HasFocus()) << context;
      EXPECT_EQ(State().pendingChanges, 0) << context;

      driver::Press(Key::Escape);
      EXPECT_EQ(grid.cellEditState, CellEditState::None) << context;
      driver::Press(Key::End, driver::kControl);
      EXPECT_EQ(grid.currentRow, 5) << context;
      EXPECT_TRUE(driver::TakeMessages().empty()) << context;
    }
  }

  // A click puts the caret after the old value, so that what is typed is added to it.
  driver::Click(grid, Cell(2, kId).Center());
  // 2 with 0504 behind it is 20504, which is above 9999, and the message quotes it.
  driver::Type("0504");
  driver::Press(Key::Enter);
  EXPECT_THAT(driver::TakeMessages(), testing::ElementsAre(testing::HasSubstr("\"20504\""))) << Shown();
  EXPECT_EQ(editor.Text(), "20504");
  driver::Type("504");  // It was all selected.
  driver::Press(Key::Enter);
  EXPECT_EQ(Shown(), "1,504,3,4,5");
}

// Leading zeros, a plus sign and blanks change only how the number is written.
TEST_F(GridInputTest, ANumberWrittenInAnotherFormIsStoredInItsOwnWithoutAWord) {
  const struct {
    const char* typed;
    const char* stored;
  } cases[] = {{"0042", "42"}, {" +7 ", "7"}, {"9999", "9999"}, {"-0", "0"}};
  driver::Click(grid, Cell(3, kId).Center());
  // Escape closes the editor that the click opened but leaves the cursor on the cell, so that
  // typing starts a new text instead of adding to the 3.
  driver::Press(Key::Escape);
  for (const auto& [typed, stored] : cases) {
    driver::Type(typed);  // In place of the old value.
    driver::Press(Key::Enter);
    // Enter writes without moving on, so every case is typed into row 3: "0042" gives 1,2,42,4,5.
    EXPECT_EQ(Shown(), std::string("1,2,") + stored + ",4,5") << typed;
  }
  EXPECT_TRUE(driver::TakeMessages().empty());
}

TEST_F(GridInputTest, AClickOpensTheEditorReadOnlyOrNotAtAllWhereWritingIsBarred) {
  const CCellEdit& editor = grid.Editor().cellEditor;
  driver::Click(grid, Cell(2, kName).Center());
  driver::Type("x");
  EXPECT_EQ(editor.Text(), "bx");
  driver::Click(grid, Cell(3, kName).Center());
  EXPECT_EQ(Shown(kName), "a,bx,c,d,e");

  // Without the right to update, the editor opens and shows d but takes no x; with editableOnly
  // set as well, it does not open.
  grid.dataSet.schema.canUpdate = false;
  driver::Click(grid, Cell(4, kName).Center());
  driver::Type("x");
  EXPECT_EQ(editor.Text(), "d");
  grid.editableOnly = true;
  driver::Click(grid, Cell(5, kName).Center());
  EXPECT_FALSE(editor.IsVisible());
}

TEST_F(GridInputTest, VisitingATextThatTheEditorCouldNotHaveMadeLeavesItAlone) {
  // These texts go straight into the table, past the editor, so a pending change at the end could
  // come only from the visits. One has line breaks of both kinds, the next 300 characters in a
  // column of length 40.
  grid.dataSet.table.SetCell(2, kName, "one\r\ntwo\nthree");
  grid.dataSet.table.SetCell(3, kName, std::string(300, 'x'));
  for (const int row : {2, 3}) driver::Click(grid, Cell(row, kName).Center());
  grid.dataSet.table.SetCell(4, kId, "");  // An empty number is not read as 0.
  driver::Click(grid, Cell(4, kId).Center());
  driver::Press(Key::Down);
  EXPECT_EQ(State().pendingChanges, 0);
  EXPECT_EQ(Shown(), "1,2,3,,5");
}

TEST_F(GridInputTest, AListColumnShowsTitlesAndStoresTheChosenCode) {
  const ui::Rect cell = Cell(2, kKind);
  driver::Click(grid, cell.Center());
  EXPECT_EQ(grid.Editor().cellEditor.Text(), "plain");
  driver::Click(grid, GridLayout::ListButtonRect(cell).Center());
  ASSERT_TRUE(grid.Editor().valueChooser.Exists());
  driver::SavePicture(stage, "grid-chooser");
  // Enter takes the entry that the list opens on, the stored one, which is no change.
  driver::Press(Key::Enter);
  EXPECT_EQ(State().pendingChanges, 0);
  for (const Key key : {Key::Enter, Key::Down, Key::Enter}) driver::Press(key);
  EXPECT_EQ(Shown(kKind), "0,1,0,0,0");
  driver::Press(Key::Left);
  EXPECT_EQ(grid.Editor().cellEditor.Text(), "fancy");
}

TEST_F(GridInputTest, AListOpensOnlyUnderACellThatIsWhollyInView) {
  const ui::Rect cell = Cell(2, kKind);
  driver::Click(grid, cell.Center());
  driver::MouseDown(grid, GridLayout::ListButtonRect(cell).Center());
  driver::MouseUp(grid, cell.Center());  // Let go off the button: the cell waits for Enter.
  ASSERT_EQ(grid.cellEditState, CellEditState::Chooser);
  // Four pixels of the cell are cut off at the right, which is enough to keep the list shut.
  grid.SetBounds({0, 0, cell.right - 4, 300});
  driver::Press(Key::Enter);
  EXPECT_FALSE(grid.Editor().valueChooser.Exists());
  grid.SetBounds({0, 0, 600, 300});
  driver::Press(Key::Enter);
  EXPECT_TRUE(grid.Editor().valueChooser.Exists());
}

TEST_F(GridInputTest, MarksFollowShiftAndControl) {
  ClickHead(2);
  driver::Press(Key::Down, driver::kShift);
  driver::Press(Key::Down, driver::kShift);
  EXPECT_EQ(Marked(), "2,3,4");
  driver::Press(Key::Up, driver::kShift);
  EXPECT_EQ(Marked(), "2,3");
  // The range runs from row 2, where it was begun, to the clicked row 1, so row 3 drops out.
  // Control then adds 5 and takes 2 away: 1,2 becomes 1,2,5 and then 1,5.
  ClickHead(1, driver::kShift);
  ClickHead(5, driver::kControl);
  ClickHead(2, driver::kControl);
  EXPECT_EQ(Marked(), "1,5");
  EXPECT_EQ(driver::PixelAt(grid, Cell(5, kName).Center()), ui::Rgb(10, 36, 106));
  EXPECT_EQ(driver::PixelAt(grid, Cell(4, kName).Center()), ui::kWhite);
  driver::SavePicture(stage, "grid-marks");
  ClickHead(3);
  EXPECT_EQ(Marked(), "3");
}

TEST_F(GridInputTest, AMarkedCurrentRowIsSelectedButForTheCellInEdit) {
  constexpr ui::Color kSelected = ui::Rgb(10, 36, 106);
  ClickHead(2);
  driver::Press(Key::Down, driver::kShift);
  driver::Press(Key::Right);
  driver::Type("8");
  ASSERT_EQ(Marked(), "2,3");
  const struct {
    int row;
    Column column;
    ui::Color colour;
  } cells[] = {{3, kId, ui::kWhite}, {3, kName, kSelected}, {2, kId, kSelected}, {1, kName, ui::kWhite}};
  for (const auto& [row, column, colour] : cells) {
    EXPECT_EQ(driver::PixelAt(grid, Cell(row, column).Center()), colour) << row << "," << column;
  }
  driver::Press(Key::Enter);  // A written cell ends the marks.
  EXPECT_EQ(Marked(), "");
  EXPECT_EQ(driver::PixelAt(grid, Cell(3, kId).Center()), kSelected);
  EXPECT_EQ(driver::PixelAt(grid, Cell(3, kName).Center()), ui::kWhite);
  EXPECT_EQ(driver::PixelAt(grid, Cell(2, kId).Center()), ui::kWhite);
}

TEST_F(GridInputTest, TheHeaderSortsAndResizes) {
  const ui::Point header{Cell(1, kName).Center().x, 10};
  driver::Click(grid, header);
  driver::Click(grid, header);
  EXPECT_EQ(Shown(), "5,4,3,2,1");
  // The cursor stays with its row: the one with id 1 was first and is now fifth.
  EXPECT_EQ(grid.currentRow, 5);
  // Let go below the header, the press does not sort, so the direction stays as it was.
  driver::Drag(grid, header, {header.x, 100});
  EXPECT_EQ(grid.GetColumn(kName)->sortDirection, SortDirection::Descending);
  driver::Click(grid, header);
  EXPECT_EQ(Shown(), "1,2,3,4,5");

  const int border = Cell(1, kName).right;
  // The drag counts the distance and not the place: begun one pixel beside the border, 30 pixels
  // to the right turn a width of 100 into 130.
  driver::Drag(grid, {border + 1, 10}, {border + 31, 10});
  driver::Drag(grid, {Cell(1, kId).right, 10}, {5, 10});
  EXPECT_FALSE(driver::TrackerOf(grid));
  CEsXmlDocument saved;
  ASSERT_TRUE(grid.SaveColumnWidths(saved, "things"));
  EXPECT_EQ(saved.FindNode("colwidth")->Int("name"), 130);
  EXPECT_EQ(saved.FindNode("colwidth")->Int("id"), 26);
}

// Another window taking the mouse keeps a dragged width, but sorts and opens nothing.
TEST_F(GridInputTest, ALostMouseEndsAGestureWithoutActing) {
  ui::Window popup;
  ASSERT_TRUE(popup.CreatePopup(&grid));
  popup.SetBounds(ui::Rect::At(grid.ToScreen({0, 320}), {80, 40}));
  // The button is let go over the popup, so the grid does not get the release.
  const auto takeMouse = [&] {
    popup.Show();
    driver::MouseUp(popup, {3, 3});
    popup.Hide();
  };

  const ui::Point header{Cell(1, kName).Center().x, 10};
  driver::MouseDown(grid, header);
  takeMouse();
  EXPECT_EQ(grid.GetColumn(kName)->sortDirection, SortDirection::None);
  EXPECT_FALSE(grid.GetColumn(kName)->headerDown);

  const int border = Cell(1, kName).right;
  driver::MouseDown(grid, {border, 10});
  driver::MoveMouse(grid, {border + 40, 10});
  takeMouse();
  EXPECT_EQ(grid.GetColumn(kName)->width, 140);
  EXPECT_FALSE(driver::TrackerOf(grid));

  // Asked for only now, since the name column has grown by 40 and pushed this one to the right.
  const ui::Rect kind = Cell(2, kKind);
  driver::Click(grid, kind.Center());
  driver::MouseDown(grid, GridLayout::ListButtonRect(kind).Center());
  takeMouse();
  EXPECT_FALSE(grid.Editor().valueChooser.Exists());
  EXPECT_FALSE(grid.listButtonDown);
  EXPECT_EQ(Shown(), "1,2,3,4,5");
}

// A click during a load turns the header's order, and the rows follow it once they are all in.
TEST_F(GridInputTest, AHeaderClickedDuringALoadSortsWithTheLoad) {
  std::latch release(1);
  // Holds the loading thread after a row until the latch is counted down; from then on wait()
  // returns at once.
  flaky.afterRow = [&] { release.wait(); };
  grid.Reload();
  // Not an ASSERT, whose return would leave the loading thread waiting on a latch that is not
  // counted down.
  EXPECT_TRUE(driver::WaitUntil([&] { return grid.dataSet.table.GetRowCount() == 1; }));
  const ui::Point header{Cell(1, kId).Center().x, 10};
  driver::Click(grid, header);
  driver::Click(grid, header);
  EXPECT_EQ(grid.GetColumn(kId)->sortDirection, SortDirection::Descending);
  release.count_down();
  AwaitLoad();
  EXPECT_EQ(Shown(), "5,4,3,2,1");
}

TEST_F(GridInputTest, ScrollsByRowsAndNeverPastTheLastPage) {
  grid.ShowRows(Rows(1000));  // Ten whole rows are in view.
  // Ten rows of a thousand are 163.84 of 16384, cut to 163.
  EXPECT_EQ(grid.ScrollBar(Axis::Vertical), (ui::ScrollRange{16384, 163, 0}));
  driver::Press(Key::PageDown);
  driver::TurnWheel(grid, {200, 100}, 2 * ui::kWheelNotch);
  EXPECT_EQ(grid.firstRow, 9);
  // 8192 is half of 16384, so 500 rows lie above the view and row 501 comes first.
  driver::Scroll(grid, Axis::Vertical, ScrollAction::Thumb, 8192);
  EXPECT_EQ(grid.firstRow, 501);
  driver::Press(Key::End, driver::kControl);
  // The last page begins at 1000 - 10 + 1 = 991, and neither the wheel nor a line step goes beyond
  // it.
  EXPECT_EQ(grid.firstRow, 991);
  driver::TurnWheel(grid, {200, 100}, -ui::kWheelNotch);
  driver::Scroll(grid, Axis::Vertical, ScrollAction::LineForward);
  EXPECT_EQ(grid.firstRow, 991);
  driver::SavePicture(stage, "grid-end");
}

// Paging moves the view and not the current row, so ctrl+Home on the first row, or ctrl+End on the last,
// must still bring the view to it.
TEST_F(GridInputTest, TheHomeKeysBringTheViewToTheRowTheyName) {
  grid.ShowRows(Rows(1000));  // Ten whole rows are in view.
  // Each case starts where the one before it ended, so their order counts: the second goes from
  // the top to the end, and the last two page up from there.
  const struct {
    Key paging;
    Key named;
    int currentRow;
    int firstRow;
  } cases[] = {{Key::PageDown, Key::Home, 1, 1},
               {Key::PageDown, Key::End, 1000, 991},
               {Key::PageUp, Key::End, 1000, 991},
               {Key::PageUp, Key::Home, 1, 1}};
  for (const auto& [paging, named, currentRow, firstRow] : cases) {
    for (int page = 0; page < 3; ++page) driver::Press(paging);
    EXPECT_NE(grid.firstRow, firstRow);
    driver::Press(named, driver::kControl);
    EXPECT_EQ(std::pair(grid.currentRow, grid.firstRow), std::pair(currentRow, firstRow));
  }
}

TEST_F(GridInputTest, ScrollsByWholeColumns) {
  grid.Reset();
  for (int i = 0; i < 10; ++i) grid.AddColumn({*table.GetField(kName), "things"});
  grid.Refresh();
  // Each column is 100 wide, so 450 hold four whole ones and half of a fifth.
  grid.SetBounds({0, 0, 450 + 66, 300});
  // With ten columns and four whole ones in view, the view can start at 10 - 4 + 1 = 7 at most:
  // one page goes from 1 to 5, and the next would reach 9 but stops at 7.
  const std::pair<ScrollAction, int> steps[] = {
      {ScrollAction::PageForward, 5}, {ScrollAction::PageForward, 7}, {ScrollAction::LineForward, 7},
      {ScrollAction::LineBack, 6},    {ScrollAction::PageBack, 2},    {ScrollAction::LineForward, 3}};
  for (const auto& [action, firstColumn] : steps) {
    driver::Scroll(grid, Axis::Horizontal, action);
    EXPECT_EQ(grid.firstColumn, firstColumn);
  }
  driver::Scroll(grid, Axis::Horizontal, ScrollAction::Thumb, 16384);
  EXPECT_EQ(grid.firstColumn, 7);
  // All ten columns fit now, so the view falls back to the first one and the bar goes away.
  grid.SetBounds({0, 0, 1200, 300});
  EXPECT_EQ(grid.firstColumn, 1);
  EXPECT_FALSE(grid.ScrollBar(Axis::Horizontal));
}

}  // namespace
}  // namespace zorvane::test
