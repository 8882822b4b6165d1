#include "package/feature_loader.h"

#include "functions/builtin_functions.h"
#include "model/environment/core_environment.h"
#include "package/installed_features.h"

namespace zorvane {
namespace fs = std::filesystem;
namespace {

template <class Entry>
Entry& AddEntry(FeatureList<Entry>& list, const PackageEntry& feature, std::string_view description,
                std::unique_ptr<ExtractedLibrary> library) {
  Entry& entry = *list.AddOrReplace(feature.Code());
  entry.SetName(feature.Name());
  entry.description = description;
  entry.scriptText = feature.script;
  entry.library = std::move(library);
  return entry;
}

// A function that has a script needs no library.
bool LoadFunction(const PackageEntry& feature, const FeatureBridge& bridge, const fs::path& root,
                  CFunctionList& list) {
  std::unique_ptr<ExtractedLibrary> library;
  RefPtr<IFunctionObject> function;
  std::optional<FunctionTraits> traits;
  try {
    if (!feature.script.empty()) {
      traits = bridge.CheckScriptFunction(feature.script);
    } else if ((library = LoadLibraryOf(feature, root))) {
      const auto factory = library->FindFunction<FunctionObjectFactory>(kFunctionEntryPoint);
      if (factory) function = RefPtr<IFunctionObject>::Adopt(factory());
      if (function) traits = bridge.CheckPluginFunction(*function);
    }
  } catch (...) {  // A library may throw anything, and must stay loaded until that has been destroyed.
    return false;
  }
  if (!traits) return false;

  CFunctionEntry& entry = AddEntry(list, feature, traits->description, std::move(library));
  entry.functionObject = std::move(function);
  entry.returnClass = traits->returnClass;
  entry.reliantOnChoose = traits->reliantOnChoose;
  entry.reliantOnHistory = traits->reliantOnHistory;
  entry.functionClass = traits->functionClass;
  entry.usage = traits->usage;
  entry.syntax = traits->syntax;
  return true;
}

// A chooser may have both: its script then does the work and can send requests to the library.
bool LoadChooser(const PackageEntry& feature, const FeatureBridge& bridge, const fs::path& root,
                 CChooserList& list) {
  std::unique_ptr<ExtractedLibrary> library = LoadLibraryOf(feature, root);
  const auto entryPoint = library ? library->FindFunction<ChooserRequestProc>(kChooserEntryPoint) : nullptr;
  if (!feature.library.empty() && !entryPoint) return false;
  const auto traits = feature.script.empty() ? bridge.CheckPluginChooser(entryPoint)
                                             : bridge.CheckScriptChooser(feature.script);
  if (!traits) return false;

  CChooserEntry& entry = AddEntry(list, feature, traits->description, std::move(library));
  entry.entryPoint = entryPoint;
  entry.ruleClass = traits->ruleClass;
  entry.rule = traits->rule;
  return true;
}

}  // namespace

bool LoadFeature(const PackageEntry& feature, const FeatureBridge& bridge, const fs::path& installRoot,
                 FeatureCatalog& features) {
  switch (feature.Class()) {
    case FeatureClass::RuleChooser:
      return LoadChooser(feature, bridge, installRoot, features.ruleChoosers);
    case FeatureClass::SchemeChooser:
      return LoadChooser(feature, bridge, installRoot, features.schemeChoosers);
    case FeatureClass::FilterFunction:
      return LoadFunction(feature, bridge, installRoot, features.Functions(FunctionListKind::Filter));
    case FeatureClass::SchemeSourceFunction:
      return LoadFunction(feature, bridge, installRoot, features.Functions(FunctionListKind::SchemeSource));
    case FeatureClass::RuleSourceFunction:
      return LoadFunction(feature, bridge, installRoot, features.Functions(FunctionListKind::RuleSource));
    default:
      return false;
  }
}

void LoadFeatures(const CCoreEnvironment& environment, const FeatureBridge& bridge,
                  FeatureCatalog& features) {
  using enum FeatureClass;
  for (CFunctionList& list : features.functions) list.Clear();
  features.ruleChoosers.Clear();
  features.schemeChoosers.Clear();
  InstallBuiltinFunctions(features);
  for (const PackageEntry& feature : ReadInstalledFeatures(
           environment,
           {RuleChooser, SchemeChooser, FilterFunction, SchemeSourceFunction, RuleSourceFunction})) {
    LoadFeature(feature, bridge, environment.GetInstallRoot(), features);
  }
}

}  // namespace zorvane
