/*
 * Runs the commands for new and edited rules on a grid loaded from a test database. Each test
 * registers a player for the editor and then calls the command, which leaves its result as a
 * pending change in the grid; only SaveChanges brings it to the database. The tests therefore look
 * at the journal, the stored rows or both.
 */
#include "dialogs/editor/plan_commands.h"

#include "datawindow/grid/grid.h"
#include "dialogs/editor/simple_pages.h"
#include "rule_editor_fixture.h"
#include "support/test_database.h"

namespace zorvane {
namespace {

using namespace ui::driver;

class RuleCommandsTest : public test::RuleEditorFixture {
 protected:
  void SetUp() override {
    grid_.Create(&stage_);
    grid_.SetBounds(stage_.ClientRect());
    grid_.SetColumns(Table(), "select * from " + Table().GetTableName());
    grid_.dataSet.schema.canInsert = grid_.dataSet.schema.canUpdate = true;
    grid_.Reload();
    // Loading goes on after Reload returns, so the tests must wait for the rows they are going to
    // edit.
    ASSERT_TRUE(WaitUntil([this] { return !grid_.IsLoading() && grid_.rowCount > 0; }));
  }

  // Types into the edit of the page that the editor opens on.
  static void TypeInEditor(int edit, const std::string& text, int button) {
    // Captures by value because the editor opens only after this function has returned. The ASSERT
    // leaves just the lambda, in which case no button is clicked.
    OnNextDialog([=](ui::Dialog& editor) {
      ASSERT_TRUE(Find<ui::Edit>(&editor, edit));
      Retype(*Find<ui::Edit>(&editor, edit), text);
      Click(editor.Item(button));
    });
  }
  std::vector<std::string> Stored() const {
    return database_.Lines("select name,description,om from " + Table().GetTableName());
  }
  int PendingChanges() const { return grid_.dataSet.journal.GetChangeCount(); }

  // Declared before grid_, which is built on it and so is also destroyed first.
  test::TestDatabase database_{lottery_};
  Stage stage_;
  CIDataWindowCntCore grid_{&*database_};
};

TEST_F(RuleCommandsTest, NewAndEditedRulesReachTheDatabaseWhenSaved) {
  std::vector<std::string> expected = Stored();
  TypeInEditor(CNamePage::kEdit, "mine", ui::kIdOk);
  OnNewRule(Context(), grid_);
  EXPECT_EQ(Stored(), expected);
  ASSERT_EQ(grid_.SaveChanges(), SaveResult::Saved);
  EXPECT_THAT(Stored(), testing::Contains("mine|规则描述|#1*1"_gbk));

  // The current column decides which page the editor opens on, and TypeInEditor relies on finding
  // its edit there.
  grid_.currentColumn = Table().PositionOfField("description");
  TypeInEditor(CDescriptionPage::kEdit, "changed", ui::kIdOk);
  OnEditRule(Context(), grid_);
  EXPECT_EQ(PendingChanges(), 1);
  ASSERT_EQ(grid_.SaveChanges(), SaveResult::Saved);
  expected.push_back("mine|changed|#1*1");
  EXPECT_THAT(Stored(), testing::UnorderedElementsAreArray(expected));
}

// The second byte of 誠 is a backslash.
TEST_F(RuleCommandsTest, AwkwardTextsSurviveTheRecordAndTheDatabase) {
  const std::string name = "誠\"'<&\\誠"_gbk;
  const std::string description = " one\r\n\t\"two\"\\\r\n"_gbk + name;
  // SetText puts the text in directly, so quotes, tabs and line breaks arrive without being typed
  // as keys.
  OnNextDialog([&](ui::Dialog& editor) {
    Find<ui::Edit>(&editor, CNamePage::kEdit)->SetText(name);
    Click(editor.Item(ui::kIdOk));
  });
  OnNewRule(Context(), grid_);
  grid_.currentColumn = Table().PositionOfField("description");
  OnNextDialog([&](ui::Dialog& editor) {
    Find<ui::Edit>(&editor, CDescriptionPage::kEdit)->SetText(description);
    Click(editor.Item(ui::kIdOk));
  });
  OnEditRule(Context(), grid_);
  ASSERT_EQ(grid_.SaveChanges(), SaveResult::Saved);
  EXPECT_THAT(Stored(), testing::Contains(name + "|" + description + "|#1*1"));
}

TEST_F(RuleCommandsTest, ConfirmingAnUnchangedRuleLeavesTheRowUnmarked) {
  grid_.SetCurrentRow(1);
  OnNextDialog([](ui::Dialog& editor) { Click(editor.Item(ui::kIdOk)); });
  OnEditRule(Context(), grid_);
  // Pressing OK alone must not count as an edit, or the row would be saved without a difference.
  EXPECT_EQ(grid_.rowEditState, RowEditState::Browsing);
  EXPECT_EQ(PendingChanges(), 0);
}

TEST_F(RuleCommandsTest, CancellingOrALackOfPermissionChangesNothing) {
  grid_.SetCurrentRow(1);
  for (const auto command : {OnNewRule, OnEditRule}) {
    TypeInEditor(CNamePage::kEdit, "never", ui::kIdCancel);
    command(Context(), grid_);
  }
  grid_.dataSet.schema.canInsert = grid_.dataSet.schema.canUpdate = false;
  // No player is registered for these calls, as the commands should end before an editor opens.
  for (const auto command : {OnNewRule, OnEditRule}) command(Context(), grid_);
  EXPECT_EQ(PendingChanges(), 0);
}

}  // namespace
}  // namespace zorvane
