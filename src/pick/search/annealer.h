#pragma once

#include <array>
#include <string>
#include <string_view>

#include "model/environment/settings.h"
#include "model/rule/filter_item.h"
#include "platform/clock.h"

namespace zorvane {

// Decides, for one pick, which candidates are kept and when the search ends. It sees their outcomes only;
// making, keeping and restoring the numbers is its user's work. Its clock starts when it is made.
class Annealer {
 public:
  Annealer(const AnnealSettings& settings, const FilterSettings& filters);

  // True when this candidate takes the place of the kept one. The first always does.
  bool Judge(FilterOutcome outcome);
  // The kept candidate meets every requirement, or a limit is reached.
  bool IsFinished() const { return finished_; }

  int CandidateCount() const { return candidates_; }
  // How far the kept candidate is from the best outcome, from 0 to 1.
  double Distance() const { return distance_; }
  // A strict (not tolerant) item refused the kept candidate: the search ran out of tries before it found
  // one that all of them take.
  bool KeptFailsStrictItems() const { return kept_.failedCount > 0; }
  // The kept candidate's figures and trace as the picks grid reads them, after `prefix`. Empty without
  // filters.
  std::string Summary(std::string_view prefix) const;

 private:
  // One of the three figures of an outcome.
  struct Criterion {
    bool IsValid() const { return min <= max && total > 0; }

    long long total = 0;
    long long min = 0;
    long long max = 0;
    long long target = 0;
  };
  enum { kPassedScore, kToleratedCount, kToleratedScore };

  double DistanceOf(const FilterOutcome& outcome) const;
  bool Succeeds(const FilterOutcome& outcome) const;
  bool Accepts(double distance) const;

  AnnealSettings settings_;
  std::array<Criterion, 3> criteria_;
  long long strictScore_ = 0;  // Of the items that are not tolerant.
  double startTemperature_;
  double temperature_;
  SteadyClock::time_point deadline_;

  FilterOutcome kept_;
  double distance_;
  bool success_ = false;
  bool finished_ = false;
  int candidates_ = 0;
  int rejections_ = 0;  // In a row.
};

}  // namespace zorvane
