#pragma once

#include <string>

#include "script/host/script_environment.h"
#include "zorvane/report_script.h"

namespace zorvane {

// Carries one operation of a script report to its script or library, and the verdict back. The report owns
// it; the report's script sees it as `environment`.
class CReportEnvironment final : public UncountedObject<IReportEnvironment> {
 public:
  double GetVersion() override { return version; }
  bool GetLotteryCode(char** out) override { return GiveText(lotteryCode, out); }
  bool GetLotteryName(char** out) override { return GiveText(lotteryName, out); }
  int GetLotteryOrder() override { return lotteryOrder; }
  int GetLotteryRepeat() override { return lotteryRepeat; }
  bool GetControlItemCode(char** out) override { return GiveText(controlItemCode, out); }
  bool GetControlItemCurrentValue(char** out) override { return GiveText(controlItemValue, out); }
  bool GetControlItemCurrentTitle(char** out) override { return GiveText(controlItemTitle, out); }
  bool SetScriptResult(const char* text) override {
    scriptResult = TextOf(text);
    return true;
  }
  bool GetScriptResult(char** out) override { return GiveText(scriptResult, out); }

  double version = kHostVersion;
  double versionScript = kScriptVersion;
  std::string lotteryCode;
  std::string lotteryName;
  int lotteryOrder = -1;
  int lotteryRepeat = -1;
  std::string controlItemCode;
  std::string controlItemValue;
  std::string controlItemTitle;
  std::string scriptResult;
};

}  // namespace zorvane
