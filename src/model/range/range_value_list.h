#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/table/value_class.h"
#include "zorvane/es_object.h"
#include "zorvane/range_values.h"

namespace zorvane {

enum class RangeClass { None = -1, Any = 0, Ranges = 1, Enumeration = 2 };

// The data class of a list that has none yet.
constexpr ValueClass kNoDataClass{-1};

// A range or a named choice.
struct CRangeValue {
  std::string key;
  RangeClass kind = RangeClass::Enumeration;
  std::string first;   // The lower end, or the value.
  std::string second;  // The upper end, or the title.
};

// The values that a parameter of a report or feature may take, and the one it has. It serves as a plain
// value, or, made with MakeRef, as a counted object for scripts and plug-ins. One thread uses it at a time.
class CRangeValueList final : public EsObject<IRangeValueList> {
 public:
  CRangeValueList() = default;
  CRangeValueList(std::string_view itemCode, ValueClass itemDataClass, RangeClass itemRangeClass)
      : code(itemCode), dataClass(itemDataClass), rangeClass(itemRangeClass) {}

  // Replaces all but the code by what a "datarange" document says. An empty text fails and changes
  // nothing; after any other failure the list keeps what was read.
  bool FromDataRangeXml(std::string_view text);
  std::string ToDataRangeXml() const;

  // The text in the normal form of the data class. A blank text is empty, unless the class is text.
  std::string NormalizeValue(std::string_view text) const;
  // Whether the list permits the text, once normalised: 0 if not, else 1, or the place of the choice.
  int CheckValue(std::string_view text) const;

  const std::vector<CRangeValue>& Values() const { return values_; }
  // Keyed by `first`, of the list's range class. False for an empty or present key.
  bool Add(std::string_view first, std::string_view second);
  // Where the value stands in Values(), from 1; 0 when it is not there.
  int PlaceOf(std::string_view key) const;

  bool ClearValues() override;
  bool AddValue(const char* value, const char* title) override;
  bool DeleteValue(const char* value) override;
  int GetValueCount() override { return static_cast<int>(values_.size()); }
  int FindValue(const char* value) override;
  bool GetValue(int place, char** out) override;
  bool GetTitle(int place, char** out) override;

  std::string code;
  ValueClass dataClass = kNoDataClass;
  RangeClass rangeClass = RangeClass::None;
  std::string currentValue;

 private:
  bool HasDataClass() const;
  bool LiesInARange(std::string_view value) const;

  std::vector<CRangeValue> values_;
};

// The lists of several parameters, in the order they were added.
class CRangeValueLists final : public EsObject<IRangeValueLists> {
 public:
  const std::vector<RefPtr<CRangeValueList>>& Lists() const { return lists_; }
  // Null for an empty or present code.
  CRangeValueList* Add(std::string_view code, ValueClass dataClass, RangeClass rangeClass);
  CRangeValueList* Find(std::string_view code) const;

  // A document with a "rangevaluecollection" element for each list.
  std::string ToCollectionXml() const;

  bool ClearLists() override;
  IRangeValueList* AddList(const char* code, int dataClass, int rangeClass) override;
  bool DeleteList(const char* code) override;
  int GetListCount() override { return static_cast<int>(lists_.size()); }
  IRangeValueList* GetListAt(int place) override;
  IRangeValueList* FindList(const char* code) override;

 private:
  std::vector<RefPtr<CRangeValueList>> lists_;
};

}  // namespace zorvane
