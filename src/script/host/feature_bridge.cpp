/*
 * Runs installed functions and choosers, whether they are scripts or native libraries, and turns
 * their answers into traits, values or a chooser's end. A check builds its own host, calls Begin
 * on the environment, runs the feature over that host and then reads the outcome from the
 * environment or the reply. Execute and Choose use the caller's host instead, so the feature meets
 * the call or pick already set up there. Scripts go through FeatureScriptSession and libraries
 * through SendRequest; an entry that has script text is run as a script, even if it has a library
 * too.
 */
#include "script/host/feature_bridge.h"

#include "platform/number_text.h"
#include "script/classes/script_classes.h"
#include "script/host/feature_request.h"
#include "script/host/feature_script.h"
#include "script/host/function_host.h"

namespace zorvane {
namespace {

// Counts the calls under way on this thread. A check gets a host of its own, so the host cannot count them.
class NestedCall {
 public:
  NestedCall() { ++depth_; }
  ~NestedCall() { --depth_; }
  NestedCall(const NestedCall&) = delete;
  NestedCall& operator=(const NestedCall&) = delete;

  // The call that asks is already counted, so 32 calls may nest and the 33rd is refused.
  // CheckParameters and Execute share the count, so a mixture of both reaches the same limit.
  bool IsTooDeep() const { return depth_ > kMaxDepth; }

