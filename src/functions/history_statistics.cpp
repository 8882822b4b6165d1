#include "functions/history_statistics.h"

#include <algorithm>
#include <vector>

#include "model/lottery/ball_model.h"

namespace zorvane {

bool CountHistoryStatistics(CNumberStatisticList& list, const IFilterContext& history, int count,
                            int firstDraw, StatisticSetting setting) {
  const int drawCount = firstDraw < 1 ? 0 : std::min(count, history.GetHistoryCount() - (firstDraw - 1));
  bool counted = !list.groups.empty();
  for (CNumberStatisticGroup& statistics : list.groups) {
    const CBallGroup* group = history.GetLanguage().lottery.FindGroupByCode(statistics.code);
    std::vector<int> draws;
    for (int offset = 0; group && offset < drawCount; ++offset) {
      std::vector<int> numbers = history.GetHistoryNumbers(firstDraw + offset, *group);
      numbers.resize(statistics.resultCount, kNoBall);
      draws.insert(draws.end(), numbers.begin(), numbers.end());
    }
    counted &= CountDrawStatistics(statistics, draws, setting) && group;
  }
  return counted;
}

}  // namespace zorvane
