#pragma once

#include <memory>
#include <string>

#include "foundation/item_set.h"
#include "model/lottery/coded_item.h"
#include "platform/shared_library.h"
#include "zorvane/expression.h"
#include "zorvane/function_object.h"

// The functions and choosers of the active lottery kind. Entries only hold what their loaders found out.
// Deleting one unloads its library, so the lists change only while nothing runs.
namespace zorvane {

struct BuiltinFunction;

// GetName gives the title shown in lists.
class FeatureEntry : public CodedItem {
 public:
  using CodedItem::CodedItem;

  std::string description;
  std::string scriptText;                     // Of a script feature.
  std::unique_ptr<ExtractedLibrary> library;  // Of a plug-in. It outlives the fields of derived entries.
};

class CFunctionEntry : public FeatureEntry {
 public:
  // A reliance is 0 (none), 1 (the result depends on it) or this, with which a result is never reused.
  static constexpr int kNeverCache = 2;
  static constexpr int kNoFunctionClass = -3;

  using FeatureEntry::FeatureEntry;

  bool IsCacheable() const { return reliantOnChoose != kNeverCache && reliantOnHistory != kNeverCache; }

  RefPtr<IFunctionObject> functionObject;    // Null for a script function.
  const BuiltinFunction* builtin = nullptr;  // Set when the evaluator can call it without a request.
  FilterValueType returnClass = FilterValueType::Unknown;  // A function without one is not evaluated.
  int reliantOnChoose = kNeverCache;
  int reliantOnHistory = kNeverCache;
  int functionClass = kNoFunctionClass;  // Where the function browser lists it.
  std::string usage;
  std::string syntax;
};

class CChooserEntry : public FeatureEntry {
 public:
  using FeatureEntry::FeatureEntry;

  ChooserRequestProc entryPoint = nullptr;  // Of a plug-in.
  int ruleClass = 0;
  std::string rule;
};

// Entries in the order they were added, found by code.
template <class Entry>
class FeatureList : public CCoreItemSet<Entry> {
 public:
  Entry* FindByCode(std::string_view code) const { return this->FindByName(code); }
  void Clear() { this->RemoveAll(); }

  // A new last entry, for the caller to fill in; one that had this code is deleted. Null for an empty code.
  Entry* AddOrReplace(std::string_view code) {
    auto entry = std::make_unique<Entry>(this->GetLastId() + 1, code);
    this->Delete(FindByCode(code));
    return this->Add(std::move(entry));
  }
};

using CFunctionList = FeatureList<CFunctionEntry>;
using CChooserList = FeatureList<CChooserEntry>;

enum class FunctionListKind { Filter = 0, SchemeSource = 1, RuleSource = 2 };

struct FeatureCatalog {
  CFunctionList& Functions(FunctionListKind kind) { return functions[static_cast<int>(kind)]; }
  const CFunctionList& Functions(FunctionListKind kind) const { return functions[static_cast<int>(kind)]; }

  CFunctionList functions[3];
  CChooserList ruleChoosers;
  CChooserList schemeChoosers;
};

}  // namespace zorvane
