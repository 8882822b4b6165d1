#include "dialogs/backup/backup_restore_dlg.h"

#include <fmt/printf.h>

#include <algorithm>

#include "exchange/backup/initial_data.h"
#include "model/texts/disk_refusal_text.h"
#include "model/texts/text_ids.h"
#include "platform/disk_room.h"
#include "platform/gbk.h"
#include "ui/file_dialog.h"
#include "ui/message_box.h"
#include "ui/wait.h"

namespace zorvane {
namespace {

using ui::Kind;

}  // namespace

CBackupRestoreDlg::CBackupRestoreDlg(const std::filesystem::path& installRoot, const LotteryContext& lottery,
                                     Database& database, BusyCheck busyCheck, UnsavedCheck unsavedCheck)
    : Dialog({.width = 490,
              .height = 360,
              .title = texts::kBackupTitle,
              .controls =
                  {{kList, Kind::ColumnList, {7, 7, 476, 312}},
                   {0, Kind::GroupBox, {7, 320, 476, 33}},
                   {kCreate, Kind::Button, {12, 332, 90, 14}, texts::kBackupCreate},
                   {kRestore, Kind::Button, {108, 332, 90, 14}, texts::kBackupRestore},
                   {kDelete, Kind::Button, {204, 332, 90, 14}, texts::kBackupDelete},
                   {kInitialise, Kind::Button, {304, 332, 90, 14}, texts::kBackupInitialise},
                   {ui::kIdOk, Kind::Button, {422, 332, 56, 14}, texts::kBackupClose, ui::kDefaultButton}}}),
      lottery_(lottery),
      database_(database),
      busyCheck_(std::move(busyCheck)),
      unsavedCheck_(std::move(unsavedCheck)),
      backups_(installRoot, lottery) {}

void CBackupRestoreDlg::OnInitDialog() {
  auto& list = Item<ui::ColumnList>(kList);
  list.AddColumn(CTextTable::GetText(texts::kBackupTimeColumn), 126);
  list.AddColumn(CTextTable::GetText(texts::kBackupNameColumn), 420);
  list.AddColumn(CTextTable::GetText(texts::kBackupRestoredColumn), 160);
  ShowBackups();
  // Told once the dialog is up, over it.
  if (backups_.IsIndexUnreadable()) GetPoster().Post([this] { TellUnreadableIndex(); });
  list.onSelect = [this] { EnableForSelection(); };
  OnClick(kCreate, [this] { OnCreateBackup(); });
  OnClick(kRestore, [this] { OnRestoreBackup(); });
  OnClick(kDelete, [this] { OnDeleteBackup(); });
  OnClick(kInitialise, [this] { OnInitialiseData(); });
}

void CBackupRestoreDlg::OnCreateBackup() {
  CopyProgress progress;
  bool created = false;
  const FullDiskWatch watch;
  RunShowingProgress(texts::kBackupCreating, progress,
                     [&] { created = backups_.Create(database_, &progress); });
  if (created) return ShowBackups();
  // Said after the failure, since the words of the index alone do not tell that no backup was made.
  if (backups_.IsIndexUnreadable())
    return ShowError(CTextTable::GetText(texts::kCannotCreateBackup) + "\n" + UnreadableIndexText());
  ShowFailure(texts::kCannotCreateBackup, texts::kDiskFullNoBackup, watch);
}

// The live tables are replaced, so the backup is named in a question first, and the end is told, since the
// pages only load again once the dialog closes.
void CBackupRestoreDlg::OnRestoreBackup() {
  auto& list = Item<ui::ColumnList>(kList);
  const std::vector<int> selected = list.SelectedRows();
  if (selected.size() != 1 || RefuseWhileBusy()) return;
  const int row = selected.front();
  const std::string created = list.CellText(row, 0);
  if (!ui::AskBeforeLoss(this, fmt::sprintf(CTextTable::GetText(texts::kAskBeforeRestoring), created)) ||
      KeepUnsavedChanges()) {
    return;
  }

  CopyProgress progress;
  RestoreResult result{};
  const FullDiskWatch watch;
  RunShowingProgress(texts::kBackupRestoring, progress,
                     [&] { result = backups_.Restore(row, database_, &progress); });
  if (result == RestoreResult::Unreadable)
    return ShowFailure(texts::kCannotOpenBackup, texts::kDiskFullNotRestored, watch);
  if (result == RestoreResult::Damaged) {
    const auto path = backups_.FilePath(backups_.Records().at(row));
    return ShowError(
        fmt::sprintf(CTextTable::GetText(texts::kBackupFileDamaged), Utf8ToGbk(path.value_or("").string())));
  }
  if (result == RestoreResult::OtherLayout) return ShowError(texts::kBackupOfEarlierLayout);
  changes_ = std::max(changes_, Changes::UserRecords);
  if (result == RestoreResult::NotWritten)
    return ShowFailure(texts::kDataAccessFailed, texts::kDiskFullNotRestored, watch);
  ShowBackups();
  list.SelectRow(row);
  list.Reveal(row);
  EnableForSelection();
  ui::ShowMessage(this, fmt::sprintf(CTextTable::GetText(texts::kBackupRestoredFrom), created));
}

void CBackupRestoreDlg::OnDeleteBackup() {
  const std::vector<int> selected = Item<ui::ColumnList>(kList).SelectedRows();
  if (selected.empty() ||
      !ui::AskBeforeLoss(this, fmt::sprintf(CTextTable::GetText(texts::kAskBeforeDeletingBackups),
                                            static_cast<int>(selected.size())))) {
    return;
  }
  std::for_each(selected.rbegin(), selected.rend(), [this](int row) { backups_.Delete(row); });
  ShowBackups();
}

// Asked first, since the tables are emptied before the file is chosen. The kind's own records come first, and
// a file with data for the kind then replaces them all. A file that then brings nothing is told, since the
// user would otherwise find the tables empty without a word, and so is one that brings only part of its
// records.
void CBackupRestoreDlg::OnInitialiseData() {
  if (RefuseWhileBusy() || KeepUnsavedChanges() ||
      !ui::AskBeforeLoss(this, CTextTable::GetText(texts::kAskBeforeInitialising))) {
    return;
  }
  // A reset that failed has been told, and a file would only fail the same way.
  if (ApplyRuleInitialData().outcome == Outcome::Failed) return;
  const auto path = ui::ShowOpenFileDialog(this, ui::FileType::InitialData);
  if (!path) return;
  const auto document = ReadInitialDataFile(*path);
  const Applied applied = document ? ApplyInitialDataOf(*document) : Applied{};
  // A file whose data for the kind brought no record has emptied the tables all the same.
  if (applied.outcome == Outcome::Nothing) ShowError(texts::kInitialDataFileNotApplied);
  if (applied.outcome != Outcome::Applied) return;
  if (applied.records.stored == 0) return ShowError(texts::kInitialDataFileEmptied);
  // The failure log names the first record of each table that was left out, and why.
  if (applied.records.leftOut > 0) {
    ShowError(fmt::sprintf(CTextTable::GetText(texts::kInitialDataFilePartlyApplied),
                           static_cast<int>(applied.records.stored),
                           static_cast<int>(applied.records.leftOut)));
  }
}

void CBackupRestoreDlg::RunShowingProgress(int textId, const CopyProgress& progress,
                                           const std::function<void()>& work) {
  const std::string title = Text();
  const auto show = [&] {
    std::string text = title + " - " + CTextTable::GetText(textId);
    if (const std::size_t total = progress.total; total > 0)
      text += fmt::sprintf(": %d/%d", static_cast<int>(progress.done), static_cast<int>(total));
    SetText(text);
  };
  ui::RunAwayFromWindow(*this, work, show);
  SetText(title);
}

void CBackupRestoreDlg::ShowBackups() {
  auto& list = Item<ui::ColumnList>(kList);
  list.Clear();
  for (const BackupRecord& record : backups_.Records())
    list.AddRow({record.created, record.id, record.restored});
  EnableForSelection();
}

// One backup can be restored at a time; any number can be deleted.
void CBackupRestoreDlg::EnableForSelection() {
  const std::size_t selected = Item<ui::ColumnList>(kList).SelectedRows().size();
  Item(kRestore).Enable(selected == 1);
  Item(kDelete).Enable(selected > 0);
}

CBackupRestoreDlg::Applied CBackupRestoreDlg::ApplyRuleInitialData() {
  return ApplyInitialDataOf(lottery_.definition);
}

CBackupRestoreDlg::Applied CBackupRestoreDlg::ApplyInitialDataOf(const EsXmlNode& document) {
  const EsXmlNode* initialData = FindInitialData(document, lottery_.definition.GetCode());
  if (!initialData) return {};
  changes_ = Changes::Everything;
  const FullDiskWatch watch;
  const std::optional<AppliedRecords> records = ApplyInitialData(*initialData, database_, lottery_);
  if (!records) ShowFailure(texts::kDataAccessFailed, texts::kDiskFullNotInitialised, watch);
  return records ? Applied{Outcome::Applied, *records} : Applied{Outcome::Failed};
}

bool CBackupRestoreDlg::RefuseWhileBusy() {
  const int textId = busyCheck_();
  if (textId != 0) ui::ShowMessage(this, CTextTable::GetText(textId));
  return textId != 0;
}

bool CBackupRestoreDlg::KeepUnsavedChanges() {
  if (!unsavedSettled_) unsavedSettled_ = unsavedCheck_(*this);
  return !unsavedSettled_;
}

void CBackupRestoreDlg::ShowError(int textId) { ShowError(CTextTable::GetText(textId)); }

void CBackupRestoreDlg::ShowFailure(int textId, int fullDiskTextId, const FullDiskWatch& watch) {
  const std::optional<std::string> refusal = DiskRefusalText(watch, fullDiskTextId, textId);
  ShowError(refusal ? *refusal : CTextTable::GetText(textId));
}

void CBackupRestoreDlg::TellUnreadableIndex() { ShowError(UnreadableIndexText()); }

std::string CBackupRestoreDlg::UnreadableIndexText() const {
  return fmt::sprintf(CTextTable::GetText(texts::kBackupIndexUnreadable),
                      Utf8ToGbk(backups_.IndexPath().string()));
}

void CBackupRestoreDlg::ShowError(const std::string& text) {
  ui::ShowMessage(this, text, CTextTable::GetText(texts::kErrorTitle));
}

}  // namespace zorvane
