#pragma once

#include <functional>

namespace zorvane {

class CCoreEnvironment;
class CDataTable;
class DrawSnapshot;
class ReportCatalog;
namespace ui {
class Window;
}

// Offers the installed reports to a catalogue that already holds the built-in ones.
using InstalledReportLoader = std::function<void(ReportCatalog&)>;

// Runs the report dialog until the user closes it. For that long `draws` holds the rows of `history`. A long
// history takes a while to read, take in and let go, so that runs away from the window, which answers
// meanwhile.
void OpenStatisticsReport(ui::Window* owner, const CCoreEnvironment& environment, DrawSnapshot& draws,
                          const CDataTable& history, const InstalledReportLoader& addInstalled = {});

}  // namespace zorvane
