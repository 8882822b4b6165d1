#include <fmt/format.h>
#include <fmt/printf.h>
#include <gmock/gmock.h>

#include <chrono>
#include <thread>

#include "dialogs/backup/backup_restore_dlg.h"
#include "driver/driver.h"
#include "exchange/backup/backup_set.h"
#include "model/texts/text_ids.h"
#include "platform/files.h"
#include "platform/gbk.h"
#include "platform/text.h"
#include "support/flaky_database.h"
#include "support/test_database.h"
#include "ui/wait.h"

namespace zorvane {
namespace {

namespace driver = ui::driver;
using testing::ElementsAre;
using testing::IsEmpty;
using Dlg = CBackupRestoreDlg;

class BackupDialogTest : public testing::Test {
 protected:
  Dlg::Changes Run(const std::function<void()>& script) {
    driver::OnNextDialog([&script](ui::Dialog&) { script(); });
    dialog_.DoModal();
    return dialog_.GetChanges();
  }
  void Press(Dlg::ControlId button) { driver::Click(dialog_.Item(button)); }
  ui::ColumnList& List() { return dialog_.Item<ui::ColumnList>(Dlg::kList); }
  void Select(int row, driver::With keys = {}) {
    const ui::Rect place = List().Reveal(row);
    driver::Click(List(), {place.left + 20, place.Center().y}, keys);
  }
  std::size_t RuleCount() { return database_.Lines("select aid from ssq_rule").size(); }
  void DeleteRules() { ASSERT_TRUE(database_->ExecuteSql("delete from ssq_rule;")); }

  test::TestLottery lottery_;
  test::TestDatabase database_{lottery_};
  int busyText_ = 0;
  Dlg dialog_{lottery_.Root(), lottery_.Context(), *database_, [this] { return busyText_; },
              [](ui::Window&) { return true; }};
};

TEST_F(BackupDialogTest, CreatesRestoresAndDeletes) {
  const auto changes = Run([this] {
    for (int i = 0; i < 3; ++i) Press(Dlg::kCreate);
    DeleteRules();
    Select(1);
    driver::AnswerNextQuestion(true);
    Press(Dlg::kRestore);
    EXPECT_EQ(RuleCount(), 2u);
    EXPECT_NE(List().CellText(1, 2), "");
    EXPECT_THAT(driver::ClippedTexts(dialog_), testing::IsEmpty());
    driver::SavePicture(dialog_, "backup");

    const std::string kept = List().CellText(1, 1);
    Select(0);
    Select(2, driver::kControl);
    DeleteRules();
    Press(Dlg::kRestore);  // Only one backup can be restored.
    EXPECT_EQ(RuleCount(), 0u);
    driver::AnswerNextQuestion(true);
    Press(Dlg::kDelete);
    ASSERT_EQ(List().RowCount(), 1);
    EXPECT_EQ(List().CellText(0, 1), kept);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(lottery_.Root() / "Backup"), {}), 2);

    std::filesystem::remove(lottery_.Root() / "Backup" / ("ssq." + kept + ".dat"));
    Select(0);
    driver::AnswerNextQuestion(true);
    Press(Dlg::kRestore);
  });
  EXPECT_EQ(changes, Dlg::Changes::UserRecords);
  const driver::MessagesSeen seen = driver::TakeMessagesWithTitles();
  ASSERT_EQ(seen.texts.size(), 5u);
  EXPECT_EQ(seen.texts.back(), CTextTable::GetText(texts::kCannotOpenBackup));
  EXPECT_EQ(seen.titles.back(), CTextTable::GetText(texts::kErrorTitle));
}

// Selects the one backup that the dialog lists and restores it, answering yes.
void RestoreTheOnlyBackup(Dlg& dialog) {
  auto& list = dialog.Item<ui::ColumnList>(Dlg::kList);
  ASSERT_EQ(list.RowCount(), 1);
  const ui::Rect place = list.Reveal(0);
  driver::Click(list, {place.left + 20, place.Center().y});
  driver::AnswerNextQuestion(true);
  driver::Click(dialog.Item(Dlg::kRestore));
}

