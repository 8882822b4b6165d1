// The main window's menu, and the commands that only switch something in the window itself.
#include "app/commands/menu_commands.h"
#include "app/help_pages.h"
#include "app/main_dialog.h"
#include "dialogs/about/about_dialog.h"
#include "model/texts/text_ids.h"
#include "ui/help.h"
#include "ui/menu.h"

namespace zorvane {
namespace {

constexpr std::string_view kHelpTopics = "Zorvane.htm";
constexpr std::string_view kFaq = "Zorvane.faq.htm";

ui::MenuItem Command(int textId, std::function<void()> action, bool enabled = true) {
  return {CTextTable::GetText(textId), std::move(action), enabled};
}

ui::MenuItem Switch(int textId, std::function<void()> action, bool enabled, bool on) {
  return {CTextTable::GetText(textId), std::move(action), enabled, on};
}

ui::MenuItem Separator() { return {}; }

}  // namespace

// Builds the whole bar from the present state and updates no item in place, so whatever changes a
// state that a menu shows must call this again.
void CMainDialog::SetupMenu() { SetMenuBar({LotteryMenu(), OptionsMenu(), HelpMenu()}); }

ui::Menu CMainDialog::LotteryMenu() {
  ui::Menu menu{CTextTable::GetText(texts::kMenuPick)};
  for (const InstalledKind& kind : kinds_) {
    // The action keeps its own copy of the code, so it does not depend on `kinds_` staying as it
    // is until the user picks the entry.
    menu.items.push_back({kind.name, [this, code = kind.code] { ChooseLottery(code); }});
  }
  if (kinds_.empty()) menu.items.push_back(Command(texts::kMenuEmpty, {}, false));
  return menu;
}

void CMainDialog::ChooseLottery(const std::string& code) {
  const bool other = code != session_.Environment().GetSettings().activeLotteryCode;
  // Without pages there is nothing to stop or save, so the kind opens at once, even when its code
  // is the one in the settings; a kind that failed to open can thus be tried again. With pages
  // open, choosing "ssq" while "ssq" is active asks nothing and does nothing. For another kind the
  // pick run is asked about first, and if the user declines that, the question about changes does
  // not come.
  if (!pages_ || (other && MayStopPicking(texts::kSwitchStopsPick) && pages_->SaveOrDropChanges(*this)))
    SwitchLottery(code);
}

// The switches show their state, so the menu is built again after each of them.
ui::Menu CMainDialog::OptionsMenu() {
  // The actions that use `pages_`, directly or through Context(), which dereferences it, are
  // enabled only with a kind open. Installing needs just the session and stays enabled. In the
  // graph switch `open &&` also keeps History() from being called through a null pointer.
  const bool open = pages_ != nullptr;
  return {CTextTable::GetText(texts::kMenuOptions),
          {Command(texts::kMenuInstall, [this] { OnInstallPackages(*this, session_); }),
           Command(
               texts::kMenuBackup, [this] { OnBackupRestore(Context()); }, open),
           Separator(),
           Switch(
               texts::kMenuAutoDownload, [this] { OnAutoDownloadToggle(); }, open, open && autoDownload_),
           Separator(),
           Switch(
               texts::kMenuBackground, [this] { OnBackgroundToggle(); }, open, open && background_.shown),
           Command(
               texts::kMenuChangeBackground, [this] { OnBackgroundChange(); }, open && background_.shown),
           Separator(),
           Switch(
               texts::kMenuGraph, [this] { OnGraphToggle(); }, open, open && pages_->History().largeRows),
           Separator(),
           Command(
               texts::kMenuUserRegions, [this] { OnUserRegions(Context()); }, open)}};
}

ui::Menu CMainDialog::HelpMenu() {
  ui::Menu menu{CTextTable::GetText(texts::kMenuHelp),
                {Command(texts::kMenuHelpTopics, [this] { OnHelpTopics(); })}};
  // The questions page follows the topics where it is installed.
  if (ui::HasHelp(session_.Root(), kFaq))
    menu.items.push_back(Command(texts::kMenuFaq, [this] { ui::ShowHelp(this, session_.Root(), kFaq); }));
  menu.items.insert(menu.items.end(),
                    {Separator(), Command(texts::kMenuVisitSite, [this] { VisitMakersSite(this); }),
                     Command(texts::kMenuSendMail, [this] { MailTheMaker(this); }), Separator(),
                     Command(texts::kMenuAbout, [this] { CAboutDialog().DoModal(this); })});
  return menu;
}

// Writes the pages again when they have gone since the start.
void CMainDialog::OnHelpTopics() {
  const std::filesystem::path& root = session_.Root();
  if (!ui::HasHelp(root, kHelpTopics)) InstallHelpPages(root);
  // What counts is whether the page is there now, so this looks again instead of relying on how
  // the writing went.
  if (!ui::HasHelp(root, kHelpTopics)) {
    return ui::TellHelpNotOpened(this, ui::HelpFolder(root) / kHelpTopics,
                                 {.why = "it is missing and could not be written again"});
  }
  ui::ShowHelp(this, root, kHelpTopics);
}

bool CMainDialog::OnPreviewKey(const ui::KeyEvent& event) {
  if (event.key != ui::Key::F1 || event.shift || event.control || event.alt) return false;
  OnHelpTopics();
  return true;
}

void CMainDialog::OnAutoDownloadToggle() {
  // The flag changes first, since both calls below read it: one to start or stop the download, the
  // other to show the switch's state.
  autoDownload_ = !autoDownload_;
  ApplyAutoDownload();
  SetupMenu();
}

void CMainDialog::ApplyAutoDownload() {
  if (autoDownload_) {
    download_.Start();
  } else {
    download_.Stop();
  }
  pages_->ShowAutoDownload(autoDownload_);
}

void CMainDialog::OnBackgroundToggle() {
  background_.shown = !background_.shown;
  pages_->Shell().InvalidateWithChildren();
  // More than the switch itself depends on this: the entry for changing the picture is enabled
  // only while the background is shown.
  SetupMenu();
}

void CMainDialog::OnBackgroundChange() {
  if (!background_.shown) return;
  background_.PickBackgroundPicture();
  pages_->Shell().InvalidateWithChildren();
}

void CMainDialog::OnGraphToggle() {
  // The dialog has no flag of its own for this mode. The history grid's rows tell it, here and in
  // the menu, and the picks grids are set to match.
  pages_->SetGraphMode(!pages_->History().largeRows);
  SetupMenu();
}

}  // namespace zorvane
