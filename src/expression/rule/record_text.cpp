/*
 * Copies a row's values into the attributes of one XML element, pairing fields and values by
 * position, counted from 1.
 */
#include "expression/rule/record_text.h"

#include "foundation/esxml.h"

namespace zorvane {

std::string RuleRowToRecordXml(const CTableSchema& table, const CDataRow& row) {
  CEsXmlDocument document;
  EsXmlNode& record = document.AppendChild("record");
  int position = 0;
  for (const CFieldSchema& field : table.Fields()) record.SetAttribute(field.name, row.GetValue(++position));
  return document.WriteText();
}

}  // namespace zorvane
