/*
 * Reads the system clock, splits its seconds into local calendar fields and writes such fields as
 * text.
 */
#include "platform/clock.h"

#include <fmt/core.h>

#include <algorithm>
#include <ctime>

namespace zorvane {

std::int64_t CalendarSeconds() { return std::time(nullptr); }

LocalTime ToLocalTime(std::int64_t calendarSeconds) {
  const std::time_t moment = calendarSeconds;
  std::tm fields;
  // A moment that cannot be converted becomes the default, midnight on 1 January 1900.
  if (!localtime_r(&moment, &fields)) return {};
  // The system counts years from 1900 and months from 0, so 126 and 2 become 2026 and 3.
  return {fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday,
          fields.tm_hour,        fields.tm_min,     fields.tm_sec};
}

LocalTime ClampedTime(const LocalTime& time) {
  // A leap second of 60 becomes 59.
  return {std::max(time.year, kFirstYear), std::clamp(time.month, 1, 12),  std::clamp(time.day, 1, 31),
          std::clamp(time.hour, 0, 23),    std::clamp(time.minute, 0, 59), std::clamp(time.second, 0, 59)};
}

std::string FormatDate(const LocalTime& time) {
  return fmt::format("{:04}-{:02}-{:02}", time.year, time.month, time.day);
}

std::string FormatTimeOfDay(const LocalTime& time) {
  return fmt::format("{:02}:{:02}:{:02}", time.hour, time.minute, time.second);
}

std::string FormatDateTime(const LocalTime& time) { return FormatDate(time) + ' ' + FormatTimeOfDay(time); }

}  // namespace zorvane
