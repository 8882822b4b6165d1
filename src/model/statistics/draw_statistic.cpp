#include "model/statistics/draw_statistic.h"

#include <algorithm>
#include <array>
#include <limits>
#include <numeric>
#include <optional>
#include <vector>

namespace zorvane {
namespace {

// The weights of the methods from 2 up are counted in thousandths.
constexpr int kFineUnit = 1000;

// The nested windows over a number of draws, and what a hit weighs in them.
class Weighting {
 public:
  // At least one draw, and a method of at least 1.
  Weighting(StatisticSetting setting, int drawCount)
      : drawCount_(drawCount),
        method_(std::min(setting.method, StatisticSetting::kMaxMethod)),
        unit_(method_ == 1 ? 1 : kFineUnit) {
    const int wanted = std::clamp(setting.passes, 1, StatisticSetting::kMaxPasses);
    step_ = std::max(drawCount / wanted, 1);
    passes_ = std::min(wanted, (drawCount - 1) / step_ + 1);
  }

  // The same as WeightOfHit(age, 1, 1) for every age from 0 up, one after the other. A hit's weight in a pass
  // falls by the same amount from one draw to the next, so it is kept as a quotient and a remainder, and a
  // long history costs no division for each draw.
  class UnorderedWeights {
   public:
    explicit UnorderedWeights(const Weighting& weighting) : passes_(weighting.passes_) {
      const std::int64_t scale = std::int64_t{weighting.unit_} * weighting.method_;
      for (int pass = 0; pass < passes_; ++pass) {
        Window& window = windows_[pass];
        window.length = weighting.drawCount_ - pass * weighting.step_;
        window.quotient = scale;  // (length - 0) * scale / length
        window.remainder = 0;
        window.fall = scale / window.length;
        window.fallRemainder = scale % window.length;
      }
    }

    // For the next age, beginning at 0.
    std::int64_t Next() {
      std::int64_t sum = 0;
      for (int pass = 0; pass < passes_; ++pass) {
        Window& window = windows_[pass];
        if (age_ >= window.length) break;
        sum += std::max<std::int64_t>(window.quotient, 1) * (passes_ - pass);
        window.quotient -= window.fall;
        window.remainder -= window.fallRemainder;
        if (window.remainder < 0) {
          window.remainder += window.length;
          --window.quotient;
        }
      }
      ++age_;
      return sum;
    }

   private:
    struct Window {
      std::int64_t length = 0;
      std::int64_t quotient = 0;
      std::int64_t remainder = 0;
      std::int64_t fall = 0;
      std::int64_t fallRemainder = 0;
    };

    int passes_;
    int age_ = 0;
    std::array<Window, StatisticSetting::kMaxPasses> windows_{};
  };

  StatisticSetting Setting() const { return {method_, passes_}; }

  // Summed over the passes. The hit stands `part` of `parts` of the way through a draw that has `age`
  // newer ones before it.
  std::int64_t WeightOfHit(int age, int part, int parts) const {
    std::int64_t sum = 0;
    for (int pass = 0; pass < passes_; ++pass) {
      const std::int64_t window = drawCount_ - pass * step_;
      if (age >= window) break;
      const std::int64_t weight = ((window - age - 1) * parts + part) * unit_ * method_ / (window * parts);
      sum += std::max<std::int64_t>(weight, 1) * (passes_ - pass);
    }
    return sum;
  }

  int Mean(std::int64_t sum) const {
    const int divisor = unit_ * passes_ * (passes_ + 1) / 2;
    return static_cast<int>((sum + divisor / 2) / divisor);
  }

 private:
  int drawCount_;
  int method_;
  int unit_;
  int step_;
  int passes_;
};

// Where each ball's statistic stands in its group, found by the ball's number without a search.
class BallSlots {
 public:
  explicit BallSlots(const CNumberStatisticGroup& group) : group_(group) {
    if (group.statistics.empty()) return;
    const auto [lowest, highest] = std::ranges::minmax(group.statistics, {}, &CNumberStatistic::GetNumber);
    lowest_ = lowest.GetNumber();
    if (std::int64_t{highest.GetNumber()} - lowest_ >= kMostSlots) return;
    slots_.assign(static_cast<std::size_t>(std::int64_t{highest.GetNumber()} - lowest_ + 1), kNone);
    for (std::size_t slot = 0; slot < group.statistics.size(); ++slot) {
      std::size_t& place = slots_[group.statistics[slot].GetNumber() - lowest_];
      if (place == kNone) place = slot;  // The first of a number, as FindByNumber would find it.
    }
  }

