/*
 * Translates a table's definition to and from its dictionary text, and a row to and from the bytes
 * of its file. ReadColumn looks up the same attribute names that WriteDictionary sets, so the two
 * must change together. Rows are read back by column count, so a row needs a definition with as
 * many columns as the one that encoded it.
 */
#include "database/embedded/micro_files.h"

#include "foundation/esxml.h"
#include "model/table/row_bytes.h"

namespace zorvane {
namespace {

std::optional<CMicroColumn> ReadColumn(const EsXmlNode& field) {
  const auto valueClass = static_cast<ValueClass>(field.Int("class"));
  // The cast accepts any number, so this range check is what keeps an unknown class out of a
  // column.
  if (valueClass < ValueClass::Text || valueClass > ValueClass::Time) return std::nullopt;
  CMicroColumn column{.name = std::string(field.Text("name")),
                      .valueClass = valueClass,
                      .length = field.Int("length"),
                      .nullOk = field.Int("nullok") != 0,
                      .key = field.Int("key") != 0,
                      .keyLength = field.Int("keylength")};
  // The flag is needed because the writer puts an empty defaultvalue both for no default and for a
  // default of empty text.
  if (field.Int("default") != 0) column.defaultText = field.Text("defaultvalue");
  return column;
}

}  // namespace

std::string TableFolder(std::string_view tableName) {
  // A table named draws gets the folder \table\draws.
  return std::string(kTablesFolder).append("\\").append(tableName);
}

std::string WriteDictionary(const CMicroTable& table) {
  CEsXmlDocument document;
  EsXmlNode& element = document.AppendChild("table").SetAttribute("name", table.GetName());
  for (const CMicroColumn& column : table.Columns()) {
    element.AppendChild("field")
        .SetAttribute("name", column.name)
        .SetAttribute("class", static_cast<int>(column.valueClass))
        .SetAttribute("length", column.length)
        .SetAttribute("nullok", column.nullOk)
        .SetAttribute("default", column.defaultText.has_value())
        .SetAttribute("defaultvalue", column.defaultText.value_or(""))
        .SetAttribute("key", column.key)
        .SetAttribute("keylength", column.keyLength);
  }
  return document.WriteText();
}

std::optional<CMicroTable> ReadDictionary(std::string_view text, std::string_view tableName) {
  CEsXmlDocument document;
  if (text.size() > kMaxDictionarySize || !document.Parse(text)) return std::nullopt;
  const EsXmlNode* const element = document.FindNode("table", 2);
  if (!element || element->Text("name") != tableName || element->Children().empty()) return std::nullopt;
  CMicroTable table(tableName);
  for (const EsXmlNode& field : element->Children()) {
    auto column = ReadColumn(field);
    // One bad field, or a repeated name that AddColumn refuses, rejects the whole definition,
    // since a table short of a column would misread its rows.
    if (!column || !table.AddColumn(std::move(*column))) return std::nullopt;
  }
  return table;
}

std::string EncodeRow(const CMicroTable& table, const CDataRow& row) {
  std::string bytes;
  for (int position = 1; position <= table.GetColumnCount(); ++position) {
    AppendCellBytes(bytes, table.GetColumnAt(position).NormalizeValue(row.GetValue(position)));
  }
  return bytes;
}

std::optional<CDataRow> DecodeRow(const CMicroTable& table, std::string_view bytes) {
  return RowFromBytes(bytes, table.GetColumnCount());
}

}  // namespace zorvane
