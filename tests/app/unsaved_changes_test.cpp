#include "app/main_window_fixture.h"
#include "model/texts/text_ids.h"
#include "support/immutable_file.h"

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
                ElementsAre(Text(texts::kSaveChangesQuestion), Text(texts::kDataAccessFailed)));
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

}  // namespace
}  // namespace zorvane::test
