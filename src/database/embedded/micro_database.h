#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>

#include "database/embedded/micro_table_guard.h"
#include "database/embedded/sql_statements.h"
#include "foundation/store/disk_file.h"
#include "platform/local_socket.h"

namespace zorvane {

inline constexpr std::string_view kZarivazTag = "ZARIVAZ";

// How a database treats its file. A draft is one that nothing else opens until it is complete and synced,
// such as a new backup or the copy that a transaction works on: it needs no journal, and its writes are
// gathered in memory and handed on in long runs. A kill leaves a draft damaged.
enum class FileUse { Live, Draft };

// A ZARIVAZ database: one store with a dictionary of tables and a file for each row.
//
// Any thread may call any operation; the statements on one table take turns. A statement stops at its first
// failure and keeps what it has done, but each row is written whole or not at all, also when the process is
// killed. Only Sync and Close wait for the disk. Selects go through CMicroRecordset.
class CMicroDatabase {
 public:
  explicit CMicroDatabase(DiskFileOpener opener = OpenDiskFile, FileUse use = FileUse::Live);
  ~CMicroDatabase();

  // Both close what is open first. Create replaces any file at `path`; Open refuses a file of another
  // lottery kind and one whose dictionary is damaged, and then leaves the database closed. Both refuse a file
  // that a database object has open, in this process or another, and keep others off it until Close.
  [[nodiscard]] bool Create(const std::filesystem::path& path, std::string_view lotteryCode,
                            std::string_view tag = kZarivazTag);
  [[nodiscard]] bool Open(const std::filesystem::path& path, std::string_view lotteryCode,
                          std::string_view tag = kZarivazTag);
  // Waits for the running statements. False when what they wrote may not have reached the disk.
  bool Close();
  [[nodiscard]] bool Sync();
  bool IsOpen() const;
  // Of the open file; empty while closed.
  std::filesystem::path GetPath() const;
  std::string GetLotteryCode() const;
  // Whether the last Create or Open was refused because a database object, in this process or another, has
  // the file open.
  bool WasHeldByAnother() const;

  // Runs one statement that is no select. One that does not parse, or is of another kind, changes nothing.
  // `rowsFound`, when given, gets how many rows an update or a delete with conditions found.
  [[nodiscard]] bool Execute(std::string_view text, StatementKind kind = StatementKind::Detect,
                             std::size_t* rowsFound = nullptr);

  // Names are in lower case, as statements store them.
  bool HasTable(std::string_view name) const;

  // Fails for a table that exists and for one without a primary key. The new table holds the rows of
  // `initialRows` up to the first that an insert would refuse, and appears only once they are written.
  [[nodiscard]] bool CreateTable(const CMicroTable& definition,
                                 std::span<const CMicroValueList> initialRows = {});
  [[nodiscard]] bool DropTable(std::string_view name);
  [[nodiscard]] bool TruncateTable(std::string_view name);
  // Fails for a key that exists.
  [[nodiscard]] bool InsertRow(std::string_view name, const CMicroValueList& values);
  // As InsertRow for each in order, up to the first that fails, but several rows share a commit. Answers
  // how many were inserted. `storeFailed`, when given, says whether the store failed to write rows that it
  // did not refuse for their values or keys.
  std::size_t InsertRows(std::string_view name, std::span<const CMicroValueList> rows,
                         bool* storeFailed = nullptr);
  // Conditions without groups mean every row, and finding no row is a success. Key columns cannot be updated.
  // `rowsFound`, when given, gets how many rows the conditions found, except for every row.
  [[nodiscard]] bool DeleteWhere(std::string_view name, CConditionTable conditions,
                                 std::size_t* rowsFound = nullptr);
  [[nodiscard]] bool UpdateWhere(std::string_view name, const CMicroValueList& assignments,
                                 CConditionTable conditions, std::size_t* rowsFound = nullptr);

  // None for an unknown table. A thread that holds a guard must not call the database.
  std::optional<CMicroTableGuard> AcquireTable(std::string_view name);

  // A row that a select found damaged and left out; the failure log names it the first time. The file stays
  // as it is, and statements that have to read it fail.
  void NoteUnreadableRow(std::string_view table, std::string_view key);
  // Reads every row of every table and answers how many are damaged; each is noted as above.
  std::size_t CountUnreadableRows();

 private:
  // These need `lock_`.
  bool RenewStore(const std::filesystem::path& path, std::string_view lotteryCode, std::string_view tag);
  bool HoldFile(const std::filesystem::path& path);
  bool CloseStore();
  bool LoadDictionary();
  void AddTable(CMicroTable table);

  const DiskFileOpener opener_;
  const FileUse use_;
  mutable std::mutex lock_;
  std::unique_ptr<FileStore> store_;  // Null while closed.
  std::optional<FileLock> holder_;
  bool heldByAnother_ = false;
  std::map<std::string, std::shared_ptr<CMicroTableLock>, std::less<>> tables_;
  std::mutex unreadableLock_;                                 // Taken alone.
  std::set<std::pair<std::string, std::string>> unreadable_;  // Tables and keys already told.
};

}  // namespace zorvane
