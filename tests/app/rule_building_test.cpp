/*
 * Builds a pick rule with nothing but menus, lists and keypads, and checks the code that the
 * editor writes for it. The helpers each fill one page of the editor, and the test strings them
 * together inside the script of the editor's dialog. A second Run finds the saved rule again,
 * shows that opening and accepting it changes nothing, and picks with it. The exported picks are
 * then read number by number and held against what was clicked.
 */
#include <sstream>

#include "app/main_window_fixture.h"
#include "dialogs/choosers/operand_dialogs.h"
#include "dialogs/editor/editor_frame.h"
#include "dialogs/editor/list_moves.h"
#include "dialogs/filters/filter_page.h"
#include "dialogs/filters/keypad_dialogs.h"
#include "dialogs/filters/source_filter_list_dlg.h"
#include "dialogs/picking/pick_dlg.h"
#include "dialogs/requirements/result_req_dialogs.h"
#include "dialogs/requirements/result_req_page.h"
#include "dialogs/steps/ball_dialogs.h"
#include "dialogs/steps/pick_step_page.h"
#include "model/texts/text_ids.h"

namespace zorvane::test {
namespace {

using namespace moves;
using testing::AllOf;
using testing::Each;
using testing::Le;
using testing::Ne;
using StepPage = CPickStepPage;

constexpr int kRequirementsNode = 5;
constexpr int kFiltersNode = 6;
constexpr int kRedNode = 7;

// Gives the first red item a further stage, and opens the one step of that stage.
StepPage& AddStage(ui::Dialog& editor, int stage) {
  auto& tree = editor.Item<ui::TreeView>(EditorFrame::kTree);
  // Each menu choice is set before the right click that opens the menu. The stage's node exists
  // only after the first choice, so the second click cannot come earlier.
  ChooseFromNextMenu("增加选号阶段"_gbk);
  RightClick(tree, NodePoint(tree, {kRedNode, 1}));
  ChooseFromNextMenu("增加选号步骤"_gbk);
  RightClick(tree, NodePoint(tree, {kRedNode, 1, stage}));
  return *Find<StepPage>(&editor);
}

void EditList(StepPage& page, int view, const std::function<void(ui::Dialog&)>& play) {
  OnNextDialog([&](ui::Dialog& dialog) {
    play(dialog);
    Accept(dialog);
  });
  // The double click opens the view's dialog, which runs the script set above and is then
  // accepted.
  DoubleClick(*Find<ui::Window>(&page, view), {100, 12});
}

void SetCounts(StepPage& page, const std::vector<int>& counts) {
  EditList(page, StepPage::kTakeOrderView, [&](ui::Dialog& dialog) {
    // Takes out the entry that the list opens with, so that only the given counts remain.
    Remove(dialog, {1});
    Add(dialog, counts);
  });
}

// Nine or ten of the numbers 1 to 12 but 5, the odd ones first.
void BuildFirstStage(StepPage& page) {
  EditList(page, StepPage::kSourceView, [](ui::Dialog& dialog) {
    Add(dialog, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
  });
  // The dialogs are nested: the button opens the filter list, whose add button opens the keypad.
  // The keys complete the call to FunNumberSourceKillOneNumber(5), and both dialogs have to be
  // accepted for it to reach the step.
  Open(page, StepPage::kSourceFilterButton, [](ui::Dialog& list) {
    Open(list, CSourceFilterListDlg::kAddButton, [](ui::Dialog& keypad) {
      StartCall(keypad, CSourceFilterExpressionDlg::kSourceFunctionButton, "FunNumberSourceKillOneNumber");
      PressKeys(keypad, {"5", ")"});
      Accept(keypad);
    });
    Accept(list);
  });
  EditList(page, StepPage::kRegionView, [](ui::Dialog& dialog) {
    Choose(dialog.Item<ui::DropList>(BallPickDialog::kRegionSetList), 1);
    Click(*Find<ui::Button>(&dialog, TwoListPicker::kAddButton));
  });
  Choose(page.Item<ui::DropList>(StepPage::kRequirementList), 1);
  // Without 5, the numbers 1 to 12 leave five odd and six even ones. Taking the odd ones first,
  // nine or ten numbers hold all five odd ones and at least four even ones, enough for the four
  // and two that the requirement asks for.
  SetCounts(page, {9, 10});
}

void RequireFourOddNumbers(CResultReqPage& page) {
  Open(page, CResultReqPage::kAddButton, [](ui::Dialog& form) {
    // Region 1 is odd and region 2 even, which gives red[parity(odd=4:even=2)]. The counts add up
    // to the six reds of a pick.
    for (const auto& [region, count] : {std::pair{1, "4"}, {2, "2"}}) {
      ClickRow(form, {1, region});
      Retype(form.Item<ui::Edit>(ResultReqDialog::kCountEdit), count);
    }
    Click(form.Item(ResultReqDialog::kSubmitButton));
  });
}

void RequireABlueAboveEight(CFilterPage& page) {
  Open(page, CFilterPage::kAddButton, [](ui::Dialog& keypad) {
    StartCall(keypad, CFilterExpressionDlg::kFunctionButton, "FunGetOneNumber");
    Open(keypad, CFilterExpressionDlg::kGroupButton, [](ui::Dialog& chooser) {
      Choose(chooser.Item<ui::DropList>(CChooseGroupDlg::kGroupList), 1);
      Accept(chooser);
    });
    PressKeys(keypad, {",", "1", ")", ">", "8"});
    Click(keypad.Item(CFilterExpressionDlg::kTolerantBox));
    Accept(keypad);
  });
}

// The code line of each page that was worked on.
std::vector<std::string> ShownCodes(ui::Dialog& editor) {
  // Each Visit changes the page that the editor shows, so the order counts; elements in braces are
  // evaluated from left to right.
  return {Visit<CodePage>(editor, {kRedNode, 1, 1, 1}).ItemText(CodePage::kCodeEdit),
          Visit<CodePage>(editor, {kRedNode, 1, 2, 1}).ItemText(CodePage::kCodeEdit),
          Visit<CodePage>(editor, {kRequirementsNode}).ItemText(CodePage::kCodeEdit),
          Visit<CodePage>(editor, {kFiltersNode}).ItemText(CodePage::kCodeEdit)};
}

using RuleBuilding = MainWindowTest;

TEST_F(RuleBuilding, ARuleMadeWithoutTypingCodeSurvivesARestartAndPicksAsItSays) {
  const std::string name = "新建选号规则"_gbk;
  std::vector<std::string> codes;
  Run([&] {
    ImportAndSave(DrawLines(80, 20));
    OpenTab(kRulesTab);
    OnNextDialog([&](ui::Dialog& editor) {
      BuildFirstStage(AddStage(editor, 1));
      SetCounts(AddStage(editor, 2), {6});
      RequireFourOddNumbers(Visit<CResultReqPage>(editor, {kRequirementsNode}));
      RequireABlueAboveEight(Visit<CFilterPage>(editor, {kFiltersNode}));
      codes = ShownCodes(editor);
      Accept(editor);
    });
    Press("添加"_gbk);
    Press("保存修改"_gbk);
  });
  EXPECT_THAT(codes, testing::ElementsAre(
                         "@{parity.odd}${zone.z1,12}$>>:FunNumberSourceKillOneNumber(5)!0?{9~10}", "!0?6",
                         "red[parity(odd=4:even=2)]", "{1,1;0,0;0,0}:[1,0]:FunGetOneNumber(\"blue\",1)>8"));

  std::string picks;
  Run([&] {
    OpenTab(kRulesTab);
    CIDataWindowCntCore& rules = Pages().Rules();
    const int nameColumn = Session().Table(table_key::kRule).PositionOfField("name");
    // Looks the rule up by its name, since its row after a restart is not taken for granted. Rows
    // count from 1.
    for (int row = 1; row <= rules.rowCount; ++row) {
      if (rules.dataSet.table.GetRowAt(row)->GetValue(nameColumn) == name) rules.SetCurrentRow(row);
    }
    OnNextDialog([&](ui::Dialog& editor) {
      EXPECT_EQ(ShownCodes(editor), codes);
      Visit<StepPage>(editor, {kRedNode, 1, 1, 1});
      SavePicture(editor, "built_rule");
      Accept(editor);
    });
    Press("编辑"_gbk);
    // Accepting the editor without an edit must leave no change to save, so reading the code into
    // the pages and writing it back gives the same text.
    EXPECT_EQ(rules.dataSet.journal.GetChangeCount(), 0);

    OpenTab(kSinglePicksTab);
    OnNextDialog([&](ui::Dialog& dialog) {
      auto& list = dialog.Item<ui::DropList>(PickDialog::kSinglePeriod.choices);
      Choose(list, list.Find(name));
      Retype(dialog.Item<ui::Edit>(PickDialog::kSinglePeriod.count), "5");
      Accept(dialog);
    });
    Press("规则选号"_gbk);
    // The work ends first and the page loads its rows after that; exporting earlier could miss the
    // picks.
    ASSERT_TRUE(WaitUntil([&] { return !Session().Work(PickPageKind::SinglePeriod).IsPicking(); }));
    Settle();
    ASSERT_TRUE(WaitUntil([&] { return !Pages().Picks(PickPageKind::SinglePeriod).IsLoading(); }));
    OnNextDialog([&](ui::Dialog& dialog) { picks = dialog.ItemText(CExportPicksDlg::kTextEdit); });
    Press(CTextTable::GetText(texts::kPicksExportButton));
  });

  SCOPED_TRACE(picks);
  // Skips the head line's period number and colon, so that the first number read is a red one.
  std::istringstream text(picks.substr(picks.find(':') + 1));
  for (int pick = 0; pick < 5; ++pick) {
    std::vector<int> reds(6);
    char comma = 0;
    int blue = 0;
    for (int& red : reds) text >> red;
    // Reading into a char skips white space and takes the comma between the reds and the blue. A
    // missing pick or number makes the stream fail here.
    ASSERT_TRUE(text >> comma >> blue);
    EXPECT_THAT(reds, Each(AllOf(Le(12), Ne(5))));
    EXPECT_EQ(std::ranges::count_if(reds, [](int red) { return red % 2 == 1; }), 4);
    EXPECT_GT(blue, 8);
  }
}

}  // namespace
}  // namespace zorvane::test
