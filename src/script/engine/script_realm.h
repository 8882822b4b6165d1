#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "script/engine/script_session.h"

// Private to this folder. The engine lives in a module of the program, which alone links the engine's
// library, so that a start loads neither; a session opens its realm through the module's one entry.
namespace zorvane {

// What a session does with the engine; see ScriptSession.
class ScriptRealm {
 public:
  virtual ~ScriptRealm() = default;
  virtual bool IsReady() const = 0;
  virtual bool Compile(std::string_view source) = 0;
  virtual std::optional<ScriptValue> Run(std::string_view source) = 0;
  virtual const std::string& Failure() const = 0;
};

std::string_view ScriptEngineModule();

// Fills `realm` with a realm of the engine for the calling thread, limited by `limits` as they stand.
using OpenScriptRealmEntry = void (*)(ScriptScope& scope, ScriptLimits& limits,
                                      std::unique_ptr<ScriptRealm>& realm);
inline constexpr char kOpenScriptRealmEntry[] = "ZorvaneOpenScriptRealm";

class ThreadEngine;
using ThreadEngineEntry = void (*)(std::shared_ptr<ThreadEngine>& engine);
inline constexpr char kThreadEngineEntry[] = "ZorvaneThreadEngine";

}  // namespace zorvane
