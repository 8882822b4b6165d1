#include "expression/filter/builtin_function.h"

namespace zorvane {
namespace {

bool Fits(FilterValueType argument, ParameterType parameter) {
  switch (argument) {
    case FilterValueType::Bool:
      return parameter == ParameterType::BoolOrInt;
    case FilterValueType::Int:
      return parameter == ParameterType::Int || parameter == ParameterType::BoolOrInt;
    case FilterValueType::String:
      return parameter == ParameterType::String;
    case FilterValueType::Object:
      return parameter == ParameterType::Set;
    default:
      return false;
  }
}

}  // namespace

bool BuiltinFunction::Accepts(IValueList& call) const {
  if (call.GetArgumentCount() != std::ssize(parameters)) return false;
  for (int index = 0; const ParameterType parameter : parameters) {
    if (!Fits(call.GetArgument(++index)->GetValueType(), parameter)) return false;
  }
  return true;
}

}  // namespace zorvane
