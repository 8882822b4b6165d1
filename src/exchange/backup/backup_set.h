#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "database/database.h"
#include "exchange/backup/table_copy.h"
#include "foundation/store/file_store.h"
#include "model/lottery/lottery_context.h"

namespace zorvane {

struct BackupRecord {
  std::string created;   // "bdt"
  std::string id;        // "aid"
  std::string restored;  // "rdt"; empty until the first restore.
};

enum class RestoreResult {
  Restored,
  Unreadable,   // The file is missing or could not be read; the live tables were not touched.
  Damaged,      // The file is there but holds no whole backup of the kind; the live tables were not touched.
  OtherLayout,  // A backup of an earlier layout of the kind; the live tables were not touched.
  NotWritten,   // The live tables were left as they were.
};

// The backups of one lottery kind: their files and the index that lists them. A backup holds the draws, rules
// and schemes, but no picks.
class BackupSet {
 public:
  // Opens the index, or creates it when there is none, and removes the files of this kind that it does not
  // list. The kind's table schemas must outlive the set.
  BackupSet(const std::filesystem::path& installRoot, const LotteryContext& lottery);

  // False when the index could not be made or read to its end. Nothing below works then, but Create first
  // tries again to make an index that was missing, since a disk may have room by then.
  bool IsOpen() const { return index_.IsOpen(); }
  // True when an index is there but could not be read to its end. It is left as it is, and so are the backup
  // files, which the set then neither lists nor removes.
  bool IsIndexUnreadable() const { return unreadable_; }
  const std::filesystem::path& IndexPath() const { return indexPath_; }
  // The oldest first. The operations take an index into this list.
  const std::vector<BackupRecord>& Records() const { return records_; }
  const std::filesystem::path& Folder() const { return folder_; }
  // None for an id that is no plain name.
  std::optional<std::filesystem::path> FilePath(const BackupRecord& record) const;

  // Adds a last record; a failure leaves nothing behind. Both may run on any thread while nothing else uses
  // the set, and count the records that they copy in `progress`, when given.
  [[nodiscard]] bool Create(Database& live, CopyProgress* progress = nullptr);
  [[nodiscard]] RestoreResult Restore(std::size_t index, Database& live, CopyProgress* progress = nullptr);
  void Delete(std::size_t index);

 private:
  // Opens or makes the index and lists its backups; false leaves the index closed.
  bool Load();
  bool OpenIndex();
  bool LoadBackupList();
  // Logs why the index that is there cannot be read, and keeps it and the backup files; answers false.
  bool TellUnreadableIndex(std::string_view why);
  void RemoveUnlistedFiles() const;
  bool WriteBackupFile(const std::filesystem::path& path, Database& live, CopyProgress* progress) const;
  bool WriteRecord(const BackupRecord& record);

  const CSchemaCatalog& schemas_;
  const std::string code_;
  const std::filesystem::path folder_;
  const std::filesystem::path indexPath_;
  bool unreadable_ = false;
  FileStore index_{kLargeBlocks};
  std::vector<BackupRecord> records_;
};

}  // namespace zorvane
