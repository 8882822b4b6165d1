#pragma once

#include <filesystem>

#include "package/package_contents.h"
#include "report/report_catalog.h"

namespace zorvane {

class CCoreEnvironment;

// Loads a report of a package and offers it to the catalogue. False when it does not load or does not fit,
// and for a script report, which the program cannot run.
bool AddPackagedReport(const PackageEntry& report, const std::filesystem::path& installRoot,
                       ReportCatalog& catalog);

void AddInstalledReports(const CCoreEnvironment& environment, ReportCatalog& catalog);

}  // namespace zorvane
