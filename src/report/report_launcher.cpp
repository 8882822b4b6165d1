#include "report/report_launcher.h"

#include "model/environment/core_environment.h"
#include "report/draw_snapshot.h"
#include "report/report_dialog.h"

namespace zorvane {

void OpenStatisticsReport(ui::Window* owner, const CCoreEnvironment& environment, DrawSnapshot& draws,
                          std::vector<CDataRow> historyRows, const InstalledReportLoader& addInstalled) {
  ReportCatalog catalog(draws, environment.Context().balls);
  if (addInstalled) addInstalled(catalog);
  draws.Take(std::move(historyRows));
  ReportSelectDialog(catalog, environment.GetInstallRoot()).DoModal(owner);
  draws.Clear();
}

}  // namespace zorvane
