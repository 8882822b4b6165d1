#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "database/sql_builders.h"
#include "exchange/records/draw_fault.h"
#include "model/lottery/lottery_context.h"
#include "model/table/data_set.h"

// What an import of draws may add to the history: whole draws, each period once.
namespace zorvane {

class Database;
class EsXmlNode;

// The column of the history that holds a draw's period.
inline constexpr std::string_view kPeriodColumn = "id";

// The balls of a draw, group by group in the order of their columns. Empty where they are not known.
using DrawBalls = std::vector<std::int64_t>;
// The draws that the history holds, by period; of two rows of one period the first counts.
using HeldDraws = std::unordered_map<std::int64_t, DrawBalls>;

// The draws that the history holds: those of the data set's rows, saved or not, and those of the stored
// rows, also where a change not yet saved deletes one or gives it another period, since that change may be
// undone. Without a database only the former. None when the database cannot be read.
std::optional<HeldDraws> ReadHeldDraws(const CDataSet& history, const CLotteryBall& balls,
                                       Database* database);
// Their periods alone.
std::optional<std::set<std::int64_t>> ReadHeldPeriods(const CDataSet& history, Database* database);

// Whether the text is a date, year first, optionally with a time of day after a blank; an empty one, which
// a new row starts with, counts as none given.
bool IsDrawDate(std::string_view text);

// Judges the draws of one import in the order in which they come.
class DrawAdmission {
 public:
  enum class Verdict {
    Admitted,
    Unsound,     // A period that is no positive whole number, no date, or balls that are no draw.
    PeriodHeld,  // The history or an earlier draw of the same import has the period with other balls.
    Repeat,      // It has the period with the same balls: the draw is there already.
  };

  // What `lottery` views must outlive the admission. Without a history table no draw is admitted.
  // A period held without its balls counts as held with others.
  DrawAdmission(const LotteryContext& lottery, HeldDraws held);

  // The values of some fields of the history, whose names are matched without regard to case; the others
  // take their defaults. An admitted draw counts as held from then on.
  Verdict Admit(const std::vector<ColumnValue>& values);
  // The same for an element with one attribute for each of those fields.
  Verdict Admit(const EsXmlNode& record);
  // The same for a row of the history table, with a value for each field.
  Verdict AdmitRow(const CDataRow& row);

  // What the last draw not admitted was refused for.
  const DrawFault& Fault() const { return fault_; }
  const std::string& FaultyField() const { return fault_.field; }
  // How many draws were repeats.
  int RepeatCount() const { return repeats_; }

 private:
  Verdict Refuse(Verdict verdict, std::string_view field);
  Verdict RefuseBall(const CDataRow& row, const std::string& column);

  LotteryContext lottery_;
  const CTableSchema* history_;
  std::vector<int> ballPositions_;
  HeldDraws held_;
  DrawFault fault_;
  int repeats_ = 0;
};

// A new or changed row of the history that a save would store and an import would refuse.
struct RefusedChange {
  CDataRow row;
  DrawAdmission::Verdict verdict = DrawAdmission::Verdict::Unsound;
  DrawFault fault;
};

struct ChangeAdmission {
  bool judged = true;  // False when the stored rows could not be read.
  std::optional<RefusedChange> refused;
};

// Judges the rows that the changes with that tag would store, in the table's order, as an import judges its
// draws: against each other, the table's other rows, and the rows that the database holds at this moment
// apart from those that the changes replace or delete. An update of a row that the database no longer holds
// would store nothing, and is left to the save, which asks about it. The first row refused, if any.
ChangeAdmission AdmitChanges(const CDataSet& history, const LotteryContext& lottery, Database* database,
                             int changeTag);

}  // namespace zorvane
