#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "script/engine/script_value.h"

namespace zorvane {

class ScriptRealm;

struct ScriptGlobal {
  std::string_view name;
  ScriptValue value;
};

// What scripts see besides the standard classes. Nothing of it is defined before a script names it.
struct ScriptScope {
  std::vector<const ScriptClass*> constructors;
  std::vector<ScriptGlobal> globals;
};

// What ends a script that does not end by itself: the token or, when nobody can ask that to stop, a limit on
// the processor time of one run. A run that starts inside another one ends with that.
struct ScriptLimits {
  std::stop_token stop;
  std::chrono::milliseconds time = std::chrono::seconds(20);
};

// While it lives, the runs of this thread that have no stop token of their own end with `stop` instead of by
// their time limit: a worker whose whole job can be stopped says so, and then even the checks that it makes
// on the way, which know nothing of the job, end when the job is stopped.
class ScriptStopScope {
 public:
  explicit ScriptStopScope(std::stop_token stop);
  ~ScriptStopScope();
  ScriptStopScope(const ScriptStopScope&) = delete;
  ScriptStopScope& operator=(const ScriptStopScope&) = delete;

  // The token of the innermost scope of this thread; none outside every scope.
  static const std::stop_token& OfThisThread();

 private:
  std::stop_token outer_;
};

// A fresh global object, which keeps what its scripts leave in it. It is made, used and destroyed on one
// thread, where sessions may nest and overlap. Its end lets go of every native that its scripts were given.
class ScriptSession {
 public:
  explicit ScriptSession(ScriptScope scope, ScriptLimits limits = {});
  ~ScriptSession();

  // False when the engine could not be started on this thread or gave no global object: then nothing runs.
  bool IsReady() const;
  // False for a syntax error. A thread compiles each text once.
  bool Compile(std::string_view source);
  // The value of the last statement. None, silently, when the script does not compile, throws, is failed by a
  // native or is interrupted.
  std::optional<ScriptValue> Run(std::string_view source);
  // Why the last Compile or Run failed, for the failure log: the exception's text and line, or what else
  // ended it. Empty after one that succeeded.
  const std::string& Failure() const;

 private:
  const std::unique_ptr<ScriptRealm> realm_;
};

}  // namespace zorvane
