#pragma once

#include <functional>
#include <vector>

#include "model/table/data_row.h"

namespace zorvane {

class CCoreEnvironment;
class DrawSnapshot;
class ReportCatalog;
namespace ui {
class Window;
}

// Offers the installed reports to a catalogue that already holds the built-in ones.
using InstalledReportLoader = std::function<void(ReportCatalog&)>;

// Runs the report dialog until the user closes it. For that long `draws` holds those rows of the history.
void OpenStatisticsReport(ui::Window* owner, const CCoreEnvironment& environment, DrawSnapshot& draws,
                          std::vector<CDataRow> historyRows, const InstalledReportLoader& addInstalled = {});

}  // namespace zorvane
