/*
 * Handles each operator in two halves: one maps operand types to a result type, the other computes
 * a value. The halves must agree, since the computing half tests few types itself and relies on
 * the operands having passed the typing half. A Bool counts as 0 or 1, and one Float operand makes
 * arithmetic and comparison run in floating point. Whole arithmetic runs in 64 bits and is then
 * cut back to int.
 */
#include "expression/filter/operators.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace zorvane {
namespace {

using enum FilterTokenKind;
using Type = FilterValueType;

bool IsWhole(Type type) { return type == Type::Bool || type == Type::Int; }
bool IsNumber(Type type) { return IsWhole(type) || type == Type::Float; }
// Depends on the order of the enumeration: a kind placed between Less and NotEqual counts as a
// comparison.
bool IsComparison(FilterTokenKind op) { return op >= Less && op <= NotEqual; }

// A float is truncated toward zero and saturates.
int AsInt(const FilterValue& value) {
  if (value.Type() != Type::Float) return value.Type() == Type::Int ? value.Int() : value.Bool();
  using Limits = std::numeric_limits<int>;
  const double number = value.Float();
  // NaN is caught first because clamping lets it through and converting it to int is undefined.
  // 2.9 gives 2, -2.9 gives -2 and 1e12 gives 2147483647.
  return std::isnan(number) ? 0 : static_cast<int>(std::clamp<double>(number, Limits::min(), Limits::max()));
}

double AsFloat(const FilterValue& value) {
  return value.Type() == Type::Float ? value.Float() : AsInt(value);
}

// 2147483647 + 1 arrives as 2147483648 and leaves as -2147483648.
FilterValue Wrapped(std::int64_t number) { return FilterValue::OfInt(static_cast<int>(number)); }

template <class Number>
Number Calculate(FilterTokenKind op, Number left, Number right) {
  if (op == Plus) return left + right;
  if (op == Minus) return left - right;
  if (op == Times) return left * right;
  // 7 / 2 is 3 for wholes and 3.5 for floats, and 7 / 0 is 7. Wholes come in with 64 bits, so the
  // smallest int divided by -1 does not overflow here.
  return right == 0 ? left : left / right;
}

template <class Value>
FilterValue Compare(FilterTokenKind op, Value left, Value right) {
  if (op == Less) return FilterValue::OfBool(left < right);
  if (op == Greater) return FilterValue::OfBool(left > right);
  if (op == LessOrEqual) return FilterValue::OfBool(left <= right);
  if (op == GreaterOrEqual) return FilterValue::OfBool(left >= right);
  // Serves both equality kinds: for 3 and 4 the first test is false, which makes NotEqual true and
  // Equal false.
  return FilterValue::OfBool((left == right) == (op == Equal));
}

// Nothing is in null, and null is in every set.
std::optional<FilterValue> EvalIn(const FilterValue& left, const FilterValue& right) {
  const auto members = Query<IBallSet>(left.Object());
  const auto set = Query<IBallSet>(right.Object());
  // An object that is present but is no ball set fails before the rules for null apply.
  if ((left.Object() && !members) || (right.Object() && !set)) return std::nullopt;
  if (!set) return FilterValue::OfBool(false);
  if (left.Type() != Type::Object) return FilterValue::OfBool(set->FindBall(AsInt(left)) > 0);
  // One member that is not found settles the answer. An empty or null left side skips the loop and
  // gives true.
  for (int position = members ? members->GetBallCount() : 0; position >= 1; --position) {
    if (set->FindBall(members->GetBall(position)) < 1) return FilterValue::OfBool(false);
  }
  return FilterValue::OfBool(true);
}

}  // namespace

Type TypeUnary(FilterTokenKind prefix, Type operand) {
  if (prefix == Not) return IsWhole(operand) || operand == Type::Object ? Type::Bool : Type::Unknown;
  if ((prefix != Plus && prefix != Minus) || !IsNumber(operand)) return Type::Unknown;
  // A sign turns a Bool into an Int: -true is -1.
  return IsWhole(operand) ? Type::Int : Type::Float;
}

Type TypeBinary(FilterTokenKind op, Type left, Type right) {
  const bool wholes = IsWhole(left) && IsWhole(right);
  const bool numbers = IsNumber(left) && IsNumber(right);
  const auto onlyIf = [](bool fits, Type result) { return fits ? result : Type::Unknown; };
  if (IsComparison(op)) return onlyIf(numbers || (left == Type::String && right == left), Type::Bool);
  switch (op) {
    case Plus:
    case Minus:
    case Times:
      // Division is left out, so two sets under "/" fall to the number test and give Unknown.
      if (left == Type::Object && right == left) return Type::Object;
      [[fallthrough]];
    case Divide:
      return onlyIf(numbers, wholes ? Type::Int : Type::Float);
    case Remainder:
      // Int even for floats, which is why EvalBinary keeps the remainder out of its float branch.
      return onlyIf(numbers, Type::Int);
    case And:
    case Or:
      return onlyIf(wholes, Type::Bool);
    case In:
      return onlyIf((IsWhole(left) || left == Type::Object) && right == Type::Object, Type::Bool);
    default:
      return Type::Unknown;
  }
}

FilterValue EvalUnary(FilterTokenKind prefix, const FilterValue& operand) {
  // A non-null object gives false without AsInt being asked.
  if (prefix == Not) return FilterValue::OfBool(!operand.Object() && AsInt(operand) == 0);
  const std::int64_t sign = prefix == Minus ? -1 : 1;
  if (operand.Type() == Type::Float) return FilterValue::OfFloat(sign * operand.Float());
  return Wrapped(sign * AsInt(operand));
}

std::optional<FilterValue> EvalBinary(FilterTokenKind op, const FilterValue& left, const FilterValue& right) {
  // What most filters end in: a count compared with a constant.
  if (left.Type() == Type::Int && right.Type() == Type::Int && IsComparison(op)) {
    return Compare(op, left.Int(), right.Int());
  }
  // Must stand before the object test, which would refuse a set on the left.
  if (op == In) return EvalIn(left, right);
  if (left.Type() == Type::Object) return std::nullopt;
  // GBK characters sort as their bytes do.
  if (left.Type() == Type::String) return Compare(op, left.String(), right.String());
  if (op != Remainder && (left.Type() == Type::Float || right.Type() == Type::Float)) {
    if (IsComparison(op)) return Compare(op, AsFloat(left), AsFloat(right));
    return FilterValue::OfFloat(Calculate(op, AsFloat(left), AsFloat(right)));
  }
  const std::int64_t a = AsInt(left);
  const std::int64_t b = AsInt(right);
  // Reached when a Bool takes part, as in true == 1, since two Ints were compared above.
  if (IsComparison(op)) return Compare(op, a, b);
  if (op == And) return FilterValue::OfBool(a != 0 && b != 0);
  if (op == Or) return FilterValue::OfBool(a != 0 || b != 0);
  // -7 % 3 is -1, and a divisor of 0 or less leaves the left side: 7 % -3 is 7. AsInt has
  // truncated floats, so 7.9 % 3 is 1.
  if (op == Remainder) return Wrapped(b > 0 ? a % b : a);
  return Wrapped(Calculate(op, a, b));
}

}  // namespace zorvane
