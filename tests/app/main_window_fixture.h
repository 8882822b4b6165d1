#pragma once

#include <gmock/gmock.h>

#include <functional>
#include <string>

#include "app/main_dialog.h"
#include "datawindow/bars/navigator.h"
#include "driver/driver.h"
#include "platform/gbk.h"
#include "support/test_lottery.h"

namespace zorvane::test {

// Lines for the history page's import: valid "ssq" draws of the periods from `firstPeriod` on.
std::string DrawLines(int firstPeriod, int count);

// Selects the backup dialog's first backup as a user does.
void SelectFirstBackup(ui::Dialog& backupDialog);
// And answers 是 to the question before its restore.
void RestoreFirstBackup(ui::Dialog& backupDialog);

// The real main window over a scratch installation, used as a player would. Captions and texts are GBK.
class MainWindowTest : public testing::Test {
 protected:
  enum Tab { kHistoryTab = 1, kRulesTab, kSinglePicksTab, kMultiPicksTab };

  // Starts the program, plays `script` once the grids have loaded, and closes it. Call it again for a
  // restart.
  void Run(const std::function<void()>& script);

  CMainDialog& Main() { return *main_; }
  LotteryPages& Pages() { return *main_->Pages(); }
  LotterySession& Session() { return main_->Session(); }

  void OpenTab(int tab);
  // A button of the page that is shown.
  void Press(const std::string& caption);
  void Press(NavigatorButton button);
  void ChooseMenu(int textId);
  // Through the import dialog; the rows stay unsaved.
  void Import(const std::string& lines);
  void ImportAndSave(const std::string& lines);
  static void AwaitRows(const CIDataWindowCntCore& grid, int count);
  // The rows that the open database holds in that table.
  int StoredRows(std::string_view table);

  TestLottery lottery_;  // Prepare the installation through it before Run.

 private:
  CMainDialog* main_ = nullptr;
};

}  // namespace zorvane::test
