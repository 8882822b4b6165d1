#include "report/script/script_report_shell.h"

#include <fmt/printf.h>

#include <utility>

#include "model/lottery/group_summary.h"
#include "model/statistics/number_statistic.h"
#include "model/texts/text_ids.h"
#include "model/texts/text_table.h"
#include "platform/failure_log.h"
#include "report/items/report_item.h"
#include "report/script/chart_links.h"
#include "report/script/report_script_classes.h"
#include "report/script/script_report_grid.h"
#include "script/engine/script_document.h"
#include "script/host/feature_bridge.h"
#include "script/host/feature_request.h"
#include "ui/message_box.h"

namespace zorvane {
namespace {

// It offers every parameter, and the coming draw.
constexpr ReportKind kScriptReportKind{ReportLayout::BallsByRegion, ReportVariant::Frequency};
constexpr int kRowNumberWidth = 25;
constexpr std::string_view kTrue = "TRUE";

constexpr std::string_view kOperationNames[] = {"CheckApplicability", "InitControlData", "ChangeControlData",
                                                "ConstructReport", "DataFillReport"};

std::string_view NameOf(ReportOperation operation) { return kOperationNames[static_cast<int>(operation)]; }

std::unique_ptr<CFunctionHost> MakeFunctionHost(const FeatureBridge* bridge, CResultCache& cache) {
  if (!bridge) return nullptr;
  auto host = std::make_unique<CFunctionHost>(*bridge);
  host->environment.Begin(bridge->Lottery());
  host->cache = &cache;
  return host;
}

}  // namespace

CIDataWindowShellZorvaneReportScript::CIDataWindowShellZorvaneReportScript(const FeatureBridge* bridge,
                                                                           std::string name)
    : CIDataWindowShellZorvaneReport(kScriptReportKind),
      bridge_(bridge),
      name_(std::move(name)),
      functions_(MakeFunctionHost(bridge, cache_)) {
  parameters_.negativeCountDisables = true;
}

// The session borrows the table, the controls and the host, and the grid paints from the ball model.
CIDataWindowShellZorvaneReportScript::~CIDataWindowShellZorvaneReportScript() {
  Destroy();
  StopScriptSession();
}

IReport* CIDataWindowShellZorvaneReportScript::CreateReport(const FeatureBridge* bridge, std::string name) {
  return std::make_unique<CIDataWindowShellZorvaneReportScript>(bridge, std::move(name))
      .release()
      ->GetReportInterface();
}

void CIDataWindowShellZorvaneReportScript::LogScriptFailure(ReportOperation operation) const {
  LogFailure("script", "{} of the report {}: {}", NameOf(operation), name_, session_->Failure());
}

QueryResult CIDataWindowShellZorvaneReportScript::QueryInterface(const Guid& iid, void** out) {
  if (out && iid == IControlAccess::kIid) return Found(static_cast<IControlAccess*>(&controls_), out);
  if (out && iid == ILotteryReportAccess::kIid)
    return Found(static_cast<ILotteryReportAccess*>(&table_), out);
  if (out && iid == IReportFunctionHost::kIid) return Found(static_cast<IReportFunctionHost*>(this), out);
  return CIDataWindowShellZorvaneReport::QueryInterface(iid, out);
}

bool CIDataWindowShellZorvaneReportScript::SetScript(const char* script, bool load) {
  script_ = TextOf(script);
  if (load) StartScriptSession();
  return true;
}

bool CIDataWindowShellZorvaneReportScript::GetScript(std::string& out) {
  out = script_;
  return true;
}

bool CIDataWindowShellZorvaneReportScript::SetPlugin(const char* path, void* library, void* entry,
                                                     bool load) {
  pluginPath_ = TextOf(path);
  pluginLibrary_ = library;
  pluginEntry_ = reinterpret_cast<ReportRequestEntry>(entry);
  if (load) StartScriptSession();
  return true;
}

bool CIDataWindowShellZorvaneReportScript::GetPlugin(std::string* path, void** library, void** entry) {
  if (path) *path = pluginPath_;
  if (library) *library = pluginLibrary_;
  if (entry) *entry = reinterpret_cast<void*>(pluginEntry_);
  return true;
}

void CIDataWindowShellZorvaneReportScript::StopScriptSession() {
  session_.reset();
  scripts_ = {};
  environment_.reset();
}

bool CIDataWindowShellZorvaneReportScript::StartScriptSession() {
  StopScriptSession();
  if (script_.empty() && !pluginEntry_) return true;
  environment_ = std::make_unique<CReportEnvironment>();
  if (script_.empty()) return true;

  const RefPtr<IHistoryAccess> history = Query<IHistoryAccess>(dataSource_);
  session_ = std::make_unique<ScriptSession>(
      ReportScriptScope({*environment_, controls_, groups_, table_, history.get(), functions_.get()}),
      limits_);
  if (!session_->IsReady()) {
    StopScriptSession();
    return false;
  }
  const ScriptDocument document(script_);
  for (std::size_t operation = 0; operation < scripts_.size(); ++operation) {
    const std::string_view text = document.Find(kOperationNames[operation]);
    if (text.empty()) continue;
    if (session_->Compile(text)) {
      scripts_[operation] = text;
    } else {
      LogScriptFailure(static_cast<ReportOperation>(operation));
    }
  }
  return true;
}

std::optional<bool> CIDataWindowShellZorvaneReportScript::Run(ReportOperation operation) {
  if (!script_.empty()) {
    if (!session_) return false;
    environment_->scriptResult.clear();
    const std::string& text = scripts_[static_cast<int>(operation)];
    if (text.empty()) return false;
    if (session_->Run(text)) return true;
    LogScriptFailure(operation);
    return false;
  }
  if (pluginEntry_) return RequestFromLibrary(operation);
  return std::nullopt;
}

bool CIDataWindowShellZorvaneReportScript::RequestFromLibrary(ReportOperation operation) {
  if (!environment_) return false;
  environment_->scriptResult.clear();
  std::string definition;
  if (!dataSource_ || !dataSource_->GetLotteryTextStr(definition) || definition.empty()) return false;
  CEsXmlDocument request;
  request.SetAttribute("code", NameOf(operation))
      .SetAttribute("ioi", AddressText(static_cast<IReportFunctionHost*>(this)));
  const RequestHandler entry = [this](const char* lottery, const char* text, char** reply) {
    try {
      return pluginEntry_(lottery, text, reply) != 0;
    } catch (...) {  // A library may throw anything.
      return false;
    }
  };
  return SendText(entry, definition, request.WriteText()).succeeded;
}

bool CIDataWindowShellZorvaneReportScript::CheckApplicability(int orderSummary, int repeatSummary) {
  if (environment_) {
    if (bridge_) {
      environment_->lotteryCode = bridge_->Lottery().definition.GetCode();
      environment_->lotteryName = bridge_->Lottery().definition.GetName();
    }
    environment_->lotteryOrder = orderSummary;
    environment_->lotteryRepeat = repeatSummary;
  }
  const bool succeeded = Run(ReportOperation::CheckApplicability).value_or(false);
  return succeeded && (!script_.empty() ? environment_->scriptResult == kTrue : true);
}

void CIDataWindowShellZorvaneReportScript::InitControlData() {
  if (!dataSource_ || !host_) return;
  if (environment_) {
    environment_->lotteryCode = lotteryCode_;
    environment_->lotteryName = lotteryName_;
    environment_->lotteryOrder = SummarizeOrder(groups_);
    environment_->lotteryRepeat = SummarizeRepeat(groups_);
  }
  parameters_.ReadValues(*host_);
  parameters_.BuildLists(*dataSource_);
  Run(ReportOperation::InitControlData);
  for (std::size_t parameter = 0; parameter < kParameterNames.size(); ++parameter) {
    parameters_.Send(static_cast<Parameter>(parameter), *host_);
  }
}

bool CIDataWindowShellZorvaneReportScript::ChangeControlData(const char* name, const char* value,
                                                             const char* title) {
  if (!dataSource_ || !host_ || TextOf(name).empty() || !value) return false;
  if (environment_) {
    environment_->controlItemCode = TextOf(name);
    environment_->controlItemValue = TextOf(value);
    environment_->controlItemTitle = TextOf(title);
  }
  Run(ReportOperation::ChangeControlData);
  using enum Parameter;
  if (TextOf(name) == kParameterNames[static_cast<int>(BallGroup)]) {
    for (const Parameter dependent : {ResultBall, BallRegions, BallRegion})
      parameters_.Send(dependent, *host_);
  } else if (TextOf(name) == kParameterNames[static_cast<int>(BallRegions)]) {
    parameters_.Send(BallRegion, *host_);
  }
  return true;
}

// As for the built-in reports, a kind whose numbers cannot be counted gets no report.
bool CIDataWindowShellZorvaneReportScript::ConstructReport() {
  if (groups_.GetGroupCount() == 0) return false;
  return Run(ReportOperation::ConstructReport).value_or(true) && MakeStatisticList(groups_).has_value();
}

CIDataWindowShellZorvaneReportScript::Values CIDataWindowShellZorvaneReportScript::CurrentValues() const {
  Values values;
  for (std::size_t parameter = 0; parameter < values.size(); ++parameter) {
    values[parameter] = parameters_.Value(static_cast<Parameter>(parameter));
  }
  return values;
}

bool CIDataWindowShellZorvaneReportScript::Apply(ReportGrid& grid) {
  if (groups_.GetGroupCount() == 0) return false;
  const Values values = CurrentValues();
  if (applied_ == values) return true;
  if (!ConstructReport()) return false;

  grid.rowHeaderWidth = kRowNumberWidth;
  const std::optional<CTableSchema>& table = table_.Table();
  if (!table || table->GetTableName().empty() || table->GetFieldCount() == 0) return false;
  grid.SetColumns(*table);
  for (CGridColumn& column : grid.columns) {
    column.horzLine = false;
    column.vertLine = column.ordinal == grid.ColumnCount();
  }
  applied_ = values;
  return true;
}

bool CIDataWindowShellZorvaneReportScript::DataFillReport() {
  ReportGrid* grid = Grid();
  if (!grid || !dataSource_ || !host_) return false;
  parameters_.ReadValues(*host_);
  if (!Apply(*grid)) return false;
  if (!grid->IsLoading()) {
    cache_.Clear();
    grid->ClearRows();
    const std::optional<bool> filled = Run(ReportOperation::DataFillReport);
    // Only the script or library knows that the charts wait to be joined.
    const bool linked = !filled || LinkChartCells(grid->dataSet.table, kReportKeyField);
    if (filled == false && script_.empty())
      LogFailure("script", "report DataFillReport: the library refused");
    if (!linked) LogFailure("script", "report DataFillReport: the charts' cells could not be joined");
    grid->dataSet.table.SetLoadFinished(filled.value_or(true) && linked);
    grid->FollowLoad();
    if (!filled.value_or(true) || !linked) TellNotFilled();
  }
  grid->Refresh();
  return true;
}

// The grid's status alone would leave a failed report looking like an empty one. Told once the fill has
// ended, which may be while the window is being made.
void CIDataWindowShellZorvaneReportScript::TellNotFilled() {
  std::string name;
  GetName(name);
  GetPoster().Post([this, name = std::move(name)] {
    ui::ShowMessage(this, fmt::sprintf(CTextTable::GetText(texts::kReportNotFilled), name));
  });
}

std::unique_ptr<CIDataWindowShellZorvaneReport::ReportGrid> CIDataWindowShellZorvaneReportScript::MakeGrid()
    const {
  return std::make_unique<CIDataWindowCntCoreHistoryReportScript>(groups_);
}

CIDataWindowCntCore* CIDataWindowShellZorvaneReportScript::ReadyGrid() {
  return dataSource_ && host_ ? Grid() : nullptr;
}

IScriptValue* CIDataWindowShellZorvaneReportScript::NewValue() {
  return MakeRef<ScriptValueObject>().Detach();
}
IRangeValueList* CIDataWindowShellZorvaneReportScript::NewRangeValueList() {
  return MakeRef<CRangeValueList>().Detach();
}
IRangeValueLists* CIDataWindowShellZorvaneReportScript::NewRangeValueLists() {
  return MakeRef<CRangeValueLists>().Detach();
}

IReportItemLayout* CIDataWindowShellZorvaneReportScript::NewReportItemLayout() {
  return MakeRef<CReportItemLayout>().Detach();
}
IReportItemCanvas* CIDataWindowShellZorvaneReportScript::NewReportItemCanvas() {
  return MakeRef<CReportItemCanvas>().Detach();
}
IReportItemTitle* CIDataWindowShellZorvaneReportScript::NewReportItemTitle() {
  return MakeRef<CReportItemTitle>().Detach();
}
IReportItemBall* CIDataWindowShellZorvaneReportScript::NewReportItemBall() {
  return MakeRef<CReportItemBall>().Detach();
}
IReportItemValue* CIDataWindowShellZorvaneReportScript::NewReportItemValue() {
  return MakeRef<CReportItemValue>().Detach();
}
IReportItemValue2* CIDataWindowShellZorvaneReportScript::NewReportItemValue2() {
  return MakeRef<CReportItemValue2>().Detach();
}
IReportItem* CIDataWindowShellZorvaneReportScript::NewReportItem() { return MakeRef<CReportItem>().Detach(); }

IHistoryAccess* CIDataWindowShellZorvaneReportScript::GetHistoryAccess() {
  return functions_ ? functions_->GetHistoryAccess() : nullptr;
}

IValueList* CIDataWindowShellZorvaneReportScript::GetCallArguments() {
  return functions_ ? functions_->GetCallArguments() : nullptr;
}

IValueList* CIDataWindowShellZorvaneReportScript::NewCallNode() {
  return functions_ ? functions_->NewCallNode() : nullptr;
}

bool CIDataWindowShellZorvaneReportScript::CallFunction(const char* name, IValueList* arguments,
                                                        FilterValueType* type, bool* boolValue, int* intValue,
                                                        double* floatValue, char** text,
                                                        IFilterObject** object, bool useCache) {
  return functions_ && functions_->CallFunction(name, arguments, type, boolValue, intValue, floatValue, text,
                                                object, useCache);
}

IFilterObject* CIDataWindowShellZorvaneReportScript::CreateObject(const char* kindName) {
  return functions_ ? functions_->CreateObject(kindName) : nullptr;
}

}  // namespace zorvane
