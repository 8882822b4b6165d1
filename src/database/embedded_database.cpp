#include "database/embedded_database.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <set>
#include <string>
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

struct InsertsIntoOneTable {
  std::string table;
  std::vector<CMicroValueList> rows;
};

// Inserts that go to the engine together: as many as share commits well, few enough that their rows take
// little memory, and that another thread is told often how far they are.
constexpr std::size_t kInsertsAtOnce = 4096;

// The inserts into one table with which `statements` begin, up to kInsertsAtOnce; none when the first is no
// insert.
std::optional<InsertsIntoOneTable> ReadLeadingInserts(std::span<const Statement> statements) {
  std::optional<ChangeStatement> first =
      statements.empty() ? std::nullopt : ParseChange(statements.front().Text());
  if (!first || first->kind != StatementKind::Insert) return std::nullopt;
  InsertsIntoOneTable inserts{.table = first->table.GetName(), .rows = {}};
  inserts.rows.push_back(std::move(first->values));
  for (const Statement& statement : statements.subspan(1, std::min(statements.size(), kInsertsAtOnce) - 1)) {
    std::optional<ChangeStatement> insert = ParseChange(statement.Text());
    if (!insert || insert->kind != StatementKind::Insert || insert->table.GetName() != inserts.table) break;
    inserts.rows.push_back(std::move(insert->values));
  }
  return inserts;
}

// Runs them up to the first that fails and answers how many ran. Inserts into one table that follow each
// other go to the engine together, so that they share commits; any other statement goes to `runOther`.
// `storeFailed`, when given, tells whether the store failed to write an insert that it did not refuse.
std::size_t RunInOrder(CMicroDatabase& engine, std::span<const Statement> statements,
                       const std::function<bool(const Statement&)>& runOther, bool* storeFailed = nullptr,
                       StatementCount* carriedOut = nullptr) {
  if (storeFailed) *storeFailed = false;
  std::size_t done = 0;
  while (done < statements.size()) {
    const std::optional<InsertsIntoOneTable> inserts = ReadLeadingInserts(statements.subspan(done));
    const std::size_t ran = inserts ? engine.InsertRows(inserts->table, inserts->rows, storeFailed)
                                    : static_cast<std::size_t>(runOther(statements[done]));
    done += ran;
    if (carriedOut) *carriedOut = done;
    if (ran < (inserts ? inserts->rows.size() : 1)) break;
  }
  return done;
}

// How many leading characters of a row file's name hold `columns`, which must be the table's first key
// columns in their order; none otherwise.
std::optional<std::size_t> KeyPrefixWidth(const CMicroTable& table,
                                          std::span<const std::string_view> columns) {
  std::size_t width = 0;
  std::size_t matched = 0;
  for (int position = 1; position <= table.GetColumnCount() && matched < columns.size(); ++position) {
    const CMicroColumn& column = table.GetColumnAt(position);
    if (column.KeyWidth() == 0) continue;
    if (column.name != columns[matched]) return std::nullopt;
    width += column.KeyWidth();
    ++matched;
  }
  if (columns.empty() || matched < columns.size()) return std::nullopt;
  return width;
}

// The distinct values that the table's rows hold in `columns`, in their order, read off the names of the row
// files.
using KeyValues = std::set<std::vector<std::string>>;
std::optional<KeyValues> ListKeyValues(CMicroDatabase& engine, std::string_view table,
                                       std::span<const std::string_view> columns) {
  const auto rows = engine.AcquireTable(table);
  const auto width = rows ? KeyPrefixWidth(rows->Table(), columns) : std::nullopt;
  const auto beginnings = width ? rows->ListKeyBeginnings(*width) : std::nullopt;
  if (!beginnings) return std::nullopt;
  KeyValues found;
  CDataRow row = rows->Table().NewRow();
  for (const std::string& beginning : *beginnings) {
    rows->Table().RowFromKey(row, beginning);
    std::vector<std::string> values;
    for (const std::string_view column : columns) {
      values.push_back(row.GetValue(*rows->Table().FindColumn(column)));
    }
    found.insert(std::move(values));
  }
  return found;
}

}  // namespace

