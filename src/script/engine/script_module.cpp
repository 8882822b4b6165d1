#include "script/engine/script_realm.h"

#include <utility>

#include "platform/shared_library.h"

namespace zorvane {
namespace {

thread_local std::stop_token threadStop;

ScriptLimits WithThreadStop(ScriptLimits limits) {
  if (!limits.stop.stop_possible()) limits.stop = ScriptStopScope::OfThisThread();
  return limits;
}

// Where the engine's module cannot be loaded: nothing runs, as when the engine cannot start.
class AbsentRealm final : public ScriptRealm {
 public:
  bool IsReady() const override { return false; }
  bool Compile(std::string_view /*source*/) override { return false; }
  std::optional<ScriptValue> Run(std::string_view /*source*/) override { return std::nullopt; }
  const std::string& Failure() const override { return failure_; }

 private:
  const std::string failure_ = "the script engine cannot be loaded";
};

constexpr std::string_view kModule = "zorvane-script";

std::unique_ptr<ScriptRealm> OpenRealm(ScriptScope scope, ScriptLimits limits) {
  static const auto open =
      FindModuleFunction<OpenScriptRealmEntry>(kModule, ScriptEngineModule(), kOpenScriptRealmEntry);
  std::unique_ptr<ScriptRealm> realm;
  if (open) open(scope, limits, realm);
  if (!realm) realm = std::make_unique<AbsentRealm>();
  return realm;
}

}  // namespace

std::shared_ptr<ThreadEngine> ModuleThreadEngine() {
  static const auto find =
      FindModuleFunction<ThreadEngineEntry>(kModule, ScriptEngineModule(), kThreadEngineEntry);
  std::shared_ptr<ThreadEngine> engine;
  if (find) find(engine);
  return engine;
}

ScriptStopScope::ScriptStopScope(std::stop_token stop) : outer_(std::exchange(threadStop, std::move(stop))) {}

ScriptStopScope::~ScriptStopScope() { threadStop = std::move(outer_); }

const std::stop_token& ScriptStopScope::OfThisThread() { return threadStop; }

ScriptSession::ScriptSession(ScriptScope scope, ScriptLimits limits)
    : realm_(OpenRealm(std::move(scope), WithThreadStop(std::move(limits)))) {}

ScriptSession::~ScriptSession() = default;

bool ScriptSession::IsReady() const { return realm_->IsReady(); }

bool ScriptSession::Compile(std::string_view source) { return realm_->Compile(source); }

std::optional<ScriptValue> ScriptSession::Run(std::string_view source) { return realm_->Run(source); }

const std::string& ScriptSession::Failure() const { return realm_->Failure(); }

}  // namespace zorvane
