/*
 * Copies the rows of the flagged tables by turning them into insert statements and running those
 * on another database. ReadUserRecords makes the statements. WriteUserRecords runs them in batches
 * on a new file, without a transaction, while both forms of ReplaceUserRecords empty the tables of
 * a database in use and fill them in a single transaction.
 */
#include "exchange/backup/table_copy.h"

#include <algorithm>

#include "database/sql_builders.h"

namespace zorvane {
namespace {

// Inserts that go to a new backup at once, between which its progress is told.
constexpr std::size_t kCountedInserts = 4096;

// A failure part way leaves the inserts of earlier rows in `inserts`; ReadUserRecords then drops
// the whole list.
bool AppendInserts(Database& source, const CTableSchema& table, std::vector<Statement>& inserts) {
  const auto result = source.Query(Statement("select * from ").Append(table.GetTableName()).Append(";"));
  if (!result || result->columnNames.empty()) return false;
  for (const CDataRow& row : result->rows) {
    std::vector<ColumnValue> values;
    // GetValue counts columns from 1, so the counter is raised before each read and the first name
    // gets value 1.
    for (int column = 0; const std::string& name : result->columnNames)
      values.push_back({name, row.GetValue(++column)});
    std::optional<Statement> insert = BuildCheckedInsertSql(values, table);
    if (!insert) return false;
    inserts.push_back(std::move(*insert));
  }
  return true;
}

}  // namespace

std::optional<std::vector<Statement>> ReadUserRecords(Database& source, const CSchemaCatalog& schemas) {
  std::vector<Statement> inserts;
  for (const CTableSchema& table : schemas.Tables()) {
    if (table.GetTableFlag() && !AppendInserts(source, table, inserts)) return std::nullopt;
  }
  return inserts;
}

bool WriteUserRecords(Database& target, const CSchemaCatalog& schemas, std::span<const Statement> inserts,
                      CopyProgress* progress) {
  // Tables without the flag are created too, though no insert from ReadUserRecords fills them.
  for (const CTableSchema& table : schemas.Tables()) {
    if (target.CreateTable(table) == TableCreation::Failed) return false;
  }
  if (progress) progress->total = inserts.size();
  for (std::size_t done = 0; done < inserts.size();) {
    // 10,000 inserts go as 4096, 4096 and 1808, and `done` moves through 4096, 8192 and 10,000.
    const auto part = inserts.subspan(done, std::min(kCountedInserts, inserts.size() - done));
    // A count below the batch size means that an insert did not go in. Earlier batches stay in the
    // file, so after a failure the caller has to discard it, as BackupSet::Create does.
    if (target.ExecuteInOrder(part) < part.size()) return false;
    done += part.size();
    if (progress) progress->done = done;
  }
  return target.Sync();
}

namespace {

// A server commits at "create" and at "truncate", so the first stays outside and the second is a delete.
std::optional<std::vector<Statement>> EmptyingStatements(Database& target, const CSchemaCatalog& schemas,
                                                         StoredPicks picks) {
  std::vector<Statement> statements;
  for (const CTableSchema& table : schemas.Tables()) {
    if (target.CreateTable(table) == TableCreation::Failed) return std::nullopt;
    if (table.GetTableFlag() || picks == StoredPicks::Discard)
      statements.push_back(DeleteStatement(table.GetTableName()));
  }
  return statements;
}

}  // namespace

bool ReplaceUserRecords(Database& target, const CSchemaCatalog& schemas, std::vector<Statement> inserts,
                        StoredPicks picks, CopyProgress* progress) {
  auto statements = EmptyingStatements(target, schemas, picks);
  if (!statements) return false;
  // The inserts must follow the deletes, which would otherwise empty the tables just filled. With
  // 3 deletes and 500 inserts the total below is 503.
  std::move(inserts.begin(), inserts.end(), std::back_inserter(*statements));
  if (progress) progress->total = statements->size();
  return target.ExecuteTransaction(*statements, progress ? &progress->done : nullptr);
}

std::optional<std::vector<std::size_t>> ReplaceUserRecords(Database& target, const CSchemaCatalog& schemas,
                                                           std::span<const Database::InsertRun> runs,
                                                           StoredPicks picks) {
  const auto statements = EmptyingStatements(target, schemas, picks);
  if (!statements) return std::nullopt;
  // The runs stay apart from the deletes so that the database can count each run by itself.
  return target.ExecuteTransactionWithRuns(*statements, runs);
}

}  // namespace zorvane
