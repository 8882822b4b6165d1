#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "foundation/esxml.h"

namespace zorvane::test {

inline constexpr char kScriptSucceeds[] = "environment.scriptresult = 'TRUE';";

// A feature's document with those scripts, each an operation and its source.
inline std::string ScriptsText(std::initializer_list<std::pair<std::string_view, std::string_view>> scripts) {
  CEsXmlDocument document;
  for (const auto& [name, source] : scripts) {
    document.AppendChild("script").SetAttribute("name", name).SetAttribute("data", source);
  }
  return document.WriteText();
}

// A function that applies to every kind, takes any arguments, and succeeds unless `execute` fails.
inline std::string FunctionText(const std::string& execute) {
  return ScriptsText({{"CheckApplicability", kScriptSucceeds},
                      {"CheckParameters", kScriptSucceeds},
                      {"Execute", kScriptSucceeds + execute}});
}

}  // namespace zorvane::test
