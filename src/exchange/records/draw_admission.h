#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

#include "database/sql_builders.h"
#include "model/lottery/lottery_context.h"
#include "model/table/data_set.h"

// What an import of draws may add to the history: whole draws, each period once.
namespace zorvane {

class Database;
class EsXmlNode;

// The column of the history that holds a draw's period.
inline constexpr std::string_view kPeriodColumn = "id";

// The periods that the history holds: those of the data set's rows, saved or not, and those of the stored
// rows, also where a change not yet saved deletes one or gives it another period, since that change may be
// undone. Without a database only the former. None when the database cannot be read.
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
    PeriodHeld,  // The history or an earlier draw of the same import has the period.
  };

  // What `lottery` views must outlive the admission. Without a history table no draw is admitted.
  DrawAdmission(const LotteryContext& lottery, std::set<std::int64_t> heldPeriods);

  // The values of some fields of the history, whose names are matched without regard to case; the others
  // take their defaults. An admitted draw's period counts as held from then on.
  Verdict Admit(const std::vector<ColumnValue>& values);
  // The same for an element with one attribute for each of those fields.
  Verdict Admit(const EsXmlNode& record);

 private:
  LotteryContext lottery_;
  const CTableSchema* history_;
  std::set<std::int64_t> held_;
};

}  // namespace zorvane
