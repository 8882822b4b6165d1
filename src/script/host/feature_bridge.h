#pragma once

#include <functional>
#include <optional>
#include <string>

#include "expression/filter/language.h"
#include "model/expression/filter_value.h"
#include "model/lottery/lottery_context.h"
#include "zorvane/history_access.h"

namespace zorvane {

class CFunctionHost;
enum class ScriptOperation;

// What a function says of itself when it is installed or loaded.
struct FunctionTraits {
  std::string description;
  FilterValueType returnClass = FilterValueType::Unknown;
  int reliantOnChoose = CFunctionEntry::kNeverCache;
  int reliantOnHistory = CFunctionEntry::kNeverCache;
  int functionClass = CFunctionEntry::kNoFunctionClass;
  std::string usage;
  std::string syntax;
};

// How a chooser's run ended. The picks that it committed before a failure stay.
enum class ChooserEnd {
  Ran,
  Refused,       // It has no script for the operation, or its library said that it failed.
  ScriptFailed,  // Its script did not compile, or did not run to its end.
};

struct ChooserTraits {
  int ruleClass = 0;
  std::string description;
  std::string rule;
};

// Puts the program's questions to installed functions and choosers. It keeps nothing between calls, so any
// thread may use it, and one serves for every lottery kind that the context comes to show.
class FeatureBridge final : public IParameterChecker {
 public:
  // `definitionText` describes the active kind to a plug-in; without it that is the bare definition.
  // `reportDraws`, which must outlive the bridge, is the history of a call outside a pick run.
  explicit FeatureBridge(const LotteryContext& lottery, std::function<std::string()> definitionText = {},
                         IHistoryAccess* reportDraws = nullptr);
  FeatureBridge(const FeatureBridge&) = delete;
  FeatureBridge& operator=(const FeatureBridge&) = delete;

  const LotteryContext& Lottery() const { return lottery_; }
  // For parsing, with the installed functions.
  FilterLanguage Language() const { return {lottery_.balls, lottery_.features, this}; }
  std::string DefinitionText() const;
  IHistoryAccess* ReportDraws() const { return reportDraws_; }

  // None when the feature does not apply to the active kind.
  std::optional<FunctionTraits> CheckScriptFunction(std::string_view document) const;
  std::optional<ChooserTraits> CheckScriptChooser(std::string_view document) const;
  std::optional<FunctionTraits> CheckPluginFunction(IFunctionObject& function) const;
  std::optional<ChooserTraits> CheckPluginChooser(ChooserRequestProc chooser) const;

  bool CheckParameters(CExpressionNode& call) const override;
  // Computes the host's current call. None when the function fails, or when calls nest too deeply.
  std::optional<FilterValue> Execute(CFunctionHost& host) const;

  // Lets a chooser ask the user for its options, and answers the text that it left for its pick job.
  std::string ShowChooserOptions(const CChooserEntry& chooser) const;
  // Has a chooser make and commit its picks on that host.
  ChooserEnd Choose(const CChooserEntry& chooser, CFunctionHost& host) const;

 private:
  ChooserEnd RunChooser(const CChooserEntry& chooser, CFunctionHost& host, ScriptOperation operation,
                        std::string_view request) const;
  bool CheckPluginFunctionCall(IFunctionObject& function, CFunctionHost& host) const;
  static std::optional<FilterValue> ExecutePluginFunction(const CFunctionEntry& entry, CFunctionHost& host);

  const LotteryContext lottery_;
  const std::function<std::string()> definitionText_;
  IHistoryAccess* const reportDraws_;
};

}  // namespace zorvane
