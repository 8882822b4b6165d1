#pragma once

#include <filesystem>

#include "package/package_contents.h"
#include "report/report_catalog.h"

namespace zorvane {

class CCoreEnvironment;
class FeatureBridge;

// Loads a report of a package and offers it to the catalogue. False when it does not load or does not fit.
// A script report, or a library that answers requests, calls functions through `bridge`, which must outlive
// the catalogue.
bool AddPackagedReport(const PackageEntry& report, const std::filesystem::path& installRoot,
                       const FeatureBridge& bridge, ReportCatalog& catalog);

void AddInstalledReports(const CCoreEnvironment& environment, const FeatureBridge& bridge,
                         ReportCatalog& catalog);

}  // namespace zorvane
