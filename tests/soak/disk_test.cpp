#include <fmt/printf.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "exchange/backup/backup_set.h"
#include "model/texts/disk_refusal_text.h"
#include "model/texts/text_ids.h"
#include "model/texts/text_table.h"
#include "pick/rows/detail_layout.h"
#include "pick/rows/run_store.h"
#include "platform/gbk.h"
#include "soak.h"
#include "support/paths.h"
#include "support/small_disk.h"

namespace zorvane::soak {
namespace {

namespace fs = std::filesystem;

constexpr int kDrawsPerSave = 10;

// A small disk of its own with an installation root on it.
struct SmallRoot {
  explicit SmallRoot(std::string size = "4m") : disk(folder.Path(), std::move(size)) {}
  std::filesystem::path Root() const { return folder / "root"; }
  void Fill(std::uintmax_t room) { disk.Fill(room); }
  void Empty() { disk.Empty(); }
  void SetReadOnly(bool readOnly) { disk.SetReadOnly(readOnly); }

  test::ScratchFolder folder;
  test::SmallDisk disk;
};

// Saves draws until the database refuses one; none of the saves that said so may be lost.
std::set<int> ImportUntilFull(DrawImport& import) {
  for (int save = 0; save < 2000; ++save) {
    if (import.ImportAndSave(kDrawsPerSave) == SaveResult::Failed) return import.saved;
  }
  ADD_FAILURE() << "the disk never filled";
  return import.saved;
}

TEST(FullDisk, RefusesWhatItCannotStoreAndKeepsWhatItHad) {
  SmallRoot disk;
  CPickJob run;
  {
    const Installation installation(disk.Root());
    DrawImport import(installation);
    ASSERT_EQ(import.ImportAndSave(kDrawsPerSave), SaveResult::Saved);
    ASSERT_TRUE(BackupSet(disk.Root(), installation.Context()).Create(installation.Live()));
    run = PickJob(installation, 20, {100});
    RunPicks(installation, run);
    ASSERT_EQ(run.state, PickJobState::Finished);
  }
  disk.Fill(64 << 10);
  std::set<int> saved;
  {
    Installation installation(disk.Root());
    DrawImport import(installation);
    saved = ImportUntilFull(import);
    EXPECT_EQ(CheckDraws(installation, saved), std::nullopt);

    // A run either stores all of itself or says that it could not, and counts the picks it has; a backup
    // says that it failed.
    CPickJob job = PickJob(installation, 30, {100, 101});
    RunPicks(installation, job);
    EXPECT_TRUE(job.state != PickJobState::Finished || StoredAsGiven(installation, job));
    EXPECT_TRUE(job.state == PickJobState::Finished || job.storeRefused);
    EXPECT_TRUE(job.runAid.empty() || CountsItsPicks(installation, job));
    BackupSet backups(disk.Root(), installation.Context());
    EXPECT_FALSE(backups.Create(installation.Live()));
    TallyRun(installation, run);  // The disk may cut it short.
    disk.Fill(0);
    EXPECT_FALSE(installation.Environment().SaveConfig());
    ReadEveryTable(installation);

    // With room again, what was refused is saved at the next try.
    disk.Empty();
    EXPECT_EQ(import.SaveAgain(), SaveResult::Saved);
    EXPECT_GT(import.saved.size(), saved.size());
    EXPECT_EQ(CheckDraws(installation, import.saved), std::nullopt);
    saved = import.saved;
  }
  const Installation installation(disk.Root());  // Started again, with the configuration whole.
  EXPECT_EQ(CheckDraws(installation, saved), std::nullopt);
  BackupSet backups(disk.Root(), installation.Context());
  EXPECT_TRUE(backups.IsOpen());
  EXPECT_EQ(backups.Records().size(), 1u);
  EXPECT_TRUE(backups.Create(installation.Live()));
  // A tally cut short by the full disk is done by the next, over every row of the run.
  ASSERT_EQ(TallyRun(installation, run), TallyJobState::Finished);
  EXPECT_EQ(RunStore(installation.Live(), installation.Context().schemas)
                .LoadDetailRows({run.runAid, run.runId})
                ->size(),
            run.resultRows.size());
}

// What a run shows of itself: its row's count and description, and the captions and values of its lines.
std::vector<std::string> RunLines(const Installation& installation, const CPickJob& job) {
  const auto run = installation.Live().Query(
      Statement("select count, description from ssq_choose where aid=").AppendValue(job.runAid).Append(";"));
  std::vector<std::string> lines;
  for (const CDataRow& row : run ? run->rows : std::vector<CDataRow>()) {
    lines.push_back("run " + row.GetValue(1) + " " + row.GetValue(2));
  }
  const DetailLayout layout(installation.Context());
  const auto details = RunStore(installation.Live(), installation.Context().schemas)
                           .LoadDetailRows({job.runAid, job.runId})
                           .value_or(std::vector<CDataRow>());
  for (const CDataRow& row : details) {
    const DetailPlace place = layout.PlaceOf(row);
    if (place.rowClass == DetailRowClass::Pick) continue;
    lines.push_back(std::to_string(place.oid) + " " + row.GetValue(layout.head) + " " +
                    layout.GetRowHeadCell(row));
  }
  return lines;
}

// A run that the full disk cuts short says in its row, its description (where the program named it) and its
// header how many picks it holds, and sums up those picks, also once the program has started again.
TEST(FullDisk, ARunCutShortByTheDiskCountsAndSumsUpThePicksItHolds) {
  SmallRoot disk;
  constexpr int kAsked = 3000;
  CPickJob job;
  std::vector<std::string> shown;
  {
    const Installation installation(disk.Root());
    DrawImport import(installation);
    ASSERT_EQ(import.ImportAndSave(kDrawsPerSave), SaveResult::Saved);
    disk.Fill(0);
    job = PickJob(installation, kAsked, {100});
    job.description = "100<3000>";  // As the program names a run that the user did not name.
    job.namedByProgram = true;
    RunPicks(installation, job);
    EXPECT_TRUE(job.storeRefused);
    EXPECT_EQ(job.state, PickJobState::FinishedWithFailures);
    EXPECT_TRUE(StoredAsGiven(installation, job));
    shown = RunLines(installation, job);
  }
  const Installation installation(disk.Root());
  const DetailLayout layout(installation.Context());
  const auto picks = std::ranges::count_if(job.resultRows,
                                           [&](const CDataRow& row) { return layout.PlaceOf(row).IsPick(); });
  ASSERT_GT(picks, 0);
  ASSERT_LT(picks, kAsked);
  const std::string held = std::to_string(picks);
  const std::vector<std::string> lines = RunLines(installation, job);
  EXPECT_EQ(lines, shown);
  EXPECT_THAT(lines, testing::Contains("run " + held + " 100<" + held + ">"));
  EXPECT_THAT(lines, testing::Contains("1003 " + "选号数量:"_gbk + " " + held));
  for (const std::string& line : {"1001 100<" + held + "> ", "3001 " + "本期统计(注数 "_gbk + held + "):"}) {
    EXPECT_THAT(lines, testing::Contains(testing::StartsWith(line)));
  }

  // The user is told that the disk is full, and which run was kept with how many picks.
  EXPECT_EQ(job.storeRefusalWords, FullDiskText(texts::kDiskFullRunCut, disk.Root() / "Data") + "\n" +
                                       fmt::sprintf(CTextTable::GetText(texts::kRunKeptWithPicks),
                                                    "100<" + held + ">", static_cast<int>(picks)));

  // Tallying rewrites its rows in the blocks they have, which the disk, full as it is, still takes.
  ASSERT_EQ(TallyRun(installation, job), TallyJobState::Finished);
  EXPECT_THAT(RunLines(installation, job), testing::Contains(testing::StartsWith(lines.front())));
}

// Once a run has taken the last room there is, the next is refused at its first row: no run is left, and the
// user is told so rather than that the picks were only partly stored.
TEST(FullDisk, ARunRefusedAtItsFirstRowSaysThatNoneWasKept) {
  SmallRoot disk;
  const Installation installation(disk.Root());
  DrawImport import(installation);
  ASSERT_EQ(import.ImportAndSave(kDrawsPerSave), SaveResult::Saved);
  disk.Fill(0);
  CPickJob first = PickJob(installation, 3000, {100});
  RunPicks(installation, first);
  ASSERT_TRUE(first.storeRefused);

  CPickJob job = PickJob(installation, 3000, {100});
  RunPicks(installation, job);
  EXPECT_TRUE(job.storeRefused);
  EXPECT_FALSE(job.HasResult());
  EXPECT_TRUE(job.runAid.empty());
  EXPECT_EQ(job.storeRefusalWords, FullDiskText(texts::kDiskFullRunCut, disk.Root() / "Data") + "\n" +
                                       CTextTable::GetText(texts::kRunNotKept));
}

TEST(FullDisk, ARestoreThatRunsOutOfRoomSaysSoKeepsTheOldRowsAndTheNextBringsBackTheBackup) {
  SmallRoot disk("16m");
  std::vector<std::string> backedUp;
  {
    const Installation installation(disk.Root());
    DrawImport import(installation);
    for (int save = 0; save < 200; ++save) ASSERT_EQ(import.ImportAndSave(kDrawsPerSave), SaveResult::Saved);
    ASSERT_TRUE(BackupSet(disk.Root(), installation.Context()).Create(installation.Live()));
    backedUp = UserTableLines(installation);
  }
  // A new database has room for far fewer draws than the backup holds, and none to grow.
  fs::remove(DatabaseFilePath(disk.Root(), "ssq"));
  const Installation installation(disk.Root());
  BackupSet backups(disk.Root(), installation.Context());
  const std::vector<std::string> before = UserTableLines(installation);
  disk.Fill(0);
  EXPECT_EQ(backups.Restore(0, installation.Live()), RestoreResult::NotWritten);
  EXPECT_EQ(UserTableLines(installation), before);
  disk.Empty();
  EXPECT_EQ(backups.Restore(0, installation.Live()), RestoreResult::Restored);
  EXPECT_EQ(UserTableLines(installation), backedUp);
}

TEST(ReadOnlyRoot, StartsWithWhatWasSavedAndStoresNothingAsIfSaved) {
  SmallRoot disk;
  std::set<int> saved;
  std::vector<std::string> backedUp;
  CPickJob run;
  {
    const Installation installation(disk.Root());
    DrawImport import(installation);
    ASSERT_EQ(import.ImportAndSave(kDrawsPerSave), SaveResult::Saved);
    saved = import.saved;
    ASSERT_TRUE(BackupSet(disk.Root(), installation.Context()).Create(installation.Live()));
    backedUp = UserTableLines(installation);
    run = PickJob(installation, 5, {100});
    RunPicks(installation, run);
    ASSERT_EQ(run.state, PickJobState::Finished);
  }
  disk.SetReadOnly(true);
  {
    Installation installation(disk.Root());
    EXPECT_EQ(CheckDraws(installation, saved), std::nullopt);
    DrawImport import(installation);
    EXPECT_EQ(import.ImportAndSave(kDrawsPerSave), SaveResult::Failed);
    BackupSet backups(disk.Root(), installation.Context());
    EXPECT_FALSE(backups.Create(installation.Live()));
    EXPECT_NE(backups.Restore(0, installation.Live()), RestoreResult::Restored);
    CPickJob job = PickJob(installation, 5, {100});
    RunPicks(installation, job);
    EXPECT_NE(job.state, PickJobState::Finished);
    EXPECT_NE(TallyRun(installation, run), TallyJobState::Finished);
    EXPECT_FALSE(installation.Environment().SaveConfig());
  }
  disk.SetReadOnly(false);
  const Installation installation(disk.Root());
  ReadEveryTable(installation);
  EXPECT_EQ(UserTableLines(installation), backedUp);
  EXPECT_TRUE(StoredAsGiven(installation, run));
}

}  // namespace
}  // namespace zorvane::soak
