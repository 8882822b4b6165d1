#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/pick/number_list.h"

namespace zorvane {

class CLotteryPrize;

// How often one prize was won.
struct CPrizeStatisticsItem {
  std::string code;
  std::string name;
  std::string text;
  int periodCount = 0;  // In the current target period.
  int allPeriodsCount = 0;
};

// The prizes of one game class.
struct CPrizeStatisticsClass {
  std::string code;
  std::string name;
  std::string text;
  std::vector<CPrizeStatisticsItem> items;

  CPrizeStatisticsItem* FindItem(std::string_view prizeCode) { return ElementWithCode(items, prizeCode); }
};

// The bets and wins of a pick or tally run. It belongs to the run's worker thread.
struct CPrizeStatistics {
  std::vector<CPrizeStatisticsClass> classes;
  int periodBetCount = 0;
  int allPeriodsBetCount = 0;
  // Grouped (compound) picks among those bets. Their prizes are never counted, so a summary of bets that hold
  // one shows no prize counts at all.
  int periodGroupedCount = 0;
  int allPeriodsGroupedCount = 0;
  // 0: the run writes no summary rows. Positive: the summary multiplies each count by it.
  int betFactor = -1;

  CPrizeStatisticsClass* FindClass(std::string_view code) { return ElementWithCode(classes, code); }

  void CountBet(bool grouped = false);
  // Sets the counts of the current period back to 0; those over all periods stay.
  void EndPeriod();
  // A count as a summary row shows it: "3", or "3*2=6" with a bet factor of 2.
  std::string FormatCount(int count) const;
};

// A class for each game class and an item for each prize, all at 0.
CPrizeStatistics MakePrizeStatistics(const CLotteryPrize& prizes);

}  // namespace zorvane
