#pragma once

#include <atomic>
#include <filesystem>
#include <shared_mutex>
#include <string>
#include <string_view>

#include "database/database.h"
#include "database/embedded/micro_database.h"

namespace zorvane {

// A database in a ZARIVAZ file: that of a lottery kind, or a backup. While no file is open everything fails.
//
// A transaction works on a copy of the file, which takes the file's name once every statement of it ran and
// reached the disk. A leftover copy of a process that was killed goes when the file is next opened. When the
// file that took the old one's place cannot be opened at once, every later call tries again first.
class EmbeddedDatabase : public Database {
 public:
  explicit EmbeddedDatabase(DiskFileOpener opener = OpenDiskFile, FileUse use = FileUse::Live)
      : opener_(opener), engine_(std::move(opener), use) {}

  // Creates the file only when there is none. One that cannot be opened stays as it is.
  [[nodiscard]] bool OpenOrCreate(const std::filesystem::path& path, std::string_view lotteryCode);
  // To open, create and close a file in other ways.
  CMicroDatabase& GetMicroDatabase() { return engine_; }
  // Where a transaction writes its copy of the file at `path`.
  static std::filesystem::path CopyPath(const std::filesystem::path& path);

  bool Execute(const Statement& statement) override;
  bool Sync() override;
  std::size_t ExecuteInOrder(std::span<const Statement> statements, bool* foundNoRow = nullptr) override;
  std::vector<bool> ExecuteBatch(std::span<const Statement> statements, const BatchGoOn& goOn = {}) override;
  std::optional<std::vector<std::size_t>> ExecuteTransactionWithRuns(
      std::span<const Statement> statements, std::span<const InsertRun> runs) override;
  std::size_t CountUnreadableRows() override;
  bool DeleteRowsWithoutParent(std::string_view table, std::string_view parent,
                               std::span<const std::string_view> columns,
                               std::span<const std::string> spared) override;

 private:
  ReadResult Read(const Statement& select, std::vector<std::string>& columnNames,
                  const RowSink& sink) override;
  TableCreation Create(const CTableSchema& table, std::span<const Statement> initialRows) override;
  bool Transact(std::span<const Statement> statements, StatementCount* carriedOut) override;
  std::optional<std::vector<std::size_t>> TransactWithRuns(std::span<const Statement> statements,
                                                           std::span<const InsertRun> runs,
                                                           StatementCount* carriedOut);
  // How many inserts of the runs went in; none when the copy is not complete.
  std::optional<std::vector<std::size_t>> RunOnCopy(const std::filesystem::path& copy,
                                                    std::span<const Statement> statements,
                                                    std::span<const InsertRun> runs,
                                                    StatementCount* carriedOut);
  void ReopenIfLost();
  bool ExecuteOne(const Statement& statement, bool* foundNoRow);

  const DiskFileOpener opener_;
  CMicroDatabase engine_;
  // Statements share it; a transaction holds it alone, so that nothing is written between its copy and
  // the moment the copy takes the file's place.
  std::shared_mutex turns_;
  // The file a transaction replaced but could not open again; written only while `turns_` is held alone.
  std::atomic<bool> lost_ = false;
  std::filesystem::path lostPath_;
  std::string lostCode_;
};

}  // namespace zorvane
