#include "model/statistics/prize_statistics.h"

#include <fmt/format.h>

#include "model/lottery/prize_model.h"

namespace zorvane {

void CPrizeStatistics::CountBet(bool grouped) {
  ++periodBetCount;
  ++allPeriodsBetCount;
  periodGroupedCount += grouped;
  allPeriodsGroupedCount += grouped;
}

void CPrizeStatistics::EndPeriod() {
  periodBetCount = 0;
  periodGroupedCount = 0;
  for (CPrizeStatisticsClass& gameClass : classes) {
    for (CPrizeStatisticsItem& item : gameClass.items) item.periodCount = 0;
  }
}

std::string CPrizeStatistics::FormatCount(int count) const {
  if (betFactor <= 0) return std::to_string(count);
  return fmt::format("{}*{}={}", count, betFactor, std::int64_t{count} * betFactor);
}

CPrizeStatistics MakePrizeStatistics(const CLotteryPrize& prizes) {
  CPrizeStatistics statistics;
  for (int i = 1; i <= prizes.GetGameClassCount(); ++i) {
    const CGameClass& game = *prizes.GetGameClassAt(i);
    CPrizeStatisticsClass entry{game.GetCode(), game.GetName(), game.GetText()};
    for (int k = 1; k <= game.GetPrizeCount(); ++k) {
      const CPrize& prize = *game.GetPrizeAt(k);
      entry.items.push_back({prize.GetCode(), prize.GetName(), prize.GetText()});
    }
    statistics.classes.push_back(std::move(entry));
  }
  return statistics;
}

}  // namespace zorvane
