/*
 * Makes whole candidates, one picker per ball group, until one is accepted, a step fails or a stop
 * is requested. The pickers write straight into the host's pick result, where the filters then
 * judge the numbers. Since the next candidate overwrites that result, the engine holds its own
 * copy of the one that the annealer kept.
 */
#include "pick/search/choose_engine.h"

#include "expression/filter/evaluator.h"
#include "script/host/feature_bridge.h"
#include "script/host/function_host.h"

namespace zorvane {

CChooseEngine::CChooseEngine(CRule& rule, const CNumberStatisticList& statistics, CFunctionHost& host,
                             const AnnealSettings& settings)
    : rule_(rule), host_(host), settings_(settings) {
  for (const auto& group : host.Owner().Lottery().balls.Groups()) {
    pickers_.emplace_back(*group, rule, *statistics.FindGroup(group->GetCode()), host);
  }
}

SearchResult CChooseEngine::Search(const std::stop_token& stop) {
  // Each search gets a new annealer, so its counts, temperature and deadline start afresh. Without
  // one, the first candidate is accepted unfiltered.
  if (rule_.pickClass != PickClass::Grouped) annealer_.emplace(settings_, rule_.filters);
  while (!stop.stop_requested()) {
    if (!PickRandom()) return SearchResult::Failed;
    const Step step = annealer_ ? AnnealStep() : Step::Accepted;
    if (step != Step::TryAgain) return step == Step::Accepted ? SearchResult::Picked : SearchResult::Failed;
  }
  return SearchResult::Stopped;
}

std::string CChooseEngine::FilterTrace() const { return annealer_ ? annealer_->Summary("RuleFilter") : ""; }

// Every group is emptied first, so that a source filter sees nothing of the candidate before.
bool CChooseEngine::PickRandom() {
  std::vector<CChooseGroup>& groups = host_.PickResult()->groups;
  for (CChooseGroup& group : groups) {
    for (CChooseBallSet& set : group.poolSets) set.balls.Clear();
    for (CChooseBallSet& set : group.resultSets) set.balls.Clear();
  }
  for (std::size_t i = 0; i < pickers_.size(); ++i) {
    if (!pickers_[i].Pick(groups[i])) return false;
  }
  return true;
}

CChooseEngine::Step CChooseEngine::AnnealStep() {
  std::optional<FilterOutcome> outcome = EvaluateFilters(rule_.filters, host_);
  if (!outcome) return Step::GiveUp;
  CLotteryChoose& candidate = *host_.PickResult();
  const bool keep = annealer_->Judge(std::move(*outcome));
  if (annealer_->IsFinished()) {
    // The pick result now holds the rejected candidate. The copy is filled by then, because the
    // first candidate is never rejected.
    if (!keep) candidate = kept_;
    return Step::Accepted;
  }
  if (keep) kept_ = candidate;
  return Step::TryAgain;
}

}  // namespace zorvane
