#pragma once

#include <span>
#include <string_view>

#include "zorvane/report.h"

namespace zorvane {

struct ReportRegistryEntry {
  std::string_view name;
  int titleText;  // The id of a numbered text.
  ReportFactory factory;
};

// The fourteen built-in reports, in the order of the dialog's tree.
std::span<const ReportRegistryEntry> BuiltinReportRegistry();

}  // namespace zorvane
