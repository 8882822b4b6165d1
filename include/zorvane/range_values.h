#pragma once

#include "zorvane/object.h"

// How a report or feature describes the values that its parameters may take. Places count from 1, and texts
// are handed out as GiveText does.
namespace zorvane {

// The ranges or choices of one parameter.
class IRangeValueList : public IEsObject {
 public:
  static constexpr Guid kIid = MakeGuid("F684C351-C039-452F-BE03-A35FC97FA221");

  virtual bool ClearValues() = 0;
  // A choice with its title or, in a list of ranges, the two ends. False for an empty or present value.
  virtual bool AddValue(const char* value, const char* title) = 0;
  virtual bool DeleteValue(const char* value) = 0;
  virtual int GetValueCount() = 0;
  // The place of that value among the values sorted as texts; 0 when it is not there.
  virtual int FindValue(const char* value) = 0;
  // These two count in the order of adding.
  virtual bool GetValue(int place, char** out) = 0;
  virtual bool GetTitle(int place, char** out) = 0;
};

// The lists of several parameters, by code. Each list is handed out with a reference for the caller.
class IRangeValueLists : public IEsObject {
 public:
  static constexpr Guid kIid = MakeGuid("69B95CEA-6716-43D7-B0AE-D56520C5A380");

  virtual bool ClearLists() = 0;
  // Data class: 0 text, 1 integer, 2 date and time, 3 date, 4 time. Range class: 0 any value, 1 ranges,
  // 2 choices. Null for an empty or present code.
  virtual IRangeValueList* AddList(const char* code, int dataClass, int rangeClass) = 0;
  virtual bool DeleteList(const char* code) = 0;
  virtual int GetListCount() = 0;
  virtual IRangeValueList* GetListAt(int place) = 0;
  virtual IRangeValueList* FindList(const char* code) = 0;
};

}  // namespace zorvane
