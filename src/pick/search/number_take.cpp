/*
 * Chooses one number for a step. Fuzzy items, if the step has them, are ranked as groups and a
 * number is drawn from the chosen one; when they hold no candidate, the single candidates are
 * ranked instead. The step's adjustment either shifts the place in the ranking or is applied to
 * what was found there, never both.
 */
#include "pick/search/number_take.h"

#include <algorithm>
#include <optional>
#include <span>

#include "foundation/random.h"
#include "model/pick/ranked_list.h"

namespace zorvane {
namespace {

// The wide type lets callers add an adjustment without overflow. The count must be at least 1, or
// the bounds would cross.
int ClampPlace(long long place, int count) {
  return static_cast<int>(std::clamp<long long>(place, 1, count));
}

// The place, from 1, at which the step takes among `count` ranked entries.
int PlaceToTake(const CRulePickStep& step, int adjust, int count) {
  const bool random = step.takeOperation == TakeOperation::Random;
  int place =
      random ? 1 + static_cast<int>(GuidRandom(count - 1)) : ClampPlace(step.ResolveTakeOrder(), count);
  // The shift comes before the mirroring. Backward from place 2 of 10 takes entry 9; with an
  // adjustment of 3 the place becomes 5 and the entry 6.
  if (step.adjustTakeOrder) place = ClampPlace(static_cast<long long>(place) + adjust, count);
  return step.takeOperation == TakeOperation::Backward ? count - place + 1 : place;
}

// Equal ranks fall at random, so the random order is that of ranks which are all equal.
CPickRunList RankFuzzyItems(const CRulePickStep& step, std::span<const int> candidates,
                            const BallRanks& ranks) {
  CPickRunList ranked;
  int place = 0;
  for (const CFuzzyPickItem& item : step.fuzzyPick.items) {
    CPickRunGroup group{.rank = 0, .item = ++place, .numbers = {}};
    if (step.sortMode == kSortNone) group.rank = place;
    for (const int number : item.balls) {
      // An item left without candidates still enters the list, so that places and item numbers
      // keep running from 1 to the number of items.
      if (!HoldsNumber(candidates, number)) continue;
      group.numbers.push_back(number);
      if (step.sortMode >= kSortByAllBalls) group.rank += ranks.reference(number);
    }
    ranked.Insert(std::move(group), AmongEquals::Random);
  }
  return ranked;
}

// None when no item holds a candidate.
std::optional<int> TakeFromFuzzyItems(const CRulePickStep& step, int adjust, const CPickRunList& ranked) {
  const int count = ranked.GetCount();
  auto chosen = ranked.begin() + (PlaceToTake(step, adjust, count) - 1);
  if (!step.adjustTakeOrder && adjust != 0) {
    // The shift follows the written order of the items, not their ranks: from item 4 of 5, an
    // adjustment of 3 leads to item 5, wherever that is ranked.
    const int item = ClampPlace(static_cast<long long>(chosen->item) + adjust, count);
    chosen = std::ranges::find(ranked, item, &CPickRunGroup::item);
  }
  // An empty choice gives way to the nearest later item that holds a candidate, and only then to
  // the nearest earlier one.
  for (auto later = chosen; later != ranked.end(); ++later) {
    if (!later->numbers.empty()) return AnyNumberOf(later->numbers);
  }
  while (chosen != ranked.begin()) {
    if (!(--chosen)->numbers.empty()) return AnyNumberOf(chosen->numbers);
  }
  return std::nullopt;
}

int CandidateAt(int place, const CRulePickStep& step, std::span<const int> candidates,
                const BallRanks& ranks) {
  if (step.sortMode == kSortNone) return candidates[place - 1];
  if (step.sortMode == kSortRandom) return AnyNumberOf(candidates);  // Any place of a shuffled list is that.
  CNumberValueList ranked;
  for (const int number : candidates) ranked.Insert({ranks.working(number), number}, AmongEquals::Random);
  return ranked.GetAtSorted(place)->number;
}

// The number itself or the set's next one in that direction, else the set's end. An empty set changes
// nothing.
long long Snap(long long number, const CNumberEntrySet& set, bool upward) {
  const std::vector<int>& numbers = set.Numbers();
  if (numbers.empty()) return number;
  // Clamping first ensures that both searches find an element. In 3, 8, 15 the number 9 goes up to
  // 15 or down to 8, and 20 becomes 15 either way.
  const int within = static_cast<int>(std::clamp<long long>(number, numbers.front(), numbers.back()));
  return upward ? *std::ranges::lower_bound(numbers, within)
                : *(std::ranges::upper_bound(numbers, within) - 1);
}

}  // namespace

TakenNumber TakeNumber(const CRulePickStep& step, const CRuleChooseSource& source, const BallRanks& ranks) {
  const int adjust = step.ResolveResultAdjust();
  if (!step.fuzzyPick.items.empty()) {
    const auto number = TakeFromFuzzyItems(step, adjust, RankFuzzyItems(step, source.candidates, ranks));
    if (number) return {*number, *number};
  }
  const int place = PlaceToTake(step, adjust, static_cast<int>(source.candidates.size()));
  const int ranked = CandidateAt(place, step, source.candidates, ranks);
  if (step.adjustTakeOrder || adjust == 0) return {ranked, ranked};
  // The allowed numbers come first. If 7 is adjusted by 2 and 8 and 12 are allowed, 9 becomes 12,
  // which stays if it is available; with none allowed, 9 goes straight to the available ones.
  const long long allowed = Snap(static_cast<long long>(ranked) + adjust, source.allowed, adjust > 0);
  return {ranked, static_cast<int>(Snap(allowed, source.available, adjust > 0))};
}

}  // namespace zorvane
