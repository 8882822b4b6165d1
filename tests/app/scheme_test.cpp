/*
 * Drives the scheme editor and the picking dialogs through simulated clicks and typing, then
 * checks the stored scheme text, the rows picked and the messages shown. The small helpers act on
 * whichever dialog they are given, and the two Build functions combine them into the red and blue
 * halves of one scheme. The first test saves that scheme in one run of the window and reads it
 * back in a second, so the second run depends on the first. What a dialog should do is registered
 * with OnNextDialog before the click or command that opens it.
 */
#include "app/main_window_fixture.h"
#include "dialogs/filters/keypad_dialogs.h"
#include "dialogs/filters/source_filter_list_dlg.h"
#include "dialogs/picking/pick_dlg.h"
#include "dialogs/scheme/number_source_page.h"
#include "dialogs/scheme/scheme_editor_dlg.h"
#include "dialogs/scheme/source_dialogs.h"
#include "model/texts/text_ids.h"

namespace zorvane::test {
namespace {

namespace driver = ui::driver;
using Page = CNumberSourcePage;

constexpr int kSchemesTab = 5;
// Node numbers count from one, as Visit subtracts one before it indexes: 4 is the fourth top-level
// item of the tree.
constexpr int kRedNode = 4;
constexpr int kBlueNode = 5;

// The control must exist under root, since the result of the search is dereferenced unchecked.
CSimpleListView& List(ui::Window& root, int id) { return *driver::Find<CSimpleListView>(&root, id); }

// Scrolls first and measures afterwards, so the point is where the cell lies once it is in view.
// The id must be in the list.
ui::Point Reveal(CSimpleListView& list, int id) {
  const CSimpleListItem* cell = list.Model().FindById(id);
  list.EnsureVisible(cell);
  return list.Model().CellRect(*cell).Center();
}

// The first click is plain and starts a new selection; the later ones hold Control and add to it.
// For {1, 5} that is a plain click on 1, then Control and 5. Repeating the first id later in the
// list would start the selection over. An empty list clicks nothing.
void SelectCells(CSimpleListView& list, const std::vector<int>& ids) {
  for (const int id : ids) driver::Click(list, Reveal(list, id), {.control = id != ids.front()});
}

void AddBalls(ui::Dialog& dialog, const std::vector<int>& numbers) {
  SelectCells(List(dialog, TwoListPicker::kAvailableList), numbers);
  driver::Click(*driver::Find<ui::Button>(&dialog, TwoListPicker::kAddButton));
}

// The picture is taken before OK closes the dialog. The check for clipped text does not stop the
// function when it fails, so OK is still clicked.
void Confirm(ui::Dialog& dialog, std::string_view picture) {
  EXPECT_THAT(driver::ClippedTexts(dialog), testing::IsEmpty());
  driver::SavePicture(dialog, picture);
  driver::Click(dialog.Item(ui::kIdOk));
}

void Visit(ui::Dialog& editor, int node) {
  auto& tree = editor.Item<ui::TreeView>(EditorFrame::kTree);
  driver::Click(tree, tree.Reveal(tree.ChildrenOf(ui::TreeItem::None).at(node - 1)).Center());
}

// Two dialogs open one from the other, so the handler for the keypad is registered inside the
// handler for the list, just before the click that opens it. The handlers hold their own copies of
// call.
void AddSourceFilter(ui::Dialog& dialog, const std::string& call) {
  driver::OnNextDialog([call](ui::Dialog& list) {
    driver::OnNextDialog([call](ui::Dialog& keypad) {
      driver::Retype(keypad.Item<ui::Edit>(KeypadDialog::kExpressionEdit), call);
      Confirm(keypad, "scheme_source_keypad");
    });
    driver::Click(list.Item(CSourceFilterListDlg::kAddButton));
    Confirm(list, "scheme_source_filters");
  });
  driver::Click(dialog.Item(CResultSourceDlg::kFiltersButton));
}

// The order matters: the fixed source takes positions 1 and 5 first, which leaves 2, 3, 4 and 6 to
// the active one. The repeat limit is set last, yet stands first in the saved text, as R{5(0)}.
void BuildRedSources(Page& page) {
  CSimpleListView& positions = List(page, Page::kPositionList);
  SelectCells(positions, {1, 5});
  driver::OnNextDialog([](ui::Dialog& dialog) {
    AddBalls(dialog, {8, 20}), Confirm(dialog, "scheme_fixed");
  });
  driver::Click(page.Item(Page::kFixedButton));

  // Position 1 already belongs to the fixed source and 2 is still free; a selection that mixes the
  // two must not allow an active source.
  SelectCells(positions, {1, 2});
  EXPECT_FALSE(page.Item(Page::kActiveButton).IsEnabled());
  driver::DoubleClick(positions, Reveal(positions, 2));  // Selects every free position.
  driver::OnNextDialog([](ui::Dialog& dialog) {
    AddBalls(dialog, {1, 2, 3, 4, 5, 6});
    AddSourceFilter(dialog, ":FunNumberSourceKillOneNumber(6)");
    SelectCells(List(dialog, TwoListPicker::kChosenList), {1});
    driver::Retype(dialog.Item<ui::Edit>(CResultSourceDlg::kStepEdit), "2");
    driver::Click(dialog.Item(CResultSourceDlg::kRaiseBox));
    driver::Retype(dialog.Item<ui::Edit>(CResultSourceDlg::kWeightEdit), "3");
    // The first weight, 3, gets no Enter of its own before the selection moves to number 2. The
    // saved text must still hold it, as 1(3+2): weight 3, raised by step 2.
    SelectCells(List(dialog, TwoListPicker::kChosenList), {2});
    driver::Retype(dialog.Item<ui::Edit>(CResultSourceDlg::kWeightEdit), "7");
    driver::Press(ui::Key::Enter);
    Confirm(dialog, "scheme_active");
  });
  driver::Click(page.Item(Page::kActiveButton));

  driver::OnNextDialog([](ui::Dialog& dialog) {
    AddBalls(dialog, {5});
    SelectCells(List(dialog, TwoListPicker::kChosenList), {5});
    driver::Choose(dialog.Item<ui::DropList>(CMaxRepeatDlg::kLimitList), 0);
    Confirm(dialog, "scheme_repeats");
  });
  driver::DoubleClick(List(page, Page::kRepeatList), {5, 5});
}

// Types a source, deletes it, and gives its position another.
void BuildBlueSource(Page& page) {
  driver::Retype(page.Item<ui::Edit>(Page::kCodeEdit), "T[1]{9}");
  driver::Press(ui::Key::Enter);
  CSimpleListView& positions = List(page, Page::kPositionList);
  driver::DoubleClick(positions, Reveal(positions, 1));
  driver::Click(page.Item(Page::kDeleteButton));
  // This source is confirmed without any balls; the 7 comes from the Modify step below, which
  // gives D[1;1]{7}.
  driver::OnNextDialog([](ui::Dialog& dialog) { driver::Click(dialog.Item(ui::kIdOk)); });
  driver::Click(page.Item(Page::kFixedButton));
  driver::OnNextDialog(
      [](ui::Dialog& dialog) { AddBalls(dialog, {7}), driver::Click(dialog.Item(ui::kIdOk)); });
  driver::Click(page.Item(Page::kModifyButton));
}

TEST_F(MainWindowTest, ASchemeIsBuiltInItsEditorSavedReopenedAndPickedWith) {
  Run([this] {
    for (const AppCommand command :
         {AppCommand::NewScheme, AppCommand::EditScheme, AppCommand::PickByScheme}) {
      msg::kAppCommand.SendToParent(Pages().Shell(), command);  // Without a scheme page, nothing opens.
    }
    ImportAndSave(DrawLines(1, 5));
    Pages().AddSchemePage("策略"_gbk);
    OpenTab(kSchemesTab);
    AwaitRows(*Pages().Schemes(), 0);
    // Registered before the add button is pressed. Each node is visited before its page is looked
    // up, so that the Build functions work on the page of that node.
    driver::OnNextDialog([](ui::Dialog& editor) {
      Visit(editor, kBlueNode);
      BuildBlueSource(*driver::Find<Page>(&editor));
      Visit(editor, kRedNode);
      BuildRedSources(*driver::Find<Page>(&editor));
      Confirm(editor, "scheme_editor");
    });
    Press("添加"_gbk);
    Press("保存修改"_gbk);
  });

  Run([this] {
    Pages().AddSchemePage("策略"_gbk);
    OpenTab(kSchemesTab);
    CIDataWindowCntCoreScheme& grid = *Pages().Schemes();
    AwaitRows(grid, 1);
    // A copy, taken before the editor opens, to compare with the row after an edit that changes
    // nothing.
    const CDataRow saved = grid.dataSet.table.GetRowAt(1).value();
    EXPECT_EQ(grid.dataSet.table.GetCellByName(1, "red00"),
              "R{5(0)}D[2;1,5]{8,20}T[4;2,3,4,6]{1(3+2),2(7),3,4,5,6}>>:FunNumberSourceKillOneNumber(6)");
    EXPECT_EQ(grid.dataSet.table.GetCellByName(1, "blue00"), "D[1;1]{7}");
    driver::OnNextDialog([](ui::Dialog& editor) {
      // Goes one node past the blue one, so nodes 1 to 6 are each shown and pictured before OK.
      for (int node = 1; node <= kBlueNode + 1; ++node) {
        Visit(editor, node);
        driver::SavePicture(editor, "scheme_page" + std::to_string(node));
      }
      driver::Click(editor.Item(ui::kIdOk));
    });
    Press("编辑"_gbk);
    EXPECT_EQ(grid.dataSet.table.GetRowAt(1)->values, saved.values);

    for (const auto& [command, page] :
         {std::pair{AppCommand::PickByScheme, PickPageKind::SinglePeriod},
          std::pair{AppCommand::PickBySchemeMulti, PickPageKind::MultiPeriod}}) {
      driver::OnNextDialog([](ui::Dialog& dialog) { Confirm(dialog, "scheme_pick"); });
      msg::kAppCommand.SendToParent(Pages().Shell(), command);
      const CDataTable& shown = Pages().Picks(page).dataSet.table;
      // The rows are waited for, not expected as soon as the command returns. A failure here
      // leaves only this run; the check for messages at the end of the test still takes place.
      ASSERT_TRUE(driver::WaitUntil([&shown] { return shown.GetRowCount() > 0; }));
      std::set<std::string> picks;
      for (const CDataRow& row : shown.CopyRows()) {
        const auto cell = [&](const char* column) { return row.GetValue(shown.FindColumn(column)); };
        if (cell("class") != "1000" || cell("red01").empty()) continue;  // a draw or a summary
        std::string numbers;
        for (const char* column : {"red01", "red02", "red03", "red04", "red05", "red06", "blue01"}) {
          numbers += cell(column) + ' ';
        }
        // A set, so equal picks count once however many rows repeat them.
        picks.insert(numbers);
      }
      // The scheme leaves one possible result. Reds 8 and 20 are fixed, and four more come from 1
      // to 6, where the filter removes 6 and the repeat limit of 0 rules out 5. That leaves 1, 2,
      // 3 and 4, with blue 7. The trailing space comes from the joining above.
      EXPECT_THAT(picks, testing::ElementsAre("01 02 03 04 08 20 07 "));
    }
  });
  EXPECT_THAT(driver::TakeMessages(), testing::IsEmpty());
}

TEST_F(MainWindowTest, PickingBySchemeSaysWhatIsMissingAndPostsNothing) {
  Run([this] {
    ImportAndSave(DrawLines(1, 5));
    Pages().AddSchemePage("策略"_gbk);
    OpenTab(kSchemesTab);
    CIDataWindowCntCoreScheme& grid = *Pages().Schemes();
    AwaitRows(grid, 0);
    // Sends the command, checks that no pick run has started, and hands back the messages shown,
    // so each case below covers both.
    const auto pick = [this] {
      msg::kAppCommand.SendToParent(Pages().Shell(), AppCommand::PickByScheme);
      EXPECT_FALSE(Session().Work(PickPageKind::SinglePeriod).IsPicking());
      return driver::TakeMessages();
    };
    // No dialog handler is registered here: with an empty grid the message is all that should
    // appear.
    EXPECT_THAT(pick(), testing::ElementsAre(CTextTable::GetText(texts::kNoSchemes)));

    const CTableSchema& table = *Session().Lottery().schemas.FindTable(table_key::kScheme);
    CDataRow scheme = table.NewDefaultRow();
    scheme.key = "S1";
    // Only the first pair names its type; the others take theirs from it. The key S1 matches aid S
    // followed by id 1.
    for (const auto& [column, text] : {std::pair{"aid", "S"}, {"id", "1"}, {"name", "s"}}) {
      scheme.SetValue(table.PositionOfField(column), text);
    }
    ASSERT_TRUE(grid.dataSet.table.InsertRow(-1, scheme));
    const struct {
      void (*answer)(ui::Dialog&);
      int message;
    } cases[] = {{[](ui::Dialog& dialog) {
                    auto& choices = dialog.Item<ui::DropList>(PickDialog::kSinglePeriod.choices);
                    choices.Select(-1);
                    // Called by hand after the choice is cleared, so that the dialog's own handler
                    // runs for it.
                    choices.onSelect();
                  },
                  texts::kNoSchemeChosen},
                 {[](ui::Dialog& dialog) {
                    driver::Retype(dialog.Item<ui::Edit>(PickDialog::kSinglePeriod.target), "0");
                  },
                  texts::kInvalidTarget}};
    // Each case spoils one input and then clicks OK, and exactly one message must follow.
    for (const auto& [answer, message] : cases) {
      driver::OnNextDialog(
          [answer](ui::Dialog& dialog) { answer(dialog), driver::Click(dialog.Item(ui::kIdOk)); });
      EXPECT_THAT(pick(), testing::ElementsAre(CTextTable::GetText(message)));
    }
  });
}

}  // namespace
}  // namespace zorvane::test
