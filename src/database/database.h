#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "database/statement.h"
#include "model/table/row_source.h"

namespace zorvane {

class CTableSchema;

struct SelectResult {
  std::vector<std::string> columnNames;
  std::vector<CDataRow> rows;
};

enum class TableCreation { Created, Existed, Failed };

// Why a server could not be used, as far as its driver said.
enum class ServerTrouble {
  None,
  Other,
  LoginRefused,    // The user or the password is wrong.
  NoSuchDatabase,  // The server has no database of the name that the settings give.
  // The server has no such database, or the user may not use it: it does not say which.
  DatabaseNotAllowed,
  NoSuchDriver,  // The driver that the settings name is not installed.
  NoAnswer,      // Nothing answered within the time limit, or the server went away.
  // The server, or its limit for this user, takes no more connections now.
  TooManyConnections,
  ReadOnly,         // The server or its tables take no writes.
  TableNotAllowed,  // The user may not read or change a table as the statement asked.
  Full,             // A table or the disk of the server is full.
  // A table that the work writes to keeps no transactions, so the work was not begun.
  NoTransactions,
};

// Storage engines by lower-case table name.
using TableEngines = std::map<std::string, std::string>;

class Database;

// How many statements a long call has carried out so far, for another thread that shows how far it is.
using StatementCount = std::atomic<std::size_t>;

// Asked by a batch after each statement that failed, with its index, whether the rest are to be run.
using BatchGoOn = std::function<bool(std::size_t failed)>;

// The number of the text that tells the user that the data could not be read or stored, naming the
// trouble where one is known.
int DataAccessFailedText(ServerTrouble trouble);
// For a failure of some work with the database: the text that names the trouble of its server, where the
// server has one now, else `otherwise`.
int ServerTroubleTextOr(const Database* database, int otherwise);

// The tables of a lottery kind, in a file of their own or on a server; callers do not care which. Statements
// keep to the embedded engine's dialect. Any number of threads may call at once, and nothing is shown to the
// user.
class Database : public RowSource {
 public:
  // True when the statement was carried out. It then survives the end of the process, and after Sync also a
  // loss of power. One that requires a row and finds none is not.
  [[nodiscard]] virtual bool Execute(const Statement& statement) = 0;
  [[nodiscard]] bool ExecuteSql(std::string_view text) { return Execute(Statement(text)); }
  [[nodiscard]] virtual bool Sync() = 0;

  // Runs them in order up to the first that fails, each as Execute would, and answers how many were carried
  // out. The embedded engine lets several inserts share a commit; when that commit fails, none of its rows
  // is stored and the count stops before the first of them. `foundNoRow`, when given, tells whether the
  // statement that failed was one that requires a row and found none.
  [[nodiscard]] virtual std::size_t ExecuteInOrder(std::span<const Statement> statements,
                                                   bool* foundNoRow = nullptr);

  // Runs them all, whatever becomes of each, and makes them durable together. One result for each. When
  // `goOn` answers no after a failure, the statements after that one are not run and count as failed.
  [[nodiscard]] virtual std::vector<bool> ExecuteBatch(std::span<const Statement> statements,
                                                       const BatchGoOn& goOn = {}) = 0;

  // Runs inserts, updates and deletes up to the first that fails, and keeps all of them or none, also when
  // the process is killed. Ends with Sync. The embedded engine copies its whole file for it, so it suits
  // replacing tables rather than everyday saves. `carriedOut`, when given, counts the statements as they go.
  [[nodiscard]] bool ExecuteTransaction(std::span<const Statement> statements,
                                        StatementCount* carriedOut = nullptr) {
    return Transact(statements, carriedOut);
  }

  // The inserts of one table, which go in up to the first that the database refuses for what it says.
  using InsertRun = std::vector<Statement>;
  // Runs `statements` and then, in the same transaction, each run up to the first of its inserts that the
  // database refuses for its values, its key or its columns; the rest of that run is left out. Any other
  // failure keeps nothing, as in ExecuteTransaction. How many of the inserts of each run went in; none when
  // nothing was kept.
  [[nodiscard]] virtual std::optional<std::vector<std::size_t>> ExecuteTransactionWithRuns(
      std::span<const Statement> statements, std::span<const InsertRun> runs);

  // Leaves a table that exists as it is. A new one gets `initialRows`, inserts into it, up to the first that
  // is refused. In the embedded engine it appears only with those rows, so that a kill cannot leave it
  // without them.
  [[nodiscard]] TableCreation CreateTable(const CTableSchema& table,
                                          std::span<const Statement> initialRows = {}) {
    return Create(table, initialRows);
  }

  // Whether ExecuteTransaction costs about what its statements cost one by one, as on a server; the file
  // copies itself for one.
  virtual bool HasLightTransactions() const { return false; }
  // Deletes the rows of `table` whose values of `columns` no row of `parent` has, as rows that a write cut
  // short left behind. Rows whose first column holds one of `spared` stay: they belong to a write of this
  // process that is still under way and stores its parent row last (on a server, a write that is one
  // transaction shows nothing of itself before its end anyway). On the file the columns must be the first key
  // columns of both tables, so that the rows are found by the names of their files and none is read. False
  // when the database could not be asked or does not do it.
  virtual bool DeleteRowsWithoutParent(std::string_view /*table*/, std::string_view /*parent*/,
                                       std::span<const std::string_view> /*columns*/,
                                       std::span<const std::string> /*spared*/) {
    return false;
  }

  // Why the server last let a call down; None for a file, and once the server has answered again.
  virtual ServerTrouble GetServerTrouble() const { return ServerTrouble::None; }
  // Whether the next call may reach the data: for a server, whether it lets the program in now.
  [[nodiscard]] virtual bool IsReachable() { return true; }

  // Reads every stored row and answers how many cannot be read; selects leave those out, and the failure
  // log names them. A server reads its own rows, so it has none.
  virtual std::size_t CountUnreadableRows() { return 0; }

  // The whole result of a select; none when it failed.
  std::optional<SelectResult> Query(const Statement& select);
  ReadResult ReadRows(std::string_view select, const RowSink& sink) final;

 private:
  virtual ReadResult Read(const Statement& select, std::vector<std::string>& columnNames,
                          const RowSink& sink) = 0;
  virtual TableCreation Create(const CTableSchema& table, std::span<const Statement> initialRows) = 0;
  virtual bool Transact(std::span<const Statement> statements, StatementCount* carriedOut) = 0;
};

}  // namespace zorvane
