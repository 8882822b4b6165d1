/*
 * Keeps one repeat limit at most for each number and combines it with the group's own repeat
 * value.
 */
#include "model/pick/choose_source.h"

namespace zorvane {

bool CNumberSourceSettings::AddRepeatLimit(int number, int limit) {
  if (FindRepeatLimit(number)) return false;
  repeatLimits.Append({number, limit});
  return true;
}

const RepeatLimit* CNumberSourceSettings::FindRepeatLimit(int number) const {
  // A number without a limit has place 0, for which GetAt answers null.
  return repeatLimits.GetAt(repeatLimits.PlaceOf(number));
}

int CNumberSourceSettings::UseLimit(int number, int groupRepeat) const {
  const int groupLimit = std::max(groupRepeat, 1);
  const RepeatLimit* own = FindRepeatLimit(number);
  // With a group repeat of 3, a limit of 5 gives 3 and one of -1 gives 0.
  return own ? std::clamp(own->limit, 0, groupLimit) : groupLimit;
}

}  // namespace zorvane
