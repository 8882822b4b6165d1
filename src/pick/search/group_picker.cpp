/*
 * Fills the sets of one ball group, item by item, with each stage building a pool of numbers from
 * its steps. A step fills the shared source, then each take works out which balls are available
 * and allowed, has one chosen among the candidates and moves it to the pool. The next stage draws
 * on that pool, and the last pool supplies the results. Sets already filled in the same pick limit
 * what later items can take, so the order of the items matters.
 */
#include "pick/search/group_picker.h"

#include <algorithm>

#include "expression/filter/evaluator.h"
#include "expression/filter/result_cache.h"
#include "foundation/random.h"
#include "script/host/function_host.h"

namespace zorvane {

GroupPicker::GroupPicker(const CBallGroup& group, CRule& rule, const CNumberStatisticGroup& statistics,
                         CFunctionHost& host)
    : group_(group),
      plan_(*rule.FindBallGroup(group.GetCode())),
      requirement_(plan_.pickClass == PickClass::Grouped ? nullptr : rule.FindRequirement(group.GetCode())),
      rankStep_(std::max(rule.statistic.method, 0)),
      statistics_(statistics),
      host_(host) {
  source_.allBalls = group.Numbers();
  for (const int number : group.Numbers()) {
    // One number that the mask cannot hold turns it off for the whole group, and FindAvailable
    // then counts uses instead.
    ballsMasked_ = ballsMasked_ && NumberMask::Covers(number);
    if (ballsMasked_) balls_.Set(number);
  }
}

bool GroupPicker::Pick(CChooseGroup& picked) {
  picked_ = &picked;
  const bool combined = plan_.pickClass == PickClass::Combined;
  for (const CRuleGroupItem& item : plan_.items) {
    item_ = &item;
    // The items of a combined pick share pool set 0, so what one item leaves there is the upper
    // source of the next item's first stage.
    pool_ = &picked.FindBallSet(combined ? 0 : item.position)->balls;
    for (const CRulePickStage& stage : item.stages) RunStage(stage);
    if (combined) continue;
    NumberList& result = picked.FindBallSetEx(item.position)->balls;
    if (plan_.pickClass == PickClass::Grouped) {
      result = *pool_;
    } else if (!FillAtRandom(result, 1)) {
      return false;
    }
  }
  // The pool is still null when the plan has no items, and a combined pick then fails.
  return !combined || (pool_ && FillAtRandom(picked.resultSets.front().balls, group_.GetChooseBallCount()));
}

// The pool's first numbers make the result, and random ones what is then lacking.
bool GroupPicker::FillAtRandom(NumberList& result, int count) {
  // With a count of 5, a pool of 8 gives its first 5 numbers, and a pool of 3 gives all 3 and
  // leaves 2 to chance.
  result.Assign(std::span(pool_->Entries()).first(std::min(count, pool_->GetCount())));
  while (result.GetCount() < count) {
    // Both are worked out again for each number, since the one just appended uses up a ball.
    // FindAllowed must come second because it keeps only what is available.
    FindAvailable({});
    FindAllowed({});
    // The requirement is only a preference here: when it leaves nothing open, any available ball
    // will do.
    const CNumberEntrySet& choice = source_.allowed.IsEmpty() ? source_.available : source_.allowed;
    if (choice.IsEmpty()) return false;
    result.Append(AnyNumberOf(choice.Numbers()));
  }
  return true;
}

void GroupPicker::RunStage(const CRulePickStage& stage) {
  // The pool must be copied before it is cleared, as it is this stage's input.
  source_.upperSourceBalls.Assign(pool_->Entries());
  pool_->Clear();
  for (const CRulePickStep& step : stage.steps) {
    // When a step runs out of candidates, the later steps are skipped but the numbers already in
    // the pool stay.
    if (step.takeOperation != TakeOperation::None && !RunStep(step)) return;
  }
}

bool GroupPicker::RunStep(const CRulePickStep& step) {
  FillSource(step);
  sortPosition_ = std::min(step.sortMode, group_.GetResultBallCount());
  for (int round = 0; round < std::max(step.repeatCount, 1); ++round) {
    // For a random step the take order is a number of takes, for the others a place. An order of 3
    // repeated twice gives 6 random takes, but only 2 takes from the third place.
    const int takes = step.takeOperation == TakeOperation::Random ? std::max(step.ResolveTakeOrder(), 1) : 1;
    for (int take = 0; take < takes; ++take) {
      if (!Take(step)) return false;
    }
  }
  return true;
}

void GroupPicker::FillSource(const CRulePickStep& step) {
  // The source is filled once per step, so numbers removed by one take are gone for its later
  // takes and rounds.
  source_.sourceBalls.Assign(step.values);
  source_.forcedRegions.clear();
  source_.preferredRegions.clear();
  for (const CStepRegion& region : step.regions) {
    if (region.balls.empty()) continue;
    (region.forced ? source_.forcedRegions : source_.preferredRegions).emplace_back(std::span(region.balls));
  }
  if (step.sourceFilters.empty()) return;

  host_.environment.activeBallGroup = group_.GetCode();
  host_.ruleSource = &source_;
  for (const CExpressionNode& filter : step.sourceFilters) {
    if (host_.cache) host_.cache->InvalidateFirstKind();
    EvaluateFunctionCall(filter, host_);  // It works through the source; its value means nothing.
  }
  // The host sees the source only while these filters run.
  host_.ruleSource = nullptr;
}

bool GroupPicker::Take(const CRulePickStep& step) {
  FindAvailable(pool_->Entries());
  if (step.requirementsDisabled) {
    source_.allowed.Clear();
  } else {
    // A combined pool goes into the result as a whole, so it counts towards the requirement.
    // Otherwise a pool yields a single result number, and only the result sets count.
    FindAllowed(plan_.pickClass == PickClass::Combined ? pool_->Entries() : std::span<const int>());
  }
  if (!source_.BuildCandidates()) return false;

  const BallRanks ranks{[this](int number) { return ReferenceRank(number); },
                        [this](int number) { return WorkingRank(number); }};
  const auto [ranked, taken] = TakeNumber(step, source_, ranks);
  pool_->Append(taken);
  // One take uses up one source entry, by preference that of the ranked number. If 7 was ranked
  // and 9 taken, 9 is removed only when neither source holds 7.
  for (const int number : {ranked, taken}) {
    if (source_.sourceBalls.RemoveOne(number) || source_.upperSourceBalls.RemoveOne(number)) break;
  }
  return true;
}

// In a grouped pick with repeats, a number may fill every result of its item, and so uses up that many.
void GroupPicker::FindAvailable(std::span<const int> pool) {
  const bool byOutput = plan_.pickClass == PickClass::Grouped && group_.GetRepeat() >= 1;
  if (!byOutput && group_.GetRepeat() <= 1 && ballsMasked_) {
    FindUnused(pool);
    return;
  }
  const std::vector<int>& balls = group_.Numbers();
  remainingUses_.assign(balls.size() + 1, std::max(group_.GetRepeat(), 1));
  for (const CChooseBallSet& set : picked_->resultSets) {
    // With a repeat of 3, a number in a result whose item has an output count of 2 has 1 use left:
    // enough for an item with output count 1, too few for another with 2.
    const int uses = byOutput ? plan_.FindItemById(set.position)->outputCount : 1;
    for (const int number : set.balls) remainingUses_[group_.PositionOfBall(number)] -= uses;
  }
  for (const int number : pool) {
    int& remaining = remainingUses_[group_.PositionOfBall(number)];
    remaining = byOutput ? 0 : remaining - 1;
  }

  const int needed = byOutput ? std::max(item_->outputCount, 1) : 1;
  source_.available.Clear();
  for (std::size_t i = 0; i < balls.size(); ++i) {
    if (remainingUses_[i + 1] >= needed) source_.available.AddGreatest(balls[i]);
  }
}

void GroupPicker::FindUnused(std::span<const int> pool) {
  NumberMask used;
  const auto use = [&used](int number) {
    // Numbers outside the mask can be passed over, because balls_ holds none of them.
    if (NumberMask::Covers(number)) used.Set(number);
  };
  for (const CChooseBallSet& set : picked_->resultSets) std::ranges::for_each(set.balls, use);
  std::ranges::for_each(pool, use);
  NumberMask unused = balls_;
  unused.RemoveAll(used);
  source_.available.AssignMask(unused);
}

void GroupPicker::FindAllowed(std::span<const int> pool) {
  source_.allowed.Clear();
  if (!requirement_) return;
  counted_.assign(pool.begin(), pool.end());
  for (const CChooseBallSet& set : picked_->resultSets) {
    counted_.insert(counted_.end(), set.balls.begin(), set.balls.end());
  }
  requirement_->CountRemaining(counted_);
  requirement_->CollectOpenNumbers(source_.allowed);
  source_.allowed.KeepCommon(source_.available);
}

int GroupPicker::ReferenceRank(int number) const {
  return statistics_.FindByNumber(number)->GetFirstValue(sortPosition_);
}

int GroupPicker::WorkingRank(int number) const {
  int uses = pool_->CountOf(number);
  for (const CChooseBallSet& set : picked_->resultSets) uses += set.balls.CountOf(number);
  // A reference rank of 12, two uses and a rank step of 5 give 22.
  return ReferenceRank(number) + uses * rankStep_;
}

}  // namespace zorvane
