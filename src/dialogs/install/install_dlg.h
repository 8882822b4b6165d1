#pragma once

#include <string_view>

#include "package/package_installer.h"
#include "ui/dialog.h"

namespace zorvane {

// Lists the installed features and lottery kinds, and installs more from package files.
class CInstallDlg : public ui::Dialog {
 public:
  enum ControlId { kFunctionList = 1022, kInstallFunction = 1023, kKindList = 1024, kInstallLottery = 1025 };

  // `environment` and `bridge` must outlive the dialog.
  CInstallDlg(CCoreEnvironment& environment, const FeatureBridge& bridge, ReportCheck reportFits);

 private:
  // What differs between the dialog's two halves.
  struct Side;
  static const Side kFunctions;
  static const Side kKinds;

  void OnInitDialog() override;
  void FillList(const Side& side);
  void OnInstallFunction();
  void OnInstallLottery();
  // `refusal` says why a package was Rejected, when that is known.
  void ShowResult(InstallResult result, const Side& side, const std::string& refusal = {});

  CCoreEnvironment& environment_;
  const FeatureBridge& bridge_;
  ReportCheck reportFits_;
};

}  // namespace zorvane
