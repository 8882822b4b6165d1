#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/shared_library.h"
#include "zorvane/report.h"

namespace zorvane {

class CLotteryBall;

struct ReportDeleter {
  void operator()(IReport* report) const { report->DeleteSelf(); }
};
using OwnedReport = std::unique_ptr<IReport, ReportDeleter>;

// The two branches of the dialog's tree.
enum class ReportGroup { Basic = 0, Extended = 1 };

// How to make one report.
struct CReportModule {
  // Null when there is no factory, or it gives nothing or throws.
  OwnedReport CreateReport() const;
  // Hands the report its script, or else the library that does its work, if there is either.
  void Equip(IReport& report) const;

  std::string name;  // Also that of its help page.
  std::string title;
  ReportGroup group = ReportGroup::Extended;
  std::function<IReport*()> factory;
  std::string script;
  std::unique_ptr<ExtractedLibrary> library;  // Holds the factory, or the entry point below.
  void* pluginEntry = nullptr;                // A ReportRequestEntry.
};

// The reports that fit a lottery kind. It must outlive every report that is made from it.
class ReportCatalog {
 public:
  // Starts with the built-in reports. `source` must outlive the catalogue.
  ReportCatalog(IReportDataSource& source, const CLotteryBall& lottery);

  IReportDataSource& DataSource() const { return source_; }

  // Asks a report made from the module whether it fits. If so the module goes to the end, and one of the same
  // name is dropped; if not, or without a name, the module is.
  bool AddModule(CReportModule module);

  // Positions count from 1. A pointer is null when there is no such module, and good until one is added.
  int GetModuleCount() const { return static_cast<int>(modules_.size()); }
  const CReportModule* GetModuleAt(int position) const;
  const CReportModule* FindModule(std::string_view name) const;

 private:
  bool Fits(const CReportModule& module) const;

  IReportDataSource& source_;
  const int orderSummary_;
  const int repeatSummary_;
  std::vector<CReportModule> modules_;
};

}  // namespace zorvane
