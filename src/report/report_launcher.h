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

// Runs the report dialog until the user closes it. For that long `draws` holds the rows of the history that
// `readHistory` answers. A long history takes a while to read, take in and let go, so that runs away from
// the window, which answers meanwhile.
void OpenStatisticsReport(ui::Window* owner, const CCoreEnvironment& environment, DrawSnapshot& draws,
                          const std::function<std::vector<CDataRow>()>& readHistory,
                          const InstalledReportLoader& addInstalled = {});

}  // namespace zorvane
