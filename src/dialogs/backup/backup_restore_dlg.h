#pragma once

#include <filesystem>
#include <functional>

#include "exchange/backup/backup_set.h"
#include "exchange/backup/initial_data.h"
#include "ui/dialog.h"

namespace zorvane {

class FullDiskWatch;

// Lists, makes, restores and deletes the backups of the active lottery kind, and resets it to its initial
// data.
class CBackupRestoreDlg : public ui::Dialog {
 public:
  enum ControlId { kList = 1026, kCreate = 1027, kRestore = 1028, kDelete = 1029, kInitialise = 1030 };

  // What the opener has to load again.
  enum class Changes { None = 0, UserRecords = 1, Everything = 2 };

  // Asked before tables are replaced: the id of the text that tells why they cannot be now, or 0.
  using BusyCheck = std::function<int()>;
  // Asked next, with this dialog as the owner of what it shows: whether the changes that the opener's pages
  // hold unsaved are saved, or may go once the tables are loaded again. False leaves the tables as they are.
  using UnsavedCheck = std::function<bool(ui::Window& owner)>;

  CBackupRestoreDlg(const std::filesystem::path& installRoot, const LotteryContext& lottery,
                    Database& database, BusyCheck busyCheck, UnsavedCheck unsavedCheck);

  Changes GetChanges() const { return changes_; }

 protected:
  void OnInitDialog() override;

 private:
  void OnCreateBackup();
  void OnRestoreBackup();
  void OnDeleteBackup();
  void OnInitialiseData();

  // Runs `work` away from the window, which keeps painting and refuses input meanwhile, and shows in the
  // title what runs and how far it is.
  void RunShowingProgress(int textId, const CopyProgress& progress, const std::function<void()>& work);
  void ShowBackups();
  void EnableForSelection();
  // Nothing: the document holds no initial data for the kind.
  enum class Outcome { Nothing, Applied, Failed };
  struct Applied {
    Outcome outcome = Outcome::Nothing;
    AppliedRecords records{};
  };
  // The kind's own initial data, from its definition. Tells a failure that it met.
  Applied ApplyRuleInitialData();
  // The initial data that `document` holds for the kind. Tells a failure that it met.
  Applied ApplyInitialDataOf(const EsXmlNode& document);
  // Before tables are replaced.
  bool RefuseWhileBusy();
  bool KeepUnsavedChanges();
  void ShowError(int textId);
  void ShowError(const std::string& text);
  // Shows `textId`, or `fullDiskTextId` with the folder when a write found its disk full since `watch` was
  // made, or `textId` with the file that the system would not let be read or written.
  void ShowFailure(int textId, int fullDiskTextId, const FullDiskWatch& watch);
  // The index of the backups is there but cannot be read, and is kept, as the backup files are.
  void TellUnreadableIndex();
  std::string UnreadableIndexText() const;

  const LotteryContext lottery_;
  Database& database_;  // The open kind's, which outlives the modal dialog.
  const BusyCheck busyCheck_;
  const UnsavedCheck unsavedCheck_;
  bool unsavedSettled_ = false;  // Once saved or let go, the changes are not asked about again.
  BackupSet backups_;
  Changes changes_ = Changes::None;
};

}  // namespace zorvane
