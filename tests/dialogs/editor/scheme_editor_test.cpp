#include "dialogs/scheme/scheme_editor_dlg.h"

#include "dialogs/scheme/number_source_page.h"
#include "dialogs/scheme/source_dialogs.h"
#include "list_moves.h"
#include "rule_editor_fixture.h"

namespace zorvane {
namespace {

using namespace test::moves;
using test::Columns;
using testing::IsEmpty;

// Root nodes: name, description, result requirements, one per ball group, filters.
constexpr int kRedNode = 4, kBlueNode = 5, kFiltersNode = 6;

class SchemeEditorTest : public testing::Test {
 protected:
  SchemeEditorTest() : lottery_(test::kSsq) { InstallBuiltinFunctions(lottery_.Features()); }

  const CTableSchema& Table() const { return lottery_.Table(table_key::kScheme); }

  // Presses OK after `play`, and gives the columns that have changed.
  Columns Edit(const Columns& columns, std::string_view startColumn, const std::function<void()>& play) {
    CDataRow row = *NewSchemeTemplate(Table());
    for (const auto& [name, text] : columns) row.SetValue(Table().PositionOfField(name), text);
    CSchemeEditorDlg editor(EditorContext{lottery_.Context(), nullptr, lottery_.Root()}, row, startColumn);
    editor_ = &editor;
    OnNextDialog([&](ui::Dialog&) {
      play();
      Click(editor.Item(ui::kIdOk));
    });
    EXPECT_EQ(editor.DoModal(), ui::kIdOk);
    return test::ChangedColumns(Table(), row, editor.Result());
  }

  ui::TreeView& Tree() const { return editor_->Item<ui::TreeView>(EditorFrame::kTree); }
  ui::TreeItem RootNode(int position) const { return Tree().ChildrenOf(ui::TreeItem::None).at(position - 1); }
  void Visit(int position) const { Click(Tree(), Tree().Reveal(RootNode(position)).Center()); }
  std::vector<std::string> MenuOf() const {
    RightClick(Tree(), Tree().Reveal(RootNode(1)).Center());
    return TakeContextMenu();
  }
  ui::Edit& CodeLine() const { return *Find<ui::Edit>(editor_, CodePage::kCodeEdit); }

