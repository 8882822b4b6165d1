#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/table/data_set.h"

namespace zorvane {

class Database;
class EsXmlNode;

// Tags of journal entries.
inline constexpr int kAllChanges = -1;
inline constexpr int kUserChange = 0;
inline constexpr int kDownloadedChange = 1;

enum class SaveResult {
  Saved,
  Failed,  // The change that failed is flagged, and stays pending with all that follow it.
  // As Failed, but the row that the change updates or deletes was changed or deleted by another program
  // since it was read.
  RowGone,
  Busy,     // The table is loading; nothing was tried.
  Refused,  // The owner refused a change before any reached the database, and has said why.
};

// Where the changes with one tag leave the rows of a data set, found through the table's own index of keys,
// so that nothing is copied or hashed again for each change. Made and read under the table's lock, while the
// table and the journal stay as they were.
class PendingChanges {
 public:
  PendingChanges(const CDataSet& dataSet, int changeTag);

  // The places in the journal of the changes whose rows a save would store, in the order of PendingRows.
  std::vector<int> Places() const;
  bool Empty() const { return pending_ == 0; }
  // Whether a change of the row with that number is among them.
  bool Stores(int rowNumber) const;
  // Whether one of the changes inserts, changes or deletes a row with that key.
  bool Touches(std::string_view key) const;
  // The table's revision when they were found.
  unsigned long long Revision() const { return revision_; }

 private:
  static constexpr int kUntouched = -2;
  static constexpr int kGone = -1;  // The key's last change deletes it.

  struct Elsewhere {
    int change = kGone;
    bool ordered = false;  // Whether it is in order_.
  };

  const CDataTable& table_;
  unsigned long long revision_ = 0;
  // For each row of the table, from 1, the change whose row it takes, or kUntouched or kGone.
  std::vector<int> rows_;
  // The keys that the table has no row for, as a deleted row's, and the order in which they came.
  std::unordered_map<std::string, Elsewhere> elsewhere_;
  std::vector<std::string> order_;
  // The row that the change of an empty key goes to: the first whose key is empty, as the table does not
  // index such keys.
  int emptyKeyRow_ = 0;
  int pending_ = 0;
};

// The rows that the changes with that tag would store, as they would store them: in the table's order, and
// after them, in the order of their changes, those that the table no longer has.
std::vector<CDataRow> PendingRows(const CDataSet& dataSet, int changeTag = kAllChanges);

// An auto-fill template with each unique-key marker ("!0" and the like) replaced by a new key; its other
// markers stay.
std::string FillUniqueKeyMarkers(std::string_view autoFill);

// The values that new rows get in one column while rows that the table has not taken yet are to be added
// first: a copy of what the column's values depend on, which any thread may ask.
class NewValueForecast {
 public:
  // What Records::NewValueOf would give once every record counted so far is added.
  std::optional<std::string> Next() const;
  // A record that is to be added before the next value is asked for.
  void Count(const EsXmlNode& record);

 private:
  friend class Records;
  NewValueForecast(std::string pattern, std::string sourceName, CDataTableColumn column, std::int64_t largest)
      : pattern_(std::move(pattern)),
        sourceName_(std::move(sourceName)),
        column_(std::move(column)),
        largest_(largest) {}

  std::string pattern_;
  std::string sourceName_;
  CDataTableColumn column_;
  std::int64_t largest_;
};

// Edits a data set as its schema describes it. Every change goes into the table and the journal, and reaches
// the database only when it is saved. Rows and columns count from 1. One thread at a time.
class Records {
 public:
  // Both are borrowed and must outlive it. Without a database nothing can be saved.
  Records(CDataSet& dataSet, Database* database) : dataSet_(dataSet), database_(database) {}

  Database* GetDatabase() const { return database_; }

  // The largest number in the column plus 1. None while loading, and for rows without such a column.
  std::optional<std::string> NextColumnValue(std::string_view columnName) const;
  // Advances a counter in the database at once. None when it has no row or cannot be reached.
  std::optional<std::string> NextSerialValue(std::string_view counter) const;
  // What AddRecord gives the column of that name when a record leaves it out; a column filled from a counter
  // advances it. None for a column that the data set does not have, and as for AddRecord.
  std::optional<std::string> NewValueOf(std::string_view columnName) const;
  // The same for the rows that follow, as long as nothing but records counted in it changes the table. None
  // where the value depends on more than the column's own numbers (a counter, a unique key, another column)
  // or cannot be known now.
  std::optional<NewValueForecast> ForecastNewValues(std::string_view columnName) const;

  // Adds a row of defaults and auto-fill values, which gets `rowNumber` or the nearest number that is
  // possible. Answers that number; none when inserts are not allowed or the row cannot be made or taken.
  std::optional<int> AddNewRow(int rowNumber);
  // The same, except for the columns for whose source name `record` has an attribute.
  std::optional<int> AddRecord(const EsXmlNode& record, int rowNumber, int changeTag = kUserChange);
  // Whether each value that `record` gives fits its column as a cell edited by hand must.
  bool FitsColumns(const EsXmlNode& record) const;
  bool SetCell(int rowNumber, int column, std::string_view text);
  bool DeleteRow(int rowNumber);

  // Writes the changes with that tag, oldest first, and makes them durable.
  SaveResult SaveChanges(int changeTag = kAllChanges);
  // Undoes them, newest first. A deleted row comes back as the first.
  void RevertChanges(int changeTag = kAllChanges);
  // Forgets the first change that a save flagged, leaving the table as it is: for a change that the
  // database can no longer take, before the table is loaded again. False when none is flagged.
  bool DropFailedChange();
  // The key of the row that the change flagged by a save made, while the table holds that row: none for a
  // delete, and when none is flagged.
  std::optional<std::string> FailedRowKey() const;

  // Where the counters of the auto-fill marker "?" are kept.
  std::string serialTable;
  std::string serialNameColumn = "name";
  std::string serialValueColumn = "value";

 private:
  std::optional<std::string> NewValue(const CDataColumn& column) const;
  std::optional<std::string> AutoFillValue(const CDataColumn& column) const;
  // The largest number in the column, from 0. None as for NextColumnValue.
  std::optional<std::int64_t> LargestOf(std::string_view columnName) const;
  // An update or a delete; inserts are undone together.
  void Undo(const CChangeEntry& change);

  CDataSet& dataSet_;
  Database* database_;
  // What NextColumnValue found, while the table is as it was then.
  struct Largest {
    int column = 0;
    unsigned long long revision = 0;
    std::int64_t value = 0;
  };
  mutable std::optional<Largest> largest_;
};

}  // namespace zorvane
