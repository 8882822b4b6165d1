#include "expression/rule/draw_check.h"

#include <algorithm>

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
  if (!hasHistory_) return std::string();
  std::vector<int> drawn;
  for (const auto& [group, columns] : groups_) {
    drawn.clear();
    for (const Column& column : columns) {
      const std::optional<int> number = ScanInt(row.GetValue(column.position));
      if (!number || !group->FindBallByNumber(*number)) return column.name;
      drawn.push_back(*number);
      if (std::ranges::count(drawn, *number) > std::max(group->GetRepeat(), 1)) return column.name;
    }
  }
  return std::nullopt;
}

}  // namespace zorvane
