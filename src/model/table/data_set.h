#pragma once

#include <string_view>
#include <utility>

#include "model/table/change_journal.h"
#include "model/table/data_table.h"
#include "model/table/data_table_schema.h"

namespace zorvane {

class CTableSchema;

// What one grid, pick list or tally works on: rows, their description, and the edits not yet saved.
struct CDataSet {
  explicit CDataSet(DataTableOptions options = {}) : table(std::move(options)) {}
  // A load's handlers may use the journal.
  ~CDataSet() { table.StopJobs(); }

  // Empties the data set and gives its schema and table the columns and the key of that database table, with
  // no permissions. `select` becomes the schema's name; nothing is loaded.
  void Describe(const CTableSchema& source, std::string_view select = {});

  CDataTableSchema schema;
  CDataTable table;
  CChangeJournal journal;
};

}  // namespace zorvane
