/*
 * Carries out statements on a server over leased ODBC connections. In a typical call Connect takes
 * a lease, Bind turns the statement into SQL with parameters, the connection runs it, and Commit
 * ends the lease. Leaving before Commit lets the lease's destructor roll back. Connect sets
 * trouble_ anew, and later steps overwrite it with what they learn of the server.
 */
#include "database/odbc/odbc_database.h"

#include <fmt/format.h>

#include <algorithm>

#include "database/odbc/statement_binding.h"
#include "database/sql_builders.h"
#include "model/schema/table_schema.h"
#include "platform/failure_log.h"
#include "platform/gbk.h"
#include "platform/text.h"

namespace zorvane {

// Each in its own transaction, as Execute would.
std::size_t OdbcDatabase::ExecuteInOrder(std::span<const Statement> statements, bool* foundNoRow) {
  if (foundNoRow) *foundNoRow = false;
  // Counts committed statements only. When the third of five fails the result is 2, and the first
  // two stay stored.
  std::size_t done = 0;
  for (; done < statements.size(); ++done) {
    auto connection = Connect();
    if (!connection) break;
    if (!Run(*connection, statements[done])) {
      if (foundNoRow) *foundNoRow = connection->FoundNoRow();
      break;
    }
    if (!Commit(connection)) break;
  }
  return done;
}

std::vector<bool> OdbcDatabase::ExecuteBatch(std::span<const Statement> statements, const BatchGoOn& goOn) {
  // All false from the start, so an early return and the statements after a break report failure.
  std::vector<bool> results(statements.size());
  if (statements.empty()) return results;
  auto connection = Connect();
  if (!connection) return results;
  for (std::size_t i = 0; i < statements.size(); ++i) {
    const std::optional<BoundStatement> bound = Bind(*connection, statements[i]);
    results[i] = bound && connection->Execute(*bound);
    if (!results[i]) NoteTrouble(*connection);
    // As a rule a failure undoes only its own statement; the loser of a deadlock loses the earlier ones too.
    if (bound && !results[i] && connection->WasRolledBack()) results.assign(results.size(), false);
    // Without `goOn` the batch goes on past each failure. A break still leads to the commit below,
    // so of three statements where the second fails and stops the batch, the result is true,
    // false, false and the first is stored. After a deadlock the earlier results are false, but a
    // later statement runs in a new transaction and can still be true.
    if (!results[i] && goOn && !goOn(i)) break;
  }
  if (!Commit(connection)) results.assign(results.size(), false);
  return results;
}

bool OdbcDatabase::Transact(std::span<const Statement> statements, StatementCount* carriedOut) {
  auto connection = Connect();
  // Asked before the first write, as tables without transactions could not be rolled back.
  if (connection && WouldStoreInPart(*connection, statements)) return false;
  const auto run = [&](const Statement& statement) {
    if (!Run(*connection, statement)) return false;
    // Counts what has run so far, not what is stored: a later failure rolls these statements back
    // without lowering the count.
    if (carriedOut) ++*carriedOut;
    return true;
  };
  return connection && std::ranges::all_of(statements, run) && Commit(connection);
}

// A refused insert undoes only itself, so the transaction goes on past it.
std::optional<std::vector<std::size_t>> OdbcDatabase::ExecuteTransactionWithRuns(
    std::span<const Statement> statements, std::span<const InsertRun> runs) {
  auto connection = Connect();
  const auto run = [&](const Statement& statement) { return Run(*connection, statement); };
  // The lease is tested before `run` is first called, because `run` uses the connection without a
  // test of its own.
  if (!connection || WouldStoreInPart(*connection, statements, runs)) return std::nullopt;
  if (!std::ranges::all_of(statements, run)) return std::nullopt;
  std::vector<std::size_t> inserted;
  for (const InsertRun& inserts : runs) {
    // One count for each run, also for one whose first insert is refused. Runs of 3 and 2 inserts
    // where the second insert of the first run is refused give 1 and 2.
    inserted.push_back(0);
    for (const Statement& insert : inserts) {
      const std::optional<BoundStatement> bound = Bind(*connection, insert);
      if (!bound) return std::nullopt;
      if (!connection->Execute(*bound)) {
        NoteTrouble(*connection);
        // Any failure other than a refusal gives up the whole transaction, `statements` included,
        // since the connection or the transaction itself may be gone.
        if (!connection->WasRefused()) return std::nullopt;
        // Ends this run only; the next one still gets its turn.
        break;
      }
      ++inserted.back();
    }
  }
  if (!Commit(connection)) return std::nullopt;
  return inserted;
}

std::optional<TableEngines> OdbcDatabase::FindTablesWithoutTransactions(std::span<const std::string> tables) {
  auto connection = Connect();
  if (!connection) return std::nullopt;
  return TablesWithoutTransactions(*connection, tables);
}

std::optional<TableEngines> OdbcDatabase::TablesWithoutTransactions(CDatabaseConnection& connection,
                                                                    std::span<const std::string> tables) {
  // An empty list would give "in ()", which the server does not accept.
  if (tables.empty()) return TableEngines();
  // An engine that the server no longer lists cannot be counted on either.
  BoundStatement query{
      "select lower(t.table_name), t.engine from information_schema.tables t left join "
      "information_schema.engines e on e.engine = t.engine where t.table_schema = database() and "
      "t.table_type = 'BASE TABLE' and coalesce(e.transactions, 'NO') <> 'YES' and lower(t.table_name) in ("};
  for (const std::string& table : tables) {
    // Compares addresses to tell the first name from the others, so three names give "?,?,?".
    query.sql += &table == &tables.front() ? "?" : ",?";
    query.parameters.emplace_back(GbkToUtf8(ToLower(table)));
  }
  query.sql += ")";
  TableEngines found;
  std::vector<ResultColumn> columns;
  const auto note = [&found](CDataRow row) {
    // Values are numbered from 1 in the order of the select: the name in lower case, then the
    // engine.
    found.emplace(row.GetValue(1), row.GetValue(2));
    return true;
  };
  if (!connection.Select(query, columns, note)) {
    NoteTrouble(connection);
    return std::nullopt;
  }
  return found;
}

// The engines are asked on the connection of the work, just before it, so that a table altered while the
// program runs counts as much as one found at the open.
bool OdbcDatabase::WouldStoreInPart(CDatabaseConnection& connection, std::span<const Statement> statements,
                                    std::span<const InsertRun> runs) {
  std::size_t count = statements.size();
  for (const InsertRun& run : runs) count += run.size();
  // A single statement has no other that could be stored without it.
  if (count < 2) return false;
  std::vector<std::string> written;
  const auto note = [&](const Statement& statement) {
    std::string table = WrittenTable(statement);
    // Keeps each table once, and skips statements for which WrittenTable gives no name.
    if (!table.empty() && std::ranges::count(written, table) == 0) written.push_back(std::move(table));
  };
  std::ranges::for_each(statements, note);
  for (const InsertRun& run : runs) std::ranges::for_each(run, note);
  if (written.empty()) return false;
  // A server that cannot be asked keeps the trouble that the asking found.
  const std::optional<TableEngines> without = TablesWithoutTransactions(connection, written);
  // True here means that the callers must not begin: whether the tables can roll back is unknown.
  if (!without) return true;
  if (without->empty()) return false;
  std::vector<std::string> names;
  for (const auto& [table, engine] : *without) names.push_back(table);
  // Set directly, because NoteTrouble does not let this kind through.
  trouble_ = ServerTrouble::NoTransactions;
  LogFailure("odbc", "not begun: no transactions in {}", Join(names, ", "));
  return true;
}

// The rows are looked for without a lock first, so that listing the rows of a table that holds none such
// never waits for another program's writes. The delete waits for a run that another program is storing
// meanwhile, then finds its run and leaves its rows.
bool OdbcDatabase::DeleteRowsWithoutParent(std::string_view table, std::string_view parent,
                                           std::span<const std::string_view> columns,
                                           std::span<const std::string> spared) {
  // Without a column there would be nothing to join on, and front() below needs one.
  if (columns.empty()) return false;
  std::string matches;
  for (const std::string_view column : columns) {
    matches += fmt::format("{}p.{}=c.{}", matches.empty() ? "" : " and ", column, column);
  }
  // The left join keeps rows of `table` that have no match, with NULL in the parent's columns. For
  // table t, parent q and columns a and b this gives: from t c left join q p on p.a=c.a and
  // p.b=c.b where p.a is null.
  std::string from = fmt::format(" from {} c left join {} p on {} where p.{} is null", table, parent, matches,
                                 columns.front());
  for (const std::string& value : spared)
    from += fmt::format(" and c.{}<>{}", columns.front(), QuoteSqlValue(value));
  auto connection = Connect();
  if (!connection) return false;
  bool found = false;
  std::vector<ResultColumn> described;
  const auto note = [&found](CDataRow) { return found = true; };
  if (!connection->Select({"select 1" + from + " limit 1"}, described, note)) return false;
  // The delete names the alias c alone, so the joined parent loses no rows.
  if (found && !Run(*connection, Statement("delete c" + from))) return false;
  return Commit(connection);
}

// The server commits a table definition at once, so the rows come after it.
TableCreation OdbcDatabase::Create(const CTableSchema& table, std::span<const Statement> initialRows) {
  const TableCreation creation = CreateOnServer(table);
  // A table that existed gets no initial rows, so they are not added again to one already in use.
  if (creation != TableCreation::Created) return creation;
  for (const Statement& row : initialRows) {
    // A row that fails stops the ones after it, but the table is there and the result stays
    // Created.
    if (!Execute(row)) break;
  }
  return creation;
}

TableCreation OdbcDatabase::CreateOnServer(const CTableSchema& table) {
  const std::optional<Statement> create = BuildCreateTableSql(table, SqlDialect::Server);
  auto connection = Connect();
  if (!create || !connection) return TableCreation::Failed;
  // None also comes back when the asking itself fails; the create statement then decides.
  if (connection->DescribeTable(table.GetTableName())) return TableCreation::Existed;
  if (Run(*connection, *create)) return Commit(connection) ? TableCreation::Created : TableCreation::Failed;
  // Another program on the same server may have been quicker.
  return connection->DescribeTable(table.GetTableName()) ? TableCreation::Existed : TableCreation::Failed;
}

ReadResult OdbcDatabase::Read(const Statement& select, std::vector<std::string>& columnNames,
                              const RowSink& sink) {
  const auto connection = Connect();
  if (!connection) return ReadResult::Unreachable;
  const std::optional<BoundStatement> bound = Bind(*connection, select);
  std::vector<ResultColumn> columns;
  // Rows reach the sink as they are fetched, so a failed read may have delivered some. A sink that
  // stops the reading counts as failed too. The column names are added only after a complete read.
  if (!bound || !connection->Select(*bound, columns, sink)) {
    NoteTrouble(*connection);
    return ReadResult::Failed;
  }
  for (const ResultColumn& column : columns) columnNames.push_back(column.name);
  return ReadResult::Done;
}

std::optional<BoundStatement> OdbcDatabase::Bind(CDatabaseConnection& connection,
                                                 const Statement& statement) {
  // Looks the columns up on the connection already held. Taking a second lease here could wait
  // forever once every place is held by callers doing the same.
  return BindStatement(statement,
                       [&](const std::string& table) { return IntegerColumns(connection, table); });
}

CConnectionPool::Lease OdbcDatabase::Connect() {
  ServerTrouble trouble = ServerTrouble::None;
  CConnectionPool::Lease lease = pool_.Acquire(settings_, &trouble);
  // Success stores None, which clears what an earlier call noted, so trouble must be noted after
  // this.
  trouble_ = trouble;
  return lease;
}

bool OdbcDatabase::Run(CDatabaseConnection& connection, const Statement& statement) {
  const std::optional<BoundStatement> bound = Bind(connection, statement);
  if (bound && connection.Execute(*bound)) return true;
  // The lease stays with the caller, who can still ask the connection for FoundNoRow or
  // WasRefused.
  NoteTrouble(connection);
  return false;
}

bool OdbcDatabase::Commit(CConnectionPool::Lease& connection) {
  ServerTrouble trouble = ServerTrouble::None;
  // The lease is empty afterwards, whether the commit succeeded or not. The trouble therefore
  // comes back through the argument, as the connection can no longer be asked.
  if (connection.Commit(&trouble)) return true;
  NoteTrouble(trouble);
  return false;
}

void OdbcDatabase::NoteTrouble(ServerTrouble trouble) {
  // Other kinds leave trouble_ as it was: a taken key gives ServerTrouble::Other, which says
  // nothing of the server's condition.
  if (trouble == ServerTrouble::NoAnswer || trouble == ServerTrouble::ReadOnly ||
      trouble == ServerTrouble::Full || trouble == ServerTrouble::TableNotAllowed) {
    trouble_ = trouble;
  }
}

std::optional<std::set<std::string>> OdbcDatabase::IntegerColumns(CDatabaseConnection& connection,
                                                                  const std::string& table) {
  // Once a table is known it is not asked for again. The lock is not held while the server is
  // asked, so two threads may both ask, and the later answer replaces the earlier.
  if (const std::lock_guard guard(lock_); integerColumns_.contains(table)) return integerColumns_[table];
  const auto columns = connection.DescribeTable(table);
  // A failure is not remembered, so a table created later is found on the next call.
  if (!columns) return std::nullopt;
  std::set<std::string> names;
  for (const ResultColumn& column : *columns) {
    if (column.isInteger) names.insert(ToLower(column.name));
  }
  const std::lock_guard guard(lock_);
  return integerColumns_[table] = names;
}

}  // namespace zorvane
