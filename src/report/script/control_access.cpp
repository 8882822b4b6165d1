/*
 * Reads parameter values as the host's controls show them, found by each parameter's code.
 */
#include "report/script/control_access.h"

namespace zorvane {

std::optional<std::string> ControlAccess::ShownValue(Parameter parameter) const {
  std::string value, title;
  if (!host_) return std::nullopt;
  // The result is ignored, so a refused text is still returned.
  host_->GetControlValue(parameters_[parameter].code.c_str(), value, title);
  return value;
}

bool ControlAccess::Get(Parameter parameter, char** out) const {
  const std::optional<std::string> value = ShownValue(parameter);
  return value && GiveText(*value, out);
}

}  // namespace zorvane
