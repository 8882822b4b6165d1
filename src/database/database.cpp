#include "database/database.h"

#include <utility>

#include "model/texts/text_ids.h"

namespace zorvane {

int DataAccessFailedText(ServerTrouble trouble) {
  switch (trouble) {
    case ServerTrouble::LoginRefused:
      return texts::kServerLoginRefused;
    case ServerTrouble::NoSuchDatabase:
      return texts::kServerNoSuchDatabase;
    case ServerTrouble::NoSuchDriver:
      return texts::kServerNoSuchDriver;
    case ServerTrouble::NoAnswer:
      return texts::kServerNoAnswer;
    case ServerTrouble::TooManyConnections:
      return texts::kServerTooManyConnections;
    case ServerTrouble::DatabaseNotAllowed:
      return texts::kServerDatabaseNotAllowed;
    case ServerTrouble::ReadOnly:
      return texts::kServerReadOnly;
    case ServerTrouble::TableNotAllowed:
      return texts::kServerTableNotAllowed;
    case ServerTrouble::Full:
      return texts::kServerFull;
    case ServerTrouble::NoTransactions:
      return texts::kServerNoTransactions;
    case ServerTrouble::None:
    case ServerTrouble::Other:
      break;
  }
  return texts::kDataAccessFailed;
}

int ServerTroubleTextOr(const Database* database, int otherwise) {
  const ServerTrouble trouble = database ? database->GetServerTrouble() : ServerTrouble::None;
  return trouble == ServerTrouble::None || trouble == ServerTrouble::Other ? otherwise
                                                                           : DataAccessFailedText(trouble);
}

std::size_t Database::ExecuteInOrder(std::span<const Statement> statements, bool* foundNoRow) {
  if (foundNoRow) *foundNoRow = false;
  std::size_t done = 0;
  while (done < statements.size() && Execute(statements[done])) ++done;
  return done;
}

// Where nothing tells a refused insert from a failure, every insert must go in.
std::optional<std::vector<std::size_t>> Database::ExecuteTransactionWithRuns(
    std::span<const Statement> statements, std::span<const InsertRun> runs) {
  std::vector<Statement> all(statements.begin(), statements.end());
  std::vector<std::size_t> inserted;
  for (const InsertRun& run : runs) {
    all.insert(all.end(), run.begin(), run.end());
    inserted.push_back(run.size());
  }
  if (!ExecuteTransaction(all)) return std::nullopt;
  return inserted;
}

std::optional<SelectResult> Database::Query(const Statement& select) {
  SelectResult result;
  const auto keep = [&result](CDataRow row) {
    result.rows.push_back(std::move(row));
    return true;
  };
  if (Read(select, result.columnNames, keep) != ReadResult::Done) return std::nullopt;
  return result;
}

ReadResult Database::ReadRows(std::string_view select, const RowSink& sink) {
  std::vector<std::string> columnNames;
  return Read(Statement(select), columnNames, sink);
}

}  // namespace zorvane
