#pragma once

#include <memory>
#include <string>

#include "app/lottery_session.h"
#include "datawindow/frame/container.h"
#include "datawindow/frame/shell.h"
#include "datawindow/frame/tab_strip.h"
#include "datawindow/pages/history_grid.h"
#include "datawindow/pages/picks_grid.h"
#include "datawindow/pages/rule_grid.h"
#include "dialogs/transfer/text_dialogs.h"

namespace zorvane {

// The windows of one lottery kind: a title, and under a row of tabs the pages of draws, rules and picks.
class LotteryPages {
 public:
  // Builds them inside `parent` and starts loading. The session's kind must stay open for as long as they
  // live.
  LotteryPages(ui::Window& parent, LotterySession& session, const CBackgroundSet& background);

  CIDataWindowShell2& Shell() { return shell_; }
  CIDataWindowSecondaryTab& Tabs() { return tabs_; }
  CIDataWindowCntCoreHistory& History() { return *history_; }
  CIDataWindowCntCoreRule& Rules() { return *rules_; }
  // Null unless AddSchemePage was called.
  CIDataWindowCntCoreScheme* Schemes() { return schemes_; }
  PicksGrid& Picks(PickPageKind page) { return *picks_[static_cast<int>(page)]; }

  // The main window has no such page, but every scheme command works with one.
  void AddSchemePage(std::string_view caption);

  // The history page's tab tells whether draws are being downloaded.
  void ShowAutoDownload(bool on);
  // Whether draws and picks have tall rows with balls.
  void SetGraphMode(bool on);
  // Into the configuration document; the file is written later.
  void SaveColumnWidths();
  // Before the pages go: when a page holds changes not yet saved, asks once whether to save them. True when
  // the pages may go, false when the user cancels or a save was refused, which the user has been told.
  bool SaveOrDropChanges(ui::Window& owner);

 private:
  CIDataWindowSecondaryTab& CreateFrame(ui::Window& parent);
  CIDataWindowContainer2& AddPage(std::string_view caption);
  void AddHistoryPage();
  void AddPicksPage(PickPageKind kind);
  template <class Grid>
  Grid& AddPlanPage(std::string_view caption, std::string_view table);
  void SetUpView(CIDataWindowCntCore& grid, std::string_view table, std::string_view clauses,
                 std::string_view widthsName);
  void FinishPage(CIDataWindowContainer2& page, std::unique_ptr<IDataWindow> buttons);

  LotterySession& session_;  // The main dialog's, which deletes the pages before it closes the session.
  const PageServices services_;
  const std::string code_;
  HistoryTextDialogs textDialogs_;
  CIDataWindowShell2 shell_;

  // All of these belong to the shell.
  CIDataWindowSecondaryTab& tabs_;
  CIDataWindowContainer2* historyPage_ = nullptr;
  CIDataWindowCntCoreHistory* history_ = nullptr;
  CIDataWindowCntCoreRule* rules_ = nullptr;
  CIDataWindowCntCoreScheme* schemes_ = nullptr;
  PicksGrid* picks_[2] = {};
};

}  // namespace zorvane
