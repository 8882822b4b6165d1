/*
 * Plays a user editing the result requirements of a rule, both in the tree of the page and in the
 * form that adds or modifies a set, and checks the code in column "ra". Rows are addressed by
 * position as group, set and region. While a lambda runs, CodeLine shows the effect of each
 * change; the value returned by EditCode is what was stored in the end. Sets of the lottery and
 * custom sets follow different rules, which is why most tests deal with one kind or contrast the
 * two.
 */
#include "dialogs/requirements/result_req_page.h"

#include "dialogs/requirements/result_req_dialogs.h"
#include "list_moves.h"
#include "rule_editor_fixture.h"

namespace zorvane {
namespace {

using namespace test::moves;
using Page = CResultReqPage;
using Form = ResultReqDialog;

class ResultReqPageTest : public test::RuleEditorFixture {
 protected:
  std::string EditCode(const std::string& code, const std::function<void(Page&)>& play) {
    const test::Columns changed = Edit({{"ra", code}}, "ra", [&] { play(Shown<Page>()); });
    return changed.empty() ? code : changed.at("ra");
  }
  // Leaves the count in the edit without Enter, so the next click has to take it over.
  static void TypeCount(ui::Dialog& form, std::string_view count) {
    Retype(form.Item<ui::Edit>(Form::kCountEdit), count);
  }
  // The first digit is the modify button and the second the delete button: "01" means that only
  // deleting is possible.
  static std::string Buttons(Page& page) { return Enabled(page, {Page::kModifyButton, Page::kDeleteButton}); }
};

TEST_F(ResultReqPageTest, AddsEachSetOfTheLotteryOnceUnderItsGroup) {
  const std::string code = EditCode("red[size(3:3)],blue[parity(1:0)]", [](Page& page) {
    // This is a region in the second group, so the form is expected to open with that group
    // already chosen.
    ClickRow(page, {2, 1, 1});
    Open(page, Page::kAddButton, [](ui::Dialog& form) {
      EXPECT_EQ(form.ItemText(Form::kGroupList), "蓝球"_gbk);
      Choose(form.Item<ui::DropList>(Form::kGroupList), 0);
      // The group already has this set, so it is not offered a second time.
      EXPECT_EQ(form.Item<ui::DropList>(Form::kRegionSetList).Find("大小"_gbk), -1);
      // The regions of a lottery's own set are fixed; only their counts can be changed before
      // submitting.
      EXPECT_EQ(Enabled(form, {Form::kAddRegionButton, TwoListPicker::kAddButton, Form::kSubmitButton}),
                "001");
      TypeCount(form, "004");
      Press(ui::Key::Enter);
      EXPECT_EQ(form.ItemText(Form::kCountEdit), "4");
      TypeCount(form, "5");
      ClickRow(form, {1, 2});  // The count still belongs to the first region.
      TypeCount(form, "1");
      Look(form, "requirement_add");
      Click(form.Item(Form::kSubmitButton));
      // The form stays open after a submit and moves on to the next unused set. Once zone is
      // submitted too, only the custom entry is left.
      EXPECT_EQ(form.ItemText(Form::kRegionSetList), "三区"_gbk);
      Click(form.Item(Form::kSubmitButton));
      EXPECT_EQ(form.ItemText(Form::kRegionSetList), "自定义"_gbk);
    });
    EXPECT_TRUE(Find<DialogTree>(&page)->Selected()->IsExpanded());
    Look(page, "requirement_page");
  });
  EXPECT_EQ(code,
            "red[size(small=3:big=3);parity(odd=5:even=1);zone(z1=0:z2=0:z3=0)],blue[parity(odd=1:even=0)]");
}

TEST_F(ResultReqPageTest, TakesACustomSetOnlyWhenEveryRegionHasNumbers) {
  const std::string code = EditCode("", [this](Page& page) {
    Open(page, Page::kAddButton, [this](ui::Dialog& form) {
      Choose(form.Item<ui::DropList>(Form::kGroupList), 1);
      Choose(form.Item<ui::DropList>(Form::kRegionSetList), 0);
      EXPECT_EQ(Enabled(form, {Form::kAddRegionButton, Form::kCountEdit, Form::kSubmitButton}), "100");
      // Seventeen clicks end at region 16, the highest number that a region gets.
      for (int i = 0; i < 17; ++i) Click(form.Item(Form::kAddRegionButton));
      EXPECT_EQ(SelectedRow(form), "区位::区16= 0"_gbk);
      // Deleting at the root row removes all regions at once, and with none left nothing can be
      // submitted.
      ClickRow(form, {1});
      Click(form.Item(Form::kDeleteRegionButton));
      EXPECT_EQ(Enabled(form, {Form::kSubmitButton}), "0");

      for (int i = 0; i < 3; ++i) Click(form.Item(Form::kAddRegionButton));
      Add(form, {6, 5, 9});
      Remove(form, {9});
      TypeCount(form, "1");
      ClickRow(form, {1, 1, 1});
      Add(form, {5});
      // Region 2 has no numbers yet, so this submit is refused and the code line stays empty.
      Click(form.Item(Form::kSubmitButton));
      EXPECT_EQ(CodeLine().Text(), "");
      // The click lands on a row below region 2, and the delete still applies to that region. The
      // former third region moves up to be region 2 and keeps its count of 1.
      ClickRow(form, {1, 2, 1});
      Click(form.Item(Form::kDeleteRegionButton));
      EXPECT_EQ(SelectedRow(form), "区位::区 2= 1"_gbk);
      Look(form, "requirement_custom");
      Click(form.Item(Form::kSubmitButton));
    });
    EXPECT_EQ(SelectedRow(page), "结果分布-区内结果号码数量(自定义区集)  区1=0; 区2=1"_gbk);
  });
  EXPECT_EQ(code, "blue[({5}=0:{5,6}=1)]");
}

TEST_F(ResultReqPageTest, ModifyingMovesOnlyACustomSetToTheEnd) {
  const std::string code = EditCode("red[({1,2}=1);parity(3:3);({7}=0)]", [](Page& page) {
    // Submits twice with the form open, so the second count must reach the same set even if the
    // first submit has moved it.
    const auto modifyTwice = [](ui::Dialog& form) {
      for (const char* count : {"9", "2"}) {
        TypeCount(form, count);
        Click(form.Item(Form::kSubmitButton));
      }
      Look(form, "requirement_modify");
    };
    // The first round takes {1,2}, which ends up last with count 2. That brings parity to the
    // first row, so the second round modifies it: odd becomes 2, even keeps 3, and the set stays
    // in place.
    for (int i = 0; i < 2; ++i) {
      ClickRow(page, {1, 1});
      Open(page, Page::kModifyButton, modifyTwice);
    }
  });
  EXPECT_EQ(code, "red[parity(odd=2:even=3);({7}=0);({1,2}=2)]");
}

TEST_F(ResultReqPageTest, DeletingSelectsANeighbourAndDropsAnEmptyGroup) {
  const std::string code = EditCode("red[({1}=1);({2}=2);({3}=3)],blue[({4}=1)]", [this](Page& page) {
    EXPECT_EQ(Buttons(page), "00");
    ClickRow(page, {1});
    EXPECT_EQ(SelectedRow(page), "号组::红球"_gbk);
    ClickRow(page, {1, 1, 1});
    EXPECT_EQ(Buttons(page), "00");
    ClickRow(page, {1, 2});
    // Starting from {2}, each delete selects the following set, or the previous one if there is
    // none. Deleting the last set of red drops the group and selects the row of blue, which can be
    // deleted but not modified; the final delete removes it with its set.
    const struct {
      const char* code;
      std::string selectedEnd;
      const char* buttons;
    } steps[] = {{"red[({1}=1);({3}=3)],blue[({4}=1)]", "1=3", "11"},
                 {"red[({1}=1)],blue[({4}=1)]", "1=1", "11"},
                 {"blue[({4}=1)]", "号组::蓝球"_gbk, "01"},
                 {"", "", "00"}};
    for (const auto& step : steps) {
      Click(page.Item(Page::kDeleteButton));
      EXPECT_EQ(CodeLine().Text(), step.code);
      EXPECT_THAT(SelectedRow(page), testing::EndsWith(step.selectedEnd));
      EXPECT_EQ(Buttons(page), step.buttons);
    }
  });
  EXPECT_EQ(code, "");
}

TEST_F(ResultReqPageTest, KeepsTypedCodeAndShowsWhatCanBeRead) {
  // The second group is cut off. The tree still shows blue, while the text is stored exactly as
  // typed.
  const std::string typed = "blue[size(1:0)],green[";
  EXPECT_EQ(EditCode("red[parity(3:3)]",
                     [&](Page& page) {
                       Retype(CodeLine(), typed);
                       Press(ui::Key::Enter);
                       EXPECT_EQ(SelectedRow(page), "号组::蓝球"_gbk);
                     }),
            typed);
}

TEST_F(ResultReqPageTest, AChangeKeepsWhatFollowsAnError) {
  const std::string code = EditCode("red[parity(3:3)],blue[size(1:x)],red[zone(1)]", [this](Page& page) {
    ClickRow(page, {1});
    Click(page.Item(Page::kDeleteButton));
    EXPECT_EQ(CodeLine().Text(), "blue[size(1:x)],red[zone(1)]");
    // Reading stops at the x, so everything from that blue group on is kept as plain text. The new
    // parity therefore gets a blue group of its own in front instead of joining the existing one.
    Open(page, Page::kAddButton, [](ui::Dialog& form) {
      Choose(form.Item<ui::DropList>(Form::kGroupList), 1);
      Choose(form.Item<ui::DropList>(Form::kRegionSetList), 1);
      Click(form.Item(Form::kSubmitButton));
    });
  });
  EXPECT_EQ(code, "blue[parity(odd=0:even=0)],blue[size(1:x)],red[zone(1)]");
}

TEST_F(ResultReqPageTest, TheViewerListsTheCodesWithRegionsCollapsed) {
  EditCode("", [](Page& page) {
    Open(page, Page::kViewEncodingButton, [](ui::Dialog& viewer) {
      // ClickRow expands only the rows above its target, so the region still has the state in
      // which the viewer showed it.
      ClickRow(viewer, {1, 2, 1});
      EXPECT_EQ(SelectedRow(viewer), "号区::小号 编码 = small"_gbk);
      EXPECT_FALSE(Find<DialogTree>(&viewer)->Selected()->IsExpanded());
      Press(ui::Key::Space);
      Look(viewer, "encoding_viewer");
    });
  });
}

}  // namespace
}  // namespace zorvane
