// The classes that tell a script about its own call, and let it call other functions.
#include <fmt/format.h>

#include "expression/filter/evaluator.h"
#include "platform/gbk.h"
#include "script/classes/script_classes.h"
#include "script/host/feature_bridge.h"
#include "script/host/feature_request.h"

namespace zorvane {
namespace {

// The arguments from `first` on are the function's name, whether to use the cache, and its own arguments. A
// flag that is not there leaves the cache alone; one that is there must be a number.
ScriptValue CallByName(CFunctionHost& host, const ScriptArguments& given, int first) {
  // Indexes count from `first`: ExecuteOnHost passes 1, so the name is argument 1, the flag 2 and
  // the function's own arguments start at 3; ClassHelp passes 0, which gives 0, 1 and 2.
  const std::string name = given.Text(first);
  const int flag = first + 1;
  // The count is tested first, so a missing flag is never read as a number. A flag of 0 also turns
  // the cache off.
  const UseCache useCache{flag < given.Count() && ClampScriptNumber(given.Number(flag), flag + 1) != 0};
  std::vector<FilterValue> arguments;
  // With nothing after the flag the loop does not run, and the function is called with an empty
  // list.
  for (int index = first + 2; index < given.Count(); ++index) {
    FailScriptUnless(
        arguments.emplace_back(ToFilterValue(given.Value(index))).IsPresent(),
        "a function takes no argument of such a kind: undefined, or an object that is no number set");
  }
  // An empty optional means that no function took the call, which is not the same as a function
  // that ran and gave no value: the latter passes through ToScriptValue and reaches the script as
  // null.
  const std::optional<FilterValue> result = CallFunction(name, arguments, host, useCache);
  // Only the message gets the converted name; the call above was given the bytes as the script
  // wrote them.
  if (!result) throw ScriptFailure{fmt::format("no function {} took the call", GbkToUtf8(name))};
  return ToScriptValue(*result);
}

// The host that the method was called on is left unnamed because it plays no part: the call goes
// through the host wrapped by the first argument, so that host's state is what the function sees.
ScriptValue ExecuteOnHost(CFunctionHost&, const ScriptValue& hostObject, const ScriptArguments& given) {
  // NativeOf gives null for a value that wraps no host. The test of `host` must come first below,
  // because std::get throws when the value holds no ScriptObject. The environment object wraps a
  // host as well, so only its class tells it apart; comparing addresses works because
  // ClassEnvironment2 returns the same static object on each call.
  CFunctionHost* host = NativeOf<CFunctionHost>(hostObject);
  FailScriptUnless(host && std::get<ScriptObject>(hostObject).type != &ClassEnvironment2(),
                   "its first argument is not one of the objects through which a function is called");
  // The arguments are passed on whole, with the hosting object still at index 0, hence the 1.
  return CallByName(*host, given, 1);
}

// Hands a text to the library that came with the script's chooser.
std::string CheckChooseOptions(CFunctionHost& host, const std::string& options) {
  // A script without a chooser, or whose chooser has no entry point, gets an empty text and no
  // failure.
  if (!host.chooser || !host.chooser->entryPoint) return {};
  const std::string definition = host.Owner().DefinitionText();
  // Without a lottery definition the library is not called either, and the answer is again empty.
  // Of the library's reply only the text is kept.
  return definition.empty() ? "" : SendText(host.chooser->entryPoint, definition, options).text;
}

// Takes the options as a ClassControlItemRangeValues object instead of ready text, turns them into
// XML and goes on as checkchooseoptions does.
std::string CheckChooseOptionsEx(CFunctionHost& host, const ScriptValue& object) {
  const CRangeValueLists* items = NativeOf<CRangeValueLists>(object);
  // Any other argument, null included, has to stop here, since the next line dereferences the
  // pointer.
  FailScriptUnless(items != nullptr, "its argument is no ClassControlItemRangeValues");
  return CheckChooseOptions(host, items->ToCollectionXml());
}

// A row for an environment field that scripts can read but not set. The member pointer is a
// template argument, so the lambda captures nothing and each field gets a getter of its own. The
// getter returns a copy, taken from the host at the time of the read.
template <auto kField>
HostClass::PropertyRow Input(std::string_view name) {
  return {name, [](CFunctionHost& host) { return host.environment.*kField; }, kIgnoreWrites};
}

// A row for a field that scripts can also set. What a script writes lands in the host's
// environment, so it can be read back there by the script and by whoever holds the host.
template <auto kField>
HostClass::PropertyRow Output(std::string_view name) {
  using Field = std::remove_reference_t<decltype(std::declval<CScriptEnvironment&>().*kField)>;
  // Field is the member's type without its reference, and Written<Field> is the form in which the
  // engine hands over a value for it.
  return {name, [](CFunctionHost& host) { return host.environment.*kField; },
          [](CFunctionHost& host, HostClass::Written<Field> value) {
            // The parameter is this setter's own copy, so moving from it costs the caller nothing.
            host.environment.*kField = std::move(value);
          }};
}

// Dereferences currentCall unchecked, as do the two functions below. They rely on the isUsable
// condition of ClassMMLEParameters, so a class without that condition must not use them.
int ParameterCount(CFunctionHost& host) { return host.currentCall->GetArgumentCount(); }

// The index goes to GetArgumentAt as the script gave it; where that finds no argument the answer
// is Unknown, not a failure.
FilterValueType ParameterClass(CFunctionHost& host, int index) {
  const CExpression* argument = host.currentCall->GetArgumentAt(index);
  return argument ? argument->valueType : FilterValueType::Unknown;
}

// A missing argument becomes a FilterValue without a value. Through the methods below,
// getparametervalid then answers false and getparametervalue null.
FilterValue Parameter(CFunctionHost& host, int index) {
  const CExpression* argument = host.currentCall->GetArgumentAt(index);
  return argument ? argument->value : FilterValue();
}

}  // namespace

// The class is a local static, built on the first call and the same object from then on. The other
// class functions follow this pattern, which frees them from the order in which source files are
// initialised.
const ScriptClassOf<ScriptValueObject>& ClassValue() {
  using Value = ScriptValueObject;
  // The setter of integervalue is a lambda for the sake of its parameter type: the script's number
  // arrives as a ScriptWhole before it goes to SetInt. Each construction makes a new object under
  // shared ownership.
  static const ScriptClassOf<Value> type(
      "ClassValue",
      {{"stringvalue", &Value::GetText, &Value::SetText},
       {"integervalue", &Value::GetInt,
        [](Value& value, ScriptWhole number) { return value.SetInt(number); }},
       {"doublevalue", &Value::GetDouble, &Value::SetDouble}},
      {}, {.construct = std::make_shared<Value>});
  return type;
}

// The native is the whole host and not just its CScriptEnvironment, because the methods need the
// host's chooser and owner.
const HostClass& ClassEnvironment2() {
  using Environment = CScriptEnvironment;
  // Input or Output decides whether a script may change a field. Moving a row from Input to Output
  // lets scripts overwrite what the host has put there.
  static const HostClass type("ClassEnvironment2",
                              {Input<&Environment::version>("version"),
                               Input<&Environment::versionScript>("versionscript"),
                               Output<&Environment::rule>("rule"),
                               Input<&Environment::lotteryCode>("lotterycode"),
                               Input<&Environment::lotteryName>("lotteryname"),
                               Input<&Environment::lotteryOrder>("lotteryorder"),
                               Input<&Environment::lotteryRepeat>("lotteryrepeat"),
                               Output<&Environment::chooseOptions>("chooseoptions"),
                               Output<&Environment::ruleClass>("ruleclass"),
                               Output<&Environment::ruleDescription>("ruledescription"),
                               Input<&Environment::activeBallGroup>("activeballgroup"),
                               Input<&Environment::activeTargetOrder>("activetargetorder"),
                               Input<&Environment::activeSourceOrder>("activesourceorder"),
                               Output<&Environment::returnClass>("returnclass"),
                               Output<&Environment::reliantOnChoose>("reliantonchoose"),
                               Output<&Environment::reliantOnHistory>("reliantonhistory"),
                               Output<&Environment::ffClass>("ffclass"),
                               Output<&Environment::usage>("usage"),
                               Output<&Environment::syntax>("syntax"),
                               Output<&Environment::scriptResult>("scriptresult"),
                               Input<&Environment::chooseCount>("choosecount"),
                               Input<&Environment::referenceCount>("referencecount"),
                               Input<&Environment::interrupt>("interrupt"),
                               Output<&Environment::error>("error")},
                              {{"checkchooseoptions", &CheckChooseOptions},
                               {"checkchooseoptionsex", &CheckChooseOptionsEx},
                               {"execute", &ExecuteOnHost, 3}});
  return type;
}

// Calls functions through the host that the object itself stands for, so no hosting object is
// passed and the name is argument 0.
const HostClass& ClassHelp() {
  static const HostClass type(
      "ClassHelp", {},
      {{"execute",
        [](CFunctionHost& host, const ScriptArguments& given) { return CallByName(host, given, 0); }, 2}});
  return type;
}

// Shows a script the arguments of the call it is answering. The object is usable only while the
// host has a current call, the condition that the functions above depend on.
const HostClass& ClassMMLEParameters() {
  // The count is offered both as a property and as a method, with one function behind them.
  static const HostClass type(
      "ClassMMLEParameters", {{"parametercount", &ParameterCount, kIgnoreWrites}},
      {{"getparametercount", &ParameterCount},
       {"getparameterclass", &ParameterClass},
       {"getparametervalid",
        [](CFunctionHost& host, int index) { return Parameter(host, index).IsPresent(); }},
       {"getparametervalue",
        [](CFunctionHost& host, int index) { return ToScriptValue(Parameter(host, index)); }}},
      {.isUsable = [](CFunctionHost& host) { return host.currentCall != nullptr; }});
  return type;
}

}  // namespace zorvane
