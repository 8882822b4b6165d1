/*
 * Builds the catalogue, loads the draws, shows the dialog modally and then empties the draws
 * again.
 */
#include "report/report_launcher.h"

#include "model/environment/core_environment.h"
#include "report/draw_snapshot.h"
#include "report/report_dialog.h"
#include "ui/wait.h"

namespace zorvane {

void OpenStatisticsReport(ui::Window* owner, const CCoreEnvironment& environment, DrawSnapshot& draws,
                          const CDataTable& history, const InstalledReportLoader& addInstalled) {
  const auto away = [owner](const std::function<void()>& work) {
    owner ? ui::RunAwayFromWindow(*owner, work) : work();
  };
  ReportCatalog catalog(draws, environment.Context().balls);
  if (addInstalled) addInstalled(catalog);
  away([&] { draws.Take(history); });
  // The temporary dialog is destroyed at the end of this statement, so its reports are gone before
  // the draws are cleared.
  ReportSelectDialog(catalog, environment.GetInstallRoot()).DoModal(owner);
  away([&] { draws.Clear(); });
}

}  // namespace zorvane
