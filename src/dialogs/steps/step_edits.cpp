#include "dialogs/steps/step_edits.h"

#include <cstdlib>

#include "expression/rule/code_scanner.h"

namespace zorvane {
namespace {

constexpr int kLineByAllBalls = kSortByAllBalls - kSortNone;

// Regions are the same when these are.
std::vector<int> Signature(const CBallGroup& group, std::span<const int> numbers) {
  return SortedNumbers(OnlyBallsOf(group, numbers));
}

CNumberEntrySet AsAlternatives(std::span<const int> values) {
  return values.size() > 1 ? CNumberEntrySet(values) : CNumberEntrySet();
}

}  // namespace

int CountCandidates(const CBallGroup& group) {
  const int uses = group.GetRepeat() <= 1 ? 1 : std::min(group.GetRepeat(), group.GetChooseBallCount());
  return group.GetBallCount() * uses;
}

std::vector<int> OnlyBallsOf(const CBallGroup& group, std::span<const int> numbers) {
  std::vector<int> balls(numbers.begin(), numbers.end());
  std::erase_if(balls, [&group](int number) { return !group.FindBallByNumber(number); });
  return balls;
}

int SortModeToLine(const CBallGroup& group, int sortMode) {
  if (sortMode < kSortNone || sortMode > group.GetResultBallCount()) return -1;
  return sortMode > kSortByAllBalls && group.GetOrder() == 0 ? kLineByAllBalls : sortMode - kSortNone;
}

int SortModeOfLine(int line) { return std::max(line, 0) + kSortNone; }

std::vector<int> TakeOrderValues(const CRulePickStep& step) {
  return step.takeOrderChoices.IsEmpty() ? std::vector{step.takeOrder} : step.takeOrderChoices.Numbers();
}

std::vector<int> AdjustValues(const CRulePickStep& step) {
  return step.adjustChoices.IsEmpty() ? std::vector{std::abs(step.resultAdjust)}
                                      : step.adjustChoices.Numbers();
}

void SetTakeOrderValues(CRulePickStep& step, std::span<const int> values) {
  step.takeOrderChoices = AsAlternatives(values);
  step.takeOrder = values.size() == 1 ? values.front() : 0;
}

void SetAdjustValues(CRulePickStep& step, std::span<const int> values, bool lowers) {
  const int sign = (step.resultAdjust == 0 ? lowers : step.resultAdjust < 0) ? -1 : 1;
  step.adjustChoices = AsAlternatives(values);
  if (values.size() <= 1) {
    step.resultAdjust = values.empty() ? 0 : sign * values.front();
  } else if (step.resultAdjust == 0) {
    step.resultAdjust = sign;
  }
}

void SetAdjustDirection(CRulePickStep& step, bool lowers) {
  const int amount = std::max(std::abs(step.resultAdjust), step.adjustChoices.IsEmpty() ? 0 : 1);
  step.resultAdjust = lowers ? -amount : amount;
}

void SetSourceNumbers(CRulePickStep& step, const CBallGroup& group, std::span<const int> numbers) {
  step.values.clear();
  for (const int number : OnlyBallsOf(group, numbers)) {
    if (group.GetRepeat() != 0 || !HoldsNumber(step.values, number)) step.values.push_back(number);
  }
}

std::string FindRegionCode(const CBallGroup& group, std::span<const int> numbers) {
  const std::vector<int> signature = Signature(group, numbers);
  for (const auto& set : group.RegionSets()) {
    for (const auto& region : set->Regions()) {
      if (!IsCodeName(set->GetCode()) || !IsCodeName(region->GetCode())) continue;
      if (Signature(group, region->Numbers()) == signature) return set->GetCode() + "." + region->GetCode();
    }
  }
  return {};
}

}  // namespace zorvane