 private:
  static constexpr int kMaxDepth = 32;
  static inline thread_local int depth_ = 0;
};

// The handler holds a bare pointer, so it must not be used after the function object is gone.
RequestHandler HandlerOf(IFunctionObject& function) {
  return std::bind_front(&IFunctionObject::Request, &function);
}

FunctionTraits TraitsIn(const CScriptEnvironment& environment) {
  return {.description = environment.ruleDescription,
          .returnClass = static_cast<FilterValueType>(environment.returnClass),
          .reliantOnChoose = environment.reliantOnChoose,
          .reliantOnHistory = environment.reliantOnHistory,
          .functionClass = environment.ffClass,
          .usage = environment.usage,
          .syntax = environment.syntax};
}

// The script's value, when it ran to its end and left the script result "TRUE".
std::optional<ScriptValue> RunToSuccess(std::string_view document, ScriptOperation operation,
                                        CFunctionHost& host) {
  // The script has to run before the next line, since it sets the result compared there. The
  // comparison is exact: a script that leaves "True" has failed, and its value is dropped.
  std::optional<ScriptValue> value = FeatureScriptSession(document, operation, host);
  return host.environment.scriptResult == "TRUE" ? value : std::nullopt;
}

// The value of the last statement does not count. A script that ends on 0 still accepts the call
// if its script result is "TRUE".
bool CheckScriptFunctionCall(const CFunctionEntry& entry, CFunctionHost& host) {
  return RunToSuccess(entry.scriptText, ScriptOperation::CheckParameters, host).has_value();
}

// A whole number also serves as a float, and an object that is no number set counts as null.
std::optional<FilterValue> ExecuteScriptFunction(const CFunctionEntry& entry, CFunctionHost& host) {
  const std::optional<ScriptValue> result = RunToSuccess(entry.scriptText, ScriptOperation::Execute, host);
  if (!result) return std::nullopt;
  FilterValue value = ToFilterValue(*result);
  // Only this direction is converted: 3 from a Float function becomes 3.0, but 2.5 from an Int
  // function fails the type check at the end.
  if (entry.returnClass == FilterValueType::Float && value.Type() == FilterValueType::Int) {
    value = FilterValue::OfFloat(value.Int());
  }
  // This lets a function that returns Object answer "no set" and still succeed. For a function of
  // another class the null object fails the check below.
  if (!value.IsPresent() && std::holds_alternative<ScriptObject>(*result))
    value = FilterValue::OfObject(nullptr);
  return value.Type() == entry.returnClass ? std::optional(value) : std::nullopt;
}

}  // namespace

FeatureBridge::FeatureBridge(const LotteryContext& lottery, std::function<std::string()> definitionText,
                             IHistoryAccess* reportDraws)
    : lottery_(lottery), definitionText_(std::move(definitionText)), reportDraws_(reportDraws) {}

// The supplied text is asked for afresh at each call. If it comes back empty, the bare definition
// does not step in, and the plug-in checks and library choosers that need it are refused.
std::string FeatureBridge::DefinitionText() const {
  return definitionText_ ? definitionText_() : lottery_.definition.WriteText();
}

std::optional<FunctionTraits> FeatureBridge::CheckScriptFunction(std::string_view document) const {
  CFunctionHost host(*this);
  host.environment.Begin(lottery_);
  if (!RunToSuccess(document, ScriptOperation::CheckFunction, host)) return std::nullopt;
  // The traits can be read only now, because the script reports them by writing to the host's
  // environment.
  return TraitsIn(host.environment);
}

std::optional<ChooserTraits> FeatureBridge::CheckScriptChooser(std::string_view document) const {
  CFunctionHost host(*this);
  host.environment.Begin(lottery_);
  if (!RunToSuccess(document, ScriptOperation::CheckChooser, host)) return std::nullopt;
  return ChooserTraits{.ruleClass = host.environment.ruleClass,
                       .description = host.environment.ruleDescription,
                       .rule = host.environment.rule};
}

std::optional<FunctionTraits> FeatureBridge::CheckPluginFunction(IFunctionObject& function) const {
  const std::string definition = DefinitionText();
  if (definition.empty()) return std::nullopt;
  CFunctionHost host(*this);
  host.environment.Begin(lottery_);
  // The library gets the host's address with the request, so it can fill in the environment while
  // it runs. The return class, reliance, usage and syntax are taken from there.
  const FeatureReply reply = SendRequest(HandlerOf(function), definition, kCheckApplicability, host);
  if (!reply.succeeded) return std::nullopt;

  FunctionTraits traits = TraitsIn(host.environment);
  // The description is the one trait taken from the reply; without a result element it is empty,
  // whatever the environment holds.
  traits.description = reply.result ? reply.result->Text("description") : "";
  // A library that leaves the environment's syntax alone still says how it is called.
  if (traits.syntax.empty()) {
    ReceivedText syntax;
    if (function.GetSyntax(syntax.Out())) traits.syntax = syntax.View();
  }
  return traits;
}

std::optional<ChooserTraits> FeatureBridge::CheckPluginChooser(ChooserRequestProc chooser) const {
  const std::string definition = DefinitionText();
  if (!chooser || definition.empty()) return std::nullopt;
  CFunctionHost host(*this);
  host.environment.Begin(lottery_);
  const FeatureReply reply = SendRequest(chooser, definition, kCheckApplicability, host);
  if (!reply.succeeded) return std::nullopt;
  // Success without a result element still accepts the chooser, with rule class 0 and empty texts.
  // Unlike a function's, these traits come from the reply alone.
  if (!reply.result) return ChooserTraits{};
  return ChooserTraits{.ruleClass = reply.result->Int("ruleclass"),
                       .description = std::string(reply.result->Text("description")),
                       .rule = std::string(reply.result->Text("rule"))};
}

bool FeatureBridge::CheckParameters(CExpressionNode& call) const {
  const NestedCall nested;
  // The count was raised by the line above, so a refused call is counted as well until it returns.
  if (nested.IsTooDeep() || !call.function) return false;
  CFunctionHost host(*this);
  host.environment.Begin(lottery_);
  // The feature reaches the arguments to be checked through the host's current call, so this must
  // be set before either kind of check starts.
  host.currentCall = &call;
  if (!call.function->scriptText.empty()) return CheckScriptFunctionCall(*call.function, host);
  return call.function->functionObject && CheckPluginFunctionCall(*call.function->functionObject, host);
}

std::optional<FilterValue> FeatureBridge::Execute(CFunctionHost& host) const {
  const NestedCall nested;
  const CFunctionEntry* entry = host.currentCall ? host.currentCall->function : nullptr;
  // An entry with an unknown return class is refused before anything runs, as there is no declared
  // type to hold its result against.
  if (nested.IsTooDeep() || !entry || entry->returnClass == FilterValueType::Unknown) return std::nullopt;
  host.environment.Begin(lottery_);
  // These three follow Begin so that the feature starts from what its entry declares.
  // ExecuteInstalledFunction puts the outer call's values back when this call was made from within
  // another.
  host.environment.returnClass = static_cast<int>(entry->returnClass);
  host.environment.reliantOnChoose = entry->reliantOnChoose;
  host.environment.reliantOnHistory = entry->reliantOnHistory;
  return entry->scriptText.empty() ? ExecutePluginFunction(*entry, host)
                                   : ExecuteScriptFunction(*entry, host);
}

std::string FeatureBridge::ShowChooserOptions(const CChooserEntry& chooser) const {
  CFunctionHost host(*this);
  host.environment.ruleClass = chooser.ruleClass;
  // The way the run ended is not passed on: the caller gets the text that the environment holds
  // afterwards.
  RunChooser(chooser, host, ScriptOperation::ShowUserInterface, kChooseOptions);
  return host.environment.chooseOptions;
}

ChooserEnd FeatureBridge::Choose(const CChooserEntry& chooser, CFunctionHost& host) const {
  return RunChooser(chooser, host, ScriptOperation::ChooseBall, kChoose);
}

// A chooser script tells of trouble it expects through the environment's counters and the picks it stored:
// its script result is not looked at. A script that could not run to its end is told apart, since its picks
// may stop anywhere. A library's answer counts. The rule class is that of the pick it fills, which for a
// scheme is not the chooser's own.
ChooserEnd FeatureBridge::RunChooser(const CChooserEntry& chooser, CFunctionHost& host,
                                     ScriptOperation operation, std::string_view request) const {
  host.chooser = &chooser;
  host.environment.Begin(lottery_);
  host.environment.ruleDescription = chooser.description;
  if (!chooser.scriptText.empty()) {
    // FeatureScriptSession answers none both for a missing script and for a failed one. Asking
    // first is what keeps Refused apart from ScriptFailed.
    if (!HasFeatureScripts(chooser.scriptText, operation)) return ChooserEnd::Refused;
    return FeatureScriptSession(chooser.scriptText, operation, host) ? ChooserEnd::Ran
                                                                     : ChooserEnd::ScriptFailed;
  }
  // A library chooser needs both an entry point and a definition text; without either it is
  // refused and no request is sent.
  const std::string definition = DefinitionText();
  const bool succeeded = chooser.entryPoint && !definition.empty() &&
                         SendRequest(chooser.entryPoint, definition, request, host).succeeded;
  return succeeded ? ChooserEnd::Ran : ChooserEnd::Refused;
}

// Only the library's own verdict counts here; a result element in the reply is ignored.
bool FeatureBridge::CheckPluginFunctionCall(IFunctionObject& function, CFunctionHost& host) const {
  const std::string definition = DefinitionText();
  return !definition.empty() &&
         SendRequest(HandlerOf(function), definition, kCheckParameters, host).succeeded;
}

std::optional<FilterValue> FeatureBridge::ExecutePluginFunction(const CFunctionEntry& entry,
                                                                CFunctionHost& host) {
  if (!entry.functionObject) return std::nullopt;
  // Unlike the checks, this sends no definition text, so an empty DefinitionText does not stop a
  // function from being computed.
  const FeatureReply reply = SendRequest(HandlerOf(*entry.functionObject), "", kExecute, host);
  if (!reply.succeeded || !reply.result) return std::nullopt;
  // The text is read as the class that the entry declares, not as one that the library may have
  // set in the environment.
  return ReadReplyValue(reply.result->Text("value"), entry.returnClass);
}

}  // namespace zorvane