  test::TestLottery lottery_;
  CSchemeEditorDlg* editor_ = nullptr;
};

TEST_F(SchemeEditorTest, OpensOnTheNodeOfTheColumn) {
  const std::pair<const char*, int> cases[] = {
      {"red00", kRedNode}, {"blue00", kBlueNode}, {"filters", kFiltersNode}, {"class", 1}, {"red01", 1}};
  for (const auto& [column, node] : cases) {
    Edit({}, column, [&] { EXPECT_EQ(Tree().Selection(), RootNode(node)) << column; });
  }
}

TEST_F(SchemeEditorTest, PassesOtherColumnsThroughAndKeepsEachGroupsSources) {
  const Columns columns = {{"class", "1"}, {"om", "#3*2"}, {"red01", "+1"}, {"blue00", "D[1;1]{9}"}};
  EXPECT_THAT(Edit(columns, "class",
                   [&] {
                     EXPECT_THAT(MenuOf(), IsEmpty());
                     for (int node = 1; node <= kFiltersNode; ++node) Visit(node);
                   }),
              IsEmpty());

  const Columns typed = Edit(columns, "red00", [&] {
    Retype(CodeLine(), "D[1;1]{7}");
    Visit(kBlueNode);
    EXPECT_EQ(CodeLine().Text(), "D[1;1]{9}");
    Retype(CodeLine(), "D[1;1]{3}");
  });
  EXPECT_EQ(typed, (Columns{{"red00", "D[1;1]{7}"}, {"blue00", "D[1;1]{3}"}}));
}

// Fixed, active, modify, delete.
std::string SourceButtons(CNumberSourcePage& page) {
  using Page = CNumberSourcePage;
  return Enabled(page, {Page::kFixedButton, Page::kActiveButton, Page::kModifyButton, Page::kDeleteButton});
}

std::vector<int> Selected(const CSimpleListView& list) {
  std::vector<int> numbers;
  for (const CSimpleListItem* cell : list.Model().SelectedItems()) numbers.push_back(cell->GetNumber());
  return numbers;
}

void DoubleClickCell(CSimpleListView& list, int number) {
  const CSimpleListItem* cell = list.Model().FindById(number);
  ASSERT_TRUE(list.EnsureVisible(cell));
  DoubleClick(list, list.Model().CellRect(*cell).Center());
}

TEST_F(SchemeEditorTest, SourceButtonsFollowThePositionsAndTheSource) {
  using Page = CNumberSourcePage;
  const Columns changed = Edit({{"red00", "D[2;1,2]{3,8}"}}, "red00", [&] {
    Page& page = *Find<Page>(editor_);
    CSimpleListView& positions = ListOf(page, Page::kPositionList);
    EXPECT_EQ(SourceButtons(page), "0000");
    SelectCells(positions, {3, 4});
    EXPECT_EQ(SourceButtons(page), "1100");
    SelectCells(positions, {3, 1});  // One of them has a source.
    EXPECT_EQ(SourceButtons(page), "0000");
    DoubleClickCell(positions, 2);
    EXPECT_EQ(SourceButtons(page), "0011");
    EXPECT_EQ(Selected(positions), (std::vector<int>{1, 2}));

    // The limits are edited beside the source, which stays selected.
    OnNextDialog([](ui::Dialog& dialog) {
      auto& limits = dialog.Item<ui::DropList>(CMaxRepeatDlg::kLimitList);
      EXPECT_FALSE(limits.IsEnabled());
      EXPECT_EQ(limits.Selection(), -1);
      Add(dialog, {5});
      SelectCells(ListOf(dialog, TwoListPicker::kChosenList), {5});
      EXPECT_TRUE(limits.IsEnabled());
      Choose(limits, 1);
      Click(dialog.Item(ui::kIdOk));
    });
    DoubleClick(ListOf(page, Page::kRepeatList), {5, 5});
    EXPECT_EQ(SourceButtons(page), "0011");
    EXPECT_EQ(CodeLine().Text(), "R{5(1)}D[2;1,2]{3,8}");

    Click(page.Item(Page::kDeleteButton));
    EXPECT_EQ(SourceButtons(page), "1100");
    EXPECT_EQ(Selected(positions), (std::vector<int>{1, 2}));
    DoubleClickCell(positions, 6);  // Selects every free position.
    EXPECT_EQ(Selected(positions), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(SourceButtons(page), "1100");
  });
  EXPECT_EQ(changed, (Columns{{"red00", "R{5(1)}"}}));
}

TEST_F(SchemeEditorTest, ASourcesWeightsAreEditedOneBallAtATimeAndFixedOnesHaveNone) {
  using Page = CNumberSourcePage;
  using Source = CResultSourceDlg;
  const Columns changed = Edit({{"red00", "T[1;1]{4(3+2),5}D[1;2]{7}"}}, "red00", [&] {
    Page& page = *Find<Page>(editor_);
    ClickRow(page, {1});
    Open(page, Page::kModifyButton, [](ui::Dialog& dialog) {
      CSimpleListView& chosen = ListOf(dialog, TwoListPicker::kChosenList);
      const auto inputs = [&] {
        return Enabled(dialog,
                       {Source::kWeightEdit, Source::kRaiseBox, Source::kLowerBox, Source::kStepEdit}) +
               " " + dialog.ItemText(Source::kWeightEdit) + "/" + dialog.ItemText(Source::kStepEdit);
      };
      EXPECT_EQ(inputs(), "0000 1/0");
      SelectCells(chosen, {4, 5});
      EXPECT_EQ(inputs(), "0000 /");
      SelectCells(chosen, {4});
      EXPECT_EQ(inputs(), "1111 3/2");
      EXPECT_TRUE(dialog.Item<ui::CheckBox>(Source::kRaiseBox).IsChecked());
      Click(dialog.Item(Source::kLowerBox));
      EXPECT_EQ(chosen.Model().GetAt(1)->GetPainter<CListSourceBallCell>()->LowerLine(), "+-2");
      Press(ui::Key::Escape);  // Closes nothing.
      Click(dialog.Item(ui::kIdOk));
    });
    ClickRow(page, {2});
    Open(page, Page::kModifyButton, [](ui::Dialog& dialog) {
      for (const int id : {Source::kWeightLabel, Source::kWeightEdit, Source::kRaiseBox, Source::kLowerBox,
                           Source::kStepLabel, Source::kStepEdit}) {
        EXPECT_FALSE(dialog.Item(id).IsVisible()) << id;
      }
      EXPECT_EQ(ListOf(dialog, TwoListPicker::kChosenList)
                    .Model()
                    .GetAt(1)
                    ->GetPainter<CListSourceBallCell>()
                    ->UpperLine(),
                "");
      Click(dialog.Item(ui::kIdOk));
    });
  });
  EXPECT_EQ(changed, (Columns{{"red00", "T[1;1]{4(3+-2),5}D[1;2]{7}"}}));
}

}  // namespace
}  // namespace zorvane
