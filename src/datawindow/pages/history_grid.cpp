#include "datawindow/pages/history_grid.h"

#include <fmt/printf.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <vector>

#include "database/database.h"
#include "datawindow/grid/record_batch.h"
#include "datawindow/pages/page_buttons.h"
#include "exchange/files/history_text.h"
#include "exchange/files/sql_script.h"
#include "expression/rule/draw_check.h"
#include "model/lottery/ball_model.h"
#include "model/texts/disk_refusal_text.h"
#include "model/texts/text_ids.h"
#include "platform/process.h"
#include "platform/text.h"
#include "ui/application.h"
#include "ui/file_dialog.h"
#include "ui/help.h"
#include "ui/message_box.h"
#include "ui/wait.h"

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

void CIDataWindowCntCoreHistory::TellRepeats(int repeats) {
  if (repeats > 0)
    ui::ShowMessage(this, fmt::sprintf(CTextTable::GetText(texts::kLinesAlreadyHeld), repeats));
}

namespace {

// What the message strip says while an import runs.
std::function<std::string()> DescribeImport(const std::atomic<int>& percentDone) {
  return [&percentDone] {
    return fmt::sprintf(CTextTable::GetText(texts::kImportingDraws), percentDone.load());
  };
}

// Adds to the grid on the UI thread, a batch at a time, the records that an import reads away from it. The
// grid then shows the same rows, and questions about bad lines come at the same lines, as if it read them
// itself: the records that wait are added before anything asks or reads the grid.
class WaitingRecords {
 public:
  static constexpr std::size_t kBatchSize = 5000;

  // `batch`, `records` and `draws` must outlive it.
  WaitingRecords(RecordBatch& batch, const Records& records, const DrawAdmission& draws)
      : batch_(batch), records_(records), draws_(draws) {}

  // On the work's thread. False when a record was refused.
  bool Take(const EsXmlNode& record) {
    waiting_.push_back(record);
    repeatsBefore_.push_back(draws_.RepeatCount());
    if (period_) period_->Count(record);
    if (waiting_.size() < kBatchSize) return !refused_;
    bool added = false;
    ui::RunOnUiThread([&] { added = AddAll(); });
    return added;
  }

  // On the work's thread: the period that a new row gets once the records that wait are added, as the
  // grid would give it; none once a record was refused. The grid is asked for the first line only, unless
  // its rule for periods needs more than the numbers it holds, when it is asked for each.
  std::optional<std::string> NewPeriod() {
    if (period_ && !refused_) return period_->Next().value_or("");
    std::optional<std::string> period;
    ui::RunOnUiThread([&] {
      if (!AddAll()) return;
      period_ = records_.ForecastNewValues(kPeriodColumn);
      period = (period_ ? period_->Next() : records_.NewValueOf(kPeriodColumn)).value_or("");
    });
    return period;
  }

  // On the UI thread: adds those that wait, and stops at the first that is refused. False once one was.
  bool AddAll() {
    for (std::size_t i = 0; i < waiting_.size() && !refused_; ++i) {
      if (!batch_.Add(waiting_[i])) refused_ = repeatsBefore_[i];
    }
    waiting_.clear();
    repeatsBefore_.clear();
    // What counted them starts again from the grid, which may have been changed meanwhile.
    if (period_ && !refused_) period_ = records_.ForecastNewValues(kPeriodColumn);
    return !refused_;
  }

  // The repeats that the import met before the first record refused, or all of them.
  int Repeats() const { return refused_.value_or(draws_.RepeatCount()); }

 private:
  RecordBatch& batch_;
  const Records& records_;
  const DrawAdmission& draws_;
  std::vector<EsXmlNode> waiting_;
  std::vector<int> repeatsBefore_;
  std::optional<int> refused_;
  std::optional<NewValueForecast> period_;
};

}  // namespace

