/*
 * Runs one script of a feature's document in a fresh session whose scope depends on the operation.
 * SettingOf says which scripts must exist, which one runs, and which constructors and globals it
 * sees. MakeScope ties those globals to the caller's host, and this is how a script reads its call
 * and leaves its results. A failed run is logged here, while a missing script is answered with
 * none and no log entry.
 */
#include "script/host/feature_script.h"

#include <algorithm>

#include "platform/failure_log.h"
#include "script/classes/script_classes.h"
#include "script/engine/script_document.h"
#include "script/engine/script_session.h"
#include "script/host/feature_bridge.h"
#include "script/host/feature_request.h"

namespace zorvane {
namespace {

struct HostGlobal {
  std::string_view name;
  const HostClass& type;
};

// What an operation needs, and what its script sees besides the things that every script does.
struct Setting {
  std::vector<std::string_view> scripts;  // All must be there; the first is run.
  std::vector<const ScriptClass*> constructors{};
  std::vector<HostGlobal> globals{};
};

// The operation's number is the index, so a new operation needs its entry at the matching place.
// Execute is 3 and takes the fourth entry, which runs "Execute" but also demands the two check
// scripts.
const Setting& SettingOf(ScriptOperation operation) {
  // In the order of ScriptOperation.
  static const Setting settings[] = {
      {{kCheckApplicability, kChooseBall}},
      {{kCheckApplicability, kCheckParameters, kExecute}},
      {{kCheckParameters, kCheckApplicability, kExecute}, {}, {{"mmleparameters", ClassMMLEParameters()}}},
      {{kExecute, kCheckApplicability, kCheckParameters},
       {&ClassFilterBalls(), &ClassFilterStatisticBalls(), &ClassFilterOrderRepeatableBalls()},
       {{"lotteryhistory", ClassLotteryHistory2()},
        {"lotterytarget", ClassLotteryTarget()},
        {"lotterytargetchoose", ClassLotteryTargetChoose()},
        {"lotterychoose", ClassLotteryChoose()},
        {"mmleparameters", ClassMMLEParameters()},
        {"choosesource", ClassChooseSource()},
        {"rulechoosesource", ClassRuleChooseSource()},
        {"help", ClassHelp()}}},
      {{kShowUserInterface}, {&ClassControlItemRangeValue(), &ClassControlItemRangeValues()}},
      {{kChooseBall},
       {&ClassControlItemRangeValue(), &ClassControlItemRangeValues()},
       {{"lotteryhistory", ClassLotteryHistory2()}, {"lotterychoose", ClassLotteryChoose()}}}};
  return settings[static_cast<int>(operation)];
}

ScriptScope MakeScope(const Setting& setting, CFunctionHost& host) {
  // The globals work on this very host and on its bridge's balls, so the scope must be used up
  // before the host goes.
  ScriptScope scope{CommonScriptConstructors(),
                    {{"environment", ClassEnvironment2().Borrow(&host)},
                     {"lotteryball", BorrowLotteryBall(host.Owner().Lottery().balls)}}};
  scope.constructors.insert(scope.constructors.end(), setting.constructors.begin(),
                            setting.constructors.end());
  for (const auto& [name, type] : setting.globals) scope.globals.push_back({name, type.Borrow(&host)});
  return scope;
}

}  // namespace

bool HasFeatureScripts(std::string_view document, ScriptOperation operation) {
  const auto scripts = ScriptDocument::Cached(document);
  // An empty script counts as missing. A function document without "CheckApplicability" is refused
  // for checking and for executing alike, since all three function operations list it.
  return std::ranges::none_of(SettingOf(operation).scripts,
                              [&](std::string_view name) { return scripts->Find(name).empty(); });
}

std::optional<ScriptValue> FeatureScriptSession(std::string_view document, ScriptOperation operation,
                                                CFunctionHost& host) {
  if (!HasFeatureScripts(document, operation)) return std::nullopt;
  const Setting& setting = SettingOf(operation);
  // This stays in scope until the run is over, because the session is given text found in it.
  const auto scripts = ScriptDocument::Cached(document);
  // The host's stop goes to the session along with the scope.
  ScriptSession session(MakeScope(setting, host), {host.stop});
  std::optional<ScriptValue> value = session.Run(scripts->Find(setting.scripts.front()));
  if (!value) {
    // A function called during a pick runs on the chooser's host, where the chooser is still set.
    // Testing the operation keeps that function's failure from being logged under the chooser's
    // name.
    const bool ofChooser =
        operation == ScriptOperation::ChooseBall || operation == ScriptOperation::ShowUserInterface;
    const std::string feature = ofChooser && host.chooser ? " of the chooser " + host.chooser->GetCode() : "";
    LogFailure("script", "{}{}: {}", setting.scripts.front(), feature, session.Failure());
  }
  return value;
}

}  // namespace zorvane
