#include "exchange/records/draw_admission.h"

#include <algorithm>
#include <span>
#include <string>
#include <unordered_set>

#include "database/database.h"
#include "exchange/records/records.h"
#include "expression/rule/draw_check.h"
#include "foundation/esxml.h"
#include "model/lottery/ball_model.h"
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

// The first ball column that holds anything but digits, which the check of the draw then reads as a ball of
// its group.
std::optional<std::string> FindNonNumericBall(const CLotteryBall& balls, const CTableSchema& history,
                                              const CDataRow& row) {
  for (const auto& group : balls.Groups()) {
    for (int position = 1; position <= group->GetResultBallCount(); ++position) {
      std::string column = group->GetColumnName(position);
      if (!ReadDigits(row.GetValue(history.PositionOfField(column)))) return column;
    }
  }
  return std::nullopt;
}

// Group by group, in the order of their columns.
std::vector<std::string> BallColumns(const CLotteryBall& balls) {
  std::vector<std::string> columns;
  for (const auto& group : balls.Groups()) {
    for (int position = 1; position <= group->GetResultBallCount(); ++position)
      columns.push_back(group->GetColumnName(position));
  }
  return columns;
}

// The balls of a row whose cells `cellOf` gives by their positions.
DrawBalls BallsOf(std::span<const int> positions, const auto& cellOf) {
  DrawBalls drawn;
  drawn.reserve(positions.size());
  for (const int position : positions) drawn.push_back(ToInt64(cellOf(position)));
  return drawn;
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

namespace {

// Gathers the draws of rows of the history's data set, or of the same layout.
class DrawCollector {
 public:
  DrawCollector(const CDataTable& table, const CLotteryBall& balls)
      : period_(table.FindColumn(kPeriodColumn)) {
    for (const std::string& column : BallColumns(balls)) ballPositions_.push_back(table.FindColumn(column));
  }

  void Hold(const CDataRow& row) {
    if (period_ < 1 || period_ > row.GetValueCount()) return;
    held.try_emplace(ToInt64(row.GetValue(period_)),
                     BallsOf(ballPositions_, [&](int column) { return row.GetValue(column); }));
  }
  HeldDraws held;

 private:
  int period_;
  std::vector<int> ballPositions_;
};

// Where each field of the history table is in the rows of the data set; 0 where it is not.
std::vector<int> FieldColumns(const CTableSchema& history, const CDataSet& dataSet) {
  std::vector<int> columns;
  for (const CFieldSchema& field : history.Fields()) {
    const auto found = std::ranges::find_if(dataSet.schema.columns, [&](const CDataColumn& column) {
      return EqualsNoCase(column.sourceName, field.name);
    });
    columns.push_back(found == dataSet.schema.columns.end() ? 0 : found->ordinal);
  }
  return columns;
}

}  // namespace

std::optional<HeldDraws> ReadHeldDraws(const CDataSet& history, const CLotteryBall& balls,
                                       Database* database) {
  const CDataTable& table = history.table;
  DrawCollector draws(table, balls);
  {
    const ScopedLock guard(table.Lock());
    for (int row = 1; row <= table.GetRowCount(); ++row) {
      if (const std::optional<CDataRow> values = table.GetRowAt(row)) draws.Hold(*values);
    }
  }
  if (database) {
    const std::optional<SelectResult> stored = database->Query(Statement(history.schema.name));
    if (!stored) return std::nullopt;
    for (const CDataRow& row : stored->rows) draws.Hold(row);
  }
  return std::move(draws.held);
}

std::optional<std::set<std::int64_t>> ReadHeldPeriods(const CDataSet& history, Database* database) {
  const std::optional<HeldDraws> held = ReadHeldDraws(history, CLotteryBall(), database);
  if (!held) return std::nullopt;
  std::set<std::int64_t> periods;
  for (const auto& [period, balls] : *held) periods.insert(period);
  return periods;
}

bool IsDrawDate(std::string_view text) {
  if (text.empty()) return true;
  const std::size_t blank = text.find(' ');
  return IsCalendarDate(text.substr(0, blank)) &&
         (blank == std::string_view::npos || IsTimeOfDay(text.substr(blank + 1)));
}

DrawAdmission::DrawAdmission(const LotteryContext& lottery, HeldDraws held)
    : lottery_(lottery), history_(lottery.schemas.FindTable(table_key::kHistory)), held_(std::move(held)) {
  if (!history_) return;
  for (const std::string& column : BallColumns(lottery_.balls))
    ballPositions_.push_back(history_->PositionOfField(column));
}

DrawAdmission::Verdict DrawAdmission::Refuse(Verdict verdict, std::string_view field) {
  fault_ = {.field = std::string(field)};
  if (verdict == Verdict::Repeat) ++repeats_;
  return verdict;
}

DrawAdmission::Verdict DrawAdmission::Admit(const std::vector<ColumnValue>& values) {
  if (!history_) return Refuse(Verdict::Unsound, kPeriodColumn);
  CDataRow row = history_->NewDefaultRow();
  for (int position = 1; position <= history_->GetFieldCount(); ++position) {
    const auto named = [&](const ColumnValue& item) {
      return EqualsNoCase(item.column, history_->GetField(position)->name);
    };
    // Of two values for one column the later counts, as in an insert.
    const auto found = std::ranges::find_if(values.rbegin(), values.rend(), named);
    if (found != values.rend()) row.SetValue(position, found->value);
  }
  return AdmitRow(row);
}

DrawAdmission::Verdict DrawAdmission::AdmitRow(const CDataRow& row) {
  if (!history_) return Refuse(Verdict::Unsound, kPeriodColumn);
  const int periodPosition = history_->PositionOfField(kPeriodColumn);
  const std::optional<std::int64_t> number = ReadDigits(row.GetValue(periodPosition));
  if (!number || *number < 1 || *number > history_->GetField(periodPosition)->rangeMax)
    return Refuse(Verdict::Unsound, kPeriodColumn);
  if (!IsDrawDate(row.GetValue(history_->PositionOfField(kDateColumn))))
    return Refuse(Verdict::Unsound, kDateColumn);
  std::optional<std::string> ball = FindNonNumericBall(lottery_.balls, *history_, row);
  if (!ball) ball = FindFaultyBall(lottery_, row);
  if (ball) return RefuseBall(row, *ball);
  DrawBalls balls = BallsOf(ballPositions_, [&](int position) { return row.GetValue(position); });
  const auto [held, admitted] = held_.try_emplace(*number, balls);
  if (admitted) return Verdict::Admitted;
  const bool same = !held->second.empty() && held->second == balls;
  return Refuse(same ? Verdict::Repeat : Verdict::PeriodHeld, kPeriodColumn);
}

// A ball is at fault either for its value or for being drawn too often; for the latter the column that
// holds it first is named with it.
DrawAdmission::Verdict DrawAdmission::RefuseBall(const CDataRow& row, const std::string& column) {
  Refuse(Verdict::Unsound, column);
  const CBallGroup* group = FindGroupOfColumn(lottery_.balls, column);
  if (!group) return Verdict::Unsound;
  const auto ballIn = [&](const std::string& name) {
    return ScanInt(row.GetValue(history_->PositionOfField(name)));
  };
  const std::optional<int> drawn = ballIn(column);
  fault_.outOfRange = !drawn || !group->FindBallByNumber(*drawn);
  for (int position = 1; !fault_.outOfRange && position <= group->GetResultBallCount(); ++position) {
    std::string earlier = group->GetColumnName(position);
    if (earlier == column) break;
    if (ballIn(earlier) == drawn) {
      fault_.repeatOf = std::move(earlier);
      break;
    }
  }
  return Verdict::Unsound;
}

ChangeAdmission AdmitChanges(const CDataSet& history, const LotteryContext& lottery, Database* database,
                             int changeTag) {
  const CDataTable& table = history.table;
  std::optional<PendingChanges> pending;
  {
    const ScopedLock guard(table.Lock());
    pending.emplace(history, changeTag);
  }
  if (pending->Empty()) return {};
  // Read without holding the table, from which the window paints meanwhile.
  std::optional<SelectResult> stored;
  if (database && !(stored = database->Query(Statement(history.schema.name)))) return {.judged = false};
  DrawCollector others(table, lottery.balls);
  // Room for every draw from the start: growing a large table of them would walk all that it holds again.
  others.held.reserve(static_cast<std::size_t>(table.GetRowCount()) + (stored ? stored->rows.size() : 0));
  std::vector<int> places;
  std::unordered_set<std::string> touchedStored;
  {
    const ScopedLock guard(table.Lock());
    if (table.GetRevision() != pending->Revision()) pending.emplace(history, changeTag);
    for (int rowNumber = 1; rowNumber <= table.GetRowCount(); ++rowNumber) {
      if (pending->Stores(rowNumber)) continue;
      if (const std::optional<CDataRow> values = table.GetRowAt(rowNumber)) others.Hold(*values);
    }
    // A stored row that a change replaces or deletes holds nothing once the changes are saved.
    if (stored) {
      for (const CDataRow& row : stored->rows) {
        std::string key = table.MakeRowKey(row);
        if (!pending->Touches(key)) {
          others.Hold(row);
        } else {
          touchedStored.insert(std::move(key));
        }
      }
    }
    places = pending->Places();
  }
  const CChangeJournal& journal = history.journal;
  const auto rowOf = [&](int place) {
    CDataRow row;
    journal.ReadChange(place, [&](const CChangeEntry& change) { row = *change.newRow; });
    return row;
  };
  const CTableSchema* historyTable = lottery.schemas.FindTable(table_key::kHistory);
  if (places.empty()) return {};
  if (!historyTable)
    return {.refused = RefusedChange{rowOf(places.front()), DrawAdmission::Verdict::Unsound, {}}};
  const std::vector<int> fieldColumns = FieldColumns(*historyTable, history);
  const CDataRow defaults = historyTable->NewDefaultRow();
  CDataRow fields;  // Kept from row to row, so that its cells keep their memory.
  DrawAdmission draws(lottery, std::move(others.held));
  for (const int place : places) {
    DrawAdmission::Verdict verdict = DrawAdmission::Verdict::Admitted;
    journal.ReadChange(place, [&](const CChangeEntry& change) {
      // An update of a row that the database no longer holds stores nothing: the save finds no row for it
      // and asks about it. Judged against a draw that another program stored in its place, it would be
      // refused for a period that the user neither typed nor sees twice.
      if (stored && change.kind == ChangeKind::Update && change.oldRow &&
          !touchedStored.contains(change.oldRow->key)) {
        return;
      }
      fields = defaults;
      for (std::size_t field = 0; field < fieldColumns.size(); ++field) {
        if (fieldColumns[field] > 0)
          fields.SetValue(static_cast<int>(field) + 1, change.newRow->GetValue(fieldColumns[field]));
      }
      verdict = draws.AdmitRow(fields);
    });
    if (verdict != DrawAdmission::Verdict::Admitted)
      return {.refused = RefusedChange{rowOf(place), verdict, draws.Fault()}};
  }
  return {};
}

DrawAdmission::Verdict DrawAdmission::Admit(const EsXmlNode& record) {
  std::vector<ColumnValue> values;
  for (const EsXmlAttribute& attribute : record.Attributes())
    values.push_back({attribute.name, attribute.value});
  return Admit(values);
}

}  // namespace zorvane
