/*
 * Builds the list of reports offered for one lottery. Each candidate passes through AddModule,
 * where Fits makes a trial report, equips it and asks it about the lottery's two summaries; only
 * modules that pass are kept for lookup by position or name.
 */
#include "report/report_catalog.h"

#include <algorithm>

#include "model/lottery/group_summary.h"
#include "model/texts/text_table.h"
#include "report/builtin_reports.h"

namespace zorvane {

OwnedReport CReportModule::CreateReport() const {
  try {
    // Calling an empty std::function would throw, hence the test; a null report gives an empty
    // pointer.
    return OwnedReport(factory ? factory() : nullptr);
  } catch (...) {  // An installed library may throw anything.
    return nullptr;
  }
}

void CReportModule::Equip(IReport& report) const {
  // A script wins over a library, and a library without an entry point is not handed over.
  if (!script.empty()) {
    report.SetScript(script.c_str(), /*load=*/true);
  } else if (library && pluginEntry) {
    report.SetPlugin(library->GetPath().c_str(), library.get(), pluginEntry, /*load=*/true);
  }
}

ReportCatalog::ReportCatalog(IReportDataSource& source, const CLotteryBall& lottery)
    : source_(source), orderSummary_(SummarizeOrder(lottery)), repeatSummary_(SummarizeRepeat(lottery)) {
  for (const ReportRegistryEntry& entry : BuiltinReportRegistry()) {
    AddModule({.name = std::string(entry.name),
               .title = CTextTable::GetText(entry.titleText),
               .group = ReportGroup::Basic,
               .factory = entry.factory});
  }
}

bool ReportCatalog::AddModule(CReportModule module) {
  if (module.name.empty() || !Fits(module)) return false;
  // The older namesake goes only after the new module has passed Fits, so a rejected one replaces
  // nothing.
  std::erase_if(modules_, [&](const CReportModule& older) { return older.name == module.name; });
  modules_.push_back(std::move(module));
  return true;
}

const CReportModule* ReportCatalog::GetModuleAt(int position) const {
  // Position 1 is modules_[0]; position 0 gives null.
  return position >= 1 && position <= GetModuleCount() ? &modules_[position - 1] : nullptr;
}

const CReportModule* ReportCatalog::FindModule(std::string_view name) const {
  const auto found = std::ranges::find(modules_, name, &CReportModule::name);
  return found != modules_.end() ? &*found : nullptr;
}

bool ReportCatalog::Fits(const CReportModule& module) const {
  const OwnedReport report = module.CreateReport();
  if (!report) return false;
  try {
    report->SetDataSource(&source_);
    module.Equip(*report);
    return report->CheckApplicability(orderSummary_, repeatSummary_);
  } catch (...) {
    return false;
  }
}

}  // namespace zorvane
