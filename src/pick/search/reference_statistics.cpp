/*
 * Feeds the numbers of a task's reference draws to the shared counting routine through a callback
 * that looks up one ball by draw, group and position.
 */
#include "pick/search/reference_statistics.h"

#include "platform/number_text.h"

namespace zorvane {

bool CountReferenceStatistics(const LotteryContext& lottery, CNumberStatisticList& list,
                              const CPickTask& task, StatisticSetting setting) {
  const CTableSchema& history = *lottery.schemas.FindTable(table_key::kHistory);
  const auto read = [&](int draw, std::string_view groupCode, int position) -> std::optional<int> {
    const auto& row = task.GetReferenceAt(draw)->row;
    const CBallGroup* group = lottery.balls.FindGroupByCode(groupCode);
    // A draw without a row and an unknown group both read as a lacking number.
    if (!row || !group) return std::nullopt;
    return ScanInt(row->GetValue(history.PositionOfField(group->GetColumnName(position))));
  };
  // Without reference periods, no draws are counted.
  return CountDrawStatistics(list, task.referencePeriods > 0 ? task.GetReferenceCount() : 0, read, setting);
}

}  // namespace zorvane
