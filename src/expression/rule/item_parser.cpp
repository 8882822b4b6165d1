/*
 * Reads the code of one group item into stages and steps with a scanner that moves forward through
 * the text. ParseColumn takes the prefix first, since the count it stores is checked before the
 * stages are read; ParseStep starts a new scanner on the text kept in one step. Both go through
 * ReadStep, which records the step's text and whether it could be read, while ReadStepParts takes
 * the parts in a fixed order and renews the hint as it goes.
 */
#include "expression/rule/item_parser.h"

#include "expression/filter/parser.h"
#include "expression/filter/printer.h"
#include "expression/rule/step_sources.h"
#include "expression/rule/step_take.h"
#include "platform/gbk.h"

namespace zorvane {
namespace {

// In the order in which ReadStepParts takes the parts, which the chain of hints below follows as
// well.
constexpr std::string_view kStepStarts = "@{$<!+-?";
constexpr std::string_view kTakeOperations = "+-?";

// Each of these hints offers one part of a step and everything that may follow it.
std::string FromTake() { return "取球操作输入'+','-','?'"_gbk; }
std::string FromSort() { return "定制排序方式输入'!'; "_gbk + FromTake(); }
std::string FromFuzzy() { return "模糊选号输入'<'; "_gbk + FromSort(); }
std::string FromMoreFilters() { return "继续选球来源过滤输入'>'; "_gbk + FromFuzzy(); }
std::string FromFilters() { return "选球来源过滤输入'$'; "_gbk + FromFuzzy(); }
std::string FromSource() { return "提供直接选球来源输入'$'; "_gbk + FromFuzzy(); }
std::string FromRegions() { return "要求强制或优先选择球区输入'{'; "_gbk + FromSource(); }
std::string FromStart() { return "如果禁用结果要求输入'@'; "_gbk + FromRegions(); }

// The scanner comes by value, so looking ahead consumes nothing. A "$" before ">" opens the source
// filters instead, as in "$>>".
bool AtDirectSource(CodeScanner ahead) { return ahead.Take('$') && !ahead.At('>'); }

// "," and ";" together count as ";".
bool TakeStageSeparator(CodeScanner& in) {
  // Works on a copy, so that a "," without a ";" behind it stays for ReadStages, which takes it as
  // the end of a step.
  CodeScanner ahead = in;
  ahead.Take(',');
  if (!ahead.Take(';')) return false;
  in = ahead;
  return true;
}

}  // namespace

bool ItemParser::ParseColumn(std::string_view text) {
  in_ = CodeScanner(text, sink_);
  endOfStepHint_ = "输入',',';'或者结束"_gbk;
  item_.outputCount = 0;
  item_.stages.clear();
  in_.HintAt(0, pickClass_ == PickClass::Grouped ? "输入组选分项结果数值:[N]..."_gbk : FromStart());
  if (text.empty()) return true;

  // An error in the prefix is thereby reported as one in the first step.
  if (sink_) sink_->EnterStep(1, 1, 0);
  // What cannot be read is kept for the writers: all of it when the prefix itself is faulty, which the
  // writers can tell since no step begins with "[", else the steps after a prefix whose count is wrong.
  const bool prefixRead = ReadPrefix();
  if (prefixRead && HasValidOutputCount()) return ReadStages();
  const std::string_view unread = prefixRead ? in_.Rest() : text;
  item_.stages.push_back({{{.text = std::string(unread), .unread = true}}});
  return false;
}

bool ItemParser::ParseStep(int stageNumber, int stepNumber) {
  CRulePickStage* stage = ElementAt(item_.stages, stageNumber);
  CRulePickStep* step = stage ? ElementAt(stage->steps, stepNumber) : nullptr;
  if (!step) return false;
  // The step is reset before it is read again, so nothing of its former parts survives; its text
  // is moved out first, to be read from here and put back after a failure.
  const std::string text = std::exchange(*step, {}).text;
  in_ = CodeScanner(text, sink_);
  endOfStepHint_ = "结束"_gbk;
  in_.HintAt(0, FromStart());
  if (ReadStep(*step, stageNumber, stepNumber) && in_.AtEnd()) return true;
  step->text = text;
  step->unread = true;
  return false;
}

bool ItemParser::ReadPrefix() {
  if (!in_.Take('[')) return true;
  if (!in_.AtDigit()) return in_.Fail("期待组选分项结果数值"_gbk);
  item_.outputCount = *in_.TakeNumber();
  return in_.Expect(']', "期待符号']'"_gbk);
}

// Without a prefix the count is still 0, which a Grouped item does not accept. If the group
// chooses 3 balls, the count may be 1 to 3, but must be 3 where the repeat value is above 0 and
// the order is 0.
bool ItemParser::HasValidOutputCount() const {
  if (pickClass_ != PickClass::Grouped) return true;
  const int most = group_.GetChooseBallCount();
  const int least = group_.GetRepeat() > 0 && group_.GetOrder() == 0 ? most : 1;
  return (item_.outputCount >= least && item_.outputCount <= most) ||
         in_.Fail({}, "组选分项结果数值错误"_gbk);
}

bool ItemParser::ReadStages() {
  item_.stages.emplace_back();
  while (true) {
    std::vector<CRulePickStep>& steps = item_.stages.back().steps;
    CRulePickStep& step = steps.emplace_back();
    if (!ReadStep(step, static_cast<int>(item_.stages.size()), static_cast<int>(steps.size()))) return false;
    if (in_.AtEnd()) return true;
    const bool stageEnds = TakeStageSeparator(in_);
    if (!stageEnds) in_.Take(',');
    in_.Hint(FromStart());
    // A ";" at the very end closes the last stage and opens no other, whereas a "," there adds a
    // step with default values.
    if (stageEnds && in_.AtEnd()) return true;
    if (stageEnds) item_.stages.emplace_back();
  }
}

// Stops at a separator or at the end. Where there is no text left, the step keeps its defaults.
bool ItemParser::ReadStep(CRulePickStep& step, int stageNumber, int stepNumber) {
  const std::size_t start = in_.Offset();
  const std::string_view rest = in_.Rest();
  if (sink_) sink_->EnterStep(stageNumber, stepNumber, start);
  const bool read = in_.AtEnd() || ReadStepParts(step, stepNumber);
  step.text = read ? in_.TextFrom(start) : rest;
  step.unread = !read;
  return read;
}

bool ItemParser::ReadStepParts(CRulePickStep& step, int stepNumber) {
  if (!in_.AtAnyOf(kStepStarts)) return in_.Fail("期待选球表达式"_gbk);
  step.requirementsDisabled = in_.Take('@');
  if (step.requirementsDisabled) in_.Hint(FromRegions());
  if (!ReadSourceParts(step)) return false;
  if (in_.Take('!')) step.sortMode = ReadSortMode(stepNumber);
  // Just the last step may do without a take operation, and then nothing but a closing ";" may
  // follow.
  if (!in_.AtAnyOf(kTakeOperations)) return AtEndOfLastStep() || in_.Fail("期待选球表达式"_gbk);
  if (!ReadTake(in_, step)) return false;

  // At the end of the text, the hint at what may still be added to the step is the more useful one.
  const bool adjusted = step.resultAdjust != 0;
  if (adjusted || !in_.AtEnd()) in_.Hint(endOfStepHint_);
  return in_.AtEnd() || in_.AtAnyOf(",;") || in_.Fail("期待符号','或';'或者结束"_gbk);
}

bool ItemParser::ReadSourceParts(CRulePickStep& step) {
  if (in_.Take('{')) {
    if (!ReadStepRegions(in_, group_, step.regions)) return false;
    in_.Hint(FromSource());
  }
  // A direct source and the source filters each have a "$" of their own. The direct one must be
  // tried first, for the check below would take its "$" as the start of the filters.
  if (AtDirectSource(in_)) {
    in_.Take('$');
    if (!ReadDirectSource(in_, group_, step.values)) return false;
    in_.Hint(FromFilters());
  }
  if (in_.Take('$') && !ReadSourceFilters(step)) return false;
  if (in_.Take('<')) {
    if (!ReadFuzzyPick(in_, group_, step.fuzzyPick)) return false;
    in_.Hint(FromSort());
  }
  return true;
}

// After the "$". The step cannot end with this part.
bool ItemParser::ReadSourceFilters(CRulePickStep& step) {
  in_.Hint("输入'>'"_gbk);
  while (in_.Take('>')) {
    in_.Hint("输入'>'"_gbk);
    if (!in_.Expect('>', "期待符号'>'"_gbk)) return false;
    in_.Hint("输入选号来源过滤函数"_gbk);
    if (in_.AtEnd()) return in_.Fail("期待选号来源过滤函数"_gbk);
    CExpressionNode call;
    const auto length =
        ParseFunctionCall(language_, in_.Rest(), &call, FunctionListKind::RuleSource, group_.GetCode());
    if (!length) return in_.Fail("选号来源过滤函数错误"_gbk);
    // The call is kept in the printer's form, but the scanner moves by the length of the text as
    // typed.
    call.text = FormatFunctionCall(call);
    step.sourceFilters.push_back(std::move(call));
    in_.Advance(*length);
    in_.Hint(FromMoreFilters());
  }
  if (AtEndOfLastStep()) {
    return in_.Fail("期待输入: "_gbk + (step.sourceFilters.empty() ? FromFuzzy() : FromMoreFilters()));
  }
  in_.Hint(FromFuzzy());
  return true;
}

// After the "!".
int ItemParser::ReadSortMode(int stepNumber) {
  in_.Hint("输入排序方式值:0->按所有球历史排序; N->按第N号球历史排序; ?->随机排序"_gbk);
  // Noted before the number is read: where the text ends with the "!", the hint about the sort
  // modes has to stay.
  const bool typedNothingMore = in_.AtEnd();
  const int mode = in_.Take('?') ? kSortRandom : in_.TakeNumber().value_or(DefaultSortMode(stepNumber));
  if (!typedNothingMore) in_.Hint(FromTake());
  // With 6 balls to choose, 6 is kept as it is, and 7 becomes sorting by all balls.
  return mode > group_.GetChooseBallCount() ? kSortByAllBalls : mode;
}

// For a "!" without a value. In a group with an order, a Single item at position 3 gets 3, while
// in a class that is neither Single nor Grouped the second step gets 2.
int ItemParser::DefaultSortMode(int stepNumber) const {
  if (group_.GetOrder() == 0 || pickClass_ == PickClass::Grouped) return kSortByAllBalls;
  return pickClass_ == PickClass::Single ? item_.position : stepNumber;
}

bool ItemParser::AtEndOfLastStep() const {
  CodeScanner ahead = in_;
  TakeStageSeparator(ahead);
  return ahead.AtEnd();
}

}  // namespace zorvane
