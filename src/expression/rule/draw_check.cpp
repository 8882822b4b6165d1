#include "expression/rule/draw_check.h"

#include <algorithm>

#include "platform/number_text.h"

namespace zorvane {
namespace {

std::optional<std::string> FaultyBallOf(const CBallGroup& group, const CTableSchema& history,
                                        const CDataRow& row) {
  std::vector<int> drawn;
  for (int position = 1; position <= group.GetResultBallCount(); ++position) {
    const std::string column = group.GetColumnName(position);
    const std::optional<int> number = ScanInt(row.GetValue(history.PositionOfField(column)));
    if (!number || !group.FindBallByNumber(*number)) return column;
    drawn.push_back(*number);
    if (std::ranges::count(drawn, *number) > std::max(group.GetRepeat(), 1)) return column;
  }
  return std::nullopt;
}

}  // namespace

bool ValidateDrawNumbers(const LotteryContext& lottery, const CDataRow& row) {
  return !FindFaultyBall(lottery, row);
}

std::optional<std::string> FindFaultyBall(const LotteryContext& lottery, const CDataRow& row) {
  const CTableSchema* history = lottery.schemas.FindTable(table_key::kHistory);
  if (!history) return std::string();
  for (const auto& group : lottery.balls.Groups()) {
    if (std::optional<std::string> column = FaultyBallOf(*group, *history, row)) return column;
  }
  return std::nullopt;
}

}  // namespace zorvane
