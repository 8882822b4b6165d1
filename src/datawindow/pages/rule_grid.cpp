#include "datawindow/pages/rule_grid.h"

#include <algorithm>

#include "datawindow/pages/page_buttons.h"
#include "exchange/files/rule_file.h"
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
  for (const EsXmlNode& record : *imported) AddRecord(record, RecordPosition::Last);
  return true;
}

bool PlanGrid::ExportRecords() {
  const std::string code = LotteryCode();
  const auto path = code.empty() ? std::nullopt : ui::ShowSaveFileDialog(this, kind_.file);
  return path && ReportExport(WriteRuleFile(*path, code, dataSet.schema.columns, MarkedOrAllRows()));
}

}  // namespace zorvane
