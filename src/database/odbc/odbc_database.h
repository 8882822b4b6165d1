#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>

#include "database/database.h"
#include "database/odbc/connection_pool.h"

namespace zorvane {

// A database on a server that speaks MariaDB's dialect. Each call is one transaction on a pooled connection,
// so nothing is held between calls and a server that was away is simply used again.
class OdbcDatabase : public Database {
 public:
  // `pool` must outlive the database.
  OdbcDatabase(CConnectionPool& pool, ConnectionSettings settings)
      : pool_(pool), settings_(std::move(settings)) {}

  bool Execute(const Statement& statement) override { return ExecuteTransaction({&statement, 1}); }
  bool Sync() override { return true; }
  bool HasLightTransactions() const override { return true; }
  bool DeleteRowsWithoutParent(std::string_view table, std::string_view parent,
                               std::span<const std::string_view> columns,
                               std::span<const std::string> spared) override;
  ServerTrouble GetServerTrouble() const override { return trouble_; }
  bool IsReachable() override { return static_cast<bool>(Connect()); }
  std::size_t ExecuteInOrder(std::span<const Statement> statements, bool* foundNoRow = nullptr) override;
  std::vector<bool> ExecuteBatch(std::span<const Statement> statements, const BatchGoOn& goOn = {}) override;
  std::optional<std::vector<std::size_t>> ExecuteTransactionWithRuns(
      std::span<const Statement> statements, std::span<const InsertRun> runs) override;

  // Those of `tables` that keep no transactions, as MyISAM and Aria tables do, each with its storage engine;
  // none when the server could not be asked. Work of several statements that writes to such a table is
  // refused whenever it comes, as the server would store it statement by statement and could leave part of
  // it; a single statement still goes.
  std::optional<TableEngines> FindTablesWithoutTransactions(std::span<const std::string> tables);

 private:
  ReadResult Read(const Statement& select, std::vector<std::string>& columnNames,
                  const RowSink& sink) override;
  TableCreation Create(const CTableSchema& table, std::span<const Statement> initialRows) override;
  bool Transact(std::span<const Statement> statements, StatementCount* carriedOut) override;
  TableCreation CreateOnServer(const CTableSchema& table);
  std::optional<TableEngines> TablesWithoutTransactions(CDatabaseConnection& connection,
                                                        std::span<const std::string> tables);
  // Whether the statements, when more than one, write to a table that keeps no transactions now; notes the
  // trouble then.
  bool WouldStoreInPart(CDatabaseConnection& connection, std::span<const Statement> statements,
                        std::span<const InsertRun> runs = {});

  // A connection of the pool; notes why there is none.
  CConnectionPool::Lease Connect();
  std::optional<BoundStatement> Bind(CDatabaseConnection& connection, const Statement& statement);
  bool Run(CDatabaseConnection& connection, const Statement& statement);
  // Keeps what the connection's last error said of the server, where it says what the user can mend.
  void NoteTrouble(const CDatabaseConnection& connection) { NoteTrouble(connection.GetTrouble()); }
  void NoteTrouble(ServerTrouble trouble);
  // Ends the lease, and keeps why a commit that the server refused failed, as for a statement.
  [[nodiscard]] bool Commit(CConnectionPool::Lease& connection);
  std::optional<std::set<std::string>> IntegerColumns(CDatabaseConnection& connection,
                                                      const std::string& table);

  CConnectionPool& pool_;
  const ConnectionSettings settings_;
  std::atomic<ServerTrouble> trouble_ = ServerTrouble::None;
  std::mutex lock_;
  std::map<std::string, std::set<std::string>> integerColumns_;  // By table, as far as they were needed.
};

}  // namespace zorvane
