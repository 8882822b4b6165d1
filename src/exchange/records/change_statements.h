#pragma once

#include <vector>

#include "database/statement.h"
#include "model/table/change_journal.h"
#include "model/table/data_table_schema.h"

namespace zorvane {

// What writes one change to the database: a statement for each table that the schema's columns come from.
// An update sets only the editable columns that the change gave another value, and only while the row still
// holds the values that this change started from, so that what another program stored in the meantime is
// never overwritten unseen; an update or a delete then finds no row and fails. Without a key to find the row
// by, or with nothing changed, an update gives none, and without a key a delete gives none.
std::vector<Statement> BuildChangeStatements(const CChangeEntry& change, const CDataTableSchema& schema);

}  // namespace zorvane
