#include "exchange/records/draw_admission.h"

#include <algorithm>
#include <string>

#include "database/database.h"
#include "expression/rule/draw_check.h"
#include "foundation/esxml.h"
#include "platform/number_text.h"
#include "platform/text.h"

namespace zorvane {
namespace {

constexpr std::string_view kDateColumn = "date";

// Digits alone, without a sign or blanks.
std::optional<std::int64_t> ReadDigits(std::string_view text) {
  return !text.empty() && IsAsciiDigit(text[0]) ? ParseInt64(text) : std::nullopt;
}

bool IsNumberIn(std::string_view text, int least, int most) {
  const std::optional<std::int64_t> number = ReadDigits(text);
  return number && *number >= least && *number <= most;
}

// Each ball column holds digits alone, which the check of the draw then reads as a ball of its group.
bool HoldsBallNumbers(const CLotteryBall& balls, const CTableSchema& history, const CDataRow& row) {
  return std::ranges::all_of(balls.Groups(), [&](const auto& group) {
    for (int position = 1; position <= group->GetResultBallCount(); ++position) {
      if (!ReadDigits(row.GetValue(history.PositionOfField(group->GetColumnName(position))))) return false;
    }
    return true;
  });
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (std::size_t end = text.find(separator); end != std::string_view::npos; end = text.find(separator)) {
    parts.push_back(text.substr(0, end));
    text.remove_prefix(end + 1);
  }
  parts.push_back(text);
  return parts;
}

int DaysInMonth(int year, int month) {
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

// Year, month and day, between "-" or "/".
bool IsCalendarDate(std::string_view text) {
  const std::vector<std::string_view> parts =
      Split(text, text.find('/') != std::string_view::npos ? '/' : '-');
  if (parts.size() != 3 || parts[0].size() != 4 || parts[1].size() > 2 || parts[2].size() > 2 ||
      !IsNumberIn(parts[0], 1900, 9999) || !IsNumberIn(parts[1], 1, 12)) {
    return false;
  }
  return IsNumberIn(parts[2], 1, DaysInMonth(ToInt(parts[0]), ToInt(parts[1])));
}

// Hours and minutes, and perhaps seconds.
bool IsTimeOfDay(std::string_view text) {
  const std::vector<std::string_view> parts = Split(text, ':');
  constexpr int kHighest[] = {23, 59, 59};
  if (parts.size() < 2 || parts.size() > 3) return false;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (parts[i].size() > 2 || !IsNumberIn(parts[i], 0, kHighest[i])) return false;
  }
  return true;
}

}  // namespace

std::optional<std::set<std::int64_t>> ReadHeldPeriods(const CDataSet& history, Database* database) {
  const CDataTable& table = history.table;
  const int column = table.FindColumn(kPeriodColumn);
  std::set<std::int64_t> periods;
  {
    const ScopedLock guard(table.Lock());
    for (int row = 1; row <= table.GetRowCount(); ++row) {
      if (const std::optional<std::string> cell = table.GetCell(row, column)) periods.insert(ToInt64(*cell));
    }
  }
  if (!database) return periods;
  const std::optional<SelectResult> stored = database->Query(Statement(history.schema.name));
  if (!stored) return std::nullopt;
  for (const CDataRow& row : stored->rows) periods.insert(ToInt64(row.GetValue(column)));
  return periods;
}

bool IsDrawDate(std::string_view text) {
  if (text.empty()) return true;
  const std::size_t blank = text.find(' ');
  return IsCalendarDate(text.substr(0, blank)) &&
         (blank == std::string_view::npos || IsTimeOfDay(text.substr(blank + 1)));
}

DrawAdmission::DrawAdmission(const LotteryContext& lottery, std::set<std::int64_t> heldPeriods)
    : lottery_(lottery),
      history_(lottery.schemas.FindTable(table_key::kHistory)),
      held_(std::move(heldPeriods)) {}

DrawAdmission::Verdict DrawAdmission::Admit(const std::vector<ColumnValue>& values) {
  if (!history_) return Verdict::Unsound;
  CDataRow row = history_->NewDefaultRow();
  for (int position = 1; position <= history_->GetFieldCount(); ++position) {
    const auto named = [&](const ColumnValue& item) {
      return EqualsNoCase(item.column, history_->GetField(position)->name);
    };
    // Of two values for one column the later counts, as in an insert.
    const auto found = std::ranges::find_if(values.rbegin(), values.rend(), named);
    if (found != values.rend()) row.SetValue(position, found->value);
  }
  const std::string& period = row.GetValue(history_->PositionOfField(kPeriodColumn));
  const std::optional<std::int64_t> number = ReadDigits(period);
  if (!number || *number < 1 || !IsDrawDate(row.GetValue(history_->PositionOfField(kDateColumn))) ||
      !HoldsBallNumbers(lottery_.balls, *history_, row) || !ValidateDrawNumbers(lottery_, row)) {
    return Verdict::Unsound;
  }
  return held_.insert(*number).second ? Verdict::Admitted : Verdict::PeriodHeld;
}

DrawAdmission::Verdict DrawAdmission::Admit(const EsXmlNode& record) {
  std::vector<ColumnValue> values;
  for (const EsXmlAttribute& attribute : record.Attributes())
    values.push_back({attribute.name, attribute.value});
  return Admit(values);
}

}  // namespace zorvane
