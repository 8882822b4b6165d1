#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zorvane {

// The time stamp is the local time as 14 digits. The counter starts at 1 in each second and is shared by
// all kinds and threads.
enum class UniqueKeyKind {
  Hex = -1,          // 48 characters: seconds and counter as 8 hex digits each, GUID
  Guid = 0,          // 32 hex digits
  TimeStamp = 1,     // 14 digits
  CountedStamp = 2,  // 19 digits: time stamp, counter up to 99999
  OrderedGuid = 3,   // 56 characters: time stamp, counter as 10 digits, GUID
};

// Empty for a kind that is none of the above.
std::string MakeUniqueKey(UniqueKeyKind kind);

// The time stamp one second after `stamp`, carried as a clock carries (20261229015959 is followed by
// 20261229020000). A field past its range counts on into the next one, so the result is always a real time.
// None when `stamp` is not 14 digits.
std::optional<std::string> NextTimeStamp(std::string_view stamp);

}  // namespace zorvane
