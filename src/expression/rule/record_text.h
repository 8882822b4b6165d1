#pragma once

#include <string>

#include "model/schema/table_schema.h"
#include "model/table/data_row.h"

namespace zorvane {

// A rule or scheme row as a pick run stores it: a document with one element "record", which has an
// attribute for each column of the table.
std::string RuleRowToRecordXml(const CTableSchema& table, const CDataRow& row);

}  // namespace zorvane
