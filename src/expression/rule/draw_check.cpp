#include "expression/rule/draw_check.h"

#include <algorithm>

#include "platform/number_text.h"

namespace zorvane {
namespace {

bool HoldsValidDraw(const CBallGroup& group, const CTableSchema& history, const CDataRow& row) {
  std::vector<int> drawn;
  for (int position = 1; position <= group.GetResultBallCount(); ++position) {
    const std::optional<int> number =
        ScanInt(row.GetValue(history.PositionOfField(group.GetColumnName(position))));
    if (!number || !group.FindBallByNumber(*number)) return false;
    drawn.push_back(*number);
    if (std::ranges::count(drawn, *number) > std::max(group.GetRepeat(), 1)) return false;
  }
  return true;
}

}  // namespace

bool ValidateDrawNumbers(const LotteryContext& lottery, const CDataRow& row) {
  const CTableSchema* history = lottery.schemas.FindTable(table_key::kHistory);
  return history && std::ranges::all_of(lottery.balls.Groups(), [&](const auto& group) {
           return HoldsValidDraw(*group, *history, row);
         });
}

}  // namespace zorvane
