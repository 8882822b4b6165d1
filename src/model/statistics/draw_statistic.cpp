#include "model/statistics/draw_statistic.h"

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
  std::vector<std::int64_t> sums(group.statistics.size() * valueCount);
  auto number = draws.begin();
  for (int age = 0; age < drawCount; ++age) {
    std::int64_t weight = weighting.WeightOfHit(age, 1, 1);
    for (int position = 1; position <= positions; ++position) {
      const CNumberStatistic* statistic = group.FindByNumber(*number++);
      if (!statistic) return false;
      if (group.ordered) weight = weighting.WeightOfHit(age, position, positions);
      const std::size_t first = (statistic - group.statistics.data()) * valueCount;
      sums[first] += weight;
      sums[first + position] += weight;
    }
  }

  auto sum = sums.begin();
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
