#pragma once

#include <filesystem>
#include <string_view>

#include "database/database.h"
#include "database/embedded/micro_database.h"

namespace zorvane {

// A database in a ZARIVAZ file: that of a lottery kind, or a backup. While no file is open everything fails.
class EmbeddedDatabase : public Database {
 public:
  explicit EmbeddedDatabase(DiskFileOpener opener = OpenDiskFile) : engine_(std::move(opener)) {}

  // Creates the file only when there is none. One that cannot be opened stays as it is.
  [[nodiscard]] bool OpenOrCreate(const std::filesystem::path& path, std::string_view lotteryCode);
  // To open, create and close a file in other ways.
  CMicroDatabase& GetMicroDatabase() { return engine_; }

  bool Execute(const Statement& statement) override;
  bool Sync() override;
  std::vector<bool> ExecuteBatch(std::span<const Statement> statements) override;
  bool ExecuteTransaction(std::span<const Statement> statements) override;

 private:
  ReadResult Read(const Statement& select, std::vector<std::string>& columnNames,
                  const RowSink& sink) override;
  TableCreation Create(const CTableSchema& table, std::span<const Statement> initialRows) override;

  CMicroDatabase engine_;
};

}  // namespace zorvane
