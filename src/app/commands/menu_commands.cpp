/*
 * Runs the option dialogs for packages, backups and user regions, and brings the open pages or the
 * settings up to date with what the user did there. Each dialog is modal, so the follow-up work
 * starts once it has closed.
 */
#include "app/commands/menu_commands.h"

#include "dialogs/backup/backup_restore_dlg.h"
#include "dialogs/install/install_dlg.h"
#include "dialogs/regions/user_region_settings_dlg.h"
#include "model/texts/text_ids.h"
#include "report/installed_reports.h"

namespace zorvane {

void OnInstallPackages(ui::Window& owner, LotterySession& session) {
  const auto reportFits = [&session](const PackageEntry& report) {
    // A new catalog for each call: the report is tried against it, and it is dropped afterwards.
    ReportCatalog trial(session.ReportDraws(), session.Lottery().balls);
    return AddPackagedReport(report, session.Root(), session.Bridge(), trial);
  };
  CInstallDlg(session.Environment(), session.Bridge(), reportFits).DoModal(&owner);
}

void OnBackupRestore(const CommandContext& context) {
  using Changes = CBackupRestoreDlg::Changes;
  LotterySession& session = context.session;
  LotteryPages& pages = context.pages;
  // Passed as a callable, the busy text can be asked for again while the dialog is open.
  CBackupRestoreDlg dialog(
      session.Root(), session.Lottery(), session.GetDatabase(), [&session] { return session.BusyText(); },
      [&pages](ui::Window& owner) { return pages.SaveOrDropChanges(owner); });
  dialog.DoModal(&context.owner);
  if (dialog.GetChanges() == Changes::None) return;

  for (CIDataWindowCntCore* grid :
       std::initializer_list<CIDataWindowCntCore*>{&pages.History(), &pages.Rules(), pages.Schemes()}) {
    if (grid) grid->Load(grid->dataSet.schema.name);
  }
  // Runs are read again only after a change of Everything; any lesser change ends with the grids
  // above.
  if (dialog.GetChanges() != Changes::Everything) return;
  for (const PickPageKind page : {PickPageKind::SinglePeriod, PickPageKind::MultiPeriod}) {
    // A page that shows no run has nothing to reload.
    if (const RunKey run = session.Work(page).state.ShownRun(); run.IsSet()) pages.Picks(page).ReloadRun(run);
  }
}

void OnUserRegions(const CommandContext& context) {
  if (const int busyText = context.session.BusyText()) return context.ShowMessage(busyText);
  CCoreEnvironment& environment = context.session.Environment();
  CUserRegionSettingsDlg dialog(environment);
  if (dialog.DoModal(&context.owner) != ui::kIdOk) return;
  if (!environment.ReplaceUserRegionSets(dialog.Edited())) context.ShowMessage(texts::kCheckConfiguration);
}

}  // namespace zorvane
