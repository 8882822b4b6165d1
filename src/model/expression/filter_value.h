#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "zorvane/expression.h"

namespace zorvane {

// A value of the filter language, or none (type Unknown). Copies share a set. A getter of another type than
// the value's answers false, 0, "" or null; nothing is converted.
class FilterValue {
 public:
  FilterValue() = default;

  static FilterValue OfBool(bool value) { return FilterValue(value); }
  static FilterValue OfInt(int value) { return FilterValue(value); }
  static FilterValue OfFloat(double value) { return FilterValue(value); }
  static FilterValue OfString(std::string value) { return FilterValue(std::move(value)); }
  // A null object is the constant "null".
  static FilterValue OfObject(RefPtr<IFilterObject> value) { return FilterValue(std::move(value)); }

  FilterValueType Type() const { return static_cast<FilterValueType>(static_cast<int>(value_.index()) - 1); }
  bool IsPresent() const { return Type() != FilterValueType::Unknown; }

  bool Bool() const { return GetOr<bool, bool>(false); }
  int Int() const { return GetOr<int, int>(0); }
  double Float() const { return GetOr<double, double>(0); }
  std::string_view String() const { return GetOr<std::string, std::string_view>({}); }
  IFilterObject* Object() const {
    const auto* object = std::get_if<RefPtr<IFilterObject>>(&value_);
    return object ? object->get() : nullptr;
  }

 private:
  template <class T>
  explicit FilterValue(T value) : value_(std::in_place_type<T>, std::move(value)) {}

  template <class Held, class Result>
  Result GetOr(Result other) const {
    const Held* held = std::get_if<Held>(&value_);
    return held ? Result(*held) : other;
  }

  // In the order of FilterValueType.
  std::variant<std::monostate, bool, int, double, std::string, RefPtr<IFilterObject>> value_;
};

}  // namespace zorvane
