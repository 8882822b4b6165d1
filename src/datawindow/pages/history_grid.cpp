#include "datawindow/pages/history_grid.h"

#include <fmt/printf.h>

#include <limits>

#include "database/database.h"
#include "datawindow/grid/record_batch.h"
#include "datawindow/pages/page_buttons.h"
#include "exchange/files/history_text.h"
#include "exchange/files/sql_script.h"
#include "model/texts/text_ids.h"
#include "platform/process.h"
#include "platform/text.h"
#include "ui/application.h"
#include "ui/file_dialog.h"
#include "ui/help.h"
#include "ui/message_box.h"

namespace zorvane {
CIDataWindowCntCoreHistory::CIDataWindowCntCoreHistory(const PageServices& services, HistoryDialogs& dialogs,
                                                       DataTableOptions options)
    : PageGrid(services, std::move(options)), dialogs_(dialogs) {}

void CIDataWindowCntCoreHistory::OnButton(int code) {
  switch (static_cast<HistoryButton>(code)) {
    case HistoryButton::Help:
      ui::ShowHelp(this, coreEnvironment.GetInstallRoot(), coreEnvironment.GetSettings().activeLotteryCode);
      break;
    case HistoryButton::Import:
      ImportText();
      break;
    case HistoryButton::Export:
      ExportText();
      break;
    case HistoryButton::Report:
      msg::kAppCommand.SendToParent(*this, AppCommand::StatisticsReport);
      break;
    case HistoryButton::ImportScript:
      ImportScript();
      break;
    case HistoryButton::ExportScript:
      ExportScript();
      break;
  }
}

std::string CIDataWindowCntCoreHistory::JoinVisible(std::string CDataColumn::*field,
                                                    std::string_view separator) const {
  std::vector<std::string> texts;
  for (const CGridColumn& column : columns) {
    if (column.visible) texts.push_back(column.*field);
  }
  return Join(texts, separator);
}

void CIDataWindowCntCoreHistory::ImportText() {
  ImportPastedText();
  // A large paste leaves much freed behind, whether the dialog was cancelled or the import ended early. The
  // dialog's own parts go once the window's events are handled again.
  ui::PostToUiThread(ReturnFreeMemory);
}

void CIDataWindowCntCoreHistory::ImportPastedText() {
  const std::string columnList = JoinVisible(&CDataColumn::sourceName, ",");
  const std::string text = dialogs_.AskImportText(*this, JoinVisible(&CDataColumn::title, " "));
  if (columnList.empty() || text.empty()) return;
  if (!ImportRecords(columnList, text)) TellImportIncomplete();
}

// A server that cannot be used is named, so that the user knows that the text was not at fault.
void CIDataWindowCntCoreHistory::TellImportIncomplete() {
  const int text = ServerTroubleTextOr(records.GetDatabase(), texts::kImportIncomplete);
  ui::ShowMessage(this, CTextTable::GetText(text));
}

std::optional<DrawAdmission> CIDataWindowCntCoreHistory::AdmitDraws() const {
  const LotteryContext& lottery = coreEnvironment.Context();
  std::optional<HeldDraws> held = ReadHeldDraws(dataSet, lottery.balls, records.GetDatabase());
  if (!HistoryTable() || !held) return std::nullopt;
  return DrawAdmission(lottery, std::move(*held));
}

void CIDataWindowCntCoreHistory::TellRepeats(const DrawAdmission& draws) {
  if (draws.RepeatCount() > 0)
    ui::ShowMessage(this, fmt::sprintf(CTextTable::GetText(texts::kLinesAlreadyHeld), draws.RepeatCount()));
}

bool CIDataWindowCntCoreHistory::ImportRecords(std::string_view columnList, std::string_view text) {
  std::optional<DrawAdmission> draws = AdmitDraws();
  if (!draws) return false;
  RecordBatch batch(*this);
  const auto check = [&](const EsXmlNode& record) -> std::optional<LineFault> {
    // With its column hidden, a draw gets the period that a new row gets, which must not be held either.
    EsXmlNode draw = record;
    if (!record.GetAttribute(kPeriodColumn))
      draw.SetAttribute(kPeriodColumn, records.NewValueOf(kPeriodColumn).value_or(""));
    switch (draws->Admit(draw)) {
      case DrawAdmission::Verdict::Admitted:
        return std::nullopt;
      case DrawAdmission::Verdict::Unsound:
        return LineFault::BadField;
      case DrawAdmission::Verdict::PeriodHeld:
        return LineFault::PeriodHeld;
      case DrawAdmission::Verdict::Repeat:
        return LineFault::Repeat;
    }
    return LineFault::BadField;
  };
  const bool read = ReadHistoryText(
      columnList, text, [&](const EsXmlNode& record) { return batch.Add(record); },
      [&](LineFault fault, int line) {
        batch.Settle();
        return ui::AskYesNo(this, fmt::sprintf(CTextTable::GetText(static_cast<int>(fault)), line));
      },
      check);
  batch.Settle();
  TellRepeats(*draws);
  return read;
}

void CIDataWindowCntCoreHistory::ExportText() {
  const std::string titles = JoinVisible(&CDataColumn::title, " ");
  const std::string text = CopyRows();
  if (text.empty()) return ui::ShowMessage(this, CTextTable::GetText(texts::kNoDrawsToExport));
  if (!titles.empty()) dialogs_.ShowExportText(*this, titles, text);
}

std::string CIDataWindowCntCoreHistory::CopyRows() const {
  std::vector<int> ordinals;
  for (const CGridColumn& column : columns) {
    if (column.visible) ordinals.push_back(column.ordinal);
  }
  return WriteHistoryText(MarkedOrAllRows(), ordinals);
}

const CTableSchema* CIDataWindowCntCoreHistory::HistoryTable() const {
  return LotteryCode().empty() ? nullptr : coreEnvironment.Context().schemas.FindTable(table_key::kHistory);
}

bool CIDataWindowCntCoreHistory::ImportScript() {
  const CTableSchema* table = HistoryTable();
  if (!table) return false;
  const auto path = ui::ShowOpenFileDialog(this, ui::FileType::HistoryScript);
  if (!path) return false;
  std::optional<DrawAdmission> draws = AdmitDraws();
  const bool complete =
      records.GetDatabase() && draws && RunSqlScript(*path, *table, *records.GetDatabase(), *draws);
  if (draws) TellRepeats(*draws);
  if (!complete) TellImportIncomplete();
  return complete;
}

bool CIDataWindowCntCoreHistory::AcceptChanges(int changeTag) {
  // Downloaded draws were judged as they came.
  if (changeTag == kDownloadedChange) return true;
  ChangeAdmission admission;
  RunShowingProgress(
      [&] {
        admission =
            zorvane::AdmitChanges(dataSet, coreEnvironment.Context(), records.GetDatabase(), changeTag);
      },
      [count = dataSet.journal.GetChangeCount()] {
        return fmt::sprintf(CTextTable::GetText(texts::kCheckingChanges), count);
      });
  if (admission.refused || !admission.judged) ClearProgress();
  if (!admission.judged) {
    ui::ShowMessage(this, CTextTable::GetText(texts::kDataAccessFailed));
    return false;
  }
  if (!admission.refused) return true;
  const RefusedChange& refused = *admission.refused;
  const int rowNumber = dataSet.table.FindRowNumber(refused.row.key);
  const CGridColumn* column = GetColumn(dataSet.table.FindColumn(refused.field));
  const std::string message = refused.verdict == DrawAdmission::Verdict::Unsound
                                  ? fmt::sprintf(CTextTable::GetText(texts::kRowBadDraw), rowNumber,
                                                 column ? column->title : refused.field)
                                  : fmt::sprintf(CTextTable::GetText(texts::kRowPeriodHeld), rowNumber);
  ui::ShowMessage(this, message);
  ShowCell(rowNumber, refused.field);
  return false;
}

ui::LResult CIDataWindowCntCoreHistory::OnMessage(unsigned message, ui::WParam wParam, ui::LParam lParam) {
  if (message != msg::kAddRow && message != msg::kBarAdd) return PageGrid::OnMessage(message, wParam, lParam);
  const int before = dataSet.table.GetRowCount();
  const ui::LResult result = PageGrid::OnMessage(message, wParam, lParam);
  if (dataSet.table.GetRowCount() == before && !IsLoading() && dataSet.schema.canInsert &&
      !records.NextColumnValue(kPeriodColumn)) {
    const std::string largest = std::to_string(std::numeric_limits<std::int64_t>::max());
    ui::ShowMessage(this, fmt::sprintf(CTextTable::GetText(texts::kNoPeriodAfterLargest), largest));
  }
  return result;
}

bool CIDataWindowCntCoreHistory::ExportScript() {
  const CTableSchema* table = HistoryTable();
  if (!table) return false;
  const auto path = ui::ShowSaveFileDialog(this, ui::FileType::HistoryScript);
  return path && ReportExport(WriteSqlScript(*path, *table, MarkedOrAllRows()));
}

}  // namespace zorvane
