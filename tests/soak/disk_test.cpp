#include <sys/mount.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>

#include "exchange/backup/backup_set.h"
#include "pick/rows/run_store.h"
#include "soak.h"
#include "support/paths.h"

namespace zorvane::soak {
namespace {

namespace fs = std::filesystem;

constexpr int kDrawsPerSave = 10;

// A file system of a few MiB of its own, mounted on a scratch folder, that tests can fill or make read-only.
// Mounting needs root, as CI has.
class SmallDisk {
 public:
  explicit SmallDisk(std::string size = "4m") : options_("size=" + size) {
    if (mount("soak", folder_.Path().c_str(), "tmpfs", 0, options_.c_str()) != 0) {
      throw std::runtime_error(std::string("cannot mount a small disk: ") + std::strerror(errno));
    }
  }
  ~SmallDisk() { umount2(folder_.Path().c_str(), MNT_DETACH); }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  fs::path Root() const { return folder_ / "root"; }

  // Fills what is free with ballast, all but `room` bytes.
  void Fill(std::uintmax_t room) {
    const fs::space_info space = fs::space(folder_.Path());
    std::ofstream ballast(folder_ / "ballast", std::ios::binary | std::ios::app);
    const std::string block(4096, 'x');
    for (std::uintmax_t written = 0; written + room < space.available && ballast; written += block.size()) {
      ballast.write(block.data(), block.size());
    }
  }
  void Empty() { fs::remove(folder_ / "ballast"); }

  void SetReadOnly(bool readOnly) {
    if (mount(nullptr, folder_.Path().c_str(), nullptr, MS_REMOUNT | (readOnly ? MS_RDONLY : 0),
              options_.c_str()) != 0) {
      throw std::runtime_error(std::string("cannot remount the small disk: ") + std::strerror(errno));
    }
  }

 private:
  test::ScratchFolder folder_;
  std::string options_;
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
  SmallDisk disk;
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

    // A run either stores all of itself or does not finish; a backup says that it failed.
    CPickJob job = PickJob(installation, 30, {100, 101});
    RunPicks(installation, job);
    EXPECT_TRUE(job.state != PickJobState::Finished || StoredAsGiven(installation, job));
    BackupSet backups(disk.Root(), installation.Context());
    EXPECT_FALSE(backups.Create(installation.Live()));
    TallyRun(installation, run);
    installation.Environment().SaveConfig();
    disk.Fill(0);
    EXPECT_FALSE(installation.Environment().SaveConfig());
    ReadEveryTable(installation);

    // With room again, what was refused is saved at the next try.
    disk.Empty();
    EXPECT_EQ(import.SaveAgain(), SaveResult::Saved);
    EXPECT_GT(import.saved.size(), saved.size());
    EXPECT_EQ(CheckDraws(installation, import.saved), std::nullopt);
  }
  const Installation installation(disk.Root());  // Started again.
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

TEST(FullDisk, ARestoreThatRunsOutOfRoomSaysSoAndTheNextBringsBackTheBackup) {
  SmallDisk disk("16m");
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
  disk.Fill(0);
  EXPECT_EQ(backups.Restore(0, installation.Live()), RestoreResult::NotWritten);
  ReadEveryTable(installation);
  disk.Empty();
  EXPECT_EQ(backups.Restore(0, installation.Live()), RestoreResult::Restored);
  EXPECT_EQ(UserTableLines(installation), backedUp);
}

TEST(ReadOnlyRoot, StartsWithWhatWasSavedAndStoresNothingAsIfSaved) {
  SmallDisk disk;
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
