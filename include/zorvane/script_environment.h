#pragma once

#include "zorvane/object.h"

namespace zorvane {

// The inputs and outputs of one request to a feature. Texts are handed out as GiveText does it.
class IScriptEnvironment : public IEsObject {
 public:
  static constexpr Guid kIid = MakeGuid("B57ED2FC-281D-4842-9704-C7B61399CEAC");

  virtual double GetVersion() = 0;
  virtual bool SetRule(const char* text) = 0;
  virtual bool GetRule(char** out) = 0;
  virtual bool GetLotteryCode(char** out) = 0;
  virtual bool GetLotteryName(char** out) = 0;
  // Over the ball groups: -1 without any, 0 when none has the flag, 1 when all have, 2 when some have.
  virtual int GetLotteryOrder() = 0;
  virtual int GetLotteryRepeat() = 0;
  // For choosers.
  virtual bool SetChooseOptions(const char* text) = 0;
  virtual bool GetChooseOptions(char** out) = 0;
  virtual bool SetRuleClass(int value) = 0;
  virtual int GetRuleClass() = 0;
  virtual bool SetRuleDescription(const char* text) = 0;
  virtual bool GetRuleDescription(char** out) = 0;
  virtual int GetChooseCount() = 0;
  virtual int GetReferenceCount() = 0;
  // Not 0 once the pick run is to stop.
  virtual int GetInterrupt() = 0;
  virtual bool SetError(int value) = 0;
  virtual int GetError() = 0;
  // "TRUE" is how a script reports success.
  virtual bool SetScriptResult(const char* text) = 0;
  virtual bool GetScriptResult(char** out) = 0;
  // For source filters: what is being picked.
  virtual bool SetActiveBallGroup(const char* text) = 0;
  virtual bool GetActiveBallGroup(char** out) = 0;
  virtual bool SetActiveTargetOrder(int value) = 0;
  virtual int GetActiveTargetOrder() = 0;
  virtual bool SetActiveSourceOrder(int value) = 0;
  virtual int GetActiveSourceOrder() = 0;
  // What a function tells of itself in "CheckApplicability". A reliance of 2 forbids caching.
  virtual bool SetReturnClass(int value) = 0;
  virtual int GetReturnClass() = 0;
  virtual bool SetReliantOnChoose(int value) = 0;
  virtual int GetReliantOnChoose() = 0;
  virtual bool SetReliantOnHistory(int value) = 0;
  virtual int GetReliantOnHistory() = 0;
  virtual bool SetFfClass(int value) = 0;
  virtual int GetFfClass() = 0;
  virtual bool SetUsage(const char* text) = 0;
  virtual bool GetUsage(char** out) = 0;
  virtual bool SetSyntax(const char* text) = 0;
  virtual bool GetSyntax(char** out) = 0;
};

// A text that can be read and written as a number.
class IScriptValue : public IEsObject {
 public:
  static constexpr Guid kIid = MakeGuid("F385B896-68F5-4C2A-866E-A175567319C9");

  virtual bool SetText(const char* text) = 0;
  virtual bool SetInt(int value) = 0;
  // Keeps six decimals.
  virtual bool SetDouble(double value) = 0;
  virtual bool GetText(char** out) = 0;
  // 0 for a text that is no number.
  virtual int GetInt() = 0;
  // In single precision.
  virtual double GetDouble() = 0;
};

}  // namespace zorvane
