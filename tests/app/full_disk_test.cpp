#include "app/main_window_fixture.h"

#include <fmt/printf.h>
#include "dialogs/backup/backup_restore_dlg.h"
#include "model/texts/text_ids.h"
#include "platform/files.h"
#include "platform/gbk.h"
#include "platform/text.h"
#include "support/failure_log.h"
#include "support/immutable_file.h"
#include "support/paths.h"
#include "support/small_disk.h"

namespace zorvane::test {
namespace {

namespace driver = ui::driver;
using testing::ElementsAre;
using testing::IsEmpty;

// What the user is told when the system refuses to write a file: the file, and why.
std::string RefusedFileMessage(int reasonId, const std::filesystem::path& file) {
  return CTextTable::GetText(texts::kDataAccessFailed) + "\n" +
         fmt::sprintf(CTextTable::GetText(texts::kFileNotWritten), Utf8ToGbk(file.string()),
                      CTextTable::GetText(reasonId));
}

TEST_F(MainWindowTest, ARootThatCannotBeWrittenRefusesASaveAndKeepsTheSavedDraws) {
  Run([this] { ImportAndSave(DrawLines(1, 5)); });
  {
    SmallDisk disk(lottery_.Root());
    disk.SetReadOnly(true);
    Run([this] {
      AwaitRows(Pages().History(), 5);
      EXPECT_THAT(driver::TakeMessages(), IsEmpty());
      ImportAndSave(DrawLines(6, 3));
      EXPECT_THAT(driver::TakeMessages(),
                  ElementsAre(RefusedFileMessage(texts::kRootOnReadOnlyDisk,
                                                 DatabaseFilePath(lottery_.Root(), kSsq))));
    });
  }
  Run([this] {
    AwaitRows(Pages().History(), 5);
    EXPECT_EQ(StoredRows(table_key::kHistory), 5);
  });
}

// The first write since the start has to widen the file's access. A database file that refuses that fails the
// save; once it can be written again, pressing save again saves the change, without a restart.
TEST_F(MainWindowTest, AnEditThatTheFileRefusedIsSavedOnceTheFileCanBeWritten) {
  Run([this] { ImportAndSave(DrawLines(1, 5)); });
  const auto storedDates = [this] {
    const auto rows = Session().GetDatabase().Query(Statement("select date from ssq_history"));
    std::vector<std::string> dates;
    for (const CDataRow& row : rows.value().rows) dates.push_back(row.GetValue(1));
    return dates;
  };
  Run([&] {
    OpenTab(kHistoryTab);
    AwaitRows(Pages().History(), 5);
    ImmutableFile immutable(DatabaseFilePath(lottery_.Root(), kSsq));
    const int date = Pages().History().dataSet.table.FindColumn("date");
    ASSERT_TRUE(Pages().History().records.SetCell(3, date, "2026-02-03"));
    Main().InvalidateWithChildren();  // The navigator looks for pending changes when it paints.
    Press(NavigatorButton::Save);
    EXPECT_THAT(
        driver::TakeMessages(),
        ElementsAre(RefusedFileMessage(texts::kRootOnReadOnlyDisk, DatabaseFilePath(lottery_.Root(), kSsq))));
    immutable.Release();
    Press(NavigatorButton::Save);
    EXPECT_THAT(driver::TakeMessages(), IsEmpty());
  });
  Run([&] {
    AwaitRows(Pages().History(), 5);
    EXPECT_THAT(storedDates(), testing::UnorderedElementsAre("2026-01-01", "2026-01-01", "2026-02-03",
                                                             "2026-01-01", "2026-01-01"));
  });
}

// A restore and an initialisation replace the data file, which the system here keeps as it is: both name it
// and why, as a save does, and the log says which file was refused.
TEST_F(MainWindowTest, ABackupCommandThatTheSystemRefusesNamesTheFile) {
  Run([this] {
    ImportAndSave(DrawLines(1, 5));
    driver::OnNextDialog([](ui::Dialog& dialog) { driver::Click(dialog.Item(CBackupRestoreDlg::kCreate)); });
    ChooseMenu(texts::kMenuBackup);
  });
  Run([this] {
    const std::filesystem::path file = DatabaseFilePath(lottery_.Root(), kSsq);
    ImmutableFile immutable(file);
    CapturedFailureLog log(true);
    driver::OnNextDialog([](ui::Dialog& dialog) {
      RestoreFirstBackup(dialog);
      driver::AnswerNextQuestion(true);
      driver::Click(dialog.Item(CBackupRestoreDlg::kInitialise));
    });
    ChooseMenu(texts::kMenuBackup);
    const std::string refused = RefusedFileMessage(texts::kRootOnReadOnlyDisk, file);
    EXPECT_THAT(driver::TakeMessages(),
                ElementsAre(testing::EndsWith("继续吗?"_gbk), refused,
                            CTextTable::GetText(texts::kAskBeforeInitialising), refused));
    const auto fileRefused = testing::HasSubstr("disk: " + file.string() + " cannot be written: ");
    EXPECT_THAT(
        log.Lines(),
        ElementsAre(testing::AllOf(testing::StartsWith("zorvane: backup: restoring "), fileRefused),
                    testing::AllOf(testing::StartsWith("zorvane: backup: initial data: "), fileRefused)));
  });
  Run([this] { AwaitRows(Pages().History(), 5); });
}

// What the user is told when a disk is full: its folder, and that nothing was lost.
std::string FullDiskMessage(int textId, const std::filesystem::path& folder) {
  return fmt::sprintf(CTextTable::GetText(textId), Utf8ToGbk(folder.string()));
}

// A fresh database has room for about a thousand draws before its file must grow.
TEST_F(MainWindowTest, AFullDiskRefusesASaveAndSavesItWhenThereIsRoomAgain) {
  Run([this] { ImportAndSave(DrawLines(1, 5)); });
  SmallDisk disk(lottery_.Root(), "32m");
  disk.Fill(0);
  Run([&] {
    AwaitRows(Pages().History(), 5);
    ImportAndSave(DrawLines(6, 20000));
    EXPECT_THAT(driver::TakeMessages(),
                ElementsAre(FullDiskMessage(texts::kDiskFullChangesKept, lottery_.Root() / "Data")));
    EXPECT_LT(StoredRows(table_key::kHistory), 20005);
    disk.Empty();
    Press(NavigatorButton::Save);
    EXPECT_THAT(driver::TakeMessages(), IsEmpty());
  });
  Run([this] { AwaitRows(Pages().History(), 20005); });
}

// A restore replaces the whole file, so it needs room for a second copy.
TEST_F(MainWindowTest, ABackupCommandThatTheFullDiskRefusesIsToldAndLogged) {
  Run([this] {
    ImportAndSave(DrawLines(1, 5));
    driver::OnNextDialog([](ui::Dialog& dialog) { driver::Click(dialog.Item(CBackupRestoreDlg::kCreate)); });
    ChooseMenu(texts::kMenuBackup);
  });
  SmallDisk disk(lottery_.Root());
  disk.Fill(0);
  Run([&] {
    CapturedFailureLog log(true);
    driver::OnNextDialog(RestoreFirstBackup);
    ChooseMenu(texts::kMenuBackup);
    EXPECT_THAT(driver::TakeMessages(),
                ElementsAre(testing::EndsWith("继续吗?"_gbk),
                            FullDiskMessage(texts::kDiskFullNotRestored, lottery_.Root() / "Data")));
    EXPECT_THAT(log.Lines(), ElementsAre(testing::AllOf(testing::StartsWith("zorvane: backup: restoring "),
                                                        testing::HasSubstr("No space left on device"))));
  });
  // So do the dialog's other commands that the disk refuses, one line each. A reset that failed offers no
  // file to bring, which would fail again.
  Run([&] {
    CapturedFailureLog log(true);
    driver::OnNextDialog([](ui::Dialog& dialog) {
      driver::Click(dialog.Item(CBackupRestoreDlg::kCreate));
      driver::AnswerNextQuestion(true);
      driver::Click(dialog.Item(CBackupRestoreDlg::kInitialise));
    });
    ChooseMenu(texts::kMenuBackup);
    EXPECT_THAT(driver::TakeMessages(),
                ElementsAre(FullDiskMessage(texts::kDiskFullNoBackup, lottery_.Root() / "Backup"),
                            CTextTable::GetText(texts::kAskBeforeInitialising),
                            FullDiskMessage(texts::kDiskFullNotInitialised, lottery_.Root() / "Data")));
    const auto noRoom = testing::HasSubstr("No space left on device");
    EXPECT_THAT(log.Lines(),
                ElementsAre(testing::AllOf(testing::StartsWith("zorvane: backup: creating "), noRoom),
                            testing::AllOf(testing::StartsWith("zorvane: backup: initial data: "), noRoom)));
  });
  Run([this] { AwaitRows(Pages().History(), 5); });
}

// An export names the full disk that refused its file, and logs why.
TEST_F(MainWindowTest, AnExportToAFullDiskNamesTheDiskAndLogsWhy) {
  Run([this] { ImportAndSave(DrawLines(1, 5)); });
  SmallDisk disk(lottery_.Root());
  disk.Fill(0);
  Run([&] {
    CapturedFailureLog log(true);
    const std::filesystem::path file = lottery_.Root() / "draws.sql";
    driver::AnswerNextFileDialog(file);
    Press(CTextTable::GetText(texts::kHistoryExportScriptButton));
    EXPECT_THAT(driver::TakeMessages(),
                ElementsAre(FullDiskMessage(texts::kDiskFullNotExported, lottery_.Root())));
    EXPECT_THAT(log.Lines(),
                ElementsAre("zorvane: export: writing " + file.string() + ": No space left on device"));
  });
}

// A history script runs as long as the disk takes its draws. A full disk ends it there and is named; the
// draws stored before it stay, and once there is room the same script brings the rest, leaving out those it
// finds stored.
TEST_F(MainWindowTest, AScriptThatTheFullDiskRefusesNamesTheDiskAndCanBeRunAgain) {
  const ScratchFolder scripts;
  const std::filesystem::path exported = scripts.Path() / "one.sql";
  const std::filesystem::path script = scripts.Path() / "draws.sql";
  Run([&] {
    ImportAndSave(DrawLines(1, 5));
    driver::AnswerNextFileDialog(exported);
    Press(CTextTable::GetText(texts::kHistoryExportScriptButton));
  });
  // Enough draws for the file to grow: its create line, then new periods in the form of its first insert.
  const std::string written = ReadWholeFile(exported).value();
  const std::vector<std::string_view> lines = Split(written, '\n');
  ASSERT_GE(lines.size(), 2u);
  const std::string insert(lines[1]);
  const std::size_t aid = insert.find("VALUES('") + 8;
  const std::size_t rest = insert.find("','2026-01-01'");
  ASSERT_TRUE(aid > 8 && rest != std::string::npos);
  constexpr int kDraws = 3000;
  std::string text = std::string(lines[0]) + "\n";
  for (int draw = 1; draw <= kDraws; ++draw)
    text +=
        insert.substr(0, aid) + fmt::format("{:032X}','{}", draw, 1000 + draw) + insert.substr(rest) + "\n";
  ASSERT_TRUE(ReplaceFile(script, text));

  SmallDisk disk(lottery_.Root());
  disk.Fill(0);
  Run([&] {
    AwaitRows(Pages().History(), 5);
    CapturedFailureLog log(true);
    driver::AnswerNextFileDialog(script);
    Press(CTextTable::GetText(texts::kHistoryImportScriptButton));
    EXPECT_THAT(driver::TakeMessages(),
                ElementsAre(FullDiskMessage(texts::kDiskFullScriptNotImported, lottery_.Root() / "Data")));
    // The import ends at the first draw that the full disk refuses, rather than trying each after it.
    EXPECT_THAT(log.Lines(),
                ElementsAre(testing::AllOf(testing::StartsWith("zorvane: database: insert into ssq_history"),
                                           testing::HasSubstr("No space left on device")),
                            testing::AllOf(testing::StartsWith("zorvane: script: line "),
                                           testing::HasSubstr(script.string() + ": the disk is full"))));
    const int stored = StoredRows(table_key::kHistory);
    EXPECT_LT(stored, 5 + kDraws);
    disk.Empty();
    driver::AnswerNextFileDialog(script);
    Press(CTextTable::GetText(texts::kHistoryImportScriptButton));
    EXPECT_THAT(driver::TakeMessages(),
                ElementsAre(fmt::sprintf(CTextTable::GetText(texts::kLinesAlreadyHeld), stored - 5)));
    EXPECT_EQ(StoredRows(table_key::kHistory), 5 + kDraws);
  });
}

// The first backup of a kind has to make the index of the backups as well, and a full disk is named there
// too; once there is room, the next press makes the backup, in the same dialog.
TEST_F(MainWindowTest, TheFirstBackupOnAFullDiskIsToldAndMadeOnceThereIsRoom) {
  Run([this] { ImportAndSave(DrawLines(1, 5)); });
  SmallDisk disk(lottery_.Root());
  disk.Fill(0);
  Run([&] {
    CapturedFailureLog log(true);
    driver::OnNextDialog([&](ui::Dialog& dialog) {
      driver::Click(dialog.Item(CBackupRestoreDlg::kCreate));
      EXPECT_THAT(driver::TakeMessages(),
                  ElementsAre(FullDiskMessage(texts::kDiskFullNoBackup, lottery_.Root() / "Backup")));
      const auto noRoom = testing::HasSubstr("No space left on device");
      EXPECT_THAT(
          log.Lines(),
          ElementsAre(testing::AllOf(testing::StartsWith("zorvane: backup: opening the backups"), noRoom),
                      testing::AllOf(testing::StartsWith("zorvane: backup: creating"), noRoom)));
      disk.Empty();
      driver::Click(dialog.Item(CBackupRestoreDlg::kCreate));
      EXPECT_THAT(driver::TakeMessages(), IsEmpty());
      EXPECT_EQ(dialog.Item<ui::ColumnList>(CBackupRestoreDlg::kList).RowCount(), 1);
    });
    ChooseMenu(texts::kMenuBackup);
  });
}

}  // namespace
}  // namespace zorvane::test
