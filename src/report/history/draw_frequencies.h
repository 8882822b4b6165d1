#pragma once

#include <atomic>
#include <span>
#include <vector>

#include "model/statistics/number_statistic.h"
#include "report/history/report_settings.h"
#include "zorvane/report.h"

namespace zorvane {

// The draws that one fill of a report needs, read into integers once, and the frequencies of the numbers
// before any of them. Draws count from 1, the newest first; 0 is the coming one.
class DrawFrequencies {
 public:
  static constexpr int kNoBall = -1;

  // Reads the draws `first` to `last` and their reference draws, and counts the reference draws of each of
  // them: where each hit counts alike, from the draws of the row before, else each afresh, spread over the
  // processor's cores when there are enough of them, and otherwise when ParseStatParameter asks.
  // `counted`, when given, grows by one for each draw counted, from any thread.
  DrawFrequencies(CNumberStatisticList statistics, IReportDataSource& source, const ReportSettings& settings,
                  int first, int last, std::atomic<int>* counted = nullptr);

  // By result position, with kNoBall for a cell that holds no number. Empty for the coming draw.
  std::span<const int> BallsOf(const CNumberStatisticGroup& group, int draw) const {
    return draw < 1 ? std::span<const int>() : Balls(group, draw, 1);
  }
  // Fewer than were asked for near the start of the history.
  int ReferenceCount(int draw) const;
  // Makes the statistics those of that draw's reference draws. False, with every figure 0, when one of them
  // is not whole.
  bool ParseStatParameter(int draw);
  const CNumberStatisticList& Statistics() const { return statistics_; }

 private:
  struct Counted {
    CNumberStatisticList statistics;
    bool whole = false;
  };

  std::span<const int> Balls(const CNumberStatisticGroup& group, int firstDraw, int drawCount) const;
  // Into `counted`, a copy of the statistics, whose figures it overwrites.
  bool Count(int draw, CNumberStatisticList& counted) const;
  std::size_t WorkersFor(int first, int last) const;
  void CountAll(int first, int last);
  void CountInTurn();

  CNumberStatisticList statistics_;
  StatisticSetting setting_;
  int wantedReferences_;
  int historyLength_;
  int firstRead_;
  std::vector<std::vector<int>> balls_;  // For each group of the statistics, one draw after the other.
  int firstCounted_ = 0;
  std::vector<Counted> counted_;  // From the draw `firstCounted_` on.
  std::atomic<int>* countedDraws_;
};

}  // namespace zorvane