  std::optional<std::size_t> Of(int number) const {
    if (slots_.empty()) {
      const CNumberStatistic* statistic = group_.FindByNumber(number);
      if (!statistic) return std::nullopt;
      return static_cast<std::size_t>(statistic - group_.statistics.data());
    }
    const auto index = static_cast<std::size_t>(std::int64_t{number} - lowest_);
    if (index >= slots_.size() || slots_[index] == kNone) return std::nullopt;
    return slots_[index];
  }

 private:
  static constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();
  static constexpr std::int64_t kMostSlots = 4096;  // Wider numberings are searched.

  const CNumberStatisticGroup& group_;
  std::int64_t lowest_ = 0;
  std::vector<std::size_t> slots_;
};

bool CountsAnything(StatisticSetting setting, int drawCount) { return drawCount >= 1 && setting.method >= 1; }

void Store(CNumberStatistic& statistic, int index, int value) {
  statistic.SetFirstValue(value, index);
  statistic.SetSecondValue(value, index);
}

void ClearValues(CNumberStatisticGroup& group) {
  for (CNumberStatistic& statistic : group.statistics) {
    for (int index = 0; index < statistic.GetValueCount(); ++index) Store(statistic, index, 0);
  }
}

bool ReadDraws(const CNumberStatisticGroup& group, int drawCount, const DrawReader& read,
               std::vector<int>& draws) {
  draws.clear();
  for (int draw = 1; draw <= drawCount; ++draw) {
    for (int position = 1; position <= group.resultCount; ++position) {
      const std::optional<int> number = read(draw, group.code, position);
      if (!number) return false;
      draws.push_back(*number);
    }
  }
  return true;
}

}  // namespace

StatisticSetting EffectiveSetting(StatisticSetting setting, int drawCount) {
  return CountsAnything(setting, drawCount) ? Weighting(setting, drawCount).Setting()
                                            : StatisticSetting{0, 0};
}

bool CountDrawStatistics(CNumberStatisticGroup& group, std::span<const int> draws, StatisticSetting setting) {
  ClearValues(group);
  const int positions = group.resultCount;
  if (positions < 1) return false;
  const int drawCount = static_cast<int>(draws.size() / positions);
  if (!CountsAnything(setting, drawCount)) return true;

  const Weighting weighting(setting, drawCount);
  const std::size_t valueCount = positions + 1;
  const BallSlots slots(group);
  std::vector<std::int64_t> sums(group.statistics.size() * valueCount);
  std::int64_t* const firstSum = sums.data();
  Weighting::UnorderedWeights unordered(weighting);
  const int* number = draws.data();
  for (int age = 0; age < drawCount; ++age) {
    std::int64_t weight = unordered.Next();
    for (int position = 1; position <= positions; ++position) {
      const std::optional<std::size_t> slot = slots.Of(*number++);
      if (!slot) return false;
      if (group.ordered) weight = weighting.WeightOfHit(age, position, positions);
      firstSum[*slot * valueCount + position] += weight;
    }
  }
  // The figure over all positions sums those at each position.
  for (std::int64_t* ball = firstSum; ball != firstSum + sums.size(); ball += valueCount)
    ball[0] = std::accumulate(ball + 1, ball + valueCount, std::int64_t{0});

  const std::int64_t* sum = firstSum;
  for (CNumberStatistic& statistic : group.statistics) {
    for (int index = 0; index <= positions; ++index) Store(statistic, index, weighting.Mean(*sum++));
  }
  return true;
}

bool CountDrawStatistics(CNumberStatisticList& list, int drawCount, const DrawReader& read,
                         StatisticSetting setting) {
  for (CNumberStatisticGroup& group : list.groups) ClearValues(group);
  if (list.groups.empty()) return false;
  if (!CountsAnything(setting, drawCount)) return true;
  std::vector<int> draws;
  for (CNumberStatisticGroup& group : list.groups) {
    if (!ReadDraws(group, drawCount, read, draws) || !CountDrawStatistics(group, draws, setting))
      return false;
  }
  return true;
}

}  // namespace zorvane
