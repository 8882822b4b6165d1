#pragma once

#include <string>
#include <string_view>

#include "model/lottery/lottery_context.h"
#include "zorvane/es_object.h"
#include "zorvane/script_environment.h"

namespace zorvane {

inline constexpr double kHostVersion = 1.01;
inline constexpr double kScriptVersion = 1.6;

// Carries one operation's inputs to a script or plug-in, and its outputs back. The program uses the fields.
// One thread uses it at a time.
class CScriptEnvironment final : public UncountedObject<IScriptEnvironment> {
 public:
  // Names the lottery kind and empties the script result and the rule, as every operation starts.
  void Begin(const LotteryContext& lottery);

  double GetVersion() override { return version; }
  bool SetRule(const char* text) override { return Store(rule, text); }
  bool GetRule(char** out) override { return GiveText(rule, out); }
  bool GetLotteryCode(char** out) override { return GiveText(lotteryCode, out); }
  bool GetLotteryName(char** out) override { return GiveText(lotteryName, out); }
  int GetLotteryOrder() override { return lotteryOrder; }
  int GetLotteryRepeat() override { return lotteryRepeat; }
  bool SetChooseOptions(const char* text) override { return Store(chooseOptions, text); }
  bool GetChooseOptions(char** out) override { return GiveText(chooseOptions, out); }
  bool SetRuleClass(int value) override { return Store(ruleClass, value); }
  int GetRuleClass() override { return ruleClass; }
  bool SetRuleDescription(const char* text) override { return Store(ruleDescription, text); }
  bool GetRuleDescription(char** out) override { return GiveText(ruleDescription, out); }
  int GetChooseCount() override { return chooseCount; }
  int GetReferenceCount() override { return referenceCount; }
  int GetInterrupt() override { return interrupt; }
  bool SetError(int value) override { return Store(error, value); }
  int GetError() override { return error; }
  bool SetScriptResult(const char* text) override { return Store(scriptResult, text); }
  bool GetScriptResult(char** out) override { return GiveText(scriptResult, out); }
  bool SetActiveBallGroup(const char* text) override { return Store(activeBallGroup, text); }
  bool GetActiveBallGroup(char** out) override { return GiveText(activeBallGroup, out); }
  bool SetActiveTargetOrder(int value) override { return Store(activeTargetOrder, value); }
  int GetActiveTargetOrder() override { return activeTargetOrder; }
  bool SetActiveSourceOrder(int value) override { return Store(activeSourceOrder, value); }
  int GetActiveSourceOrder() override { return activeSourceOrder; }
  bool SetReturnClass(int value) override { return Store(returnClass, value); }
  int GetReturnClass() override { return returnClass; }
  bool SetReliantOnChoose(int value) override { return Store(reliantOnChoose, value); }
  int GetReliantOnChoose() override { return reliantOnChoose; }
  bool SetReliantOnHistory(int value) override { return Store(reliantOnHistory, value); }
  int GetReliantOnHistory() override { return reliantOnHistory; }
  bool SetFfClass(int value) override { return Store(ffClass, value); }
  int GetFfClass() override { return ffClass; }
  bool SetUsage(const char* text) override { return Store(usage, text); }
  bool GetUsage(char** out) override { return GiveText(usage, out); }
  bool SetSyntax(const char* text) override { return Store(syntax, text); }
  bool GetSyntax(char** out) override { return GiveText(syntax, out); }

  double version = kHostVersion;
  double versionScript = kScriptVersion;
  std::string lotteryCode;
  std::string lotteryName;
  int lotteryOrder = -1;
  int lotteryRepeat = -1;
  std::string scriptResult;

  std::string chooseOptions;
  std::string rule;
  int ruleClass = 0;
  std::string ruleDescription;
  int chooseCount = 0;
  int referenceCount = 0;
  int interrupt = 0;
  int error = 0;

  std::string activeBallGroup;
  int activeTargetOrder = 0;
  int activeSourceOrder = 0;

  int returnClass = static_cast<int>(FilterValueType::Unknown);
  int reliantOnChoose = CFunctionEntry::kNeverCache;
  int reliantOnHistory = CFunctionEntry::kNeverCache;
  int ffClass = CFunctionEntry::kNoFunctionClass;
  std::string usage;
  std::string syntax;

 private:
  static bool Store(int& field, int value);
  static bool Store(std::string& field, const char* text);
};

class ScriptValueObject final : public EsObject<IScriptValue> {
 public:
  bool SetText(const char* text) override;
  bool SetInt(int value) override;
  bool SetDouble(double value) override;
  bool GetText(char** out) override { return GiveText(text_, out); }
  int GetInt() override;
  double GetDouble() override;

 private:
  std::string text_;
};

}  // namespace zorvane