// The text is read and judged away from the window. What touches the grid, adding rows and asking about a
// line, runs on the UI thread while the reading waits.
bool CIDataWindowCntCoreHistory::ImportRecords(std::string_view columnList, std::string_view text) {
  std::optional<DrawAdmission> draws;
  RecordBatch batch(*this);
  std::optional<WaitingRecords> waiting;
  bool read = false;
  std::atomic<int> percentDone = 0;
  const auto check = [&](const EsXmlNode& record) -> std::optional<LineFault> {
    // With its column hidden, a draw gets the period that a new row gets, which must not be held either.
    EsXmlNode draw = record;
    if (!record.GetAttribute(kPeriodColumn)) {
      const std::optional<std::string> period = waiting->NewPeriod();
      // A refused record stops the import before the line is asked about.
      if (!period) return LineFault::BadField;
      draw.SetAttribute(kPeriodColumn, *period);
    }
    switch (draws->Admit(draw)) {
      case DrawAdmission::Verdict::Admitted:
        return std::nullopt;
      case DrawAdmission::Verdict::Unsound:
        return LineFault::BadDraw;
      case DrawAdmission::Verdict::PeriodHeld:
        return LineFault::PeriodHeld;
      case DrawAdmission::Verdict::Repeat:
        return LineFault::Repeat;
    }
    return LineFault::BadField;
  };
  const auto goOn = [&](LineFault fault, int line) {
    bool yes = false;
    ui::RunOnUiThread([&] {
      if (!waiting->AddAll()) return;
      batch.Settle();
      const int text = static_cast<int>(fault);
      yes = ui::AskYesNo(this, fault == LineFault::BadDraw ? TellBadDraw(text, line, draws->Fault())
                                                           : fmt::sprintf(CTextTable::GetText(text), line));
    });
    return yes;
  };
  RunShowingProgress(
      [&] {
        if (std::optional<DrawAdmission> admitted = AdmitDraws()) draws.emplace(std::move(*admitted));
        if (!draws) return;
        waiting.emplace(batch, records, *draws);
        read = ReadHistoryText(
            columnList, text, [&](const EsXmlNode& record) { return waiting->Take(record); }, goOn, check,
            [&](std::size_t left) {
              percentDone = static_cast<int>((text.size() - left) * 100 / text.size());
            });
      },
      DescribeImport(percentDone));
  if (!draws) return false;
  const bool added = waiting->AddAll();
  batch.Settle();
  TellRepeats(waiting->Repeats());
  return read && added;
}

// The rows are written out away from the window, which shows in the strip how far that is.
void CIDataWindowCntCoreHistory::ExportText() {
  const std::string titles = JoinVisible(&CDataColumn::title, " ");
  std::string text;
  std::atomic<int> rowsDone = 0;
  RunShowingProgress([&] { text = CopyRows(&rowsDone); },
                     [&, rowCount = dataSet.table.GetRowCount()] {
                       return fmt::sprintf(
                           CTextTable::GetText(texts::kExportingDraws), rowsDone.load(),
                           markedKeys.empty() ? rowCount : static_cast<int>(markedKeys.size()));
                     });
  if (text.empty()) return ui::ShowMessage(this, CTextTable::GetText(texts::kNoDrawsToExport));
  if (!titles.empty()) dialogs_.ShowExportText(*this, titles, text);
}

std::string CIDataWindowCntCoreHistory::CopyRows(std::atomic<int>* rowsDone) const {
  std::vector<int> ordinals;
  for (const CGridColumn& column : columns) {
    if (column.visible) ordinals.push_back(column.ordinal);
  }
  // A row at a time rather than a copy of all: the table's lock is taken for each, so that the window,
  // which paints meanwhile, does not wait for the rest, and a row is read where it lies.
  const CDataTable& table = dataSet.table;
  std::string text;
  const std::function<void(const CDataRow&)> append = [&](const CDataRow& row) {
    if (!markedKeys.empty() && !markedKeys.contains(row.key)) return;
    AppendHistoryLine(text, row, ordinals);
    if (rowsDone) ++*rowsDone;
  };
  for (int rowNumber = 1; rowNumber <= table.GetRowCount(); ++rowNumber) table.ReadRowAt(rowNumber, append);
  return text;
}

