#pragma once

#include <string_view>
#include <vector>

#include "model/pick/choose_source.h"
#include "model/pick/pick_class.h"
#include "model/rule/pick_plan.h"

namespace zorvane {

// One row of the scheme table, as a plain value. A search draws candidates from the number sources until
// one meets the requirements and the filters.
struct CScheme : PickPlan {
  PickClass pickClass = PickClass::Single;
  std::vector<CNumberSourceSettings> sourceSettings;  // One per ball group, in order.

  CNumberSourceSettings* FindSourceSettings(std::string_view groupCode) {
    return ElementWithCode(sourceSettings, groupCode);
  }
  const CNumberSourceSettings* FindSourceSettings(std::string_view groupCode) const {
    return ElementWithCode(sourceSettings, groupCode);
  }
};

}  // namespace zorvane
