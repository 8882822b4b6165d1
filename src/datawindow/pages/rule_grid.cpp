/*
 * Carries out the buttons of the rule and scheme pages: the import and export run here, while the
 * rest go to the parent window as messages. The editor commands and the file type come from kind_,
 * so both pages share this code. ReportFaults after an import and ConfirmSave before a save both
 * rely on FindFaults, which asks the virtual FindFault about each row. Only the rule grid
 * overrides that, so schemes pass without a question.
 */
#include "datawindow/pages/rule_grid.h"

#include <fmt/printf.h>

#include <algorithm>

#include "datawindow/pages/page_buttons.h"
#include "exchange/files/rule_file.h"
#include "expression/rule/rule_parser.h"
#include "model/texts/text_ids.h"
#include "ui/message_box.h"

namespace zorvane {
namespace {}  // namespace

void PlanGrid::OnButton(int code) {
  // Without a parent nothing happens, not even an import or export.
  if (!Parent()) return;
  switch (static_cast<RuleButton>(code)) {
    case RuleButton::Add:
      msg::kAppCommand.SendToParent(*this, kind_.add);
      break;
    case RuleButton::Delete:
      msg::kDeleteRows.SendToParent(*this);
      break;
    case RuleButton::Edit:
      msg::kAppCommand.SendToParent(*this, kind_.edit);
      break;
    case RuleButton::Save:
      msg::kSave.SendToParent(*this);
      break;
    case RuleButton::Cancel:
      msg::kCancel.SendToParent(*this);
      break;
    case RuleButton::Reload:
      msg::kReload.SendToParent(*this);
      break;
    case RuleButton::Import:
      ImportRecords();
      break;
    case RuleButton::Export:
      ExportRecords();
      break;
  }
}

bool PlanGrid::ImportRecords() {
  // With no active kind the dialog is not opened, and the result is the same as when the user
  // cancels it.
  const std::string code = LotteryCode();
  const auto path = code.empty() ? std::nullopt : ui::ShowOpenFileDialog(this, kind_.file);
  if (!path) return false;
  const RuleFileRecords imported = ReadRuleFile(*path, code);
  if (!imported) {
    ui::ShowMessage(this, DescribeRuleFileFault(*path, imported));
    return false;
  }
  // A record that could not have been typed into the grid makes the whole file unfit.
  const auto fits = [this](const EsXmlNode& record) { return records.FitsColumns(record); };
  // All records are checked before the first is added, so an unfit file leaves the grid unchanged.
  if (!std::ranges::all_of(imported.records, fits)) {
    ui::ShowMessage(this, CTextTable::GetText(texts::kBadImportFile));
    return false;
  }
  // Taken before the rows are added: with 10 rows present, the imported ones start at 11. Rows
  // with faults are reported but kept.
  const int firstRow = dataSet.table.GetRowCount() + 1;
  for (const EsXmlNode& record : imported.records) AddRecord(record, RecordPosition::Last);
  ReportFaults(firstRow);
  return true;
}

PlanGrid::Faults PlanGrid::FindFaults(const std::vector<CDataRow>& rows) const {
  Faults faults;
  for (const CDataRow& row : rows) {
    std::optional<CodeError> fault = FindFault(row);
    // The count rises only for a row with a fault, and only the first such row gets past this
    // line. For a good row followed by two bad ones the count ends at 2, and `firstRow` is the
    // second row.
    if (!fault || faults.count++ > 0) continue;
    faults.first = std::move(*fault);
    faults.firstRow = row;
  }
  return faults;
}

// Only rules have faults, which are described by the columns of the rule table.
const CTableSchema& PlanGrid::RuleTable() const {
  return *coreEnvironment.Context().schemas.FindTable(table_key::kRule);
}

std::string PlanGrid::NameOf(const CDataRow& row) const {
  return row.GetValue(dataSet.table.FindColumn("name"));
}

void PlanGrid::ReportFaults(int firstRow) {
  std::vector<CDataRow> rows;
  for (int rowNumber = firstRow; rowNumber <= dataSet.table.GetRowCount(); ++rowNumber) {
    if (std::optional<CDataRow> row = dataSet.table.GetRowAt(rowNumber)) rows.push_back(std::move(*row));
  }
  const Faults faults = FindFaults(rows);
  if (faults.count == 0) return;
  ui::ShowMessage(
      this,
      fmt::sprintf(CTextTable::GetText(texts::kUnusableRulesImported), faults.count, NameOf(faults.firstRow),
                   DescribeCodeError(RuleTable(), coreEnvironment.Context().balls, faults.first)));
}

bool PlanGrid::ConfirmSave() {
  // Unlike ReportFaults, this looks at the pending rows, wherever they stand in the table.
  const Faults faults = FindFaults(zorvane::PendingRows(dataSet));
  if (faults.count == 0) return true;
  const std::string name = NameOf(faults.firstRow);
  const std::string question = UnusableRuleQuestion(RuleTable(), coreEnvironment.Context().balls,
                                                    faults.first, {{faults.count, name}});
  // Returning true lets the save go on with the faulty rows in it; false stops it.
  if (!ui::AskToGoBack(this, question)) return true;
  // The row is found again by its key, since the fault holds no row number.
  ShowCell(dataSet.table.FindRowNumber(faults.firstRow.key), faults.first.column);
  return false;
}

std::optional<CodeError> CIDataWindowCntCoreRule::FindFault(const CDataRow& row) const {
  return FindRuleFault(RuleCodeContext(coreEnvironment.Context(), installedFunctions), row);
}

bool PlanGrid::ExportRecords() {
  const std::string code = LotteryCode();
  const auto path = code.empty() ? std::nullopt : ui::ShowSaveFileDialog(this, kind_.file);
  // The import takes no file with a record that it could not take.
  const auto importable = [this](const EsXmlNode& record) { return records.FitsColumns(record); };
  // Without a path ExportTo is never reached, so a cancelled dialog gives false and no message.
  // The writing is passed in as a function so that the disk watch in ExportTo covers it.
  return path && ExportTo(*path, [&] {
           return WriteRuleFile(*path, code, dataSet.schema.columns, MarkedOrAllRows(), importable);
         });
}

}  // namespace zorvane
