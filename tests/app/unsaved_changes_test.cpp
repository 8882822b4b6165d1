#include <fmt/printf.h>

#include "app/main_window_fixture.h"
#include "dialogs/backup/backup_restore_dlg.h"
#include "model/texts/text_ids.h"
#include "platform/gbk.h"
#include "support/child_process.h"
#include "support/immutable_file.h"
#include "ui/wait.h"

namespace zorvane::test {
namespace {

namespace driver = ui::driver;
using testing::ElementsAre;
using testing::IsEmpty;

std::string Text(int id) { return CTextTable::GetText(id); }

int PendingChanges(const CIDataWindowCntCore& grid) { return grid.dataSet.journal.GetChangeCount(); }

// Imported draws are changes still to be saved, so the close box asks about them, once, and does as told.
TEST_F(MainWindowTest, TheCloseBoxAsksOnceAboutUnsavedDrawsAndDoesAsTheUserSays) {
  Run([this] {
    Import(DrawLines(1, 5));
    driver::CancelNextQuestion();
    driver::Close(Main());
    EXPECT_TRUE(Main().IsVisible());
    EXPECT_EQ(Pages().History().rowCount, 5);
    EXPECT_EQ(PendingChanges(Pages().History()), 5);
    EXPECT_THAT(driver::TakeMessages(), ElementsAre(Text(texts::kSaveChangesQuestion)));
    driver::AnswerNextQuestion(false);
    driver::Close(Main());
    EXPECT_FALSE(Main().IsVisible());
  });
  Run([this] {
    AwaitRows(Pages().History(), 0);
    Import(DrawLines(1, 5));
    driver::AnswerNextQuestion(true);
    driver::Close(Main());
    EXPECT_FALSE(Main().IsVisible());
  });
  EXPECT_THAT(driver::TakeMessages(),
              ElementsAre(Text(texts::kSaveChangesQuestion), Text(texts::kSaveChangesQuestion)));
  Run([this] {
    AwaitRows(Pages().History(), 5);
    EXPECT_EQ(StoredRows(table_key::kHistory), 5);
    driver::Close(Main());  // Nothing to save, so nothing is asked.
    EXPECT_FALSE(Main().IsVisible());
  });
  EXPECT_THAT(driver::TakeMessages(), IsEmpty());
}

// A close asked for while a step runs away from the window, as an import or a save does at many draws, is
// carried out once the step has ended, and asks about the unsaved draws as any close does.
TEST_F(MainWindowTest, ACloseAskedForDuringAStepIsCarriedOutWhenTheStepEnds) {
  Run([this] {
    Import(DrawLines(1, 5));
    std::atomic<bool> asked = false;
    ui::RunAwayFromWindow(
        Main(), [&] { EXPECT_TRUE(Eventually([&] { return asked.load(); })); },
        [&] {
          driver::Close(Main());
          asked = true;
        });
    EXPECT_TRUE(Main().IsVisible());
    EXPECT_THAT(driver::TakeMessages(), IsEmpty());
    driver::AnswerNextQuestion(true);
    EXPECT_TRUE(driver::WaitUntil([this] { return !Main().IsVisible(); }));
    EXPECT_THAT(driver::TakeMessages(), ElementsAre(Text(texts::kSaveChangesQuestion)));
  });
  Run([this] { EXPECT_EQ(StoredRows(table_key::kHistory), 5); });
}

// The first write after a start is the one that the file can refuse.
TEST_F(MainWindowTest, ASaveAtTheCloseThatIsRefusedIsToldAndKeepsTheWindowOpen) {
  Run([this] { ImportAndSave(DrawLines(1, 5)); });
  Run([this] {
    Import(DrawLines(6, 1));
    ImmutableFile immutable(DatabaseFilePath(lottery_.Root(), kSsq));
    driver::AnswerNextQuestion(true);
    driver::Close(Main());
    EXPECT_TRUE(Main().IsVisible());
    EXPECT_EQ(PendingChanges(Pages().History()), 1);
    EXPECT_THAT(driver::TakeMessages(),
                ElementsAre(Text(texts::kSaveChangesQuestion),
                            Text(texts::kDataAccessFailed) + "\n" +
                                fmt::sprintf(Text(texts::kFileNotWritten),
                                             Utf8ToGbk(DatabaseFilePath(lottery_.Root(), kSsq).string()),
                                             Text(texts::kRootOnReadOnlyDisk))));
    immutable.Release();
    driver::AnswerNextQuestion(true);
    driver::Close(Main());
    EXPECT_FALSE(Main().IsVisible());
  });
  Run([this] { AwaitRows(Pages().History(), 6); });
}

TEST_F(MainWindowTest, ChoosingAnotherKindAsksAboutUnsavedRules) {
  lottery_.Install(kDigits, DigitsDefinition());
  ASSERT_TRUE(lottery_.Environment().SaveConfig());
  Run([this] {
    OpenTab(kRulesTab);
    AwaitRows(Pages().Rules(), 2);
    const int name = Pages().Rules().dataSet.table.FindColumn("name");
    ASSERT_TRUE(Pages().Rules().records.SetCell(1, name, "mine"));
    const std::vector<std::string> kinds = driver::MenuItems(Main(), 0);
    const LotteryPages* open = &Pages();
    ASSERT_TRUE(driver::ChooseMenuItem(Main(), kinds[0]));  // The open kind: nothing happens.
    driver::CancelNextQuestion();
    ASSERT_TRUE(driver::ChooseMenuItem(Main(), kinds[1]));
    EXPECT_EQ(&Pages(), open);
    EXPECT_EQ(PendingChanges(Pages().Rules()), 1);
    EXPECT_THAT(driver::TakeMessages(), ElementsAre(Text(texts::kSaveChangesQuestion)));

    driver::AnswerNextQuestion(true);
    ASSERT_TRUE(driver::ChooseMenuItem(Main(), kinds[1]));
    EXPECT_EQ(Session().Lottery().definition.GetCode(), kDigits);
    ASSERT_TRUE(driver::ChooseMenuItem(Main(), kinds[0]));
    AwaitRows(Pages().Rules(), 2);
    EXPECT_EQ(Pages().Rules().dataSet.table.GetCellByName(1, "name"), "mine");
  });
  EXPECT_THAT(driver::TakeMessages(), ElementsAre(Text(texts::kSaveChangesQuestion)));
}

// 是 to the close question stores a rule that a pick run could not use as it stands, asking nothing more, so
// that the window closes and nothing is lost; only the save command of the rule page asks about such a rule.
TEST_F(MainWindowTest, TheCloseQuestionSavesARuleThatAPickRunCouldNotUseAsItStands) {
  const std::string typed = "red[zone(z1=2)],";
  Run([&] {
    OpenTab(kRulesTab);
    AwaitRows(Pages().Rules(), 2);
    const int ra = Pages().Rules().dataSet.table.FindColumn("ra");
    ASSERT_TRUE(Pages().Rules().records.SetCell(2, ra, typed));
    driver::AnswerNextQuestion(true);
    driver::Close(Main());
    EXPECT_FALSE(Main().IsVisible());
  });
  EXPECT_THAT(driver::TakeMessages(), ElementsAre(Text(texts::kSaveChangesQuestion)));
  Run([&] {
    AwaitRows(Pages().Rules(), 2);
    EXPECT_EQ(Pages().Rules().dataSet.table.GetCellByName(2, "ra"), typed);
  });
}

// Restoring and initialising load the pages again, which would drop what they hold unsaved without a word.
TEST_F(MainWindowTest, RestoringOrInitialisingAsksFirstAboutUnsavedChanges) {
  const auto inBackupDialog = [this](std::function<void(ui::Dialog&)> play) {
    driver::OnNextDialog([play](ui::Dialog& dialog) {
      SelectFirstBackup(dialog);
      play(dialog);
      driver::Click(dialog.Item(ui::kIdOk));
    });
    ChooseMenu(texts::kMenuBackup);
  };
  const auto click = [](int button) {
    return [button](ui::Dialog& dialog) { driver::Click(dialog.Item(button)); };
  };
  Run([&] {
    ImportAndSave(DrawLines(1, 3));
    std::string created;
    inBackupDialog([&created](ui::Dialog& dialog) {
      driver::Click(dialog.Item(CBackupRestoreDlg::kCreate));
      created = dialog.Item<ui::ColumnList>(CBackupRestoreDlg::kList).CellText(0, 0);
    });
    Import(DrawLines(4, 2));

    driver::AnswerNextQuestion(true);  // Restore,
    driver::CancelNextQuestion();      // but keep the changes unsaved.
    inBackupDialog(click(CBackupRestoreDlg::kRestore));
    const std::string restoring = fmt::sprintf(Text(texts::kAskBeforeRestoring), created);
    const std::string restored = fmt::sprintf(Text(texts::kBackupRestoredFrom), created);
    EXPECT_THAT(driver::TakeMessages(), ElementsAre(restoring, Text(texts::kSaveChangesQuestion)));
    EXPECT_EQ(Pages().History().rowCount, 5);
    EXPECT_EQ(PendingChanges(Pages().History()), 2);
    EXPECT_EQ(StoredRows(table_key::kHistory), 3);

    driver::AnswerNextQuestion(true);   // Save them,
    driver::AnswerNextQuestion(false);  // but do not initialise.
    inBackupDialog(click(CBackupRestoreDlg::kInitialise));
    EXPECT_THAT(driver::TakeMessages(),
                ElementsAre(Text(texts::kSaveChangesQuestion), Text(texts::kAskBeforeInitialising)));
    EXPECT_EQ(PendingChanges(Pages().History()), 0);
    EXPECT_EQ(StoredRows(table_key::kHistory), 5);

    // An edited rule, let go: asked once for two restores, which then bring the backup back.
    OpenTab(kRulesTab);
    const int name = Pages().Rules().dataSet.table.FindColumn("name");
    ASSERT_TRUE(Pages().Rules().records.SetCell(1, name, "mine"));
    driver::AnswerNextQuestion(true);
    driver::AnswerNextQuestion(false);
    driver::AnswerNextQuestion(true);
    inBackupDialog([](ui::Dialog& dialog) {
      driver::Click(dialog.Item(CBackupRestoreDlg::kRestore));
      driver::Click(dialog.Item(CBackupRestoreDlg::kRestore));
    });
    EXPECT_THAT(driver::TakeMessages(),
                ElementsAre(restoring, Text(texts::kSaveChangesQuestion), restored, restoring, restored));
    AwaitRows(Pages().History(), 3);
    AwaitRows(Pages().Rules(), 2);
    EXPECT_NE(Pages().Rules().dataSet.table.GetCellByName(1, "name"), "mine");
    EXPECT_EQ(PendingChanges(Pages().Rules()), 0);
  });
}

}  // namespace
}  // namespace zorvane::test
