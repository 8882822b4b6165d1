#pragma once

#include <string>
#include <string_view>

#include "expression/filter/language.h"
#include "expression/rule/code_sink.h"
#include "model/lottery/lottery_context.h"
#include "model/rule/scheme.h"
#include "model/table/data_row.h"

// Between a row of the scheme table and a CScheme. The "ra" and "filters" columns are those of a rule, and
// are written by WriteResultRequirements and WriteRuleFilters.
namespace zorvane {

// What reading a scheme needs to know of the lottery kind. Everything is borrowed, and only read.
struct SchemeCodeContext {
  explicit SchemeCodeContext(const LotteryContext& lottery,
                             const IParameterChecker* installedFunctions = nullptr);

  FilterLanguage language;
  const CTableSchema& table;
};

// Reads the whole row for a pick run, on any thread. False at the first error; the scheme is then of no use.
bool LoadScheme(const SchemeCodeContext& context, const CDataRow& row, CScheme& scheme);

// Reads one column, or all for an empty name, into the editor's scheme, and reports the first error and the
// hint at the caret. An error ends its own column only. A group's column needs a scheme that was read whole
// before.
CodeReport ParseSchemeCodeSection(const SchemeCodeContext& context, CDataRow& row, CScheme& scheme,
                                  std::string_view column = {}, int caret = CodeSink::kNoCaret);

// A group's column in its canonical spelling: R{3(2)}D[2;1,2]{3,7}T[1;5]{1(5+2),4}>>:Call()
std::string WriteNumberSources(const CNumberSourceSettings& settings);
// One source; without its head, what follows the "]".
std::string WriteNumberSource(const CChooseSource& source, bool withoutHead = false);

// The most that a repeat limit can allow a number of that group.
int HighestRepeatLimit(const CBallGroup& group);

}  // namespace zorvane
