#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/table/data_row.h"
#include "model/table/value_class.h"

namespace zorvane {

enum class Relation {
  Unprepared = 0,  // Holds for every row.
  Equal = 1,
  NotEqual = 2,
  Greater = 3,
  GreaterOrEqual = 4,
  Less = 5,
  LessOrEqual = 6,
  Like = 7,
  LikeExact = 8,
};

// "=" or "==", "!=", ">", ">=", "<", "<=", "like" and "LIKE"; none for any other text.
std::optional<Relation> ParseRelation(std::string_view text);

// "Column v stands in relation r to the value d". The short names are those of the text form.
struct CCondition {
  bool Holds(const CDataRow& row) const;

  std::string v;
  std::string r;
  std::string d;
  // Only the like relations read these two.
  bool vc = false;  // The text v itself is matched in place of the cell.
  bool dc = true;   // d is a pattern even on a column that holds no text.

  // Filled by CConditionTable::Prepare and never saved.
  int column = 0;
  Relation relation = Relation::Unprepared;
  ValueClass valueClass = ValueClass::Text;
  std::int64_t orderNumber = 0;  // Of d.
};

struct CConditionGroup {
  // A group never holds the same condition twice. The reference is good until the next addition.
  CCondition& FindOrAddCondition(std::string_view v, std::string_view r, std::string_view d, bool vc = false,
                                 bool dc = true);

  std::vector<CCondition> conditions;
};

enum class AndOr {
  Unset = 0,
  AndOfOrs = 1,  // Every group needs one condition that holds.
  OrOfAnds = 2,  // One group needs all its conditions to hold.
};

// Where a named column stands in the rows to be tested, and how it is read.
struct ColumnBinding {
  int column;
  ValueClass valueClass;
};
using ColumnFinder = std::function<std::optional<ColumnBinding>(std::string_view name)>;

// Says which rows are wanted: a where clause, a grid's filter, a search. A plain value without a lock.
struct CConditionTable {
  explicit CConditionTable(AndOr mode = AndOr::Unset) : andor(mode) {}

  // The reference is good until the next group is added.
  CConditionGroup& AddGroup() { return groups.emplace_back(); }
  void RemoveEmptyGroups();

  // Replaces the groups, and the mode when the text names one. False, with no groups, when the mode is then
  // neither of the two. A text that does not parse is no failure: what could be read of it counts.
  bool Load(std::string_view text);
  // Equal tables give equal texts.
  std::string Save() const;

  // Binds the conditions to columns. False without groups or mode, and for an unknown column or relation.
  [[nodiscard]] bool Prepare(const ColumnFinder& findColumn);
  // Tests a row against the prepared conditions. Without groups or mode every row passes.
  bool Matches(const CDataRow& row) const;

  AndOr andor;
  std::vector<CConditionGroup> groups;
};

}  // namespace zorvane