// Both tables are read by the names of their row files alone. Each group of rows without a parent goes by a
// delete on its values, which finds its files by their names too.
bool EmbeddedDatabase::DeleteRowsWithoutParent(std::string_view table, std::string_view parent,
                                               std::span<const std::string_view> columns,
                                               std::span<const std::string> spared) {
  ReopenIfLost();
  const std::shared_lock shared(turns_);
  const auto children = ListKeyValues(engine_, table, columns);
  const auto parents = children ? ListKeyValues(engine_, parent, columns) : std::nullopt;
  if (!parents) return false;
  return std::ranges::all_of(*children, [&](const std::vector<std::string>& values) {
    if (parents->contains(values) || std::ranges::find(spared, values.front()) != spared.end()) return true;
    std::vector<ColumnValue> where;
    for (std::size_t i = 0; i < columns.size(); ++i) where.push_back({columns[i], values[i]});
    return ExecuteOne(DeleteStatement(table, where), nullptr);
  });
}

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

std::size_t EmbeddedDatabase::ExecuteInOrder(std::span<const Statement> statements, bool* foundNoRow) {
  if (foundNoRow) *foundNoRow = false;
  const std::shared_lock shared(turns_);
  return RunInOrder(engine_, statements,
                    [&](const Statement& statement) { return ExecuteOne(statement, foundNoRow); });
}

// A statement that fails is passed over, and those after it run as they would alone.
std::vector<bool> EmbeddedDatabase::ExecuteBatch(std::span<const Statement> statements,
                                                 const BatchGoOn& goOn) {
  ReopenIfLost();
  const std::shared_lock shared(turns_);
  const auto execute = [this](const Statement& statement) { return engine_.Execute(statement.Text()); };
  std::vector<bool> results;
  results.reserve(statements.size());
  while (results.size() < statements.size()) {
    const std::size_t ran = RunInOrder(engine_, statements.subspan(results.size()), execute);
    results.insert(results.end(), ran, true);
    if (results.size() == statements.size()) break;
    results.push_back(false);
    if (goOn && !goOn(results.size() - 1)) results.resize(statements.size(), false);
  }
  if (!results.empty() && !engine_.Sync()) results.assign(results.size(), false);
  return results;
}

bool EmbeddedDatabase::Transact(std::span<const Statement> statements, StatementCount* carriedOut) {
  return TransactWithRuns(statements, {}, carriedOut).has_value();
}

std::optional<std::vector<std::size_t>> EmbeddedDatabase::ExecuteTransactionWithRuns(
    std::span<const Statement> statements, std::span<const InsertRun> runs) {
  return TransactWithRuns(statements, runs, nullptr);
}

// The file is synced before it is copied, and the copy before it takes the file's name. Until that rename
// the file is as it was; after it, the file holds every statement.
std::optional<std::vector<std::size_t>> EmbeddedDatabase::TransactWithRuns(
    std::span<const Statement> statements, std::span<const InsertRun> runs, StatementCount* carriedOut) {
  ReopenIfLost();
  const std::unique_lock alone(turns_);
  const std::filesystem::path path = engine_.GetPath();
  const std::string code = engine_.GetLotteryCode();
  if (path.empty() || !engine_.Sync()) return std::nullopt;
  if (statements.empty() && runs.empty()) return std::vector<std::size_t>();
  // The copy would take the file's mode, and the refusal would then name the copy.
  if (!MayBeWritten(path)) return std::nullopt;
  const std::filesystem::path copy = CopyPath(path);
  std::optional<std::vector<std::size_t>> inserted = RunOnCopy(copy, statements, runs, carriedOut);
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
                                                                    std::span<const InsertRun> runs,
                                                                    StatementCount* carriedOut) {
  if (std::string why; !CopyWholeFile(engine_.GetPath(), copy, why)) {
    LogFailure("database", "copying {} for a transaction: {}", engine_.GetPath().string(), why);
    return std::nullopt;
  }
  CMicroDatabase changed(opener_, FileUse::Draft);
  const auto execute = [&](const Statement& statement) { return changed.Execute(statement.Text()); };
  if (!changed.Open(copy, engine_.GetLotteryCode()) ||
      RunInOrder(changed, statements, execute, nullptr, carriedOut) < statements.size()) {
    return std::nullopt;
  }
  std::vector<std::size_t> inserted;
  for (const InsertRun& run : runs) {
    bool storeFailed = false;
    inserted.push_back(RunInOrder(
        changed, run, [](const Statement&) { return false; }, &storeFailed));
    if (storeFailed) return std::nullopt;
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
