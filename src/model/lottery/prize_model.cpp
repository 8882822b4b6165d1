/*
 * Finds the prize that a pick wins against a draw. A game class tries its prizes in order, a prize
 * its conditions, and a condition all its ranges, each of which selects numbers by position on
 * both sides and compares the number of matches. The first condition that holds ends the search,
 * so the order of the prizes decides between several that would fit.
 */
#include "model/lottery/prize_model.h"

#include <algorithm>
#include <optional>

namespace zorvane {
namespace {

// Sorts its own copy first, because std::unique only closes up equal neighbours: 5, 3, 5 becomes
// 3, 5, 5 and counts 2.
int CountDistinct(std::vector<int> values) {
  std::sort(values.begin(), values.end());
  return static_cast<int>(std::unique(values.begin(), values.end()) - values.begin());
}

// The numbers at those positions, taken in ascending order of position whatever the order of the list. None
// for a bad or repeated position or a wrong value count.
std::optional<std::vector<int>> Select(std::span<const int> numbers, std::vector<int> positions,
                                       int valueCount) {
  std::sort(positions.begin(), positions.end());
  if (std::adjacent_find(positions.begin(), positions.end()) != positions.end()) return std::nullopt;
  std::vector<int> selected;
  selected.reserve(positions.size());
  for (const int position : positions) {
    // Positions count from 1, so position 1 reads index 0.
    if (position < 1 || position > std::ssize(numbers)) return std::nullopt;
    selected.push_back(numbers[position - 1]);
  }
  // A value count of 0 or less leaves repeated values unchecked.
  if (valueCount > 0 && CountDistinct(selected) != valueCount) return std::nullopt;
  return selected;
}

int CountMatchesInPlace(const std::vector<int>& picked, const std::vector<int>& drawn) {
  int matches = 0;
  // Stops at the shorter list; what the longer one has beyond it matches nothing.
  for (std::size_t i = 0; i < std::min(picked.size(), drawn.size()); ++i) matches += picked[i] == drawn[i];
  return matches;
}

// A drawn number matches one picked number at most.
int CountMatchesAnywhere(const std::vector<int>& picked, std::vector<int> drawn) {
  const std::size_t before = drawn.size();
  for (const int number : picked) {
    // Erasing uses the drawn number up: picks 7, 7 against draws 7, 2 give one match, not two.
    if (const auto found = std::find(drawn.begin(), drawn.end(), number); found != drawn.end())
      drawn.erase(found);
  }
  return static_cast<int>(before - drawn.size());
}

}  // namespace

bool CPrizeBallGroupRange::Holds(std::span<const int> pick, std::span<const int> draw) const {
  if (pick.empty() || draw.empty()) return false;
  const auto picked = Select(pick, from, fromValueCount);
  auto drawn = Select(draw, to, toValueCount);
  if (!picked || !drawn) return false;
  // The count must be equal, so four matches fail a range that asks for three.
  return matchCount ==
         (ordered ? CountMatchesInPlace(*picked, *drawn) : CountMatchesAnywhere(*picked, std::move(*drawn)));
}

bool CPrizeCondition::Holds(std::span<const PickAgainstDraw> groups, const ExpressionTest& test) const {
  for (const auto& range : ranges_) {
    const auto group = std::find_if(groups.begin(), groups.end(), [&range](const PickAgainstDraw& candidate) {
      return candidate.groupCode == range->GetCode();
    });
    // A group that the caller did not supply fails the condition.
    if (group == groups.end() || !range->Holds(group->pick, group->draw)) return false;
  }
  // Reached only when all ranges hold, so the test is not run for a pick that has already failed.
  return !expression_ || !test || test(*expression_);
}

const CPrize* CGameClass::FindWonPrize(std::span<const PickAgainstDraw> groups,
                                       const ExpressionTest& test) const {
  for (const auto& prize : prizes_) {
    for (const auto& condition : prize->Conditions()) {
      if (condition->Holds(groups, test)) return prize.get();
    }
  }
  return nullptr;
}

}  // namespace zorvane
