/*
 * Fills a PickPlan from the columns that rule and scheme rows share. The methods hand ReadColumn a
 * callback for one cell, and the && chains stop where it answers false; with a sink, the columns
 * after a faulty one are still read.
 */
#include "expression/rule/column_reader.h"

#include "expression/rule/code_scanner.h"
#include "expression/rule/filter_code.h"
#include "expression/rule/requirement_code.h"
#include "platform/gbk.h"
#include "platform/text.h"

namespace zorvane {

bool ColumnReader::ReadIdentity() {
  plan_.rowKey = row_.key;
  return ReadText("aid", plan_.aid, {}) && ReadText("id", plan_.id, {});
}

void ColumnReader::Hint(std::string_view text) const {
  if (sink_) sink_->ColumnHint(text);
}

bool ColumnReader::ReadNameAndDescription() {
  return ReadText("name", plan_.name, "输入规则名称"_gbk) &&
         ReadText("description", plan_.description, "输入规则描述"_gbk);
}

// The cell is taken by reference, so the text without spaces goes back into the row; ReadFilters
// trims just what it parses.
bool ColumnReader::ReadRequirements() {
  return ReadColumn("ra", [this](std::string& cell) {
    cell = WithoutSpaces(cell);
    return ParseResultRequirements(language_.lottery, cell, plan_, sink_);
  });
}

bool ColumnReader::ReadFilters() {
  return ReadColumn("filters", [this](const std::string& cell) {
    return ParseFilters(language_, Trim(cell), plan_, sink_);
  });
}

bool ColumnReader::ReadText(std::string_view column, std::string& field, std::string_view hint) {
  return ReadColumn(column, [&](const std::string& cell) {
    Hint(hint);
    field = cell;
    return true;
  });
}

}  // namespace zorvane
