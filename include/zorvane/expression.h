#pragma once

#include "zorvane/number_set.h"
#include "zorvane/object.h"

// Filter expressions as a function sees them: its call, the arguments and their tokens. Indexes count from 1.
// No getter adds a reference to what it hands out; a value getter of another type answers 0, "" or null.
namespace zorvane {

enum class FilterValueType { Unknown = -1, Bool = 0, Int = 1, Float = 2, String = 3, Object = 4 };

enum class FilterTokenKind {
  None = -1,
  Plus = 0,
  Minus = 1,
  Times = 2,
  Divide = 3,
  Remainder = 4,
  Less = 5,
  Greater = 6,
  Equal = 7,
  LessOrEqual = 8,
  GreaterOrEqual = 9,
  NotEqual = 10,
  And = 11,
  Or = 12,
  In = 13,
  Open = 14,
  Close = 15,
  Not = 16,
  Constant = 111,
  Call = 999,
};

class IExpressionToken;

// One argument of a call. While the call is only being checked it has a type and tokens, but no value.
class IExpressionValue : public IEsObject {
 public:
  static constexpr Guid kIid = MakeGuid("836C62E5-C59C-4556-9EBC-61A8B5F7D3A8");

  virtual bool GetValuePresent() = 0;
  virtual FilterValueType GetValueType() = 0;
  virtual bool GetBoolValue() = 0;
  virtual int GetIntValue() = 0;
  virtual double GetFloatValue() = 0;
  virtual bool GetStringValue(char** text) = 0;
  virtual IFilterObject* GetObjectValue() = 0;
  virtual int GetTokenCount() = 0;
  virtual IExpressionToken* GetTokenAt(int index) = 0;
};

// The arguments of a call, to read or to fill.
class IValueList : public IEsObject {
 public:
  static constexpr Guid kIid = MakeGuid("41D63450-845A-4F7D-8BCA-34A9A88C1987");

  virtual int GetArgumentCount() = 0;
  virtual IExpressionValue* GetArgument(int index) = 0;
  virtual void ClearArguments() = 0;
  virtual bool AddBoolArgument(bool value) = 0;
  virtual bool AddIntArgument(int value) = 0;
  virtual bool AddFloatArgument(double value) = 0;
  virtual bool AddStringArgument(const char* value) = 0;
  // `value` may be null; the argument takes a reference of its own.
  virtual bool AddObjectArgument(IFilterObject* value) = 0;
  virtual bool RemoveArgumentAt(int index) = 0;
};

// An operator, a constant or a call.
class IExpressionToken : public IValueList {
 public:
  static constexpr Guid kIid = MakeGuid("E1F0CCB7-85FF-4446-9E54-317EC791A70E");

  virtual FilterTokenKind GetKind() = 0;
  virtual bool GetValuePresent() = 0;
  // "group.regionset.region" for a constant written as a region, else empty.
  virtual bool GetName(char** text) = 0;
  virtual FilterValueType GetValueType() = 0;
  virtual bool GetBoolValue() = 0;
  virtual int GetIntValue() = 0;
  virtual double GetFloatValue() = 0;
  virtual bool GetStringValue(char** text) = 0;
  virtual IFilterObject* GetObjectValue() = 0;
  virtual bool GetFunctionName(char** text) = 0;
};

}  // namespace zorvane
