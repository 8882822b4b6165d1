/*
 * Runs a simulated annealing search over candidates made elsewhere, judging each by how far three
 * figures of its filter outcome lie from their targets. The constructor turns the filter settings
 * into ranges, targets and a start temperature. Judge weighs each new outcome against the kept
 * one, whose distance Accepts reads from distance_, and only then cools and checks the limits.
 */
#include "pick/search/annealer.h"

#include <fmt/printf.h>

#include <algorithm>
#include <cmath>

#include "foundation/random.h"

namespace zorvane {
namespace {

// The start temperature is at least this share of each total, and of the energy of the worst outcome exactly.
constexpr double kTemperatureShare = 0.3;

// The order must match the criterion enum and the ranges in the constructor, since one index
// serves all three.
std::array<long long, 3> FiguresOf(const FilterOutcome& outcome) {
  return {outcome.passedScore, outcome.toleratedCount, outcome.toleratedScore};
}

}  // namespace

Annealer::Annealer(const AnnealSettings& settings, const FilterSettings& filters)
    : settings_(settings),
      startTemperature_(settings.startTemperature),
      deadline_(SteadyClock::now() + std::chrono::milliseconds(settings.timeLimit)) {
  for (const CFilterItem& item : filters.items) {
    const int score = std::max(item.score, 0);
    criteria_[kPassedScore].total += score;
    criteria_[kToleratedCount].total += item.tolerant;
    (item.tolerant ? criteria_[kToleratedScore].total : strictScore_) += score;
  }
  const RequiredRange ranges[] = {filters.filterScore, filters.toleratedCount, filters.toleratedScore};
  for (std::size_t i = 0; i < criteria_.size(); ++i) {
    Criterion& criterion = criteria_[i];
    criterion.min = ranges[i].min;
    criterion.max = ranges[i].max;
    // A range with min above max switches its criterion off. Clamping could switch it on: with a
    // total of 2, the range 5 to 3 would become 2 to 2.
    if (criterion.min <= criterion.max) {
      criterion.min = std::clamp(criterion.min, 0LL, criterion.total);
      criterion.max = std::clamp(criterion.max, criterion.min, criterion.total);
    }
    criterion.target = i == kPassedScore ? criterion.max : criterion.min;
    startTemperature_ = std::max(startTemperature_, kTemperatureShare * static_cast<double>(criterion.total));
  }
  temperature_ = startTemperature_;
  kept_.toleratedCount = static_cast<int>(criteria_[kToleratedCount].total);
  kept_.toleratedScore = criteria_[kToleratedScore].total;
  distance_ = DistanceOf(kept_);
}

double Annealer::DistanceOf(const FilterOutcome& outcome) const {
  const auto figures = FiguresOf(outcome);
  double sum = 0;
  int valid = 0;
  for (std::size_t i = 0; i < criteria_.size(); ++i) {
    const Criterion& criterion = criteria_[i];
    if (!criterion.IsValid()) continue;
    // The cap keeps each share within 0 to 1. With a total of 10, a target of 10 and a figure of
    // 4, the share is 0.6.
    const long long gap = std::min(std::abs(figures[i] - criterion.target), criterion.total);
    sum += static_cast<double>(gap) / static_cast<double>(criterion.total);
    ++valid;
  }
  return valid == 0 ? 0 : sum / valid;
}

bool Annealer::Succeeds(const FilterOutcome& outcome) const {
  const auto figures = FiguresOf(outcome);
  for (std::size_t i = 0; i < criteria_.size(); ++i) {
    const Criterion& criterion = criteria_[i];
    if (criterion.IsValid() && (figures[i] < criterion.min || figures[i] > criterion.max)) return false;
  }
  return outcome.failedCount == 0;
}

bool Annealer::Accepts(double distance) const {
  // A rise of 0.3 in distance equals the start temperature, so before any cooling it is accepted
  // with a chance of exp(-1), about 0.37.
  const double energyRise = (distance - distance_) * startTemperature_ / kTemperatureShare;
  if (energyRise < 0 || (energyRise == 0 && RandomFraction() < 0.5)) return true;
  return RandomFraction() < std::exp(-energyRise / temperature_);
}

bool Annealer::Judge(FilterOutcome outcome) {
  ++candidates_;
  const double distance = DistanceOf(outcome);
  success_ = Succeeds(outcome);
  const bool keep = success_ || candidates_ == 1 || Accepts(distance);
  if (keep) {
    kept_ = std::move(outcome);
    distance_ = distance;
  }
  rejections_ = keep ? 0 : rejections_ + 1;
  // The cooling counts from the next candidate on; an interval below 1 cools after each one.
  if (candidates_ % std::max(settings_.coolingInterval, 1) == 0) temperature_ *= settings_.coolingFactor;
  // Ending at temperature zero also keeps Accepts from dividing by it, as the first candidate is
  // kept without asking Accepts.
  finished_ = success_ || rejections_ >= settings_.rejectionLimit ||
              candidates_ >= settings_.candidateLimit || temperature_ <= 0 || SteadyClock::now() >= deadline_;
  return keep;
}

std::string Annealer::Summary(std::string_view prefix) const {
  if (kept_.trace.empty()) return {};
  const auto figures = FiguresOf(kept_);
  std::string text = fmt::sprintf("%s:{[%d,%d]", prefix, int{success_}, int{kept_.failedCount == 0});
  for (std::size_t i = 0; i < criteria_.size(); ++i) {
    text += i == kPassedScore ? fmt::sprintf("[0,%d,", strictScore_) : "[0,";
    text += fmt::sprintf("%d;%d,%d;%d]", criteria_[i].total, criteria_[i].min, criteria_[i].max, figures[i]);
  }
  return text + "}" + kept_.trace;
}

}  // namespace zorvane
