#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "report/parameter_controls.h"
#include "report/report_catalog.h"
#include "ui/dialog.h"
#include "zorvane/data_window.h"

namespace zorvane {

// The catalogue's reports in a tree, one of them beside it, and its parameters below. A double click chooses
// a report; the first is shown from the start.
class ReportSelectDialog : public ui::Dialog {
 public:
  enum ControlId { kTree = 1030, kRun = 1041, kHelp = 1043 };

  // `catalog` must outlive the dialog. Help pages are looked for under `installRoot`.
  ReportSelectDialog(const ReportCatalog& catalog, std::filesystem::path installRoot);

  IReportHost& Host() { return parameters_; }
  // Replaces the shown report, unless it is that one. An unknown name stands for the first. False, with no
  // report left, when it cannot be made.
  bool OnSelectReport(std::string_view name);

 protected:
  void OnInitDialog() override;
  void OnSize(ui::Size client) override;
  void OnDestroy() override;

 private:
  void FillReportTree();
  void CloseReport();
  void PlaceReport();

  const ReportCatalog& catalog_;
  const std::filesystem::path installRoot_;
  ParameterControls parameters_;
  std::vector<std::pair<ui::Window*, ui::Rect>> bottomControls_;  // With their places at the first size.
  OwnedReport report_;
  IDataWindowShell* shell_ = nullptr;  // The report's window.
  std::string reportName_;
};

}  // namespace zorvane
