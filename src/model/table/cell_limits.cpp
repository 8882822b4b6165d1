#include "model/table/cell_limits.h"

#include <algorithm>
#include <initializer_list>

#include "platform/clock.h"
#include "platform/gbk.h"
#include "platform/number_text.h"
#include "platform/text.h"

namespace zorvane {
namespace {

constexpr std::string_view kSpace = " \t\r\n\v\f";

// A number, and the character that comes before it; a blank stands for any white space or none.
struct Field {
  char before;
  int* value;
};

void Skip(std::string_view& text, std::string_view characters) {
  text.remove_prefix(std::min(text.find_first_not_of(characters), text.size()));
}

// Stops at the first field that cannot be read.
void ScanFields(std::string_view text, std::initializer_list<Field> fields) {
  for (const auto& [before, value] : fields) {
    if (before != ' ') {
      if (!text.starts_with(before)) return;
      text.remove_prefix(1);
    }
    const auto number = ScanInt(text);
    if (!number) return;
    *value = *number;
    Skip(text, kSpace);
    text.remove_prefix(1);  // The sign or the first digit.
    Skip(text, "0123456789");
  }
}

constexpr bool Within(std::int64_t value, std::int64_t lowest, std::int64_t highest) {
  return value >= lowest && value <= highest;
}

// The year and the length of the month are not checked.
std::optional<LocalTime> ScanMoment(std::string_view text, std::int64_t form) {
  LocalTime t{.year = 0, .month = 0, .day = 0};
  if (form == CellLimits::kTimeOnly) {
    t = {};
    ScanFields(text, {{' ', &t.hour}, {':', &t.minute}, {':', &t.second}});
  } else if (form == CellLimits::kDateOnly) {
    ScanFields(text, {{' ', &t.year}, {'-', &t.month}, {'-', &t.day}});
  } else {
    ScanFields(text, {{' ', &t.year},
                      {'-', &t.month},
                      {'-', &t.day},  //
                      {' ', &t.hour},
                      {':', &t.minute},
                      {':', &t.second}});
  }
  const bool valid = Within(t.month, 1, 12) && Within(t.day, 1, 31) && Within(t.hour, 0, 23) &&
                     Within(t.minute, 0, 59) && Within(t.second, 0, 59);
  return valid ? std::optional(t) : std::nullopt;
}

std::string FormatMoment(const LocalTime& moment, std::int64_t form) {
  if (form == CellLimits::kTimeOnly) return FormatTimeOfDay(moment);
  return form == CellLimits::kDateOnly ? FormatDate(moment) : FormatDateTime(moment);
}

}  // namespace

bool CellLimits::Accepts(std::string_view text) const {
  if (kind == CellKind::DateTime) return ScanMoment(text, minimum).has_value();
  return Within(kind == CellKind::Integer ? ToInt64(text) : std::ssize(text), minimum, maximum);
}

std::optional<std::string> CellLimits::Repair(std::string_view text) const {
  if (kind == CellKind::DateTime)
    return FormatMoment(ScanMoment(text, minimum).value_or(LocalNow()), minimum);
  if (maximum < minimum) return std::nullopt;
  if (kind == CellKind::Integer) return std::to_string(std::clamp(ToInt64(text), minimum, maximum));
  if (maximum < 0) return std::nullopt;
  std::string repaired(CutGbk(text, maximum));
  if (std::ssize(repaired) < minimum) repaired.resize(minimum, '0');
  return repaired;
}

bool CellLimits::RepairKeepsValue(std::string_view text) const {
  if (kind != CellKind::Integer) return Accepts(text);
  std::string_view number = Trim(text);
  if (number.starts_with('+') && !number.starts_with("+-")) number.remove_prefix(1);
  const std::optional<std::int64_t> value = ParseInt64(number);
  return value && Within(*value, minimum, maximum);
}

CellLimits ColumnLimits(const CDataColumn& column) {
  return {static_cast<CellKind>(column.valueKind), column.rangeMin, column.rangeMax};
}

}  // namespace zorvane
