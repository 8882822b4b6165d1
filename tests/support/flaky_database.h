#pragma once

#include <functional>
#include <string>
#include <vector>

#include "database/database.h"
#include "platform/failure_log.h"

namespace zorvane::test {

// Stands in front of a real database, notes what it is told to execute, and fails or stalls on request. A
// refusal is told to the failure log, as the database tells its own.
class FlakyDatabase : public Database {
 public:
  explicit FlakyDatabase(Database& real) : real_(real) {}

  bool Execute(const Statement& statement) override {
    return !Refuses(statement) && real_.Execute(statement);
  }
  std::size_t ExecuteInOrder(std::span<const Statement> statements, bool* foundNoRow = nullptr) override {
    if (foundNoRow) *foundNoRow = false;
    std::size_t done = 0;
    while (done < statements.size() && !Refuses(statements[done]) &&
           real_.ExecuteInOrder(statements.subspan(done, 1), foundNoRow) == 1) {
      ++done;
    }
    return done;
  }
  bool IsReachable() override { return reachable && real_.IsReachable(); }
  ServerTrouble GetServerTrouble() const override { return trouble; }
  bool Sync() override { return syncWorks && real_.Sync(); }
  std::vector<bool> ExecuteBatch(std::span<const Statement> statements, const BatchGoOn& goOn = {}) override {
    return real_.ExecuteBatch(statements, goOn);
  }
  bool DeleteRowsWithoutParent(std::string_view table, std::string_view parent,
                               std::span<const std::string_view> columns,
                               std::span<const std::string> spared) override {
    return real_.DeleteRowsWithoutParent(table, parent, columns, spared);
  }

  std::vector<std::string> executed;
  std::string refuseIfContains;
  bool syncWorks = true;
  bool reachable = true;
  ServerTrouble trouble = ServerTrouble::None;  // What it says of itself, as a server would.
  // How many more statements go through before it refuses all, as a server that went away; -1 for all.
  int executesLeft = -1;
  std::function<void()> afterRow;          // Called on the reading thread.
  std::function<void()> afterTransaction;  // Called on the thread of the transaction, once it has ended.
  std::function<void()> beforeStatement;   // Called on the executing thread.
  // How many more rows the reads give before one fails, as a server that went away; -1 for all.
  int rowsLeft = -1;

 private:
  ReadResult Read(const Statement& select, std::vector<std::string>& columnNames,
                  const RowSink& sink) override {
    const std::optional<SelectResult> result = real_.Query(select);
    if (!result) return ReadResult::Failed;
    columnNames = result->columnNames;
    for (const CDataRow& row : result->rows) {
      if (rowsLeft == 0) return ReadResult::Failed;
      if (rowsLeft > 0) --rowsLeft;
      if (!sink(row)) return ReadResult::Failed;
      if (afterRow) afterRow();
    }
    return ReadResult::Done;
  }
  TableCreation Create(const CTableSchema& table, std::span<const Statement> initialRows) override {
    return real_.CreateTable(table, initialRows);
  }
  bool Transact(std::span<const Statement> statements, StatementCount* carriedOut) override {
    const bool done = real_.ExecuteTransaction(statements, carriedOut);
    if (afterTransaction) afterTransaction();
    return done;
  }

  bool Refuses(const Statement& statement) {
    if (beforeStatement) beforeStatement();
    executed.push_back(statement.Text());
    const bool gone = executesLeft == 0;
    if (executesLeft > 0) --executesLeft;
    const bool refused =
        gone || (!refuseIfContains.empty() && statement.Text().find(refuseIfContains) != std::string::npos);
    if (refused) LogFailure("database", "refused on request");
    return refused;
  }

  Database& real_;
};

}  // namespace zorvane::test
