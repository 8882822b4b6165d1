#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "expression/filter/result_cache.h"
#include "report/script/control_access.h"
#include "report/script/report_environment.h"
#include "report/script/script_report_table.h"
#include "report/window/report_shell.h"
#include "script/engine/script_session.h"
#include "script/host/function_host.h"

namespace zorvane {

class FeatureBridge;

// The five operations that a script report carries out, in the order of its scripts.
enum class ReportOperation {
  CheckApplicability,
  InitControlData,
  ChangeControlData,
  ConstructReport,
  DataFillReport
};

// A report whose work is done by an installed package: a script with one "script" element per operation,
// run in one session that lasts from SetScript to the end of the report, or a library that answers requests
// (ZorvaneReportRequest) and works on the report through IReportFunctionHost. UI thread only.
class CIDataWindowShellZorvaneReportScript final : public CIDataWindowShellZorvaneReport,
                                                   public IReportFunctionHost,
                                                   private ReportSurface {
 public:
  // `bridge` is how functions are called, and names the active kind; it may be null, and must outlive the
  // report. `name`, the report's code, names it in the failure log.
  explicit CIDataWindowShellZorvaneReportScript(const FeatureBridge* bridge = nullptr, std::string name = {});
  ~CIDataWindowShellZorvaneReportScript() override;

  // Null when the report cannot be made.
  static IReport* CreateReport(const FeatureBridge* bridge, std::string name);

  QueryResult QueryInterface(const Guid& iid, void** out) override;
  std::uint32_t AddRef() override { return 0; }
  std::uint32_t Release() override { return 0; }

  bool CheckApplicability(int orderSummary, int repeatSummary) override;
  bool SetScript(const char* script, bool load) override;
  bool GetScript(std::string& out) override;
  bool ChangeControlData(const char* name, const char* value, const char* title) override;
  bool DataFillReport() override;
  bool SetPlugin(const char* path, void* library, void* entry, bool load) override;
  bool GetPlugin(std::string* path, void** library, void** entry) override;

  // How long one operation's script may run before it is ended; it holds from the next session on.
  void SetTimeLimit(std::chrono::milliseconds time) { limits_.time = time; }

  // Ends the session; harmless when there is none.
  void StopScriptSession();
  // Starts a session for the script or library as they stand. False when it cannot be made.
  bool StartScriptSession();

  // Null while there is no session.
  CReportEnvironment* Environment() const { return environment_.get(); }
  ScriptReportTable& ReportTable() { return table_; }
  ControlAccess& Controls() { return controls_; }

  IReportEnvironment* GetEnvironment() override { return environment_.get(); }
  IScriptValue* NewValue() override;
  IRangeValueList* NewRangeValueList() override;
  IRangeValueLists* NewRangeValueLists() override;
  IReportItemLayout* NewReportItemLayout() override;
  IReportItemCanvas* NewReportItemCanvas() override;
  IReportItemTitle* NewReportItemTitle() override;
  IReportItemBall* NewReportItemBall() override;
  IReportItemValue* NewReportItemValue() override;
  IReportItemValue2* NewReportItemValue2() override;
  IReportItem* NewReportItem() override;
  IControlAccess* GetControlAccess() override { return &controls_; }
  ILotteryBall* GetLotteryBall() override { return &groups_; }
  IHistoryAccess* GetHistoryAccess() override;
  ILotteryReportAccess* GetLotteryReportAccess() override { return &table_; }
  IValueList* GetCallArguments() override;
  IValueList* NewCallNode() override;
  bool CallFunction(const char* name, IValueList* arguments, FilterValueType* type, bool* boolValue,
                    int* intValue, double* floatValue, char** text, IFilterObject** object,
                    bool useCache) override;
  IFilterObject* CreateObject(const char* kindName) override;

 protected:
  std::unique_ptr<ReportGrid> MakeGrid() const override;
  void InitControlData() override;
  bool Apply(ReportGrid& grid) override;

 private:
  using Values = std::array<std::string, kParameterNames.size()>;

  CIDataWindowCntCore* ReadyGrid() override;
  const CLotteryBall& Balls() const override { return groups_; }

  // Carries out the operation's script or request. None when the report has neither.
  std::optional<bool> Run(ReportOperation operation);
  bool RequestFromLibrary(ReportOperation operation);
  // Tells the user that the fill failed.
  void TellNotFilled();
  bool ConstructReport();
  Values CurrentValues() const;

  // What the failure log says of an operation's script that failed.
  void LogScriptFailure(ReportOperation operation) const;

  const FeatureBridge* const bridge_;
  const std::string name_;
  CResultCache cache_;  // Of the functions that the report calls, for one fill.
  const std::unique_ptr<CFunctionHost> functions_;
  ControlAccess controls_{static_cast<IReportFunctionHost&>(*this), parameters_, host_};
  ScriptReportTable table_{static_cast<IReportFunctionHost&>(*this), *this};
  std::optional<Values> applied_;

  std::string script_;
  std::string pluginPath_;
  void* pluginLibrary_ = nullptr;
  ReportRequestEntry pluginEntry_ = nullptr;

  // The session: the environment, the script run and the scripts that compiled, by operation.
  std::unique_ptr<CReportEnvironment> environment_;
  ScriptLimits limits_;
  std::unique_ptr<ScriptSession> session_;
  std::array<std::string, 5> scripts_;
};

}  // namespace zorvane
