#pragma once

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

  // Reads the draws `first` to `last` and their reference draws.
  DrawFrequencies(CNumberStatisticList statistics, IReportDataSource& source, const ReportSettings& settings,
                  int first, int last);

  // By result position, with kNoBall for a cell that holds no number. Empty for the coming draw.
  std::span<const int> BallsOf(const CNumberStatisticGroup& group, int draw) const {
    return draw < 1 ? std::span<const int>() : Balls(group, draw, 1);
  }
  // Fewer than were asked for near the start of the history.
  int ReferenceCount(int draw) const;
  // Counts the reference draws of that draw. False, with every figure 0, when one of them is not whole.
  bool ParseStatParameter(int draw);
  const CNumberStatisticList& Statistics() const { return statistics_; }

 private:
  std::span<const int> Balls(const CNumberStatisticGroup& group, int firstDraw, int drawCount) const;

  CNumberStatisticList statistics_;
  StatisticSetting setting_;
  int wantedReferences_;
  int historyLength_;
  int firstRead_;
  std::vector<std::vector<int>> balls_;  // For each group of the statistics, one draw after the other.
};

}  // namespace zorvane
