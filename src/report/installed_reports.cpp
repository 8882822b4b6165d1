#include "report/installed_reports.h"

#include "model/environment/core_environment.h"
#include "package/installed_features.h"

namespace zorvane {

bool AddPackagedReport(const PackageEntry& report, const std::filesystem::path& installRoot,
                       ReportCatalog& catalog) {
  auto library = report.Class() == FeatureClass::LibraryReport ? LoadLibraryOf(report, installRoot) : nullptr;
  if (!library) return false;
  const auto factory = library->FindFunction<ReportFactory>(kReportEntryPoint);
  return catalog.AddModule({.name = std::string(report.Code()),
                            .title = std::string(report.Name()),
                            .factory = factory,
                            .library = std::move(library)});
}

void AddInstalledReports(const CCoreEnvironment& environment, ReportCatalog& catalog) {
  for (const PackageEntry& report : ReadInstalledFeatures(environment, {FeatureClass::LibraryReport})) {
    AddPackagedReport(report, environment.GetInstallRoot(), catalog);
  }
}

}  // namespace zorvane
