#pragma once

#include <vector>

#include "database/statement.h"
#include "model/table/change_journal.h"
#include "model/table/data_table_schema.h"

namespace zorvane {

// What writes one change to the database: a statement for each table that the schema's columns come from.
// An update sets only the editable columns that the change gave another value. An update and a delete take
// effect only while the row holds, in every stored cell, the values that this change started from, so that
// nothing is stored onto, merged with or deleted from a row that another program changed in the meantime;
// they then find no row and fail. Without a key to find the row by, or with nothing changed, an update gives
// none, and without a key a delete gives none.
std::vector<Statement> BuildChangeStatements(const CChangeEntry& change, const CDataTableSchema& schema);

}  // namespace zorvane
