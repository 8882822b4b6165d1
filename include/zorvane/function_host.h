#pragma once

#include <charconv>
#include <cstdint>
#include <string>
#include <system_error>

#include "zorvane/choose_access.h"
#include "zorvane/expression.h"
#include "zorvane/history_access.h"
#include "zorvane/lottery_ball.h"
#include "zorvane/range_values.h"
#include "zorvane/script_environment.h"

namespace zorvane {

// The program's side of a request; the request's "ioi" attribute holds its address. What a Get operation
// hands out is null when the request has no such thing, and is good only until the request returns. What a
// New or Create operation hands out comes with a reference for the caller.
class IFunctionHost : public IEsObject {
 public:
  static constexpr Guid kIid = MakeGuid("B8FE111E-2B2D-48A2-B692-5B6C78C6BB36");

  virtual IScriptEnvironment* GetEnvironment() = 0;
  virtual IScriptValue* NewValue() = 0;
  virtual IRangeValueList* NewRangeValueList() = 0;
  virtual IRangeValueLists* NewRangeValueLists() = 0;
  virtual ILotteryBall* GetLotteryBall() = 0;
  // The reference draws in a pick run, else those of the open report.
  virtual IHistoryAccess* GetHistoryAccess() = 0;
  virtual IChooseAccess* GetChooseAccess() = 0;
  virtual IChooseSourceAccess* GetChooseSourceAccess() = 0;
  virtual IRuleChooseSourceAccess* GetRuleChooseSourceAccess() = 0;
  virtual IValueList* GetCallArguments() = 0;
  // An empty argument list for CallFunction.
  virtual IValueList* NewCallNode() = 0;
  // Calls a filter function. `type` tells which of the other outs got the value; those may be null. An
  // earlier text or object in them is freed.
  virtual bool CallFunction(const char* name, IValueList* arguments, FilterValueType* type, bool* boolValue,
                            int* intValue, double* floatValue, char** text, IFilterObject** object,
                            bool useCache) = 0;
  // "MMLE_Balls", "MMLE_StatisticBalls" or "MMLE_OrderRepeatableBalls".
  virtual IFilterObject* CreateObject(const char* kindName) = 0;
  // Identifies the running program; there is nothing to call on it.
  virtual const void* GetOwner() = 0;
  virtual ITargetAccess* GetTargetAccess() = 0;
  virtual ITargetChooseAccess* GetTargetChooseAccess() = 0;
};

// An address as requests and replies carry it: lower-case hex without a prefix.
inline std::string AddressText(const void* address) {
  char digits[2 * sizeof address];
  return {digits, std::to_chars(digits, std::end(digits), reinterpret_cast<std::uintptr_t>(address), 16).ptr};
}

// Null for a text that is no address.
template <class Interface>
Interface* AddressFromText(std::string_view text) {
  std::uintptr_t address = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), address, 16);
  const bool whole = error == std::errc() && end == text.data() + text.size();
  return whole ? reinterpret_cast<Interface*>(address) : nullptr;
}

}  // namespace zorvane