// Both run on a thread of their own while the window answers, and its title tells what runs and, once the
// records are counted, how far it is; it has its own title back at the end.
TEST(BackupDialog, BacksUpAndRestoresAwayFromTheWindowShowingHowFar) {
  test::TestLottery lottery;
  const test::TestDatabase database(lottery);
  ASSERT_TRUE(database->ExecuteSql("insert into ssq_history (aid,id) values('d','2026001');"));
  test::FlakyDatabase live(*database);
  Dlg dialog(
      lottery.Root(), lottery.Context(), live, [] { return 0; }, [](ui::Window&) { return true; });
  const std::string title = CTextTable::GetText(texts::kBackupTitle);
  std::vector<std::thread::id> workers;
  std::vector<std::string> shown;
  // Until the title shows `wanted`, or long enough that the test has plainly failed.
  const auto awaitTitle = [&](const std::string& wanted) {
    workers.push_back(std::this_thread::get_id());
    std::string now;
    for (int look = 0; look < 600 && now != wanted; ++look) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      ui::RunOnUiThread([&] { now = dialog.Text(); });
    }
    shown.push_back(now);
  };
  const std::string creating = title + " - " + CTextTable::GetText(texts::kBackupCreating);
  bool read = false;  // The rows that the backup reads come one after another.
  live.afterRow = [&] {
    if (!std::exchange(read, true)) awaitTitle(creating);
  };
  // The draw and the two rules of the kind, after the four tables are emptied.
  const std::string restoring = title + " - " + CTextTable::GetText(texts::kBackupRestoring) + ": 7/7";
  live.afterTransaction = [&] { awaitTitle(restoring); };
  driver::OnNextDialog([&](ui::Dialog&) {
    driver::Click(dialog.Item(Dlg::kCreate));
    EXPECT_EQ(dialog.Text(), title);
    RestoreTheOnlyBackup(dialog);
    EXPECT_EQ(dialog.Text(), title);
  });
  dialog.DoModal();
  EXPECT_THAT(shown, ElementsAre(creating, restoring));
  EXPECT_THAT(workers, testing::Each(testing::Ne(std::this_thread::get_id())));
  EXPECT_EQ(dialog.GetChanges(), Dlg::Changes::UserRecords);
  EXPECT_THAT(database.Lines("select id from ssq_history"), ElementsAre("2026001"));
}

// After a kind of another layout replaced the one of its code, that one's backups are listed but cannot come
// back, and the user is told why rather than that the file could not be opened.
TEST(BackupDialog, SaysThatABackupOfAnEarlierLayoutCannotBeRestored) {
  test::TestLottery lottery;
  std::optional<test::TestDatabase> database(lottery);
  ASSERT_TRUE(BackupSet(lottery.Root(), lottery.Context()).Create(**database));
  database.reset();
  const std::string five = ReadWholeFile(test::SourceFolder() / "docs/examples/five.esxml").value();
  lottery.Install("ssq", Utf8ToGbk(ReplaceAll(five, R"(code="five")", R"(code="ssq")")));
  ASSERT_TRUE(lottery.Activate("ssq"));
  database.emplace(lottery);
  Dlg dialog(
      lottery.Root(), lottery.Context(), **database, [] { return 0; }, [](ui::Window&) { return true; });
  driver::OnNextDialog([&dialog](ui::Dialog&) { RestoreTheOnlyBackup(dialog); });
  dialog.DoModal();
  EXPECT_EQ(dialog.GetChanges(), Dlg::Changes::None);
  const driver::MessagesSeen seen = driver::TakeMessagesWithTitles();
  ASSERT_FALSE(seen.texts.empty());
  EXPECT_EQ(seen.texts.back(), CTextTable::GetText(texts::kBackupOfEarlierLayout));
  EXPECT_EQ(seen.titles.back(), CTextTable::GetText(texts::kErrorTitle));
}

