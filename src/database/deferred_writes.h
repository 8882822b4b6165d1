#pragma once

#include <mutex>
#include <vector>

#include "database/database.h"

namespace zorvane {

// Holds the writes made through it until Commit, which stores all of them or none in one transaction of the
// database beneath: a long piece of work whose rows belong together then leaves nothing of itself where the
// database lets it down part-way. Every write is answered as carried out until then, so a caller's check of
// a refused write never fires: Commit is the one place where the database beneath can refuse. Reads, and the
// deletes of rows without their parent, go to the database beneath at once; reads do not see what is held.
class DeferredWrites : public Database {
 public:
  // `database` must outlive it.
  explicit DeferredWrites(Database& database) : database_(database) {}

  // Also when nothing is held. What was held is gone afterwards, stored or not.
  [[nodiscard]] bool Commit();
  void Discard();

  bool Execute(const Statement& statement) override;
  bool Sync() override { return true; }
  std::size_t ExecuteInOrder(std::span<const Statement> statements, bool* foundNoRow = nullptr) override;
  std::vector<bool> ExecuteBatch(std::span<const Statement> statements, const BatchGoOn& goOn = {}) override;
  bool HasLightTransactions() const override { return database_.HasLightTransactions(); }
  bool DeleteRowsWithoutParent(std::string_view table, std::string_view parent,
                               std::span<const std::string_view> columns,
                               std::span<const std::string> spared) override {
    return database_.DeleteRowsWithoutParent(table, parent, columns, spared);
  }
  ServerTrouble GetServerTrouble() const override { return database_.GetServerTrouble(); }
  bool IsReachable() override { return database_.IsReachable(); }

 private:
  ReadResult Read(const Statement& select, std::vector<std::string>& columnNames,
                  const RowSink& sink) override;
  TableCreation Create(const CTableSchema& table, std::span<const Statement> initialRows) override {
    return database_.CreateTable(table, initialRows);
  }
  bool Transact(std::span<const Statement> statements, StatementCount* carriedOut) override;
  void Hold(std::span<const Statement> statements);

  Database& database_;
  std::mutex lock_;
  std::vector<Statement> held_;
};

}  // namespace zorvane
