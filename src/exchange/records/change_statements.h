#pragma once

#include <vector>

#include "database/statement.h"
#include "model/table/change_journal.h"
#include "model/table/data_table_schema.h"

namespace zorvane {

// What writes one change to the database: a statement for each table that the schema's columns come from.
// An update sets every editable column. Without a key to find the row by, an update or a delete gives none.
std::vector<Statement> BuildChangeStatements(const CChangeEntry& change, const CDataTableSchema& schema);

}  // namespace zorvane
