#pragma once

#include <optional>
#include <string_view>

#include "expression/filter/language.h"
#include "expression/rule/code_sink.h"
#include "model/lottery/lottery_context.h"
#include "model/rule/rule.h"
#include "model/table/data_row.h"

// Turns a row of the rule table into a CRule. Both operations share one grammar and keep no state.
namespace zorvane {

// What reading a rule needs to know of the lottery kind. Everything is borrowed, and only read.
struct RuleCodeContext {
  // `installedFunctions` checks calls of script and plug-in functions; without it such calls are errors.
  explicit RuleCodeContext(const LotteryContext& lottery,
                           const IParameterChecker* installedFunctions = nullptr);

  FilterLanguage language;
  const CTableSchema& table;  // Says where a row has its columns.
  const CChooserList& choosers;
};

// Reads the whole row for a pick run, on any thread. False at the first error; the rule is then of no use.
bool LoadRule(const RuleCodeContext& context, const CDataRow& row, CRule& rule);

// Why a pick run could not use the row: the first error that the editor's reading finds. Its text is empty
// when no column is at fault, or when only a run refuses what the editor lets stand. None for a row that
// loads.
std::optional<CodeError> FindRuleFault(const RuleCodeContext& context, const CDataRow& row);

// The part of a row that the editor wants read.
struct RuleSection {
  std::string_view column;  // Empty for every column.
  // When both are 1 or more, just this step of a group column, from the step's own text.
  int stage = 0;
  int step = 0;
  int caret = CodeSink::kNoCaret;
};

// Reads a section into the editor's rule and reports the first error and the hint at the caret. An error
// ends its own column only. A single group column or "filters" needs a rule that was read whole before.
// The row's coded columns are tidied as they are read, and an "om" out of range is reset.
CodeReport ParseRuleCodeSection(const RuleCodeContext& context, CDataRow& row, CRule& rule,
                                const RuleSection& section = {});

}  // namespace zorvane
