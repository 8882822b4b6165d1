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
  int Passes() const { return passes_; }
  // The draws that a pass counts, from the newest on.
  int WindowLength(int pass) const { return drawCount_ - pass * step_; }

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

// The hits of each ball at each position in the draws [from, to), and how many numbers there are no ball.
struct DrawStatisticWindows::Window {
  int from = 0;
  int to = 0;
  std::int64_t broken = 0;
  std::vector<std::int64_t> counts;  // By statistic, then position from 1; index 0 is not used.
};

struct DrawStatisticWindows::State {
  State(const CNumberStatisticGroup& group, std::span<const int> numbers, StatisticSetting given)
      : own(group), slots(own), draws(numbers), setting(given), positions(group.resultCount) {}

  void Apply(Window& window, int draw, int change) const {
    const int* number = draws.data() + static_cast<std::size_t>(draw) * positions;
    for (int position = 1; position <= positions; ++position) {
      const std::optional<std::size_t> slot = slots.Of(*number++);
      if (slot) {
        window.counts[*slot * (positions + 1) + position] += change;
      } else {
        window.broken += change;
      }
    }
  }

  void MoveTo(Window& window, int from, int to) const {
    if (from >= window.to || to <= window.from) {
      std::ranges::fill(window.counts, 0);
      window.broken = 0;
      window.from = window.to = from;
    }
    while (window.from < from) Apply(window, window.from++, -1);
    while (window.from > from) Apply(window, --window.from, +1);
    while (window.to < to) Apply(window, window.to++, +1);
    while (window.to > to) Apply(window, --window.to, -1);
  }

  const CNumberStatisticGroup own;  // What `slots` finds the numbers in.
  const BallSlots slots;
  const std::span<const int> draws;
  const StatisticSetting setting;
  const int positions;
  std::vector<Window> windows;  // One for each pass.
  std::vector<std::int64_t> sums;
};

DrawStatisticWindows::DrawStatisticWindows(const CNumberStatisticGroup& group, std::span<const int> draws,
                                           StatisticSetting setting)
    : state_(std::make_unique<State>(group, draws, setting)) {}

DrawStatisticWindows::DrawStatisticWindows(DrawStatisticWindows&&) noexcept = default;
DrawStatisticWindows& DrawStatisticWindows::operator=(DrawStatisticWindows&&) noexcept = default;
DrawStatisticWindows::~DrawStatisticWindows() = default;

// With method 1 each hit weighs 1 in every pass whose window holds it, whatever its age and position.
bool DrawStatisticWindows::Slides(StatisticSetting setting) { return setting.method <= 1; }

bool DrawStatisticWindows::Count(CNumberStatisticGroup& group, int start, int count) {
  State& state = *state_;
  const int positions = state.positions;
  if (!Slides(state.setting) || positions < 1) {
    const auto from = static_cast<std::size_t>(start) * std::max(positions, 0);
    return CountDrawStatistics(group, state.draws.subspan(from, count * std::max(positions, 0)),
                               state.setting);
  }
  ClearValues(group);
  if (!CountsAnything(state.setting, count)) return true;

  const Weighting weighting(state.setting, count);
  const std::size_t cells = group.statistics.size() * (positions + 1);
  while (std::ssize(state.windows) < weighting.Passes())
    state.windows.push_back({.counts = std::vector<std::int64_t>(cells)});
  for (int pass = 0; pass < weighting.Passes(); ++pass)
    state.MoveTo(state.windows[pass], start, start + weighting.WindowLength(pass));
  if (state.windows.front().broken != 0) return false;

  state.sums.assign(cells, 0);
  for (int pass = 0; pass < weighting.Passes(); ++pass) {
    const std::int64_t weight = weighting.Passes() - pass;
    const std::vector<std::int64_t>& counts = state.windows[pass].counts;
    for (std::size_t cell = 0; cell < cells; ++cell) state.sums[cell] += counts[cell] * weight;
  }
  const std::int64_t* sum = state.sums.data();
  for (CNumberStatistic& statistic : group.statistics) {
    const std::int64_t overall = std::accumulate(sum + 1, sum + positions + 1, std::int64_t{0});
    Store(statistic, 0, weighting.Mean(overall));
    for (int position = 1; position <= positions; ++position)
      Store(statistic, position, weighting.Mean(sum[position]));
    sum += positions + 1;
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
