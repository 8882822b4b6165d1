#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/commands/command_context.h"
#include "controls/pictures/background_set.h"
#include "dialogs/server/message_dlg.h"
#include "exchange/server/history_download.h"
#include "ui/dialog.h"

namespace zorvane {

class FullDiskWatch;

// The main window. It owns the session and the open lottery kind's pages, and wires menu, buttons and timers
// to the commands. Its modal loop is the program's main loop. The menu and the commands that only switch
// something in the window are in main_menu.cpp.
class CMainDialog : public ui::Dialog {
 public:
  enum Timer { kDownloadTimer = 1, kHelloTimer = 2 };

  explicit CMainDialog(const std::filesystem::path& installRoot);
  ~CMainDialog() override;

  // Closes the open kind and opens that one, or "ssq" for an empty code. After a failure none is open.
  bool SwitchLottery(std::string code);

  // Brings the window to the front, unless it is closing. True when it came forward as shown; false while its
  // close asks or saves first, and then its title tells that another start waits for it until the user keeps
  // the window. Such a window comes forward only when a start first asks, not each time that start asks
  // again, so that it does not pull the user back while the user is elsewhere.
  bool ComeForward(bool askedBefore = false);

  LotterySession& Session() { return session_; }
  // Null while no kind is open.
  LotteryPages* Pages() { return pages_.get(); }

 protected:
  void OnInitDialog() override;
  void OnDestroy() override;
  void OnSize(ui::Size client) override;
  // Asks whether to stop a pick run that is still going and about changes that the pages hold unsaved, and
  // stays open when the user declines either. Otherwise the data are closed while the window is still on the
  // screen, so that its going tells that the program is done with them, and another may start at once.
  void OnClose() override;
  void OnTimer(int id) override;
  // Enter and Esc do not close this window.
  void OnDialogKey(ui::Key /*key*/) override {}
  // F1, wherever the focus is in this window, opens the help topics.
  bool OnPreviewKey(const ui::KeyEvent& event) override;
  ui::LResult OnMessage(unsigned message, ui::WParam wParam, ui::LParam lParam) override;

 private:
  CMainDialog(const std::filesystem::path& installRoot, const ServerLink& server);

  CommandContext Context() { return {*this, session_, *pages_}; }
  void ShowText(int textId);
  // True when no pick run is going, or the user agrees to stop it; `question` says what would stop it.
  bool MayStopPicking(int question);
  void CloseLottery();
  // At the start, when a write found its disk full since `watch` was made: tells it and ends the program.
  bool EndOnFullDisk(const FullDiskWatch& watch);
  // Closes the kind and saves the configuration, once.
  void Shut();
  void SetupMenu();
  // When the menu has no kind, as each one the configuration lists would be refused by the installer: names
  // the file and, for each kind, why.
  void TellKindsLeftOut();
  ui::Menu LotteryMenu();
  // Another kind than the open one is opened once the user agrees to stop a pick run that is going, and the
  // changes of the open one are saved or dropped.
  void ChooseLottery(const std::string& code);
  ui::Menu OptionsMenu();
  ui::Menu HelpMenu();
  void OnHelpTopics();

  void OnAutoDownloadToggle();
  void ApplyAutoDownload();
  void OnBackgroundToggle();
  void OnBackgroundChange();
  void OnGraphToggle();

  LotterySession session_;
  std::vector<InstalledKind> kinds_;
  CBackgroundSet background_;
  std::unique_ptr<LotteryPages> pages_;

  bool starting_ = true;  // Until the kind of the start has been opened.
  bool openedAKind_ = false;
  bool closing_ = false;
  bool asksToClose_ = false;  // While a close asks about a pick run or unsaved changes, or saves them.
  std::optional<std::string> titleBeforeAStartWaited_;
  bool autoDownload_ = false;
  HistoryDownload download_;
  ServerMessages messages_;
  CMessageDlg messageWindow_{messages_};  // Reads `messages_`, so it is declared after it and goes first.
};

}  // namespace zorvane
