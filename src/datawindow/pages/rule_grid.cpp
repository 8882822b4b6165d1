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
  const std::string code = LotteryCode();
  const auto path = code.empty() ? std::nullopt : ui::ShowOpenFileDialog(this, kind_.file);
  if (!path) return false;
  const std::optional<std::vector<EsXmlNode>> imported = ReadRuleFile(*path, code);
  // A record that could not have been typed into the grid makes the whole file unfit.
  const auto fits = [this](const EsXmlNode& record) { return records.FitsColumns(record); };
  if (!imported || !std::ranges::all_of(*imported, fits)) {
    ui::ShowMessage(this, CTextTable::GetText(texts::kBadImportFile));
    return false;
  }
  const int firstRow = dataSet.table.GetRowCount() + 1;
  for (const EsXmlNode& record : *imported) AddRecord(record, RecordPosition::Last);
  ReportFaults(firstRow);
  return true;
}

void PlanGrid::ReportFaults(int firstRow) {
  int count = 0;
  std::optional<CodeError> first;
  std::string firstName;
  for (int rowNumber = firstRow; rowNumber <= dataSet.table.GetRowCount(); ++rowNumber) {
    const std::optional<CDataRow> row = dataSet.table.GetRowAt(rowNumber);
    std::optional<CodeError> fault = row ? FindFault(*row) : std::nullopt;
    if (!fault) continue;
    if (count++ == 0) {
      first = std::move(fault);
      firstName = row->GetValue(dataSet.table.FindColumn("name"));
    }
  }
  if (count == 0) return;
  const LotteryContext& lottery = coreEnvironment.Context();
  const std::string fault =
      DescribeCodeError(*lottery.schemas.FindTable(table_key::kRule), lottery.balls, *first);
  ui::ShowMessage(this,
                  fmt::sprintf(CTextTable::GetText(texts::kUnusableRulesImported), count, firstName, fault));
}

std::optional<CodeError> CIDataWindowCntCoreRule::FindFault(const CDataRow& row) const {
  return FindRuleFault(RuleCodeContext(coreEnvironment.Context(), installedFunctions), row);
}

bool PlanGrid::ExportRecords() {
  const std::string code = LotteryCode();
  const auto path = code.empty() ? std::nullopt : ui::ShowSaveFileDialog(this, kind_.file);
  // The import takes no file with a record that it could not take.
  const auto importable = [this](const EsXmlNode& record) { return records.FitsColumns(record); };
  return path &&
         ReportExport(WriteRuleFile(*path, code, dataSet.schema.columns, MarkedOrAllRows(), importable));
}

}  // namespace zorvane
