#pragma once

#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "foundation/task_list.h"
#include "model/table/condition_table.h"
#include "model/table/data_row.h"
#include "model/table/data_table_schema.h"
#include "model/table/row_sort.h"
#include "model/table/row_source.h"
#include "platform/lock.h"

namespace zorvane {

class FileStore;
class PagedRows;

struct CDataTableColumn {
  int ordinal = 0;  // From 1.
  std::string name;
  bool isKey = false;
  int keyWidth = 0;
  ValueClass valueClass = ValueClass::Text;
};

enum class PagingMode { Never = 0, AtOnce = 1, WhenLarge = 2 };

// The source and the store are borrowed and must outlive the table.
struct DataTableOptions {
  RowSource* source = nullptr;
  // Paging also needs key columns, the store, and a name for the table's directory in it.
  PagingMode pagingMode = PagingMode::Never;
  FileStore* pagingStore = nullptr;
  std::string name;
};

enum class JobState { Idle = 0, Busy = 1, Finished = 2 };

// How the last load, or the last move of the resident window, went.
struct JobStatus {
  JobState state = JobState::Idle;
  bool error = false;
  std::string text;
};

// Row numbers; both 0 when there is no row.
struct RowRange {
  int first = 0;
  int last = 0;
  friend bool operator==(const RowRange&, const RowRange&) = default;
};

// A painter reads ResidentOnly, and so waits neither for the paging store nor for a moving window.
enum class Reach { AllRows, ResidentOnly };

// The rows behind a grid, a report or a pick run. Rows and columns count from 1. With key columns each row
// has a unique key. Once a table pages, every row is a file in the paging store and only a window of
// consecutive rows stays in memory.
//
// Any thread may call any operation, except that columns and handlers are set up while nothing else uses the
// table. Operations answer false or none when they are refused. The loads and the moves of the resident
// window are in data_table_jobs.cpp, everything else in data_table.cpp.
class CDataTable {
 public:
  static constexpr int kAppend = -1;
  static constexpr int kWindowRows = 2048;

  explicit CDataTable(DataTableOptions options = {});
  ~CDataTable();

  // Hold it to make several operations one step.
  RecursiveLock& Lock() const { return lock_; }
  RowSource* GetSource() const { return options_.source; }

  // Columns. Of two with one name the later is found.
  void AddColumn(std::string_view name, bool isKey = false, int keyWidth = 0,
                 ValueClass valueClass = ValueClass::Text);
  void ClearColumns();
  const std::vector<CDataTableColumn>& Columns() const { return columns_; }
  int GetColumnCount() const { return static_cast<int>(columns_.size()); }
  int GetKeyColumnCount() const;
  // The column's ordinal, or 0.
  int FindColumn(std::string_view name) const;
  // The key that the row has, or would have, in this table.
  std::string MakeRowKey(const CDataRow& row) const;

  // Adding and removing rows. A row needs one cell for each column and a key that no other row has.
  // `position` rows stay in front of it; a position out of range appends.
  bool InsertRow(int position, CDataRow row);
  // No key appends, and an empty one puts the row first.
  bool InsertRowAfterKey(std::optional<std::string_view> key, CDataRow row);
  // Appends the row if it passes the filter. False only when it passed and was refused.
  bool AppendIfMatching(CDataRow row);
  bool DeleteRowAt(int rowNumber);
  bool DeleteRowByKey(std::string_view key);
  // In one pass over the rows, however many keys there are. Answers how many rows went.
  int DeleteRowsByKey(std::span<const std::string> keys);
  void ClearRows();
  void Reset();  // Rows and columns.

  // Writing cells. A row keeps the key it was inserted with.
  bool SetCell(int rowNumber, int column, std::string_view text);
  bool SetCellByName(int rowNumber, std::string_view column, std::string_view text);
  bool SetCellByKey(std::string_view key, std::string_view column, std::string_view text);
  bool SetCellByKeyIndex(std::string_view key, int column, std::string_view text);

  // Reading. Everything returned is a copy.
  int GetRowCount() const;
  // Moves on whenever columns, rows, their order or a value change; while it stays, so do they.
  unsigned long long GetRevision() const;
  std::optional<CDataRow> GetRowAt(int rowNumber, Reach reach = Reach::AllRows) const;
  // Calls `read` with the row under the lock, without copying it unless the row is paged out; false when
  // there is no such row. For work that reads every row, where a copy of each costs more than the reading.
  // `read` must not change the table.
  bool ReadRowAt(int rowNumber, const std::function<void(const CDataRow&)>& read) const;
  std::optional<CDataRow> FindRow(std::string_view key, Reach reach = Reach::AllRows) const;
  // 0 when no row has that key.
  int FindRowNumber(std::string_view key) const;
  std::optional<std::string> GetRowKey(int rowNumber) const;
  std::optional<std::string> GetCell(int rowNumber, int column, Reach reach = Reach::AllRows) const;
  std::optional<std::string> GetCellByName(int rowNumber, std::string_view column,
                                           Reach reach = Reach::AllRows) const;
  std::optional<std::string> GetCellByKey(std::string_view key, std::string_view column,
                                          Reach reach = Reach::AllRows) const;
  std::optional<std::string> GetCellByKeyIndex(std::string_view key, int column,
                                               Reach reach = Reach::AllRows) const;
  // All rows as they are at one moment, for work on another thread.
  std::vector<CDataRow> CopyRows() const;
  // Calls `read` with each resident row in order, all of them unless the table pages, under the lock and
  // without copying them. `read` must not change the table.
  void ReadResidentRows(const std::function<void(const CDataRow&)>& read) const;