// The file of a new backup, the only one of the kind.
std::filesystem::path MakeOneBackup(const test::TestLottery& lottery, Database& database) {
  BackupSet backups(lottery.Root(), lottery.Context());
  EXPECT_TRUE(backups.Create(database));
  return backups.FilePath(backups.Records().at(0)).value();
}

// The text of `textId` with the file filled in.
std::string FileText(int textId, const std::filesystem::path& file) {
  return fmt::sprintf(CTextTable::GetText(textId), Utf8ToGbk(file.string()));
}

// A backup file that is there but holds no whole backup is named as damaged; one that has gone is told as
// a backup that cannot be opened.
TEST(BackupDialog, SaysThatADamagedBackupFileIsDamaged) {
  test::TestLottery lottery;
  const test::TestDatabase database(lottery);
  const std::filesystem::path file = MakeOneBackup(lottery, *database);
  std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
  Dlg dialog(
      lottery.Root(), lottery.Context(), *database, [] { return 0; }, [](ui::Window&) { return true; });
  driver::OnNextDialog([&](ui::Dialog&) {
    RestoreTheOnlyBackup(dialog);
    std::filesystem::remove(file);
    RestoreTheOnlyBackup(dialog);
  });
  dialog.DoModal();
  const driver::MessagesSeen seen = driver::TakeMessagesWithTitles();
  ASSERT_EQ(seen.texts.size(), 4u);
  EXPECT_EQ(seen.texts[1], FileText(texts::kBackupFileDamaged, file));
  EXPECT_EQ(seen.texts[3], CTextTable::GetText(texts::kCannotOpenBackup));
  EXPECT_EQ(seen.titles[1], CTextTable::GetText(texts::kErrorTitle));
}

// An index of the backups that is there but does not read is told as the dialog opens, and again for a
// backup, which cannot be listed in it; the index and the backup files stay.
TEST(BackupDialog, SaysAsItOpensThatTheListOfBackupsCannotBeRead) {
  test::TestLottery lottery;
  const test::TestDatabase database(lottery);
  const std::filesystem::path file = MakeOneBackup(lottery, *database);
  const std::filesystem::path index = file.parent_path() / "ssq.bak";
  ASSERT_TRUE(ReplaceFile(index, "overwritten"));
  Dlg dialog(
      lottery.Root(), lottery.Context(), *database, [] { return 0; }, [](ui::Window&) { return true; });
  driver::OnNextDialog([&](ui::Dialog&) {
    EXPECT_EQ(dialog.Item<ui::ColumnList>(Dlg::kList).RowCount(), 0);
    driver::Click(dialog.Item(Dlg::kCreate));
  });
  dialog.DoModal();
  const std::string told = FileText(texts::kBackupIndexUnreadable, index);
  EXPECT_THAT(driver::TakeMessages(),
              ElementsAre(told, CTextTable::GetText(texts::kCannotCreateBackup) + "\n" + told));
  EXPECT_EQ(ReadWholeFile(index), "overwritten");
  EXPECT_TRUE(std::filesystem::exists(file));
}

