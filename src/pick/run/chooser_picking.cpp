/*
 * Lends the target's commit to a chooser for the length of one call, then turns the flags left in
 * the host's environment into the run's outcome. Those error and interrupt flags are the state
 * that the chooser and the commit callback share.
 */
#include "pick/run/chooser_picking.h"

#include <fmt/format.h>

#include "model/texts/text_ids.h"
#include "pick/run/target_picking.h"
#include "script/host/feature_bridge.h"

namespace zorvane {
namespace {

// Once there is an error or an interruption, picks are dropped. A chooser can take back only the error.
std::string CommitForChooser(TargetPicking& target, std::string_view tail) {
  CScriptEnvironment& environment = target.Host().environment;
  if (environment.error != 0 || environment.interrupt != 0) {
    target.DropPick();
  } else if (!target.Commit(tail)) {
    // Raising the interrupt as well makes a refused commit final: the chooser can clear the error,
    // but later picks are still dropped and the answer is BREAK.
    environment.error = environment.interrupt = 1;
  }
  // Checked after the commit, so a stop keeps the pick at hand and drops the next.
  if (target.StopToken().stop_requested()) environment.interrupt = 1;
  target.Host().PickResult()->ClearBalls();
  if (environment.interrupt > 0) return "BREAK";
  return environment.error > 0 ? "ERROR" : "OK";
}

}  // namespace

void PickByChooser(const CChooserEntry& chooser, TargetPicking& target) {
  CFunctionHost& host = target.Host();
  host.commit = [&target](std::string_view tail) { return CommitForChooser(target, tail); };
  const ChooserEnd end = host.Owner().Choose(chooser, host);
  // The callback refers to the target, which lives only as long as the caller's pick step, so it
  // must not stay in the host.
  host.commit = nullptr;

  target.Job().chooseOptions = host.environment.chooseOptions;
  // The script's own failure is in the log already.
  if (end != ChooserEnd::Ran) target.Outcome().chooserFailed = true;
  if (end == ChooserEnd::Refused) {
    target.Outcome().Fail(
        fmt::format("the chooser {} has no script for picking, or its library refused", chooser.GetCode()));
  } else if (host.environment.error > 0) {
    target.Outcome().Fail(fmt::format("the chooser {} reported an error", chooser.GetCode()));
    target.Outcome().Unfinished(texts::kPickChooserError);
  }
  if (host.environment.interrupt > 0 || target.StopToken().stop_requested()) target.Outcome().Interrupt();
}

}  // namespace zorvane
