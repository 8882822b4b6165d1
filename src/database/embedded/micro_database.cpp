#include "database/embedded/micro_database.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "database/embedded/micro_files.h"
#include "database/embedded/row_finder.h"
#include "foundation/store/file_store.h"
#include "foundation/store/write_behind_file.h"
#include "platform/failure_log.h"
#include "platform/files.h"

namespace zorvane {
namespace {

constexpr std::uint64_t kInitialBlockCount = 2584;
constexpr std::uint64_t kGrowthStep = 1024;
// How much of a statement the failure log quotes.
constexpr std::size_t kQuotedStatementBytes = 160;
constexpr const char* kHeldByAnother = "another program has it open";

bool AreAssignable(const CMicroTable& table, const CMicroValueList& assignments) {
  return !assignments.empty() && std::ranges::all_of(assignments, [&](const CMicroValueItem& item) {
    const auto position = table.FindColumn(item.name);
    return position && !table.GetColumnAt(*position).key;
  });
}

// Whether no column of the key is left empty, which a key part padded to its width would hide.
bool HoldsWholeKey(const CMicroTable& table, const CDataRow& row) {
  for (int position = 1; position <= table.GetColumnCount(); ++position) {
    if (table.GetColumnAt(position).key && row.GetValue(position).empty()) return false;
  }
  return true;
}

// The row that an insert of these values stores, with its key. None for an unknown column, for a key column
// that is left out or empty, and for a key that cannot be stored.
std::optional<std::pair<std::string, CDataRow>> RowToInsert(const CMicroTable& table,
                                                            const CMicroValueList& values) {
  CDataRow row = table.NewRow();
  auto key = !values.empty() && table.Assign(row, values) && HoldsWholeKey(table, row) ? table.MakeRowKey(row)
                                                                                       : std::nullopt;
  if (!key) return std::nullopt;
  return std::pair(std::move(*key), std::move(row));
}

}  // namespace

CMicroDatabase::CMicroDatabase(DiskFileOpener opener, FileUse use)
    : opener_(use == FileUse::Draft ? WriteBehind(std::move(opener)) : std::move(opener)), use_(use) {}

CMicroDatabase::~CMicroDatabase() { Close(); }

bool CMicroDatabase::Create(const std::filesystem::path& path, std::string_view lotteryCode,
                            std::string_view tag) {
  const std::lock_guard locked(lock_);
  if (!RenewStore(path, lotteryCode, tag)) return false;
  // The new file takes the place of the old one, so the lock moves over to it.
  if (HoldFile(path) &&
      store_->Create(path, lotteryCode, kInitialBlockCount, kGrowthStep, tag) == StoreResult::Ok &&
      HoldFile(path) && store_->MakeDirectory(kDictionaryFolder) && store_->MakeDirectory(kTablesFolder)) {
    return true;
  }
  LogFailure("database", "creating {}: {}", path.string(),
             holder_ && holder_->GetState() == FileLock::State::HeldByAnother ? kHeldByAnother
                                                                              : "the file cannot be written");
  CloseStore();
  return false;
}

bool CMicroDatabase::Open(const std::filesystem::path& path, std::string_view lotteryCode,
                          std::string_view tag) {
  const std::lock_guard locked(lock_);
  if (!RenewStore(path, lotteryCode, tag)) return false;
  const char* why = nullptr;
  if (!HoldFile(path)) {
    why = kHeldByAnother;
  } else if (store_->Open(path, tag) != StoreResult::Ok) {
    why = IsReadableFile(path) ? "it cannot be read as a database" : "it cannot be read";
  } else if (const auto info = store_->GetStoreInfo(); !info || info->description != lotteryCode) {
    why = "it holds another lottery kind";
  } else if (!LoadDictionary()) {
    why = "its tables' dictionary does not read";
  } else {
    return true;
  }
  LogFailure("database", "opening {}: {}", path.string(), why);
  CloseStore();
  return false;
}

bool CMicroDatabase::Close() {
  const std::lock_guard locked(lock_);
  return CloseStore();
}

bool CMicroDatabase::Sync() {
  const std::lock_guard locked(lock_);
  return store_ && store_->Sync();
}

bool CMicroDatabase::RenewStore(const std::filesystem::path& path, std::string_view lotteryCode,
                                std::string_view tag) {
  CloseStore();
  {
    const std::lock_guard forget(unreadableLock_);
    unreadable_.clear();
  }
  if (path.empty() || lotteryCode.empty() || tag.empty()) return false;
  store_ = std::make_unique<FileStore>(kSmallBlocks, /*journaled=*/use_ == FileUse::Live, opener_);
  return true;
}

// Two programs whose folders lead to one file would each write it as if it were theirs alone. A file that is
// not there to lock is one that a test keeps in memory.
bool CMicroDatabase::HoldFile(const std::filesystem::path& path) {
  holder_.reset();
  heldByAnother_ =
      holder_.emplace(path, FileLock::IfMissing::Skip).GetState() == FileLock::State::HeldByAnother;
  return !heldByAnother_;
}

bool CMicroDatabase::CloseStore() {
  for (const auto& [name, table] : tables_) table->WaitUntilUnused();
  tables_.clear();
  const auto store = std::move(store_);
  const bool closed = !store || store->Close();
  holder_.reset();
  return closed;
}

bool CMicroDatabase::LoadDictionary() {
  // A creation that was cut short has left no dictionary folder, which is a database without tables.
  for (const std::string& name : store_->ListFiles(kDictionaryFolder).value_or(std::vector<std::string>())) {
    const auto text = store_->GetFile(kDictionaryFolder, name, kMaxDictionarySize);
    auto table = text && IsStorableName(name) ? ReadDictionary(*text, name) : std::nullopt;
    if (!table) return false;
    AddTable(std::move(*table));
  }
  return std::ranges::all_of(
      tables_, [this](const auto& entry) { return store_->MakeDirectory(entry.second->folder); });
}

void CMicroDatabase::AddTable(CMicroTable table) {
  const auto entry = std::make_shared<CMicroTableLock>(std::move(table));
  tables_.emplace(entry->table.GetName(), entry);
}

bool CMicroDatabase::IsOpen() const {
  const std::lock_guard guard(lock_);
  return store_ != nullptr;
}

bool CMicroDatabase::WasHeldByAnother() const {
  const std::lock_guard guard(lock_);
  return heldByAnother_;
}

std::filesystem::path CMicroDatabase::GetPath() const {
  const std::lock_guard guard(lock_);
  return store_ ? store_->GetPath() : std::filesystem::path();
}

std::string CMicroDatabase::GetLotteryCode() const {
  const std::lock_guard guard(lock_);
  const auto info = store_ ? store_->GetStoreInfo() : std::nullopt;
  return info ? info->description : std::string();
}

bool CMicroDatabase::HasTable(std::string_view name) const {
  const std::lock_guard locked(lock_);
  return tables_.contains(name);
}

std::optional<CMicroTableGuard> CMicroDatabase::AcquireTable(std::string_view name) {
  std::unique_lock locked(lock_);
  const auto found = tables_.find(name);
  if (found == tables_.end()) {
    LogFailure("database", "there is no table {}", name);
    return std::nullopt;
  }
  return std::make_optional<CMicroTableGuard>(*store_, found->second, std::move(locked));
}

bool CMicroDatabase::Execute(std::string_view text, StatementKind kind, std::size_t* rowsFound) {
  auto statement = ParseChange(text);
  if (!statement || (kind != StatementKind::Detect && kind != statement->kind)) {
    LogFailure("database", "{}: {}",
               statement ? "not a statement of the kind asked for" : "cannot read the statement",
               text.substr(0, kQuotedStatementBytes));
    return false;
  }
  const std::string& name = statement->table.GetName();
  switch (statement->kind) {
    case StatementKind::Insert:
      return InsertRow(name, statement->values);
    case StatementKind::Delete:
      return DeleteWhere(name, std::move(statement->where), rowsFound);
    case StatementKind::Update:
      return UpdateWhere(name, statement->values, std::move(statement->where), rowsFound);
    case StatementKind::CreateTable:
      return CreateTable(statement->table);
    case StatementKind::DropTable:
      return DropTable(name);
    case StatementKind::TruncateTable:
      return TruncateTable(name);
    case StatementKind::Detect:
      break;
  }
  return false;
}

// A table exists exactly while its dictionary file does, so that file comes last and goes first.
bool CMicroDatabase::CreateTable(const CMicroTable& definition,
                                 std::span<const CMicroValueList> initialRows) {
  const std::string& name = definition.GetName();
  if (!IsStorableName(name) || definition.GetKeyColumnCount() == 0) return false;
  // A dictionary that does not read back would keep the whole database from opening.
  const std::string dictionary = WriteDictionary(definition);
  auto table = ReadDictionary(dictionary, name);
  const std::lock_guard locked(lock_);
  if (!table || !store_ || tables_.contains(name)) {
    if (tables_.contains(name)) LogFailure("database", "the table {} exists", name);
    return false;
  }
  const std::string folder = TableFolder(name);
  if (!store_->MakeDirectory(folder) || !store_->EmptyDirectory(folder)) return false;
  for (const CMicroValueList& values : initialRows) {
    const auto row = RowToInsert(*table, values);
    if (!row || !store_->PutFile(folder, row->first, EncodeRow(*table, row->second), IfExists::Fail)) break;
  }
  if (!store_->PutFile(kDictionaryFolder, name, dictionary, IfExists::Replace)) return false;
  AddTable(std::move(*table));
  return true;
}

bool CMicroDatabase::DropTable(std::string_view name) {
  const std::lock_guard locked(lock_);
  const auto found = tables_.find(name);
  if (found == tables_.end()) return false;
  found->second->WaitUntilUnused();
  if (!store_->DeleteFile(kDictionaryFolder, name)) return false;
  // Rows that stay behind belong to no table, and go when one of this name is created.
  store_->RemoveDirectory(found->second->folder);
  tables_.erase(found);
  return true;
}

bool CMicroDatabase::TruncateTable(std::string_view name) {
  auto rows = AcquireTable(name);
  return rows && rows->DeleteAllRows();
}

bool CMicroDatabase::InsertRow(std::string_view name, const CMicroValueList& values) {
  return InsertRows(name, std::span(&values, 1)) == 1;
}

// The rows are made up to the first whose values do not make one, and that one is told about after those
// before it have been tried.
std::size_t CMicroDatabase::InsertRows(std::string_view name, std::span<const CMicroValueList> rows,
                                       bool* storeFailed) {
  if (storeFailed) *storeFailed = false;
  auto table = AcquireTable(name);
  if (!table || rows.empty()) return 0;
  std::vector<std::pair<std::string, CDataRow>> made;
  made.reserve(rows.size());
  for (const CMicroValueList& values : rows) {
    auto row = RowToInsert(table->Table(), values);
    if (!row) break;
    made.push_back(std::move(*row));
  }
  FailureCauses causes;
  const std::size_t written = table->WriteNewRows(made);
  if (written < made.size()) {
    const bool taken = table->ReadRow(made[written].first).has_value();
    if (storeFailed) *storeFailed = !taken;
    causes.Report("database", "insert into {}: {}", name,
                  taken ? "a row with its key exists" : "the store refused the row");
  } else if (written < rows.size()) {
    causes.Report("database",
                  "insert into {}: an unknown column, an empty key column or a key that cannot be stored",
                  name);
  }
  return written;
}

void CMicroDatabase::NoteUnreadableRow(std::string_view table, std::string_view key) {
  const std::lock_guard locked(unreadableLock_);
  if (unreadable_.emplace(table, key).second)
    LogFailure("database", "the row {} of {} cannot be read, and is left out", key, table);
}

std::size_t CMicroDatabase::CountUnreadableRows() {
  std::vector<std::string> names;
  {
    const std::lock_guard locked(lock_);
    for (const auto& [name, table] : tables_) names.push_back(name);
  }
  std::size_t count = 0;
  for (const std::string& name : names) {
    std::vector<std::string> damaged;
    if (auto rows = AcquireTable(name)) {
      std::ignore = rows->WalkRows("", [&](std::string_view key, const CMicroTableGuard::RowReader& read) {
        if (!read()) damaged.emplace_back(key);
        return true;
      });
    }
    for (const std::string& key : damaged) NoteUnreadableRow(name, key);
    count += damaged.size();
  }
  return count;
}

bool CMicroDatabase::DeleteWhere(std::string_view name, CConditionTable conditions, std::size_t* rowsFound) {
  std::size_t found = 0;
  if (rowsFound) *rowsFound = 0;
  auto rows = AcquireTable(name);
  const auto finder = rows ? RowFinder::Plan(rows->Table(), std::move(conditions)) : std::nullopt;
  if (!finder) return false;
  if (finder->WantsEveryRow()) return rows->DeleteAllRows();
  const bool deleted = finder->ForEach(*rows, RowFinder::Need::Keys, [&](std::string_view key, CDataRow&) {
    ++found;
    return rows->DeleteRow(key);
  });
  if (rowsFound) *rowsFound = found;
  return deleted;
}

bool CMicroDatabase::UpdateWhere(std::string_view name, const CMicroValueList& assignments,
                                 CConditionTable conditions, std::size_t* rowsFound) {
  std::size_t found = 0;
  if (rowsFound) *rowsFound = 0;
  auto rows = AcquireTable(name);
  if (!rows || !AreAssignable(rows->Table(), assignments)) return false;
  const auto finder = RowFinder::Plan(rows->Table(), std::move(conditions));
  const bool updated =
      finder && finder->ForEach(*rows, RowFinder::Need::Rows, [&](std::string_view key, CDataRow& row) {
        ++found;
        return rows->Table().Assign(row, assignments) && rows->WriteRow(key, row, /*replace=*/true);
      });
  if (rowsFound) *rowsFound = found;
  return updated;
}

}  // namespace zorvane