// Restoring replaces the live tables and deleting cannot be undone, so both ask first, naming the backup's
// time or how many go, with 否 for Enter; the restore then says that it has ended. Each button stays grey
// while the selection gives it nothing to act on.
TEST_F(BackupDialogTest, AsksBeforeRestoringOrDeletingAndTellsTheRestore) {
  const auto enabled = [this] {
    return std::pair{dialog_.Item(Dlg::kRestore).IsEnabled(), dialog_.Item(Dlg::kDelete).IsEnabled()};
  };
  std::string created;
  const auto changes = Run([&] {
    EXPECT_EQ(enabled(), std::pair(false, false));
    Press(Dlg::kCreate);
    Press(Dlg::kCreate);
    EXPECT_EQ(enabled(), std::pair(false, false));
    created = List().CellText(0, 0);
    DeleteRules();
    Select(0);
    EXPECT_EQ(enabled(), std::pair(true, true));
    driver::AnswerNextQuestionWithEnter();
    Press(Dlg::kRestore);
    EXPECT_EQ(RuleCount(), 0u);
    EXPECT_EQ(List().CellText(0, 2), "");
    driver::AnswerNextQuestion(true);
    Press(Dlg::kRestore);
    EXPECT_EQ(RuleCount(), 2u);
    EXPECT_EQ(enabled(), std::pair(true, true));

    Select(1, driver::kControl);
    EXPECT_EQ(enabled(), std::pair(false, true));
    driver::AnswerNextQuestionWithEnter();
    Press(Dlg::kDelete);
    EXPECT_EQ(List().RowCount(), 2);
    driver::AnswerNextQuestion(true);
    Press(Dlg::kDelete);
    EXPECT_EQ(List().RowCount(), 0);
    EXPECT_EQ(enabled(), std::pair(false, false));
  });
  EXPECT_EQ(changes, Dlg::Changes::UserRecords);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(lottery_.Root() / "Backup"), {}),
            1);  // The index.
  const std::string restoring = fmt::sprintf(CTextTable::GetText(texts::kAskBeforeRestoring), created);
  const std::string deleting = fmt::sprintf(CTextTable::GetText(texts::kAskBeforeDeletingBackups), 2);
  EXPECT_THAT(driver::TakeMessages(),
              ElementsAre(restoring, restoring,
                          fmt::sprintf(CTextTable::GetText(texts::kBackupRestoredFrom), created), deleting,
                          deleting));
}

TEST_F(BackupDialogTest, ReplacesNoTablesUnderARunningJob) {
  const auto changes = Run([this] {
    Press(Dlg::kCreate);
    DeleteRules();
    Select(0);
    busyText_ = texts::kPickPending;
    Press(Dlg::kRestore);
    Press(Dlg::kInitialise);
    EXPECT_EQ(RuleCount(), 0u);

    busyText_ = 0;
    driver::AnswerNextQuestion(true);
    driver::AnswerNextFileDialog({});
    Press(Dlg::kInitialise);
  });
  EXPECT_EQ(RuleCount(), 2u);
  EXPECT_EQ(changes, Dlg::Changes::Everything);
  EXPECT_THAT(driver::TakeMessages(),
              ElementsAre(CTextTable::GetText(texts::kPickPending), CTextTable::GetText(texts::kPickPending),
                          CTextTable::GetText(texts::kAskBeforeInitialising)));
}

