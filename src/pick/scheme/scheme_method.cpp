#include "expression/filter/evaluator.h"
#include "expression/scheme/scheme_code.h"
#include "pick/run/pick_method.h"
#include "pick/run/target_picking.h"
#include "pick/scheme/candidate_generator.h"
#include "pick/search/choose_engine.h"
#include "script/host/feature_bridge.h"

namespace zorvane {
namespace {

// Scripts and plug-ins find the kept candidate in the pool sets, and the one being tried in the result sets.
void KeepOrRestore(CLotteryChoose& pick, bool keep) {
  for (CChooseGroup& group : pick.groups) {
    (keep ? group.poolSets : group.resultSets) = keep ? group.resultSets : group.poolSets;
  }
}

// Leaves the last accepted candidate in the pick, whether or not it meets the filters.
SearchResult SearchScheme(CandidateGenerator& generator, const FilterSettings& filters, Annealer& annealer,
                          CFunctionHost& host) {
  for (CChooseGroup& group : host.PickResult()->groups) {
    for (CChooseBallSet& set : group.poolSets) set.balls.Clear();
  }
  while (!annealer.IsFinished()) {
    const bool generated =
        generator.GenerateSchemeCandidate(annealer.Distance(), annealer.CandidateCount() == 0);
    // Looked at afterwards, since a stop cuts the candidate's source filters short.
    if (host.stop.stop_requested()) return SearchResult::Stopped;
    if (!generated) return SearchResult::Failed;
    std::optional<FilterOutcome> outcome = EvaluateFilters(filters, host);
    if (!outcome) return host.stop.stop_requested() ? SearchResult::Stopped : SearchResult::Failed;
    KeepOrRestore(*host.PickResult(), annealer.Judge(std::move(*outcome)));
  }
  return SearchResult::Picked;
}

class SchemeMethod final : public PickMethod {
 public:
  explicit SchemeMethod(const FeatureBridge& bridge) : code_(bridge.Lottery(), &bridge) {}

  bool Load(const CDataRow& row) override { return LoadScheme(code_, row, scheme_); }
  const PickPlan& Plan() const override { return scheme_; }
  PickClass GetPickClass() const override { return scheme_.pickClass; }

  void MakePicks(TargetPicking& target) override {
    CandidateGenerator generator(scheme_, target.Host());
    for (int pick = 1; pick <= target.Task().pickCount; ++pick) {
      // Before the source filters of the next search can run again.
      if (target.StopToken().stop_requested()) return target.Outcome().Interrupt();
      Annealer annealer(target.Anneal(), scheme_.filters);
      const SearchResult result = SearchScheme(generator, scheme_.filters, annealer, target.Host());
      if (result == SearchResult::Stopped) return target.Outcome().Interrupt();
      if (result == SearchResult::Failed) return target.Outcome().SearchFailed("the scheme's search failed");
      if (!target.Commit(annealer.Summary("SchemeFilter"), annealer.KeptFailsStrictItems())) return;
    }
  }

 private:
  const SchemeCodeContext code_;
  CScheme scheme_;
};

}  // namespace

std::unique_ptr<PickMethod> MakeSchemeMethod(const FeatureBridge& bridge) {
  return std::make_unique<SchemeMethod>(bridge);
}

}  // namespace zorvane
