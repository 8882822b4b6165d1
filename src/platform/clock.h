#pragma once

#include <chrono>
#include <compare>
#include <cstdint>
#include <string>

namespace zorvane {

// For durations and time-outs: it never jumps.
using SteadyClock = std::chrono::steady_clock;

// The earliest year that a stored time holds.
inline constexpr int kFirstYear = 1900;

// A moment as the user's calendar and clock show it.
struct LocalTime {
  int year = kFirstYear;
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

// Each field kept within its range and the year at kFirstYear or later, so that a leap second, a clock set
// too early or a mistyped field still gives a time that is written with fixed widths and sorts as times.
LocalTime ClampedTime(const LocalTime& time);

std::string FormatDate(const LocalTime& time);       // 2026-03-09
std::string FormatTimeOfDay(const LocalTime& time);  // 21:15:00
std::string FormatDateTime(const LocalTime& time);   // 2026-03-09 21:15:00

}  // namespace zorvane
