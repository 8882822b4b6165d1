#pragma once

#include <chrono>
#include <compare>
#include <cstdint>
#include <string>

namespace zorvane {

// For durations and time-outs: it never jumps.
using SteadyClock = std::chrono::steady_clock;

// A moment as the user's calendar and clock show it.
struct LocalTime {
  int year = 1900;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;

  friend auto operator<=>(const LocalTime&, const LocalTime&) = default;
};

// Seconds since 1970.
std::int64_t CalendarSeconds();
LocalTime ToLocalTime(std::int64_t calendarSeconds);
inline LocalTime LocalNow() { return ToLocalTime(CalendarSeconds()); }

std::string FormatDate(const LocalTime& time);       // 2026-03-09
std::string FormatTimeOfDay(const LocalTime& time);  // 21:15:00
std::string FormatDateTime(const LocalTime& time);   // 2026-03-09 21:15:00

}  // namespace zorvane
