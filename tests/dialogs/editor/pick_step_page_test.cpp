/*
 * Plays a user working on the page of a single pick step and compares the code text that results.
 * EditStep opens the rule editor on a starting code, runs a lambda against the page and returns
 * what was stored, so expectations inside the lambda see the live controls and those after it see
 * the stored text. Dialogs are handled by registering a player first and then making the click or
 * menu choice that opens them. The tests of StepEdits at the end need no window and call
 * SetAdjustValues directly.
 */
#include "dialogs/steps/pick_step_page.h"

#include "dialogs/steps/ball_dialogs.h"
#include "dialogs/steps/step_edits.h"
#include "list_moves.h"
#include "rule_editor_fixture.h"

namespace zorvane {
namespace {

using namespace ui::driver;
using namespace test::moves;
using test::Columns;
using testing::ElementsAre;
using Page = CPickStepPage;
using Picker = TwoListPicker;

// Inheriting the constructors lets a derived fixture run the same helpers on another lottery, as
// DigitsStepPageTest does.
class PickStepPageTest : public test::RuleEditorFixture {
 protected:
  using RuleEditorFixture::RuleEditorFixture;

  // The first item's column after `play` has worked on its only step.
  std::string EditStep(const std::string& code, const std::function<void()>& play) {
    // The name comes from the lottery's first group rather than from a literal, because the
    // derived fixture uses a lottery with other columns.
    const std::string column = lottery_.Context().balls.GetGroupAt(1)->GetColumnName(1);
    const Columns changed = Edit({{column, code}}, column, [&] {
      // The step's page has to be on show before `play` runs, since `play` reaches its controls
      // through Shown.
      Visit(Node({7, 1, 1, 1}));
      play();
    });
    // An empty result means that no column changed, so the starting code still stands. A test that
    // expects its starting code back therefore also passes when nothing was written.
    return changed.empty() ? code : changed.at(column);
  }

