#include "database/embedded_database.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "database/embedded/micro_recordset.h"
#include "database/sql_builders.h"
#include "model/schema/table_schema.h"
#include "platform/failure_log.h"
#include "platform/files.h"
#include "platform/text.h"

namespace zorvane {

namespace {

void RemoveFile(const std::filesystem::path& path) {
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
}

}  // namespace

std::filesystem::path EmbeddedDatabase::CopyPath(const std::filesystem::path& path) {
  return TemporaryPathFor(path);
}

// A copy that a killed transaction left goes once the file itself opens.
bool EmbeddedDatabase::OpenOrCreate(const std::filesystem::path& path, std::string_view lotteryCode) {
  const std::unique_lock alone(turns_);
  lost_ = false;
  const bool opened = IsMissing(path) ? MakeFolders(path.parent_path()) && engine_.Create(path, lotteryCode)
                                      : engine_.Open(path, lotteryCode);
  if (opened) RemoveFile(CopyPath(path));
  return opened;
}

void EmbeddedDatabase::ReopenIfLost() {
  if (!lost_) return;
  const std::unique_lock alone(turns_);
  if (lost_ && engine_.Open(lostPath_, lostCode_)) lost_ = false;
}

bool EmbeddedDatabase::Execute(const Statement& statement) {
  ReopenIfLost();
  const std::shared_lock shared(turns_);
  return ExecuteOne(statement, nullptr);
}

bool EmbeddedDatabase::ExecuteOne(const Statement& statement, bool* foundNoRow) {
  std::size_t rowsFound = 0;
  const bool done = engine_.Execute(statement.Text(), StatementKind::Detect, &rowsFound);
  const bool noRow = done && statement.RequiresRow() && rowsFound == 0;
  if (foundNoRow) *foundNoRow = noRow;
  return done && !noRow;
}

bool EmbeddedDatabase::Sync() {
  ReopenIfLost();
  const std::shared_lock shared(turns_);
  return engine_.Sync();
}

// Inserts into one table that follow each other go to the engine together.
std::size_t EmbeddedDatabase::ExecuteInOrder(std::span<const Statement> statements, bool* foundNoRow) {
  if (foundNoRow) *foundNoRow = false;
  const std::shared_lock shared(turns_);
  std::size_t done = 0;
  while (done < statements.size()) {
    std::optional<ChangeStatement> first = ParseChange(statements[done].Text());
    if (!first || first->kind != StatementKind::Insert) {
      if (!ExecuteOne(statements[done], foundNoRow)) break;
      ++done;
      continue;
    }
    std::vector<CMicroValueList> rows;
    rows.push_back(std::move(first->values));
    for (std::size_t next = done + rows.size(); next < statements.size(); ++next) {
      std::optional<ChangeStatement> insert = ParseChange(statements[next].Text());
      if (!insert || insert->kind != StatementKind::Insert ||
          insert->table.GetName() != first->table.GetName()) {
        break;
      }
      rows.push_back(std::move(insert->values));
    }
    const std::size_t inserted = engine_.InsertRows(first->table.GetName(), rows);
    done += inserted;
    if (inserted < rows.size()) break;
  }
  return done;
}

std::vector<bool> EmbeddedDatabase::ExecuteBatch(std::span<const Statement> statements) {
  ReopenIfLost();
  const std::shared_lock shared(turns_);
  std::vector<bool> results;
  for (const Statement& statement : statements) results.push_back(engine_.Execute(statement.Text()));
  if (!results.empty() && !engine_.Sync()) results.assign(results.size(), false);
  return results;
}

bool EmbeddedDatabase::ExecuteTransaction(std::span<const Statement> statements) {
  return ExecuteTransactionWithRuns(statements, {}).has_value();
}

// The file is synced before it is copied, and the copy before it takes the file's name. Until that rename
// the file is as it was; after it, the file holds every statement.
std::optional<std::vector<std::size_t>> EmbeddedDatabase::ExecuteTransactionWithRuns(
    std::span<const Statement> statements, std::span<const InsertRun> runs) {
  ReopenIfLost();
  const std::unique_lock alone(turns_);
  const std::filesystem::path path = engine_.GetPath();
  const std::string code = engine_.GetLotteryCode();
  if (path.empty() || !engine_.Sync()) return std::nullopt;
  if (statements.empty() && runs.empty()) return std::vector<std::size_t>();
  const std::filesystem::path copy = CopyPath(path);
  std::optional<std::vector<std::size_t>> inserted = RunOnCopy(copy, statements, runs);
  if (!inserted || !RenameDurably(copy, path)) {
    RemoveFile(copy);
    return std::nullopt;
  }
  if (engine_.Open(path, code)) return inserted;
  lostPath_ = path;
  lostCode_ = code;
  lost_ = true;
  return std::nullopt;
}

std::optional<std::vector<std::size_t>> EmbeddedDatabase::RunOnCopy(const std::filesystem::path& copy,
                                                                    std::span<const Statement> statements,
                                                                    std::span<const InsertRun> runs) {
  std::error_code error;
  std::filesystem::copy_file(engine_.GetPath(), copy, std::filesystem::copy_options::overwrite_existing,
                             error);
  if (error) {
    LogFailure("database", "copying {} for a transaction: {}", engine_.GetPath().string(), error.message());
    return std::nullopt;
  }
  CMicroDatabase changed(opener_);
  const auto execute = [&](const Statement& statement) { return changed.Execute(statement.Text()); };
  if (!changed.Open(copy, engine_.GetLotteryCode()) || !std::ranges::all_of(statements, execute))
    return std::nullopt;
  std::vector<std::size_t> inserted;
  for (const InsertRun& run : runs) {
    inserted.push_back(0);
    for (const Statement& statement : run) {
      const std::optional<ChangeStatement> insert = ParseChange(statement.Text());
      if (!insert || insert->kind != StatementKind::Insert) break;
      bool storeFailed = false;
      if (changed.InsertRows(insert->table.GetName(), std::span(&insert->values, 1), &storeFailed) == 0) {
        if (storeFailed) return std::nullopt;
        break;
      }
      ++inserted.back();
    }
  }
  if (!changed.Sync() || !changed.Close()) return std::nullopt;
  return inserted;
}

TableCreation EmbeddedDatabase::Create(const CTableSchema& table, std::span<const Statement> initialRows) {
  ReopenIfLost();
  const std::shared_lock shared(turns_);
  if (engine_.HasTable(ToLower(table.GetTableName()))) return TableCreation::Existed;
  const std::optional<Statement> create = BuildCreateTableSql(table);
  const auto definition = create ? ParseChange(create->Text()) : std::nullopt;
  if (!definition || definition->kind != StatementKind::CreateTable) return TableCreation::Failed;
  std::vector<CMicroValueList> rows;
  for (const Statement& insert : initialRows) {
    auto row = ParseChange(insert.Text());
    if (!row || row->kind != StatementKind::Insert || row->table.GetName() != definition->table.GetName())
      break;
    rows.push_back(std::move(row->values));
  }
  return engine_.CreateTable(definition->table, rows) ? TableCreation::Created : TableCreation::Failed;
}

std::size_t EmbeddedDatabase::CountUnreadableRows() {
  ReopenIfLost();
  const std::shared_lock shared(turns_);
  return engine_.CountUnreadableRows();
}

ReadResult EmbeddedDatabase::Read(const Statement& select, std::vector<std::string>& columnNames,
                                  const RowSink& sink) {
  ReopenIfLost();
  std::vector<CDataRow> rows;
  {
    const std::shared_lock shared(turns_);
    CMicroRecordset recordset(engine_);
    if (!recordset.Open(select.Text()))
      return engine_.IsOpen() ? ReadResult::Failed : ReadResult::NotConfigured;
    columnNames = recordset.ColumnNames();
    rows = recordset.TakeRows();
  }
  for (CDataRow& row : rows) {
    if (!sink(std::move(row))) return ReadResult::Failed;
  }
  return ReadResult::Done;
}

}  // namespace zorvane
