/*
 * Lets a test install script functions, evaluate filter text and compare the outcome as a string.
 * Functions go into the scene's Filter list, and the bridge is built on that same scene's context,
 * so a test installs a script before it evaluates text that calls it.
 */
#pragma once

#include <gtest/gtest.h>

#include "expression/filter/parser.h"
#include "script/host/feature_bridge.h"
#include "script/host/function_host.h"
#include "support/feature_scripts.h"
#include "support/filter_scene.h"

namespace zorvane::test {

// A host over the shipped kind and the built-in functions, on which installed functions really run.
class ScriptScene : public testing::Test {
 protected:
  CFunctionEntry& InstallScript(const char* name, FilterValueType type, const std::string& execute) {
    CFunctionEntry& entry = *scene_.Features().Functions(FunctionListKind::Filter).AddOrReplace(name);
    entry.returnClass = type;
    entry.scriptText = FunctionText(execute);
    return entry;
  }

  std::string Evaluate(std::string_view text) {
    CExpression expression;
    if (!ParseFilterExpression(bridge_.Language(), text, &expression)) return "refused";
    return Describe(EvaluateExpression(expression, host_));
  }

  // Columns that are not named in cells stay empty strings. The table must exist in the schemas.
  std::shared_ptr<CDataRow> Row(std::string_view table, std::map<std::string, std::string> cells) {
    const CTableSchema& schema = *scene_.Context().schemas.FindTable(table);
    auto row = std::make_shared<CDataRow>(std::vector<std::string>(schema.GetFieldCount()));
    for (const auto& [column, text] : cells) row->SetValue(schema.PositionOfField(column), text);
    return row;
  }

  // Keep this order: members are built top down, and the bridge needs the scene as the host needs
  // the bridge.
  FilterScene scene_;
  const FeatureBridge bridge_{scene_.Context()};
  CFunctionHost host_{bridge_};
};

}  // namespace zorvane::test
