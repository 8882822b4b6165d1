#include "dialogs/editor/group_pick_count_dlg.h"
#include "dialogs/editor/rule_overview.h"
#include "dialogs/editor/simple_pages.h"
#include "rule_editor_fixture.h"

#include <fmt/printf.h>

#include "model/texts/text_ids.h"

namespace zorvane {
namespace {

using namespace ui::driver;
using test::Columns;
using testing::ElementsAre;
using testing::IsEmpty;

using RuleEditorTest = test::RuleEditorFixture;

constexpr int kTypeNode = 3;
constexpr int kRed = 7;

TEST_F(RuleEditorTest, VisitingEveryNodeChangesNothingEvenAfterAParseError) {
  const Columns rule = {{"description", "一\n二"_gbk},
                        {"class", "1"},
                        {"om", "#3*2"},
                        {"red01", "{@parity.odd}${1,2,3}!0+{1~3}(2)-1,?1;-2"},
                        {"red02", "?1,oops;+2"},
                        {"filters", "{2,5;0,1;0,3}:[2,0]TRUE;[3,1]1<2"}};
  const std::function<void(ui::TreeItem)> visitBelow = [&](ui::TreeItem parent) {
    for (const ui::TreeItem node : Tree().ChildrenOf(parent)) {
      Visit(node);
      ASSERT_EQ(Tree().Selection(), node);
      Look(*editor_, "rule_editor_kind" + std::to_string(Tree().ImageOf(node) + 1));
      if (auto* line = Find<ui::Edit>(editor_, CodePage::kCodeEdit)) Click(*line);
      visitBelow(node);
    }
  };
  EXPECT_THAT(Edit(rule, "name", [&] { visitBelow(ui::TreeItem::None); }), IsEmpty());
}

TEST_F(RuleEditorTest, OpensOnTheNodeOfTheColumn) {
  const std::pair<const char*, std::vector<int>> cases[] = {
      {"aid", {1}}, {"om", {4}}, {"filters", {6}}, {"red03", {kRed, 3}}, {"blue01", {8, 1}}};
  for (const auto& entry : cases) {
    Edit({}, entry.first, [&] { EXPECT_EQ(Tree().Selection(), Node(entry.second)) << entry.first; });
  }
}

TEST_F(RuleEditorTest, StoresTheSimplePagesAndIgnoresEnterAndEscape) {
  const Columns changed = Edit({}, "name", [&] {
    for (const ui::Key key : {ui::Key::Enter, ui::Key::Escape}) Press(key);
    Retype(Shown<ui::Edit>(CNamePage::kEdit), "誠<\"&"_gbk);
    for (const ui::Key key : {ui::Key::Enter, ui::Key::Escape}) Press(key);
    Visit(Node({4}));
    Choose(Shown<ui::DropList>(CStatisticsModePage::kMethodList), 0);
    Choose(Shown<ui::DropList>(CStatisticsModePage::kPassesList), 8);
    Visit(Node({2}));
    Retype(Shown<ui::Edit>(CDescriptionPage::kEdit), "a");
    for (const ui::Key key : {ui::Key::Enter, ui::Key::Escape}) Press(key);
    Type("b");
  });
  EXPECT_EQ(changed, (Columns{{"name", "誠<\"&"_gbk}, {"om", "#0*9"}, {"description", "a\r\nb"}}));
}

// As in the grid's cell, so that an exported rule imports again.
TEST_F(RuleEditorTest, TheNameTakesNoMoreThanItsColumnHolds) {
  const std::string fits(127, 'n');
  EXPECT_EQ(Edit({}, "name", [&] { Retype(Shown<ui::Edit>(CNamePage::kEdit), fits + "一"_gbk + "x"); }),
            (Columns{{"name", fits + "x"}}));
  const std::string tooLong(300, 'n');
  const auto shorten = [&] {
    ui::Edit& edit = Shown<ui::Edit>(CNamePage::kEdit);
    Click(edit);
    edit.MoveCaretToEnd();
    Press(ui::Key::Backspace);
  };
  EXPECT_EQ(Edit({{"name", tooLong}}, "name", shorten), (Columns{{"name", std::string(128, 'n')}}));
  EXPECT_THAT(Edit({{"name", tooLong}}, "name", [] {}), IsEmpty());
}

TEST_F(RuleEditorTest, OkAsksAboutARuleThatAPickRunCouldNotUse) {
  const auto question = [](const std::string& fault) {
    return fmt::sprintf(CTextTable::GetText(texts::kUnusableRuleQuestion), fault);
  };
  const std::string typed = "red[zone(z1=2)],";
  const Columns changed = Edit({}, "ra", [&] {
    Retype(CodeLine(), typed);
    Press(ui::Key::Enter);
    Visit(Node({1}));
    AnswerNextQuestion(true);
    Click(editor_->Item(ui::kIdOk));
    EXPECT_THAT(TakeMessages(), ElementsAre(question("结果要求: 结果要求错误:?"_gbk)));
    EXPECT_EQ(Tree().Selection(), Node({5}));
    Look(*editor_, "rule_editor_going_back");
    // Esc goes back as 是 does.
    Visit(Node({1}));
    AnswerNextQuestionWithEscape();
    Click(editor_->Item(ui::kIdOk));
    EXPECT_THAT(TakeMessages(), ElementsAre(question("结果要求: 结果要求错误:?"_gbk)));
    EXPECT_EQ(Tree().Selection(), Node({5}));
  });
  EXPECT_THAT(TakeMessages(), ElementsAre(question("结果要求: 结果要求错误:?"_gbk)));
  EXPECT_EQ(changed, (Columns{{"ra", typed}}));

  const struct {
    Columns columns;
    std::string fault;  // Empty for a rule that can be used.
  } cases[] = {{{{"ra", "red[zone(z1=2)]"}, {"filters", "{0,1;0,1;0,1}:[1,1]TRUE"}}, ""},
               {{{"red01", "+1,$>>"}}, "规则1(红球)第1阶段第2步: 期待选号来源过滤函数"_gbk},
               {{{"filters", "{0,1;0,1;0,1}:[1,1]1>"}}, "过滤: 过滤表达式错误"_gbk},
               {{{"class", "2"}}, "红球: 组选结果总数错误"_gbk}};
  for (const auto& [columns, fault] : cases) {
    Edit(columns, "name", [] {});
    const std::vector<std::string> expected =
        fault.empty() ? std::vector<std::string>{} : std::vector{question(fault)};
    EXPECT_EQ(TakeMessages(), expected) << fault;
  }
}

TEST_F(RuleEditorTest, CancelGivesNoRecord) {
  CRuleEditorDlg editor(Context(), RowWith({}), "name");
  OnNextDialog([](ui::Dialog& dialog) { Click(dialog.Item(ui::kIdCancel)); });
  EXPECT_EQ(editor.DoModal(), ui::kIdCancel);
  EXPECT_EQ(editor.Result(), "");
}

TEST_F(RuleEditorTest, TheMenuOffersWhatANodeCanDo) {
  const std::string addStage = "增加选号阶段"_gbk, deleteStage = "删除选号阶段"_gbk;
  const std::string addStep = "增加选号步骤"_gbk, deleteStep = "删除选号步骤"_gbk;
  const std::string up = "上移"_gbk, down = "下移"_gbk;
  const Columns changed = Edit({{"red01", "+1,+2,+3;+4"}}, "name", [&] {
    EXPECT_THAT(MenuOf(Node({kTypeNode})), IsEmpty());
    EXPECT_THAT(MenuOf(Node({kRed})), IsEmpty());
    EXPECT_THAT(MenuOf(Node({kRed, 1})), ElementsAre(addStage, deleteStage));
    EXPECT_THAT(MenuOf(Node({kRed, 2})), ElementsAre(addStage));
    EXPECT_THAT(MenuOf(Node({kRed, 1, 1})),
                ElementsAre(addStep, deleteStep, "-", addStage, deleteStage, "-", down));
    EXPECT_THAT(MenuOf(Node({kRed, 1, 1, 2})), ElementsAre(addStep, deleteStep, "-", up, down));
    EXPECT_THAT(MenuOf(Node({kRed, 1, 2, 1})), ElementsAre(addStep, deleteStep));
    Command(Node({kRed, 2}), addStage);
    EXPECT_THAT(MenuOf(Node({kRed, 2, 1})), ElementsAre(addStep, "-", addStage, deleteStage));
  });
  EXPECT_THAT(changed, IsEmpty());
}

TEST_F(RuleEditorTest, CommandsRewriteTheItemAndMoveTheSelection) {
  const struct {
    std::vector<int> node;
    std::string command;
    const char* column;
    std::vector<int> selected;
  } cases[] = {
      {{kRed, 1, 1, 1}, "增加选号步骤"_gbk, "+1,!0?1,+2;+3", {kRed, 1, 1, 2}},
      {{kRed, 1, 1}, "增加选号步骤"_gbk, "+1,+2,!0?1;+3", {kRed, 1, 1, 3}},
      {{kRed, 1, 1, 1}, "删除选号步骤"_gbk, "+2;+3", {kRed, 1, 1, 1}},
      {{kRed, 1, 1, 2}, "删除选号步骤"_gbk, "+1;+3", {kRed, 1, 1, 1}},
      {{kRed, 1, 2, 1}, "删除选号步骤"_gbk, "+1,+2", {kRed, 1, 2}},
      {{kRed, 1, 1}, "删除选号步骤"_gbk, "+3", {kRed, 1, 1}},
      {{kRed, 1, 2}, "删除选号阶段"_gbk, "+1,+2", {kRed, 1, 1}},
      {{kRed, 1}, "删除选号阶段"_gbk, "", {kRed, 1}},
      {{kRed, 1, 1, 1}, "下移"_gbk, "+2,+1;+3", {kRed, 1, 1, 2}},
      {{kRed, 1, 2}, "上移"_gbk, "+3;+1,+2", {kRed, 1, 1}},
  };
  for (const auto& entry : cases) {
    const Columns changed = Edit({{"red01", "+1,+2;+3"}}, "red01", [&] {
      Command(Node(entry.node), entry.command);
      EXPECT_EQ(Tree().Selection(), Node(entry.selected)) << entry.column;
    });
    EXPECT_EQ(changed, (Columns{{"red01", entry.column}}));
  }
}

TEST_F(RuleEditorTest, TypedCodeStaysWithItsStepWhenStagesAndStepsChange) {
  const Columns changed = Edit({{"red01", "+1,+2;+3"}}, "red01", [&] {
    Visit(Node({kRed, 1, 1, 1}));
    Retype(CodeLine(), "-7");
    Command(Node({kRed, 1, 1, 1}), "删除选号步骤"_gbk);
    EXPECT_EQ(CodeLine().Text(), "+2");
    Retype(CodeLine(), "-8");
    Command(Node({kRed, 1, 1}), "下移"_gbk);
    Command(Node({kRed, 1, 1}), "增加选号阶段"_gbk);
    Command(Node({kRed, 1, 2}), "增加选号步骤"_gbk);
    Retype(CodeLine(), "-9");
  });
  EXPECT_EQ(changed, (Columns{{"red01", "+3;-9;-8"}}));
}

TEST_F(RuleEditorTest, AGroupedRuleKeepsItsStepsUntilTheCountIsSet) {
  const Columns grouped = Edit({{"red01", "+1,+2"}}, "class", [&] {
    Choose(Shown<ui::DropList>(CRuleTypePage::kClassList), 2);
    Visit(Node({kRed}));
    EXPECT_EQ(Tree().TextOf(Node({kRed, 2})), " 2: [=>  0 ]");
  });
  EXPECT_EQ(grouped, (Columns{{"class", "2"}, {"red01", "[0]+1,+2"}}));

  const Columns counted = Edit(grouped, "red01", [&] {
    OnNextDialog([](ui::Dialog& dialog) {
      auto& counts = dialog.Item<ui::DropList>(CGroupPickCountDlg::kCountList);
      EXPECT_EQ(counts.Count(), 7);
      Choose(counts, 6);
      Look(dialog, "group_pick_count");
      Click(dialog.Item(ui::kIdOk));
    });
    Command(Node({kRed, 1}), "修改组选分项目标输出个数"_gbk);
    EXPECT_EQ(Tree().TextOf(Node({kRed, 1})), " 1: [=>  6 ]");
    EXPECT_EQ(editor_->ItemText(EditorFrame::kTitle), "组合[=>  6 ]: 选号阶段:"_gbk);
    Visit(Node({kRed, 1, 1, 2}));
    Retype(CodeLine(), "?5");
  });
  EXPECT_EQ(counted, (Columns{{"red01", "[6]+1,?5"}}));
}

TEST_F(RuleEditorTest, OverviewsListOneStageToALine) {
  EditedRule edited(Context(), RowWith({{"class", "1"}, {"blue01", "+1,-2;?3,oops"}}));
  EXPECT_EQ(BuildItemOverview(edited.Item({2, 1})), "+1,-2;\r\n?3;\r\n");
  EXPECT_EQ(BuildGroupOverview(edited.Group({2})), " 1: 选号阶段:\r\n\t+1,-2;\r\n\t?3;\r\n"_gbk);
  edited.SetClass(PickClass::Combined);
  EXPECT_EQ(BuildGroupOverview(edited.Group({1})), "选号阶段:\r\n"_gbk);
}

}  // namespace
}  // namespace zorvane
