#pragma once

#include <vector>

#include "model/lottery/ball_model.h"
#include "model/pick/lottery_choose.h"
#include "model/pick/rule_choose_source.h"
#include "model/rule/rule.h"
#include "model/statistics/number_statistic.h"
#include "pick/search/number_take.h"

namespace zorvane {

class CFunctionHost;

// Picks the numbers of one ball group by a rule's items, stages and steps, again and again for one target.
class GroupPicker {
 public:
  // All must outlive the picker, and the rule must have the group. The host evaluates the source filters.
  GroupPicker(const CBallGroup& group, CRule& rule, const CNumberStatisticGroup& statistics,
              CFunctionHost& host);

  // Fills the empty sets of `picked`. False when no ball is left where a number is required.
  bool Pick(CChooseGroup& picked);

 private:
  void RunStage(const CRulePickStage& stage);
  // False when the candidates ran out, which ends the stage.
  bool RunStep(const CRulePickStep& step);
  void FillSource(const CRulePickStep& step);
  bool Take(const CRulePickStep& step);
  bool FillAtRandom(NumberList& result, int count);

  // `pool` holds the numbers that count besides those of the result sets.
  void FindAvailable(std::span<const int> pool);
  // The same for a group whose balls are used once at most, and all covered by a mask.
  void FindUnused(std::span<const int> pool);
  void FindAllowed(std::span<const int> pool);
  int ReferenceRank(int number) const;
  int WorkingRank(int number) const;

  const CBallGroup& group_;
  const CRuleBallGroup& plan_;
  CGroupRequirement* requirement_;  // Null when there is none, or the class has no use for it.
  const int rankStep_;              // What one use in this pick adds to a ball's rank.
  const CNumberStatisticGroup& statistics_;
  CFunctionHost& host_;

  // Where the picking stands.
  CChooseGroup* picked_ = nullptr;
  const CRuleGroupItem* item_ = nullptr;
  NumberList* pool_ = nullptr;
  int sortPosition_ = 0;

  NumberMask balls_;         // Of the group, when it covers them all.
  bool ballsMasked_ = true;  // Whether it does.
  CRuleChooseSource source_;
  std::vector<int> remainingUses_;  // By ball position, from 1.
  std::vector<int> counted_;
};

}  // namespace zorvane
