#pragma once

#include <string_view>

#include "expression/filter/language.h"
#include "expression/rule/code_scanner.h"
#include "model/lottery/ball_model.h"
#include "model/rule/rule.h"

namespace zorvane {

// Reads the code of one group item: an optional "[count]", then stages separated by ";", each a row of steps
// separated by ",". After an error the item holds what was read, and the failing step's text is all the rest.
class ItemParser {
 public:
  // Everything is borrowed. `sink` may be null, else it has entered the item's column.
  ItemParser(const FilterLanguage& language, const CBallGroup& group, PickClass pickClass,
             CRuleGroupItem& item, CodeSink* sink)
      : language_(language), group_(group), pickClass_(pickClass), item_(item), sink_(sink) {}

  // Replaces the item's output count and stages. `text` is trimmed.
  bool ParseColumn(std::string_view text);
  // Reads one step, counted from 1, again from its own text. False without an error when there is no such
  // step or the text holds more than one.
  bool ParseStep(int stageNumber, int stepNumber);

 private:
  bool ReadPrefix();
  bool HasValidOutputCount() const;
  bool ReadStages();
  bool ReadStep(CRulePickStep& step, int stageNumber, int stepNumber);
  bool ReadStepParts(CRulePickStep& step, int stepNumber);
  bool ReadSourceParts(CRulePickStep& step);
  bool ReadSourceFilters(CRulePickStep& step);
  int ReadSortMode(int stepNumber);
  int DefaultSortMode(int stepNumber) const;
  bool AtEndOfLastStep() const;

  const FilterLanguage& language_;
  const CBallGroup& group_;
  PickClass pickClass_;
  CRuleGroupItem& item_;
  CodeSink* sink_;
  CodeScanner in_{{}, nullptr};
  std::string_view endOfStepHint_;
};

}  // namespace zorvane
