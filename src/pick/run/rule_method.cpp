/*
 * Makes a target's picks from a loaded rule. One search engine serves the whole target, and a pick
 * that it finds goes through Commit before the next search begins, so a stop or a failure leaves
 * the earlier picks stored.
 */
#include "expression/rule/rule_parser.h"
#include "pick/run/pick_method.h"
#include "pick/run/target_picking.h"
#include "pick/search/choose_engine.h"
#include "script/host/feature_bridge.h"

namespace zorvane {
namespace {

class RuleMethod final : public PickMethod {
 public:
  explicit RuleMethod(const FeatureBridge& bridge) : code_(bridge.Lottery(), &bridge) {}

  bool Load(const CDataRow& row) override {
    // Empties the rule first, so that nothing from an earlier load stays in it.
    rule_ = {};
    return LoadRule(code_, row, rule_);
  }
  const PickPlan& Plan() const override { return rule_; }
  PickClass GetPickClass() const override { return rule_.pickClass; }
  CRule* Rule() override { return &rule_; }
  StatisticSetting Statistic() const override { return rule_.statistic; }

  void MakePicks(TargetPicking& target) override {
    CChooseEngine engine(rule_, target.Statistics(), target.Host(), target.Anneal());
    for (int pick = 1; pick <= target.Task().pickCount; ++pick) {
      const SearchResult result = engine.Search(target.StopToken());
      if (result == SearchResult::Stopped) return target.Outcome().Interrupt();
      if (result == SearchResult::Failed) {
        target.Outcome().SearchFailed("the rule's search failed");
        // SearchFailed marks only the failure, so Interrupt is added to end the run as well; a
        // stop sets the interruption alone.
        return target.Outcome().Interrupt();
      }
      if (!target.Commit(engine.FilterTrace(), engine.PickFailsStrictFilters())) return;
    }
  }

 private:
  const RuleCodeContext code_;
  CRule rule_;
};

}  // namespace

std::unique_ptr<PickMethod> MakeRuleMethod(const FeatureBridge& bridge) {
  return std::make_unique<RuleMethod>(bridge);
}

}  // namespace zorvane
