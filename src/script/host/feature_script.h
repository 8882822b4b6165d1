#pragma once

#include <optional>
#include <string_view>

#include "script/engine/script_value.h"

namespace zorvane {

class CFunctionHost;

// The ways in which a feature's script is run. Each has its operation, its classes and its global objects.
enum class ScriptOperation {
  CheckChooser,
  CheckFunction,
  CheckParameters,
  Execute,
  ShowUserInterface,
  ChooseBall
};

// Whether the document has every script that the operation requires.
bool HasFeatureScripts(std::string_view document, ScriptOperation operation);

// Runs the operation's script of that document in a session of its own, over the host as it stands, and gives
// the value of its last statement. None when the script fails, or when the document lacks a script that the
// operation requires. The caller looks at the script result.
std::optional<ScriptValue> FeatureScriptSession(std::string_view document, ScriptOperation operation,
                                                CFunctionHost& host);

}  // namespace zorvane