  // Filtering and sorting.
  [[nodiscard]] bool PrepareConditions(CConditionTable& conditions) const;
  // The prepared conditions that rows must pass to be loaded. Rows already here stay.
  void SetFilter(std::optional<CConditionTable> filter);
  bool MatchRow(const CDataRow& row) const;
  // By the keys of ChooseSortKeys. Refused without columns, while loading, and for a table that may page.
  // Rows that these keys sorted and that have not changed since are left as they are.
  bool SortRows(std::span<const CDataColumn* const> columns, bool useAll = false);
  // The keys by which the loads that begin from now on sort their rows before they end, on the loading
  // thread, unless the table may page: a large table then comes sorted, and SortRows by the same keys
  // finds nothing to do. Empty keys leave the rows in the order they come.
  void SetLoadOrder(std::vector<SortKey> keys);

  // Loading. A select is read in the background and replaces a load still under way. Any other text fills a
  // table of two columns at once from pairs: name='value', ... Without `clear` a table that has rows is left
  // alone. False when the text cannot be loaded into this table.
  bool LoadBySelect(std::string_view text, bool clear = true);
  // Runs the select on the calling thread, and tells whether all its rows arrived.
  bool LoadNow(std::string_view select);
  bool IsLoading() const;
  // Not while holding the lock.
  void WaitUntilLoaded() const;
  JobStatus GetLoadStatus() const;
  // For an owner that fills the table itself: the status of a load that ended well or badly.
  void SetLoadFinished(bool succeeded);
  // Called in place of ClearRows before a load's first row, on the loading thread. It must clear the rows.
  void SetResetHandler(std::function<void()> handler) { onReset_ = std::move(handler); }
  // Called on the loading thread, without the lock, when a select has ended and IsLoading is false.
  void SetLoadedHandler(std::function<void()> handler) { onLoaded_ = std::move(handler); }
  // Ends background work and waits for it; no handler is called afterwards. Not while holding the lock. An
  // owner whose handlers use its other members calls this first in its destructor.
  void StopJobs();

  // Paging.
  PagingMode GetPagingMode() const;
  bool IsPaged() const;
  RowRange GetWindow() const;
  // Makes exactly these rows resident, in the background; a table that does not page has them already. False
  // for a range outside the table.
  bool RequestWindow(int first, int last);
  bool IsMovingWindow() const { return windowRequests_ > 0; }
  void WaitForWindow() const { windowQueue_.WaitUntilIdle(); }
  JobStatus GetWindowStatus() const;
  // Called on the moving thread, without the lock, when the window has moved.
  void SetWindowHandler(std::function<void()> handler) { onWindowMoved_ = std::move(handler); }

 private:
  using LoadNumber = unsigned long long;

  bool IsRow(int rowNumber) const { return rowNumber >= 1 && rowNumber <= rowCount_; }
  bool IsColumn(int column) const { return column >= 1 && column <= GetColumnCount(); }
  int LastResident() const { return rowsBeforeWindow_ + static_cast<int>(resident_.size()); }
  CDataRow* Resident(int rowNumber) const;
  bool InsertResident(CDataRow row);
  void MakeResident(CDataRow row);
  void DropResident(int rowNumber);
  void Renumber() const;
  void StartPagingIfDue();
  bool MustNotWait(Reach reach) const;
  bool FillWindow(RowRange range);

  void ResetForLoad();
  void LoadPairs(std::string_view text);
  LoadNumber BeginLoad();
  bool LoadTask(std::string_view select, LoadNumber load);
  // What a load gathers to put its rows in the load order: the key cells of each row that it appended, and
  // the revision that its last row left.
  struct LoadOrderCells {
    std::vector<SortKey> keys;
    unsigned long long revision = 0;
    int width = 0;  // The last column that a key reads.
    std::vector<CDataRow> cells;
  };
  // Nothing when the rows of this load are not to be put in order.
  std::optional<LoadOrderCells> StartLoadOrder() const;
  bool AppendInLoad(CDataRow row, std::optional<LoadOrderCells>& order);
  void SortLoadedRows(LoadNumber load, LoadOrderCells order);
  // Puts the resident rows in that order of their indexes, which these keys gave.
  void PutInOrder(std::span<const std::size_t> order, std::vector<SortKey> keys);

  DataTableOptions options_;
  std::vector<CDataTableColumn> columns_;
  std::function<void()> onReset_;
  std::function<void()> onLoaded_;
  std::function<void()> onWindowMoved_;

  mutable RecursiveLock lock_;
  int rowCount_ = 0;
  int rowsBeforeWindow_ = 0;
  unsigned long long revision_ = 0;
  std::vector<SortKey> loadOrder_;
  // The keys that sorted the rows last, and the revision that the sort left.
  std::vector<SortKey> sortedBy_;
  unsigned long long sortedRevision_ = 0;
  std::deque<std::unique_ptr<CDataRow>> resident_;
  std::unordered_map<std::string_view, CDataRow*> residentByKey_;  // The views point into the rows.
  std::unique_ptr<PagedRows> paged_;                               // Set while the table pages.
  std::optional<CConditionTable> filter_;
  LoadNumber newestLoad_ = 0;  // An older load that still runs ends at its next row.
  bool loading_ = false;
  JobStatus loadStatus_;
  JobStatus windowStatus_;

  std::atomic<int> windowRequests_ = 0;  // Read without the lock, which a moving window holds.
  CTaskList loadQueue_;
  CTaskList windowQueue_;
};

}  // namespace zorvane
