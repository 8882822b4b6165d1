#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "database/embedded/micro_table_guard.h"
#include "model/table/condition_table.h"

namespace zorvane {

// Finds the rows that a where clause wants, and reads as few files as it can. In a clause of one group, the
// conditions on key columns are decided from the files' names, and equalities on the first key columns
// leave the other files unvisited.
class RowFinder {
 public:
  enum class Need { Keys, Rows };
  // Gets the whole row only with Need::Rows, and may change it. False ends the walk as a failure.
  using Visitor = std::function<bool(std::string_view key, CDataRow& row)>;

  // None for an unknown column or relation, and when "and" joins two different equalities on one key column.
  static std::optional<RowFinder> Plan(const CMicroTable& table, CConditionTable where);

  bool WantsEveryRow() const { return where_.groups.empty(); }

  // From the last row of the table to the first. The visitor may rewrite or delete its row. False when a row
  // that had to be read is damaged.
  [[nodiscard]] bool ForEach(const CMicroTableGuard& rows, Need need, const Visitor& visit) const;
  // The same for a visitor that leaves the table as it is, in one walk through the row files. A row that had
  // to be read and is damaged is left out and given to `unreadable`. It may have visited rows before it
  // fails.
  using UnreadableRow = std::function<void(std::string_view key)>;
  [[nodiscard]] bool Read(const CMicroTableGuard& rows, Need need, const Visitor& visit,
                          const UnreadableRow& unreadable) const;

 private:
  enum class Verdict { Unwanted, Wanted, DependsOnRow };

  explicit RowFinder(CConditionTable where) : where_(std::move(where)), keyConditions_(where_.andor) {}

  void CopyKeyConditions(const CMicroTable& table);
  bool FixKeyPrefix(const CMicroTable& table);
  Verdict JudgeKey(const CMicroTable& table, std::string_view key, CDataRow& keyRow) const;
  bool Visit(const CMicroTable& table, std::string_view key, const CMicroTableGuard::RowReader& read,
             Need need, CDataRow& keyRow, const Visitor& visit, const UnreadableRow* unreadable) const;

  CConditionTable where_;
  CConditionTable keyConditions_;  // No group when the names decide nothing.
  bool keyOnly_ = false;           // They are all of the conditions.
  // What every wanted key starts with; none when no key can hold the values asked for.
  std::optional<std::string> keyPrefix_ = "";
};

}  // namespace zorvane