  // `play` is copied into the inner lambda because the dialog only opens after this function has
  // returned. Enter goes to whatever has the focus when `play` ends, so a player that moves the
  // focus must leave it where Enter confirms.
  static void AcceptNextDialogAfter(const std::function<void(ui::Dialog&)>& play) {
    OnNextDialog([play](ui::Dialog& dialog) {
      play(dialog);
      Press(ui::Key::Enter);
    });
  }
  void DoubleClickIn(int view) { DoubleClick(*Find<ui::Window>(&Shown<Page>(), view), {100, 12}); }
  // Hides the Open of test::moves inside the tests of this fixture. The player is registered
  // before the double click, since the dialog which that click brings up is the one to be played.
  void Open(int view, const std::function<void(ui::Dialog&)>& play) {
    AcceptNextDialogAfter(play);
    DoubleClickIn(view);
  }
  std::vector<int> Cells(int view) const { return Shown<CSimpleListView>(view).Model().Numbers(); }
  // Items are counted from 1, so the loop includes GetCount(). A plain number has an empty text
  // here; an entry such as a source filter carries its caption.
  std::vector<std::string> CellTexts(int view) const {
    std::vector<std::string> texts;
    const CSimpleListModel& cells = Shown<CSimpleListView>(view).Model();
    for (int i = 1; i <= cells.GetCount(); ++i) texts.push_back(cells.GetAt(i)->GetPainter()->text);
    return texts;
  }
  ui::DropList& List(int id) const { return Shown<ui::DropList>(id); }
  // The menu choice is registered ahead of the right click, in the same order as for dialogs.
  void RegionCommand(std::string_view item) {
    ChooseFromNextMenu(item);
    RightClick(Shown<CArrayMapTreeListView>(), {100, 12});
  }
};

TEST_F(PickStepPageTest, BuildsAStepWithoutTyping) {
  const std::string code = EditStep("?1", [&] {
    Choose(List(Page::kRequirementList), 1);
    Choose(List(Page::kSortList), 1);
    Choose(List(Page::kTakeList), 1);
    Open(Page::kSourceView, [](ui::Dialog& dialog) {
      Add(dialog, {9, 30});
      Add(dialog, {4, 5});
      Remove(dialog, {5});
      // With 9, 30 and 4 taken out, the available list runs 1, 2, 3, 5, so the returned 5 is back
      // at its sorted place, the fourth.
      EXPECT_EQ(ListOf(dialog, Picker::kAvailableList).Model().GetAt(4)->GetNumber(), 5);
      Look(dialog, "pick_source");
    });
    Open(Page::kRegionView, [](ui::Dialog& dialog) {
      Choose(dialog.Item<ui::DropList>(BallPickDialog::kRegionSetList), 1);
      Choose(dialog.Item<ui::DropList>(BallPickDialog::kRegionList), 1);
      Click(*Find<ui::Button>(&dialog, Picker::kAddButton));
      Click(dialog.Item(CPreferredNumbersDlg::kForcedBox));
      Look(dialog, "preferred_numbers");
    });
    Open(Page::kTakeOrderView, [](ui::Dialog& dialog) {
      Add(dialog, {2, 3, 33});
      Look(dialog, "value_pick");
    });
    Open(Page::kRepeatView, [](ui::Dialog& dialog) {
      SelectCells(ListOf(dialog, 0), {3});
      Look(dialog, "value_list");
    });
    Choose(List(Page::kDirectionList), 1);
    Open(Page::kAdjustView, [](ui::Dialog& dialog) { Add(dialog, {-2}); });
    EXPECT_THAT(Cells(Page::kSourceView), ElementsAre(9, 30, 4));
    Look(*editor_, "pick_step_page");
  });
  // The source keeps the order of adding, 9,30,4, without the removed 5. The 1 of the starting
  // code joins 2, 3 and 33, and neighbouring numbers fold into a range: 1~3,33. The repeat of 3
  // becomes (3), and the added -2 joins the initial 0 as {-2,0}.
  EXPECT_EQ(code, "@{@parity.even}${9,30,4}!?-{1~3,33}(3)-{-2,0}");
  // Read back and written anew, the step is the same.
  const auto rewrite = [&] {
    // Entry 1 is what the first pass left selected, so entry 0 comes first to make a real change
    // before going back.
    for (const int line : {0, 1}) Choose(List(Page::kTakeList), line);
  };
  EXPECT_EQ(EditStep(code, rewrite), code);
}

TEST_F(PickStepPageTest, TypedCodeIsShownInTheControlsAndStoredUnchecked) {
  const std::string code = EditStep("?1", [&] {
    Retype(CodeLine(), "!2-{4~5}(2)-3");
    Press(ui::Key::Enter);
    EXPECT_EQ(List(Page::kSortList).Selection(), 2);
    EXPECT_EQ(List(Page::kDirectionList).Selection(), 1);
    EXPECT_THAT(Cells(Page::kTakeOrderView), ElementsAre(4, 5));
    // The trailing -3 is split over two controls: its sign selects entry 1 of the direction list,
    // and the view shows the plain 3.
    EXPECT_THAT(Cells(Page::kAdjustView), ElementsAre(3));

    // Going straight from the line to a list must not lose what was typed.
    Retype(CodeLine(), "+7");
    Open(Page::kRepeatView, [](ui::Dialog& dialog) { SelectCells(ListOf(dialog, 0), {2}); });
    EXPECT_EQ(CodeLine().Text(), "+7(2)");
    Retype(CodeLine(), "+8");
    // Entry 1 of the take list stands for the leading minus, so the +8 typed just before turns
    // into -8. Had the typed text been lost, the result would still carry the older 7.
    Choose(List(Page::kTakeList), 1);
    EXPECT_EQ(CodeLine().Text(), "-8");
    // No Enter follows, so closing the editor has to pick the text up from the line itself.
    Retype(CodeLine(), "oops");
  });
  EXPECT_EQ(code, "oops");
}

// Numbers that source filters add are part of the step's source as much as its own: the box shows both, as
// the step is opened and once its filters are edited.
TEST_F(PickStepPageTest, TheSourceBoxShowsTheSourceFiltersToo) {
  const std::string adding = ":FunNumberSourceAddSomeNumber({1,2,3,4,5,6,7,8})";
  const std::string filter = "号源过滤 "_gbk + adding;
  const std::string code = EditStep("$>>" + adding + "?1", [&] {
    EXPECT_THAT(CellTexts(Page::kSourceView), ElementsAre(filter));
    Open(Page::kSourceView, [](ui::Dialog& dialog) { Add(dialog, {9}); });
    // A number of the step's own comes first and has no text; the filter follows as an item with
    // number 0 and its caption as text.
    EXPECT_THAT(Cells(Page::kSourceView), ElementsAre(9, 0));
    EXPECT_THAT(CellTexts(Page::kSourceView), ElementsAre("", filter));
    // Confirms the filter dialog without touching anything, which must leave the box and the code
    // as they were.
    OnNextDialog([](ui::Dialog& dialog) { Click(dialog.Item(ui::kIdOk)); });
    Click(Shown<ui::Button>(Page::kSourceFilterButton));
    EXPECT_THAT(CellTexts(Page::kSourceView), ElementsAre("", filter));
  });
  EXPECT_EQ(code, "${9}$>>" + adding + "?1");
}

TEST_F(PickStepPageTest, ACancelledDialogChangesNothing) {
  const std::string code = EditStep("{parity.odd}${2}+1", [&] {
    // These four open dialogs with two lists, so the same Add works in each. The repeat view is
    // left out because its dialog has a single list. OnNextDialog is used directly since Open
    // would press Enter and confirm.
    for (const int view : {Page::kSourceView, Page::kRegionView, Page::kTakeOrderView, Page::kAdjustView}) {
      OnNextDialog([](ui::Dialog& dialog) { Add(dialog, {4}); });
      DoubleClickIn(view);
    }
  });
  EXPECT_EQ(code, "{parity.odd}${2}+1");
}

TEST_F(PickStepPageTest, AStepHasOneRegionWhichIsNamedByItsNumbers) {
  EditStep("{parity.odd}+1", [&] {
    DoubleClick(Shown<CArrayMapTreeListView>(), {100, 60});
    Open(Page::kRegionView, [](ui::Dialog& dialog) { Remove(dialog, {33}); });
    // Without 33 the numbers no longer match the odd region, so its name disappears from the code;
    // adding 33 again brings the name back.
    EXPECT_THAT(CodeLine().Text(), testing::Not(testing::HasSubstr("parity")));
    AcceptNextDialogAfter([](ui::Dialog& dialog) { Add(dialog, {33}); });
    RegionCommand("修改"_gbk);
    EXPECT_EQ(CodeLine().Text(), "{parity.odd}+1");
    RegionCommand("删除"_gbk);
    EXPECT_EQ(CodeLine().Text(), "+1");

    AcceptNextDialogAfter([](ui::Dialog& dialog) { Add(dialog, {2}); });
    RegionCommand("添加"_gbk);
    // Taking away the last number removes the region itself, not just its content: the code ends
    // as +1 with no empty braces.
    Open(Page::kRegionView, [](ui::Dialog& dialog) { Remove(dialog, {2}); });
    EXPECT_EQ(CodeLine().Text(), "+1");
  });
}

TEST_F(PickStepPageTest, ARegionOfTheGroupIsHighlightedInBothLists) {
  const std::string code = EditStep("{@parity.odd}+1", [&] {
    // No Enter is pressed after these selections, so the code has to stay as it was.
    OnNextDialog([](ui::Dialog& dialog) {
      EXPECT_TRUE(dialog.Item<ui::CheckBox>(CPreferredNumbersDlg::kForcedBox).IsChecked());
      auto& sets = dialog.Item<ui::DropList>(BallPickDialog::kRegionSetList);
      auto& regions = dialog.Item<ui::DropList>(BallPickDialog::kRegionList);
      const auto selected = [&dialog] {
        return std::pair(ListOf(dialog, Picker::kChosenList).Model().GetSelectedCount(),
                         ListOf(dialog, Picker::kAvailableList).Model().GetSelectedCount());
      };
      Choose(sets, 1);
      // The pair holds the selected counts of the chosen and the available list. Of the 33 numbers
      // 17 are odd and already chosen, while the 16 even ones are still available, so the
      // highlight moves from one list to the other.
      EXPECT_EQ(selected(), std::pair(17, 0));  // The odd numbers, the first region.
      Choose(regions, 1);
      EXPECT_EQ(selected(), std::pair(0, 16));
      Choose(sets, 0);
      EXPECT_EQ(regions.Selection(), -1);
      EXPECT_EQ(selected(), std::pair(0, 0));
    });
    DoubleClickIn(Page::kRegionView);
  });
  EXPECT_EQ(code, "{@parity.odd}+1");
}

// The ids of the windows that Tab reaches from `first`, first included.
std::vector<int> TabStopsFrom(ui::Window& first, int count) {
  first.SetFocus();
  std::vector<int> reached;
  for (int stop = 0; stop < count; ++stop) {
    // The id is read before Tab is pressed, which is how `first` gets included; -1 stands for no
    // focus at all. The last Tab leaves the focus one stop beyond the ids returned.
    reached.push_back(ui::Window::Focused() ? ui::Window::Focused()->Id() : -1);
    Press(ui::Key::Tab);
  }
  return reached;
}

TEST_F(PickStepPageTest, TabGoesDownThePageAndThroughItsDialogs) {
  EditStep("+1", [&] {
    EXPECT_THAT(
        TabStopsFrom(Shown<CSimpleListView>(Page::kSourceView), 12),
        ElementsAre(Page::kSourceView, Page::kSourceFilterButton, Page::kRequirementList, Page::kRegionView,
                    Page::kSortList, Page::kTakeList, Page::kTakeOrderView, Page::kDirectionList,
                    Page::kAdjustView, Page::kRepeatView, Page::kCodeEdit, Page::kViewEncodingButton));
    Open(Page::kSourceView, [](ui::Dialog& dialog) {
      EXPECT_THAT(TabStopsFrom(ListOf(dialog, Picker::kChosenList), 8),
                  ElementsAre(Picker::kChosenList, BallPickDialog::kRegionSetList,
                              BallPickDialog::kRegionList, Picker::kAddButton, Picker::kRemoveButton,
                              Picker::kAvailableList, ui::kIdOk, ui::kIdCancel));
      // The eighth Tab has moved the focus on past Cancel, and Open is about to press Enter, so
      // the focus goes back to the list.
      ListOf(dialog, Picker::kChosenList).SetFocus();
    });
    Open(Page::kRepeatView, [](ui::Dialog& dialog) {
      EXPECT_THAT(TabStopsFrom(ListOf(dialog, 0), 3), ElementsAre(0, ui::kIdOk, ui::kIdCancel));
    });
  });
}

class DigitsStepPageTest : public PickStepPageTest {
 protected:
  DigitsStepPageTest() : PickStepPageTest(test::kDigits) {}
};

TEST_F(DigitsStepPageTest, AnOrderedGroupWithRepeatsOffersMore) {
  const std::string code = EditStep("${7}+1", [&] {
    EXPECT_EQ(List(Page::kSortList).TextAt(5), "按该号组结果号码#3历史统计排序"_gbk);
    Choose(List(Page::kSortList), 5);
    Open(Page::kRepeatView, [](ui::Dialog& dialog) { EXPECT_EQ(ListOf(dialog, 0).Model().GetCount(), 30); });
    Open(Page::kSourceView, [](ui::Dialog& dialog) {
      // Here a number stays available after it is added, so 2 can be taken three times. Remove
      // then takes out one copy only, and the chosen list reads 7, 2, 2.
      for (int copy = 0; copy < 3; ++copy) Add(dialog, {2});
      Remove(dialog, {2});
      EXPECT_EQ(ListOf(dialog, Picker::kAvailableList).Model().GetCount(), 10);
      CSimpleListView& chosen = ListOf(dialog, Picker::kChosenList);
      const ui::Rect last = chosen.Model().CellRect(*chosen.Model().GetAt(3));
      // Dropping 6 short of the right edge of the third cell puts the dragged 7 behind the last 2,
      // which gives 2,2,7.
      Drag(chosen, chosen.Model().CellRect(*chosen.Model().GetAt(1)).Center(),
           {last.right - 6, last.Center().y});
    });
  });
  EXPECT_EQ(code, "${2,2,7}!3+1");
}

TEST(StepEdits, AdjustmentValuesKeepOrReverseTheDirection) {
  // One value replaces the adjustment, with its sign reversed when `lowers` is set: -3 becomes 3.
  // No value gives 0. Several values go to the choices, and the adjustment then only carries the
  // direction: 5 stays 5, while 0 becomes -1 if it lowers.
  const struct {
    int before;
    std::vector<int> values;
    bool lowers;
    int after;
  } cases[] = {{2, {-3}, false, -3}, {-2, {-3}, true, 3},   {0, {4}, true, -4},  {0, {4}, false, 4},
               {5, {}, false, 0},    {0, {1, 2}, true, -1}, {5, {1, 2}, true, 5}};
  for (const auto& [before, values, lowers, after] : cases) {
    // The choices start out filled, so the cases with one value or none also prove that old
    // choices are cleared.
    CRulePickStep step{.resultAdjust = before, .adjustChoices = {8, 9}};
    SetAdjustValues(step, values, lowers);
    EXPECT_EQ(step.resultAdjust, after) << before;
    EXPECT_EQ(step.adjustChoices.Numbers(), values.size() > 1 ? values : std::vector<int>{});
  }
}

}  // namespace
}  // namespace zorvane
