/*
 * Rebuilds a data set's schema and columns from a table's description, stopping background work
 * first so that no running load adds rows while everything is being emptied.
 */
#include "model/table/data_set.h"

#include "model/schema/table_schema.h"

namespace zorvane {

void CDataSet::Describe(const CTableSchema& source, std::string_view select) {
  table.StopJobs();
  table.Reset();
  journal.Clear();
  schema.Clear();
  schema.name = select;
  schema.AddKey(source.GetTableName(), source.GetKeyColumnNames());
  for (const CFieldSchema& field : source.Fields()) {
    schema.AddColumn(field.ToDataColumn(source.GetTableName()));
    table.AddColumn(field.name, field.isKey, field.keyLength, field.type);
  }
}

}  // namespace zorvane
