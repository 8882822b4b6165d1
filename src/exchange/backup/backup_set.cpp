/*
 * Keeps the backups of one lottery kind as separate database files, with an index store that holds
 * a small XML record for each. Load opens or makes the index, reads its records into records_ and
 * then clears away files that no record names; the constructor runs it, and Create again while no
 * index could be made. Create goes from a temporary file through a rename to an index record.
 * Restore reads the whole backup before it changes the live database. An index that is there but
 * does not read sets unreadable_, which stops listing, creating and clearing alike.
 */
#include "exchange/backup/backup_set.h"

#include <set>

#include "database/embedded_database.h"
#include "database/open_database.h"
#include "foundation/unique_key.h"
#include "platform/clock.h"
#include "platform/failure_log.h"
#include "platform/files.h"

namespace zorvane {
namespace {

constexpr std::string_view kIndexTag = "ZRDBAK";
constexpr std::uint64_t kIndexBlocks = 776;
constexpr std::uint64_t kIndexGrowth = 256;
constexpr std::uint64_t kMaxRecordBytes = 2 * 1024 * 1024;
constexpr std::string_view kRoot = "\\";
constexpr std::string_view kFileSuffix = ".dat";

// Absent text, a failed parse and a missing time or id all give none. An empty "rdt" passes, as a
// backup that was never restored has no such time.
std::optional<BackupRecord> ParseRecord(const std::optional<std::string>& text) {
  CEsXmlDocument document;
  const EsXmlNode* element = text && document.ParseUnique(*text) ? document.FindNode("record", 2) : nullptr;
  if (!element || element->Text("bdt").empty() || element->Text("aid").empty()) return std::nullopt;
  return BackupRecord{std::string(element->Text("bdt")), std::string(element->Text("aid")),
                      std::string(element->Text("rdt"))};
}

void RemoveFile(const std::filesystem::path& path) {
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
}

}  // namespace

// Members are initialised in the order of their declaration, so code_ and folder_ must stay
// declared before indexPath_, which is built from both.
BackupSet::BackupSet(const std::filesystem::path& installRoot, const LotteryContext& lottery)
    : schemas_(lottery.schemas),
      code_(lottery.definition.GetCode()),
      folder_(installRoot / "Backup"),
      indexPath_(folder_ / PathFromGbk(code_ + ".bak")) {
  if (installRoot.empty() || !IsPlainFileName(code_)) return;
  FailureCauses causes;
  if (!Load() && !unreadable_)
    causes.Report("backup", "opening the backups: the index {} could not be made", indexPath_.string());
}

bool BackupSet::Load() {
  // Create may run Load again, so a list left from an earlier try is dropped first.
  records_.clear();
  if (!OpenIndex() || !LoadBackupList()) {
    index_.Close();
    return false;
  }
  // This must wait until the list is whole: a backup whose record was not read yet would count as
  // unlisted and be deleted.
  RemoveUnlistedFiles();
  return true;
}

std::optional<std::filesystem::path> BackupSet::FilePath(const BackupRecord& record) const {
  if (!IsPlainFileName(record.id)) return std::nullopt;
  // For the code K and the id 12 the file is K.12.dat; RemoveUnlistedFiles takes names apart by
  // the same pattern.
  return folder_ / PathFromGbk(code_ + '.' + record.id + std::string(kFileSuffix));
}

bool BackupSet::Create(Database& live, CopyProgress* progress) {
  FailureCauses causes;
  // An index that was missing gets another try here; one that was found unreadable does not.
  if (!IsOpen() && (unreadable_ || indexPath_.empty() || !Load())) {
    causes.Report("backup", "creating: the index {} {}", indexPath_.string(),
                  unreadable_ ? "cannot be read" : "could not be made");
    return false;
  }
  const BackupRecord record{.created = FormatDateTime(LocalNow()),
                            .id = MakeUniqueKey(UniqueKeyKind::OrderedGuid)};
  const std::filesystem::path path = FilePath(record).value();
  const std::filesystem::path unfinished = TemporaryPathFor(path);
  // The order matters: the file gets its final name only when whole, and its record only after
  // that. A kill before the record is written leaves a file that the next Load removes.
  if (!WriteBackupFile(unfinished, live, progress) || !RenameDurably(unfinished, path) ||
      !WriteRecord(record)) {
    causes.Report("backup", "creating {}: it could not be written whole", record.id);
    // Any of the three steps may have failed, so all their traces are removed. The record is among
    // them, since it may have been put and only the sync failed.
    index_.DeleteFile(kRoot, record.id);
    RemoveFile(unfinished);
    RemoveFile(path);
    return false;
  }
  records_.push_back(record);
  return true;
}

RestoreResult BackupSet::Restore(std::size_t index, Database& live, CopyProgress* progress) {
  // Works on a copy, so the list keeps the old restore time unless the restore succeeds. A
  // position out of range throws here.
  BackupRecord record = records_.at(index);
  record.restored = FormatDateTime(LocalNow());
  const auto path = FilePath(record);
  EmbeddedDatabase backup;
  if (!IsOpen() || !path) return RestoreResult::Unreadable;
  if (!backup.GetMicroDatabase().Open(*path, code_)) {
    LogFailure("backup", "restoring {}: {} cannot be opened as a backup of {}", record.id, path->string(),
               code_);
    // A file that could be read and still did not open holds no whole backup.
    return IsReadableFile(*path) ? RestoreResult::Damaged : RestoreResult::Unreadable;
  }
  if (HoldsTablesOfAnotherLayout(backup.GetMicroDatabase(), schemas_)) {
    LogFailure("backup",
               "restoring {}: its tables are those of another layout of {}, which was replaced since",
               record.id, code_);
    return RestoreResult::OtherLayout;
  }
  // A select leaves a damaged row out, and the restore would then put the backup back without it.
  auto inserts = ReadUserRecords(backup, schemas_);
  if (!inserts || backup.CountUnreadableRows() > 0) {
    LogFailure("backup", "restoring {}: a table or a row of {} cannot be read", record.id, path->string());
    return RestoreResult::Damaged;
  }

  FailureCauses causes;
  // Keep leaves the tables without the table flag alone, since ReadUserRecords took nothing from
  // them that could refill them.
  if (!ReplaceUserRecords(live, schemas_, std::move(*inserts), StoredPicks::Keep, progress)) {
    causes.Report("backup", "restoring {}: the kind's database did not take its records", record.id);
    return RestoreResult::NotWritten;
  }
  // The live records are already replaced, so a failure to note the time does not change the
  // answer; the list then goes on showing the old time.
  if (WriteRecord(record)) records_[index] = record;
  return RestoreResult::Restored;
}

void BackupSet::Delete(std::size_t index) {
  if (!IsOpen()) return;
  // The checked access comes first: a position out of range throws before anything is removed, and
  // the unchecked ones below rely on that.
  if (const auto path = FilePath(records_.at(index))) RemoveFile(*path);
  index_.DeleteFile(kRoot, records_[index].id);
  records_.erase(records_.begin() + static_cast<std::ptrdiff_t>(index));
}

bool BackupSet::OpenIndex() {
  // A failure to make a missing index does not set unreadable_, which is what lets Create try
  // again.
  if (IsMissing(indexPath_)) {
    return MakeFolders(folder_) &&
           index_.Create(indexPath_, code_, kIndexBlocks, kIndexGrowth, kIndexTag) == StoreResult::Ok;
  }
  const auto info =
      index_.Open(indexPath_, kIndexTag) == StoreResult::Ok ? index_.GetStoreInfo() : std::nullopt;
  // The kind's code was stored as the description when the index was made, so an index of another
  // kind is told from this one's even under this file name.
  if (info && info->description == code_) return true;
  return TellUnreadableIndex(info ? "it is the index of another kind" : "it is no index of backups");
}

bool BackupSet::LoadBackupList() {
  const auto names = index_.ListFiles(kRoot);
  if (!names) return TellUnreadableIndex("its list of files does not read");
  for (const std::string& name : *names) {
    const auto record = ParseRecord(index_.GetFile(kRoot, name, kMaxRecordBytes));
    // One bad record gives up the whole list, because a list without it would have
    // RemoveUnlistedFiles delete its backup.
    if (!record) return TellUnreadableIndex("its record " + name + " does not read as a backup's");
    records_.push_back(*record);
  }
  return true;
}

bool BackupSet::TellUnreadableIndex(std::string_view why) {
  // Nothing clears this flag again, so Create refuses for as long as this set lives.
  unreadable_ = true;
  LogFailure("backup",
             "listing the backups: the index {} cannot be read, so it and the backup files are kept: {}",
             indexPath_.string(), why);
  return false;
}

// What a kill left: a backup file still under its temporary name, or one whose record it cut off.
void BackupSet::RemoveUnlistedFiles() const {
  RemoveTemporaryFiles(folder_);
  std::set<std::filesystem::path> listed;
  for (const BackupRecord& record : records_) {
    if (const auto path = FilePath(record)) listed.insert(*path);
  }
  const std::string prefix = PathFromGbk(code_ + '.').string();
  std::error_code error;
  // The forms with an error code do not throw; when the folder cannot be listed, the iterator
  // becomes the end and the loop stops.
  for (std::filesystem::directory_iterator file(folder_, error), end; file != end; file.increment(error)) {
    const std::string name = file->path().filename().string();
    if (!name.starts_with(prefix) || !name.ends_with(kFileSuffix) || !file->is_regular_file(error)) continue;
    // Another kind's code may go on after a point; an id has none.
    const std::string_view id(name.begin() + prefix.size(), name.end() - kFileSuffix.size());
    // With the code K, K.12.dat gives the id 12 and goes if unlisted, while K.2.12.dat gives 2.12,
    // whose point marks it as a file of the kind K.2.
    if (id.find('.') == std::string_view::npos && !listed.contains(file->path()))
      std::filesystem::remove(file->path(), error);
  }
}

bool BackupSet::WriteBackupFile(const std::filesystem::path& path, Database& live,
                                CopyProgress* progress) const {
  // The live records are read before the file is made, so a live table that does not read leaves
  // no file behind.
  auto inserts = ReadUserRecords(live, schemas_);
  EmbeddedDatabase backup(OpenDiskFile, FileUse::Draft);
  return inserts && backup.GetMicroDatabase().Create(path, code_) &&
         WriteUserRecords(backup, schemas_, *inserts, progress);
}

bool BackupSet::WriteRecord(const BackupRecord& record) {
  CEsXmlDocument document;
  document.AppendChild("record")
      .SetAttribute("bdt", record.created)
      .SetAttribute("aid", record.id)
      .SetAttribute("rdt", record.restored);
  // Replace lets Restore write the same id again with its restore time. The record counts as
  // written only once the sync has succeeded too.
  return index_.PutFile(kRoot, record.id, document.WriteText(), IfExists::Replace) && index_.Sync();
}

}  // namespace zorvane