// The reset empties every table before the file is even chosen, so it is asked first, with 否 for Enter. A
// file that then brings nothing is told, and so is one whose data for the kind emptied the tables but brought
// no record, since the user would otherwise find the history empty without a word.
TEST_F(BackupDialogTest, InitialisingAsksFirstAndTellsWhatTheFileBrought) {
  ASSERT_TRUE(database_->ExecuteSql("insert into ssq_history (aid,id) values('d','2026001');"));
  DeleteRules();
  EXPECT_EQ(Run([this] {
              Press(Dlg::kInitialise);
              driver::AnswerNextQuestionWithEnter();
              Press(Dlg::kInitialise);
            }),
            Dlg::Changes::None);
  EXPECT_THAT(database_.Lines("select id from ssq_history"), ElementsAre("2026001"));
  const std::string question = CTextTable::GetText(texts::kAskBeforeInitialising);
  EXPECT_THAT(driver::TakeMessages(), ElementsAre(question, question));

  // Yes, and then no file: the kind's own records, and nothing more is said.
  const auto cancelled = Run([this] {
    driver::AnswerNextQuestion(true);
    driver::AnswerNextFileDialog({});
    Press(Dlg::kInitialise);
  });
  EXPECT_EQ(cancelled, Dlg::Changes::Everything);
  EXPECT_THAT(database_.Lines("select id from ssq_history"), IsEmpty());
  EXPECT_EQ(RuleCount(), 2u);
  EXPECT_THAT(driver::TakeMessages(), ElementsAre(question));

  const auto kind = [](std::string_view code, std::string_view tables) {
    return fmt::format(R"(<esxml><lotteryrule code="{}"><initdata>{}</initdata></lotteryrule></esxml>)", code,
                       tables);
  };
  const auto record = [](std::string_view aid, std::string_view period,
                         std::string_view date = "2026-01-03") {
    return fmt::format(R"(<record aid="{}" id="{}" date="{}" red01="1" red02="2" red03="3" red04="4" )"
                       R"(red05="5" red06="6" blue01="7"/>)",
                       aid, period, date);
  };
  const std::string draw = R"(<table name="ssq_history">)" + record("a", "2026002") + "</table>";
  const std::string notApplied = CTextTable::GetText(texts::kInitialDataFileNotApplied);
  const std::string emptied = CTextTable::GetText(texts::kInitialDataFileEmptied);
  const struct {
    std::string text;
    const std::string& told;
  } unusable[] = {
      {kind("other", draw), notApplied},
      {kind("ssq", draw).substr(0, 60), notApplied},
      {kind("ssq", draw) + std::string(2 << 20, ' '), notApplied},
      {kind("ssq", ""), emptied},
      {kind("ssq", R"(<table name="ssq_history"><record nosuch="1"/></table>)"), emptied},
      {kind("ssq", R"(<table name="ssq_history">)" +
                       record("a", "2026002", "2025-01-04 21:15:00 plus some extra text") + "</table>"),
       emptied}};
  const std::filesystem::path file = lottery_.Root() / "data.rdt";
  for (const auto& [text, told] : unusable) {
    ASSERT_TRUE(ReplaceFile(file, text));
    ASSERT_TRUE(database_->ExecuteSql("delete from ssq_history;"));
    ASSERT_TRUE(database_->ExecuteSql("insert into ssq_history (aid,id) values('d','2026001');"));
    const auto changes = Run([&] {
      driver::AnswerNextQuestion(true);
      driver::AnswerNextFileDialog(file);
      Press(Dlg::kInitialise);
    });
    EXPECT_EQ(changes, Dlg::Changes::Everything);
    EXPECT_THAT(database_.Lines("select id from ssq_history"), IsEmpty()) << text.substr(0, 80);
    if (&told == &emptied) {
      EXPECT_EQ(RuleCount(), 0u) << text.substr(0, 80);
    }
    EXPECT_THAT(driver::TakeMessages(), ElementsAre(question, told)) << text.substr(0, 80);
  }

  // A refused record ends its table's records, and the user learns how many went in and how many did not.
  ASSERT_TRUE(ReplaceFile(
      file, kind("ssq", R"(<table name="ssq_history">)" + record("a", "2026002") + record("", "2026003") +
                            record("c", "2026004") +
                            R"(</table><table name="ssq_rule"><record aid="r" id="1"/></table>)")));
  Run([&] {
    driver::AnswerNextQuestion(true);
    driver::AnswerNextFileDialog(file);
    Press(Dlg::kInitialise);
  });
  EXPECT_THAT(database_.Lines("select id from ssq_history"), ElementsAre("2026002"));
  EXPECT_EQ(RuleCount(), 1u);
  EXPECT_THAT(
      driver::TakeMessages(),
      ElementsAre(question, fmt::sprintf(CTextTable::GetText(texts::kInitialDataFilePartlyApplied), 2, 2)));

  ASSERT_TRUE(ReplaceFile(file, kind("ssq", draw)));
  Run([&] {
    driver::AnswerNextQuestion(true);
    driver::AnswerNextFileDialog(file);
    Press(Dlg::kInitialise);
  });
  EXPECT_THAT(database_.Lines("select id from ssq_history"), ElementsAre("2026002"));
  EXPECT_THAT(driver::TakeMessages(), ElementsAre(question));
}

}  // namespace
}  // namespace zorvane
