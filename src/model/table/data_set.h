#pragma once

#include <utility>

#include "model/table/change_journal.h"
#include "model/table/data_table.h"
#include "model/table/data_table_schema.h"

namespace zorvane {

// What one grid, pick list or tally works on: rows, their description, and the edits not yet saved.
struct CDataSet {
  explicit CDataSet(DataTableOptions options = {}) : table(std::move(options)) {}
  // A load's handlers may use the journal.
  ~CDataSet() { table.StopJobs(); }

  CDataTableSchema schema;
  CDataTable table;
  CChangeJournal journal;
};

}  // namespace zorvane
