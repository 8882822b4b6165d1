/*
 * Checks the drawn numbers of a history row against the ball groups of a lottery. The DrawCheck
 * constructor looks up where the result columns of the groups lie; FaultyBall then reads a row
 * through those positions and stops at the first column that fails. The free functions on rows
 * build a checker for a single call, so a loop over many rows does better to keep one.
 */
#include "expression/rule/draw_check.h"

#include <algorithm>
#include <array>
#include <span>

#include "platform/number_text.h"

namespace zorvane {

bool ValidateDrawNumbers(const LotteryContext& lottery, const CDataRow& row) {
  return !FindFaultyBall(lottery, row);
}

std::optional<std::string> FindFaultyBall(const LotteryContext& lottery, const CDataRow& row) {
  return DrawCheck(lottery).FaultyBall(row);
}

const CBallGroup* FindGroupOfColumn(const CLotteryBall& balls, std::string_view column) {
  for (const auto& group : balls.Groups()) {
    for (int position = 1; position <= group->GetResultBallCount(); ++position)
      if (group->GetColumnName(position) == column) return group.get();
  }
  return nullptr;
}

DrawCheck::DrawCheck(const LotteryContext& lottery) {
  const CTableSchema* history = lottery.schemas.FindTable(table_key::kHistory);
  hasHistory_ = history != nullptr;
  if (!history) return;
  for (const auto& group : lottery.balls.Groups()) {
    Group& checked = groups_.emplace_back(Group{group.get(), {}});
    for (int position = 1; position <= group->GetResultBallCount(); ++position) {
      std::string column = group->GetColumnName(position);
      const int place = history->PositionOfField(column);
      checked.columns.push_back({std::move(column), place});
    }
  }
}

std::optional<std::string> DrawCheck::FaultyBall(const CDataRow& row) const {
  // An empty name is still a value, so without a history table IsWhole and ValidateDrawNumbers
  // answer false for every row.
  if (!hasHistory_) return std::string();
  // A group draws a few balls, so their numbers mostly fit on the stack: a long history is checked without
  // an allocation for each of its rows.
  constexpr std::size_t kBallsOnStack = 32;
  std::array<int, kBallsOnStack> onStack;
  std::vector<int> onHeap;
  for (const auto& [group, columns] : groups_) {
    if (columns.size() > onStack.size()) onHeap.resize(columns.size());
    const std::span<int> drawn = columns.size() > onStack.size() ? std::span(onHeap) : std::span(onStack);
    // A repeat value of 0 still permits one ball of each number; with 2, the third equal ball is
    // the faulty one.
    const int mostOfOne = std::max(group->GetRepeat(), 1);
    for (std::size_t place = 0; place < columns.size(); ++place) {
      const std::optional<int> number = ScanInt(row.GetValue(columns[place].position));
      if (!number || !group->FindBallByNumber(*number)) return columns[place].name;
      drawn[place] = *number;
      // The count ends at the number just stored: what lies behind it in the buffer is unset or
      // left from an earlier group.
      if (std::count(drawn.begin(), drawn.begin() + static_cast<std::ptrdiff_t>(place) + 1, *number) >
          mostOfOne)
        return columns[place].name;
    }
  }
  return std::nullopt;
}

}  // namespace zorvane
