/*
 * Measures what evaluating a scripted function through the expression evaluator costs beside
 * running the same script on the bare JavaScript engine. Both sides execute one shared body and
 * must arrive at one shared answer, so a side that fails ends the run instead of looking fast.
 * Parsing the expression stays outside the measured time, while the bare side makes a global and
 * compiles its text in each call.
 */
#include <js/CompilationAndEvaluation.h>
#include <js/SourceText.h>

#include <cstdlib>
#include <string>

#include "expression/filter/parser.h"
#include "ratio.h"
#include "script/engine/thread_engine.h"
#include "script/host/feature_bridge.h"
#include "script/host/function_host.h"
#include "support/feature_scripts.h"
#include "support/filter_scene.h"

namespace zorvane {
namespace {

constexpr int kCalls = 2000;
// The body adds 10 + 9 + ... + 1.
constexpr int kAnswer = 55;
// The closing expression statement gives the script its value.
constexpr char kBody[] = R"(
    var sum = 0;
    for (var i = mmleparameters.getparametervalue(1); i > 0; --i) sum += i;
    sum)";

// The same text in a fresh global of the engine itself, with plain objects where ours stand.
int RunOnBareEngine() {
  static constexpr JSClass kGlobal{"global", JSCLASS_GLOBAL_FLAGS, &JS::DefaultGlobalClassOps};
  static const std::string source =
      std::string("var environment = {}, mmleparameters = {getparametervalue: function() { return 10; }};") +
      test::kScriptSucceeds + kBody;
  const auto engine = ModuleThreadEngine();
  JSContext* context = engine->Context();
  const JS::RootedObject global(context, engine->NewGlobal(kGlobal));
  // The realm of the new global must be entered before anything is compiled or run in it.
  const JSAutoRealm entered(context, global);
  JS::SourceText<mozilla::Utf8Unit> text;
  JS::RootedValue value(context);
  // Borrowed leaves the characters with the static string, which outlives the evaluation.
  const bool ran = text.init(context, source.data(), source.size(), JS::SourceOwnership::Borrowed) &&
                   JS::Evaluate(context, JS::CompileOptions(context), text, &value);
  // A failure gives 0, which differs from the expected answer and so makes the caller abort.
  return ran ? value.toInt32() : 0;
}

double ScriptRatio() {
  test::FilterScene scene;
  CFunctionEntry& entry = *scene.Features().Functions(FunctionListKind::Filter).AddOrReplace("Sum");
  entry.returnClass = FilterValueType::Int;
  entry.scriptText = test::FunctionText(kBody);
  const FeatureBridge bridge(scene.Context());
  CFunctionHost host(bridge);
  CExpression call;
  // Parsed once, so that the calls below share one tree and only evaluation is timed.
  if (!ParseFilterExpression(bridge.Language(), ":Sum(10)", &call)) std::abort();
  const auto callFunction = [&] { return EvaluateExpression(call, host).value().Int(); };

  const auto time = [](const auto& run) {
    return bench::Seconds([&] {
      for (int i = 0; i < kCalls; ++i) {
        if (run() != kAnswer) std::abort();
      }
    });
  };
  return bench::BestRatio([&] { return time(callFunction); }, [&] { return time(RunOnBareEngine); });
}

}  // namespace
}  // namespace zorvane

int main(int argc, char** argv) {
  return zorvane::bench::Run(argc, argv, {{"script", 5, zorvane::ScriptRatio}});
}
