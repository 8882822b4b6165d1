/*
 * Decides which rows of a table a where clause wants, from their keys where it can and from the
 * rows themselves where it can't. Plan copies the conditions on key columns and joins equalities
 * into a key prefix. ForEach and Read then pass the keys with that prefix to Visit, which asks
 * JudgeKey for a verdict and reads the row only when the verdict or the caller's need calls for
 * it.
 */
#include "database/embedded/row_finder.h"

#include <algorithm>
#include <iterator>
#include <map>

namespace zorvane {

std::optional<RowFinder> RowFinder::Plan(const CMicroTable& table, CConditionTable where) {
  where.RemoveEmptyGroups();
  if (!where.groups.empty() && !table.PrepareConditions(where)) return std::nullopt;
  RowFinder finder(std::move(where));
  // Several groups leave keyConditions_ empty, and JudgeKey then answers DependsOnRow for each
  // key.
  if (finder.where_.groups.size() == 1) finder.CopyKeyConditions(table);
  if (!finder.keyConditions_.groups.empty() && !finder.FixKeyPrefix(table)) return std::nullopt;
  return finder;
}

void RowFinder::CopyKeyConditions(const CMicroTable& table) {
  const std::vector<CCondition>& all = where_.groups.front().conditions;
  CConditionGroup onKey;
  std::ranges::copy_if(all, std::back_inserter(onKey.conditions), [&](const CCondition& condition) {
    return table.GetColumnAt(condition.column).KeyWidth() > 0;
  });
  keyOnly_ = onKey.conditions.size() == all.size();
  if (!onKey.conditions.empty()) keyConditions_.groups.push_back(std::move(onKey));
}

bool RowFinder::FixKeyPrefix(const CMicroTable& table) {
  const bool allMustHold = where_.andor == AndOr::OrOfAnds || where_.groups.front().conditions.size() == 1;
  if (!allMustHold) return true;
  std::map<int, std::string_view> fixedValues;
  for (const CCondition& condition : keyConditions_.groups.front().conditions) {
    if (condition.relation != Relation::Equal) continue;
    // The first value of a column stays in the map: a='1' and a='2' compares '2' with '1' and
    // fails the plan, while a repeated a='1' passes.
    if (fixedValues.try_emplace(condition.column, condition.d).first->second != condition.d) return false;
  }
  if (table.GetTotalKeyLength() > CMicroTable::kMaxNameLength) return true;
  for (int position = 1; position <= table.GetColumnCount() && keyPrefix_; ++position) {
    const CMicroColumn& column = table.GetColumnAt(position);
    if (column.KeyWidth() == 0) continue;
    // A later part would stand behind unknown characters. With key columns a, b, c and equalities
    // on a and c, the prefix holds a's part alone, and JudgeKey checks c.
    if (!fixedValues.contains(position)) break;
    const auto part = column.EncodeKeyPart(fixedValues[position]);
    // A value without a key part ends the loop with no prefix; both walks then succeed without a
    // visit.
    keyPrefix_ = part ? std::optional(*keyPrefix_ + *part) : std::nullopt;
  }
  return true;
}

// Under "and" a failed key condition settles the row as unwanted; under "or" a met one settles it
// as wanted. The opposite outcome settles it only if keyOnly_. For a='1' or b='2' with only a in
// the key, a key with a=1 is Wanted and one with a=3 DependsOnRow.
RowFinder::Verdict RowFinder::JudgeKey(const CMicroTable& table, std::string_view key,
                                       CDataRow& keyRow) const {
  if (WantsEveryRow()) return Verdict::Wanted;
  if (keyConditions_.groups.empty()) return Verdict::DependsOnRow;
  const bool joinedByAnd = where_.andor == AndOr::OrOfAnds;
  // A row that is looked up by its whole key is judged by its values, which may be longer than their parts.
  if (joinedByAnd && keyPrefix_ == key) return Verdict::DependsOnRow;
  table.RowFromKey(keyRow, key);
  if (keyConditions_.Matches(keyRow))
    return keyOnly_ || !joinedByAnd ? Verdict::Wanted : Verdict::DependsOnRow;
  return keyOnly_ || joinedByAnd ? Verdict::Unwanted : Verdict::DependsOnRow;
}

bool RowFinder::Visit(const CMicroTable& table, std::string_view key, const CMicroTableGuard::RowReader& read,
                      Need need, CDataRow& keyRow, const Visitor& visit,
                      const UnreadableRow* unreadable) const {
  const Verdict verdict = JudgeKey(table, key, keyRow);
  if (verdict == Verdict::Unwanted) return true;
  if (verdict == Verdict::Wanted && need == Need::Keys) return visit(key, keyRow);
  auto row = read();
  if (!row && unreadable) (*unreadable)(key);
  // Without `unreadable` a damaged row ends the walk as a failure; with it the walk goes on.
  if (!row) return unreadable != nullptr;
  return (verdict == Verdict::DependsOnRow && !where_.Matches(*row)) || visit(key, *row);
}

bool RowFinder::ForEach(const CMicroTableGuard& rows, Need need, const Visitor& visit) const {
  if (!keyPrefix_) return true;
  // The keys are listed before the first visit, so a visitor that deletes its row doesn't disturb
  // the walk.
  const auto keys = rows.ListKeys(*keyPrefix_);
  if (!keys) return false;
  CDataRow keyRow = rows.Table().NewRow();
  return std::all_of(keys->rbegin(), keys->rend(), [&](const std::string& key) {
    return Visit(
        rows.Table(), key, [&] { return rows.ReadRow(key); }, need, keyRow, visit, nullptr);
  });
}

bool RowFinder::Read(const CMicroTableGuard& rows, Need need, const Visitor& visit,
                     const UnreadableRow& unreadable) const {
  if (!keyPrefix_) return true;
  CDataRow keyRow = rows.Table().NewRow();
  return rows.WalkRows(*keyPrefix_, [&](std::string_view key, const CMicroTableGuard::RowReader& read) {
    return Visit(rows.Table(), key, read, need, keyRow, visit, &unreadable);
  });
}

}  // namespace zorvane
