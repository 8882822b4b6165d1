#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/clock.h"

// Every cell is a text. Its column's value class says how it is read when rows are compared or keyed.
namespace zorvane {

enum class ValueClass { Text = 0, Integer = 1, DateTime = 2, Date = 3, Time = 4 };

// Reads a date-time, a date or a time. Missing fields are 0, and each field is then clamped on its own, so
// any month may have a day 31. A date is at midnight; all times fall on one fixed day.
LocalTime ReadMoment(std::string_view text, ValueClass valueClass);

// The value as its class writes it. An unreadable integer is 0.
std::string NormalForm(std::string_view text, ValueClass valueClass);

// For every class but Text: a number that orders as the values do. An integer is its own.
std::int64_t OrderNumber(std::string_view text, ValueClass valueClass);

// Negative, zero or positive as `a` sorts before, with or after `b`. Texts compare by their bytes.
int CompareValues(std::string_view a, std::string_view b, ValueClass valueClass);

constexpr char kKeyPadding = '\x01';

// A value's share of a row key, whose byte order is the order of the values that fit `width`. A text is cut
// or padded, an integer is biased and zero-filled, and dates and times ignore the width.
std::string KeyPart(std::string_view text, ValueClass valueClass, int width);
// The way back, for an integer that fitted its width.
std::int64_t IntegerOfKeyPart(std::string_view part);

// In a pattern "%" stands for any run of characters and "%%" for a percent sign; a pattern without a single
// "%" must be the whole text. Letter case counts only when `exact` is set.
bool MatchWildcard(std::string_view text, std::string_view pattern, bool exact);

}  // namespace zorvane
