#pragma once

#include <atomic>
#include <optional>
#include <string>
#include <string_view>

#include "datawindow/pages/history_dialogs.h"
#include "datawindow/pages/page_grid.h"
#include "exchange/files/sql_script.h"
#include "exchange/records/draw_admission.h"

namespace zorvane {

// The draws, with their numbers as balls. It imports and exports them as text and as an SQL script; an export
// takes the marked rows, or all when none is marked.
class CIDataWindowCntCoreHistory : public PageGrid {
 public:
  // `dialogs` is borrowed.
  CIDataWindowCntCoreHistory(const PageServices& services, HistoryDialogs& dialogs,
                             DataTableOptions options = {});

  void OnButton(int code) override;
  bool DrawCell(ui::Canvas& canvas, const GridCell& cell) override { return DrawBallCell(canvas, cell); }

  // Adds each line as an unsaved row at the current one, and asks what to do about a bad line: one that is
  // no whole draw, and one whose period the history or an earlier line holds with other balls. A draw that
  // is held as it stands is left out unasked, and one message tells how many were. The text is read away from
  // the window, which shows in the page's message strip how far the import is.
  bool ImportRecords(std::string_view columnList, std::string_view text);
  // The visible columns of the marked rows, or of all when none is marked, as text. `rowsDone` counts the
  // rows written.
  std::string CopyRows(std::atomic<int>* rowsDone = nullptr) const;
  // Both ask for the file and report a failure. A script's draws pass the checks of ImportRecords, away from
  // the window as there; what it adds shows after the next load.
  bool ImportScript();
  bool ExportScript();

  // A new or changed row is stored only as an imported draw would be, judged against what the database
  // holds now. Otherwise none is: the user is told which row and why, and the cursor goes to its cell.
  bool AcceptChanges(int changeTag) override;

 protected:
  // A new row that + cannot add for want of a period after the largest is told.
  ui::LResult OnMessage(unsigned message, ui::WParam wParam, ui::LParam lParam) override;

 private:
  std::string JoinVisible(std::string CDataColumn::*field, std::string_view separator) const;
  const CTableSchema* HistoryTable() const;
  // None when the history cannot be read.
  std::optional<DrawAdmission> AdmitDraws() const;
  void TellImportIncomplete();
  void ImportText();
  void ImportPastedText();
  void ExportText();
  void TellRepeats(int repeats);
  void TellScriptLines(const ScriptOutcome& outcome);
  // "第%d行数据格式错误(%s)…" of a draw refused for a field, which is named by its column; a ball that is no
  // number of its group also by the group's range, and one there too often with the column it repeats.
  std::string TellBadDraw(int text, int line, const DrawFault& fault) const;

  HistoryDialogs& dialogs_;
};

}  // namespace zorvane