const CTableSchema* CIDataWindowCntCoreHistory::HistoryTable() const {
  return LotteryCode().empty() ? nullptr : coreEnvironment.Context().schemas.FindTable(table_key::kHistory);
}

bool CIDataWindowCntCoreHistory::ImportScript() {
  const CTableSchema* table = HistoryTable();
  if (!table) return false;
  const auto path = ui::ShowOpenFileDialog(this, ui::FileType::HistoryScript);
  if (!path) return false;
  std::optional<DrawAdmission> draws;
  ScriptOutcome outcome;
  std::atomic<int> percentDone = 0;
  const FullDiskWatch watch;
  RunShowingProgress(
      [&] {
        if (std::optional<DrawAdmission> admitted = AdmitDraws()) draws.emplace(std::move(*admitted));
        if (!records.GetDatabase() || !draws) return;
        std::error_code unknown;
        const std::uintmax_t size = std::filesystem::file_size(*path, unknown);
        outcome = RunSqlScript(*path, *table, *records.GetDatabase(), *draws, [&](std::uint64_t bytesRead) {
          if (!unknown && size > 0)
            percentDone = static_cast<int>(std::min<std::uintmax_t>(bytesRead, size) * 100 / size);
        });
      },
      DescribeImport(percentDone));
  if (draws) TellRepeats(draws->RepeatCount());
  TellScriptLines(outcome);
  if (!outcome.complete && !outcome.firstHeld && !outcome.stop) {
    // The draws stored before the disk refused one stay, and a second run leaves them out as repeats.
    const auto refusal = DiskRefusalText(watch, texts::kDiskFullScriptNotImported, texts::kImportIncomplete);
    if (refusal) {
      ui::ShowMessage(this, *refusal);
    } else {
      TellImportIncomplete();
    }
  }
  return outcome.complete;
}

// As a pasted text's lines are asked about, a script's are told, once it has run.
void CIDataWindowCntCoreHistory::TellScriptLines(const ScriptOutcome& outcome) {
  if (const auto& held = outcome.firstHeld) {
    ui::ShowMessage(
        this, fmt::sprintf(CTextTable::GetText(texts::kScriptPeriodHeld), held->number, outcome.heldCount));
  }
  if (!outcome.stop) return;
  const ScriptLine& stop = *outcome.stop;
  if (stop.fault != ScriptLine::Fault::Unsound)
    return ui::ShowMessage(this, fmt::sprintf(CTextTable::GetText(texts::kScriptUnreadable), stop.number));
  ui::ShowMessage(this, TellBadDraw(texts::kScriptBadDraw, stop.number, stop.draw));
}

std::string CIDataWindowCntCoreHistory::TellBadDraw(int text, int line, const DrawFault& fault) const {
  const auto title = [this](const std::string& field) {
    const CGridColumn* column = GetColumn(dataSet.table.FindColumn(field));
    return column ? column->title : field;
  };
  std::string named = title(fault.field);
  const CBallGroup* group =
      fault.outOfRange ? FindGroupOfColumn(coreEnvironment.Context().balls, fault.field) : nullptr;
  if (group && !group->Numbers().empty()) {
    named = fmt::sprintf(CTextTable::GetText(texts::kBallOutOfRange), named, group->Numbers().front(),
                         group->Numbers().back());
  } else if (!fault.repeatOf.empty()) {
    named = fmt::sprintf(CTextTable::GetText(texts::kBallRepeated), named, title(fault.repeatOf));
  }
  return fmt::sprintf(CTextTable::GetText(text), line, named);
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
  const std::string message = refused.verdict == DrawAdmission::Verdict::Unsound
                                  ? TellBadDraw(texts::kRowBadDraw, rowNumber, refused.fault)
                                  : fmt::sprintf(CTextTable::GetText(texts::kRowPeriodHeld), rowNumber);
  ui::ShowMessage(this, message);
  ShowCell(rowNumber, refused.fault.field);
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
  return path && ExportTo(*path, [&] { return WriteSqlScript(*path, *table, MarkedOrAllRows()); });
}

}  // namespace zorvane
