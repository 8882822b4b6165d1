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
  // A copy holds its own text and its own reference, even of a borrowed value.
  FilterValue(const FilterValue& other) : value_(Owned(other.value_)) {}
  FilterValue(FilterValue&&) noexcept = default;
  FilterValue& operator=(const FilterValue& other) {
    if (this != &other) value_ = Owned(other.value_);
    return *this;
  }
  FilterValue& operator=(FilterValue&&) noexcept = default;
  ~FilterValue() = default;

  // Refers to the text or the set of `value` without a copy or a reference of its own, so it must not outlive
  // `value`. For the evaluator, which pushes constants by the million: whatever leaves it is copied.
  static FilterValue Borrow(const FilterValue& value) {
    if (const auto* text = std::get_if<std::string>(&value.value_)) return FilterValue(BorrowedText{*text});
    if (const auto* object = std::get_if<RefPtr<IFilterObject>>(&value.value_)) {
      return FilterValue(BorrowedObject{object->get()});
    }
    return value;
  }
  // This value, holding its own text and reference.
  static FilterValue Keep(FilterValue&& value) {
    return value.IsBorrowed() ? FilterValue(value) : FilterValue(std::move(value));
  }

  static FilterValue OfBool(bool value) { return FilterValue(value); }
  static FilterValue OfInt(int value) { return FilterValue(value); }
  static FilterValue OfFloat(double value) { return FilterValue(value); }
  static FilterValue OfString(std::string value) { return FilterValue(std::move(value)); }
  // A null object is the constant "null".
  static FilterValue OfObject(RefPtr<IFilterObject> value) { return FilterValue(std::move(value)); }

  FilterValueType Type() const { return kTypes[value_.index()]; }
  bool IsPresent() const { return Type() != FilterValueType::Unknown; }

  bool Bool() const { return GetOr<bool, bool>(false); }
  int Int() const { return GetOr<int, int>(0); }
  double Float() const { return GetOr<double, double>(0); }
  std::string_view String() const {
    if (const auto* text = std::get_if<BorrowedText>(&value_)) return text->text;
    return GetOr<std::string, std::string_view>({});
  }
  IFilterObject* Object() const {
    if (const auto* object = std::get_if<BorrowedObject>(&value_)) return object->object;
    const auto* object = std::get_if<RefPtr<IFilterObject>>(&value_);
    return object ? object->get() : nullptr;
  }

 private:
  struct BorrowedText {
    std::string_view text;
  };
  struct BorrowedObject {
    IFilterObject* object;
  };
  // In the order of FilterValueType, then the borrowed kinds.
  using Value = std::variant<std::monostate, bool, int, double, std::string, RefPtr<IFilterObject>,
                             BorrowedText, BorrowedObject>;
  static constexpr std::size_t kBorrowedText = 6;
  static constexpr FilterValueType kTypes[] = {
      FilterValueType::Unknown, FilterValueType::Bool,   FilterValueType::Int,    FilterValueType::Float,
      FilterValueType::String,  FilterValueType::Object, FilterValueType::String, FilterValueType::Object};

  static Value Owned(const Value& value) {
    if (const auto* text = std::get_if<BorrowedText>(&value)) {
      return Value(std::in_place_type<std::string>, text->text);
    }
    if (const auto* object = std::get_if<BorrowedObject>(&value)) {
      return Value(std::in_place_type<RefPtr<IFilterObject>>, object->object);
    }
    return value;
  }
  bool IsBorrowed() const { return value_.index() >= kBorrowedText; }

  template <class T>
  explicit FilterValue(T value) : value_(std::in_place_type<T>, std::move(value)) {}

  template <class Held, class Result>
  Result GetOr(Result other) const {
    const Held* held = std::get_if<Held>(&value_);
    return held ? Result(*held) : other;
  }

  Value value_;
};

}  // namespace zorvane
