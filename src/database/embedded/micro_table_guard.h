#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "database/embedded/micro_table.h"

namespace zorvane {

class FileStore;

// A table of an open database with the locks that its statements meet at. Guards share it with the
// database, so it outlives a drop until the last of them has left.
struct CMicroTableLock {
  explicit CMicroTableLock(CMicroTable definition);

  // Returns once no statement holds the table or waits for it. The caller keeps new ones away.
  void WaitUntilUnused() { const std::lock_guard unused(use); }

  const CMicroTable table;
  const std::string folder;
  std::shared_mutex use;  // Shared by the statement that runs and those that wait.
  std::mutex access;      // Held by the one that runs.
};

// One statement's hold on a table, and its way to the row files. It stays on the thread that made it.
class CMicroTableGuard {
 public:
  // Waits for the table. `databaseLock` is let go as soon as the guard counts as a user.
  CMicroTableGuard(FileStore& store, std::shared_ptr<CMicroTableLock> lock,
                   std::unique_lock<std::mutex> databaseLock);

  const CMicroTable& Table() const { return lock_->table; }

  // Neither reads a row. ListKeys answers none when a file's name cannot be a key of this table.
  std::optional<std::uint64_t> CountRows() const;
  std::optional<std::vector<std::string>> ListKeys(std::string_view prefix) const;
  // The distinct first `width` characters of the keys, at a cost for the answers only. None as for ListKeys.
  std::optional<std::vector<std::string>> ListKeyBeginnings(std::size_t width) const;

  // None when the row is missing or damaged.
  std::optional<CDataRow> ReadRow(std::string_view key) const;

  // A row file met by WalkRows. `read` answers its row, none when it is damaged.
  using RowReader = std::function<std::optional<CDataRow>()>;
  using RowVisitor = std::function<bool(std::string_view key, const RowReader& read)>;
  // Shows the keys that ListKeys answers, from the last to the first, and reads a row only when asked to.
  // The visitor must not change the table. False when a name is no key or the visitor stopped.
  [[nodiscard]] bool WalkRows(std::string_view prefix, const RowVisitor& visit) const;
  // All or nothing. Without `replace` it fails for a key that exists.
  [[nodiscard]] bool WriteRow(std::string_view key, const CDataRow& row, bool replace);
  // New rows in order, each all or nothing, several to a commit. Stops at the first that it cannot write and
  // answers how many it wrote.
  std::size_t WriteNewRows(std::span<const std::pair<std::string, CDataRow>> rows);
  [[nodiscard]] bool DeleteRow(std::string_view key);
  [[nodiscard]] bool DeleteAllRows();

 private:
  FileStore& store_;
  std::shared_ptr<CMicroTableLock> lock_;
  std::shared_lock<std::shared_mutex> use_;
  std::unique_lock<std::mutex> access_;
};

}  // namespace zorvane
