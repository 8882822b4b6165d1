/*
 * Accepts a code only when it is not empty and IsNameChar holds for each character.
 */
#include "model/lottery/coded_item.h"

#include <algorithm>

#include "platform/text.h"

namespace zorvane {

bool IsSafeCode(std::string_view code) {
  return !code.empty() && std::all_of(code.begin(), code.end(), IsNameChar);
}

}  // namespace zorvane
