#include "report/installed_reports.h"

#include "model/environment/core_environment.h"
#include "package/installed_features.h"
#include "report/script/script_report_shell.h"

namespace zorvane {

bool AddPackagedReport(const PackageEntry& report, const std::filesystem::path& installRoot,
                       const FeatureBridge& bridge, ReportCatalog& catalog) {
  CReportModule module{.name = std::string(report.Code()), .title = std::string(report.Name())};
  const auto scriptReport = [&bridge, name = module.name] {
    return CIDataWindowShellZorvaneReportScript::CreateReport(&bridge, name);
  };
  if (report.Class() == FeatureClass::ScriptReport) {
    if (report.script.empty()) return false;
    module.factory = scriptReport;
    module.script = report.script;
    return catalog.AddModule(std::move(module));
  }
  auto library = report.Class() == FeatureClass::LibraryReport ? LoadLibraryOf(report, installRoot) : nullptr;
  if (!library) return false;
  if (const auto factory = library->FindFunction<ReportFactory>(kReportEntryPoint)) {
    module.factory = factory;
  } else if (const auto entry = library->FindFunction<ReportRequestEntry>(kReportRequestEntryPoint)) {
    module.factory = scriptReport;
    module.pluginEntry = reinterpret_cast<void*>(entry);
  }
  module.library = std::move(library);
  return catalog.AddModule(std::move(module));
}

void AddInstalledReports(const CCoreEnvironment& environment, const FeatureBridge& bridge,
                         ReportCatalog& catalog) {
  for (const PackageEntry& report :
       ReadInstalledFeatures(environment, {FeatureClass::LibraryReport, FeatureClass::ScriptReport})) {
    AddPackagedReport(report, environment.GetInstallRoot(), bridge, catalog);
  }
}

}  // namespace zorvane
