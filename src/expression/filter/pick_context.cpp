/*
 * Answers a filter's questions about numbers from the model's records, and edits the source of
 * balls that a filter adds to or removes from. Lookups go by group code, and a missing draw or
 * group gives no numbers. Reads of the candidate share one remembered read, tied to the cache's
 * count of candidate changes. The two source methods prefer the rule's source to the scheme's and
 * return false when neither is set.
 */
#include "expression/filter/pick_context.h"

#include <algorithm>
#include <cstddef>

#include "expression/filter/result_cache.h"
#include "model/lottery/ball_model.h"
#include "model/pick/choose_source.h"
#include "model/pick/lottery_choose.h"
#include "model/pick/rule_choose_source.h"

namespace zorvane {
namespace {

std::vector<int> NumbersOfGroup(const DrawNumbers& draw, const CBallGroup& group) {
  const GroupNumbers* found = ElementWithCode(draw, group.GetCode());
  return found ? found->numbers : std::vector<int>();
}

}  // namespace

// A search's filters read one candidate several times, and its owner says when it changes. The numbers
// are kept from the second read on, so that a single read costs no copy.
void PickContext::GetCandidateNumbers(const CBallGroup& group, std::vector<int>& numbers) const {
  // Without a cache there is no count of the candidate's changes to compare, so nothing read may
  // be used again.
  const bool reusable = cache && spares_.uncachedEvaluations == 0;
  const bool again = reusable && lastRead_.cache == cache && lastRead_.changes == cache->CandidateChanges() &&
                     lastRead_.candidate == candidate && lastRead_.group == &group;
  // The first read just notes what was read, the second reads the pick again and keeps a copy, and
  // the third is answered here.
  if (again && lastRead_.kept) {
    numbers.insert(numbers.end(), lastRead_.numbers.begin(), lastRead_.numbers.end());
    return;
  }
  const CChooseGroup* picked = candidate ? candidate->FindGroup(group.GetCode()) : nullptr;
  if (!picked) return;
  const std::size_t start = numbers.size();
  // A set of one number is appended as that number, since a range insert costs a copy call.
  for (const CChooseBallSet& set : picked->resultSets) {
    const std::vector<int>& balls = set.balls.Entries();
    if (balls.size() == 1) {
      numbers.push_back(balls.front());
    } else {
      numbers.insert(numbers.end(), balls.begin(), balls.end());
    }
  }
  // Sorting starts at `start`, so numbers that the caller had already collected stay in front, in
  // their old order.
  if (group.GetOrder() == 0 && group.GetOrderEx() == 0) SortNumbers(std::span(numbers).subspan(start));
  // A null cache cannot match a reusable read, so a read made without reuse also ends the one
  // remembered before.
  lastRead_.cache = reusable ? cache : nullptr;
  lastRead_.kept = again;
  if (!reusable) return;
  lastRead_.changes = cache->CandidateChanges();
  lastRead_.candidate = candidate;
  lastRead_.group = &group;
  if (again) lastRead_.numbers.assign(numbers.begin() + static_cast<std::ptrdiff_t>(start), numbers.end());
}

std::vector<int> PickContext::GetHistoryNumbers(int draw, const CBallGroup& group) const {
  const DrawNumbers* found = ElementAt(history, draw);
  return found ? NumbersOfGroup(*found, group) : std::vector<int>();
}

std::vector<int> PickContext::GetTargetNumbers(const CBallGroup& group) const {
  return NumbersOfGroup(target, group);
}

std::vector<int> PickContext::GetCheckedPickNumbers(const CBallGroup& group) const {
  return NumbersOfGroup(checkedPick, group);
}

bool PickContext::AddSourceNumbers(std::span<const int> numbers) {
  if (!ruleSource && !schemeSource) return false;
  for (const int number : numbers) {
    if (number < 0) continue;
    if (ruleSource) {
      ruleSource->sourceBalls.Append(number);
    } else {
      schemeSource->balls.Append({.number = number, .p0 = 1});
    }
  }
  return true;
}

bool PickContext::KillSourceNumbers(std::span<const int> numbers) {
  if (ruleSource) {
    const std::vector<int>& upper = ruleSource->upperSourceBalls.Entries();
    // There must be something to remove from: with the upper source {1, 2, 3} an empty source
    // becomes 1, 2, 3, and killing 2 leaves 1 and 3.
    if (ruleSource->sourceBalls.IsEmpty()) AddSourceNumbers(upper.empty() ? ruleSource->allBalls : upper);
    for (const int number : numbers) ruleSource->sourceBalls.RemoveAll(number);
    return true;
  }
  if (!schemeSource) return false;
  if (schemeSource->balls.IsEmpty()) {
    const CBallGroup* group = language_.lottery.FindGroupByCode(activeBallGroup);
    // With an unknown group code the source stays empty, and the call still returns true.
    if (group) AddSourceNumbers(group->Numbers());
  }
  for (const int number : numbers) schemeSource->balls.RemoveAll(number);
  return true;
}

}  // namespace zorvane
