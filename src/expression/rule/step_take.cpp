#include "expression/rule/step_take.h"

#include "platform/gbk.h"

namespace zorvane {
namespace {

// How the take order and the adjustment differ in reading a number or a list of choices.
struct ChoiceSyntax {
  bool allowsSigns;
  std::string_view missing;
  std::string_view missingValue;
  std::string_view missingRunEnd;
  std::string_view emptyList;
};

ChoiceSyntax TakeOrderSyntax() {
  return {false, "期待符号'{'或者取球顺序号数值"_gbk, "期待取球顺序号数值"_gbk,
          "期待取球顺序号随机枚举数值"_gbk, "选球错误"_gbk};
}

ChoiceSyntax AdjustmentSyntax() {
  const std::string& missingValue = "期待结果选球随机调整数值"_gbk;
  return {true, "期待符号'{'或者结果选球调整数值"_gbk, missingValue, missingValue, "结果选球调整错误"_gbk};
}

// 1 or -1; none when neither sign is next.
std::optional<int> TakeSign(CodeScanner& in) {
  if (in.Take('+')) return 1;
  if (in.Take('-')) return -1;
  return std::nullopt;
}

// `followHint` names what may come after the value.
std::optional<int> ReadValue(CodeScanner& in, const ChoiceSyntax& syntax, std::string_view followHint) {
  const std::size_t start = in.Offset();
  in.Hint("输入数值"_gbk);
  const int sign = syntax.allowsSigns ? TakeSign(in).value_or(1) : 1;
  const std::optional<int> number = in.TakeNumber();
  if (!number) return std::nullopt;
  in.HintAt(start, followHint);
  return sign * *number;
}

// A value, or a run "first~last".
bool ReadChoice(CodeScanner& in, const ChoiceSyntax& syntax, CNumberEntrySet& choices) {
  const std::optional<int> first = ReadValue(in, syntax, "输入',','~','}'"_gbk);
  if (!first) return in.Fail(syntax.missingValue);
  if (!in.Take('~')) {
    choices.Add(*first);
    return in.AtAnyOf(",}") || in.Fail("期待符号','或'~'或'}'"_gbk);
  }
  const std::optional<int> last = ReadValue(in, syntax, "输入',','}'"_gbk);
  if (!last) return in.Fail(syntax.missingRunEnd);
  const auto [low, high] = std::minmax(*first, *last);
  const auto count = std::min<std::int64_t>(std::int64_t{high} - low + 1, kMaxValuesInRun);
  for (int i = 0; i < count; ++i) choices.Add(low + i);
  return in.AtAnyOf(",}") || in.Fail("期待符号','或'}'"_gbk);
}

// After the "{". The end of the text closes a list too, where a value would be due.
bool ReadChoices(CodeScanner& in, const ChoiceSyntax& syntax, CNumberEntrySet& choices) {
  in.Hint("输入数值列表"_gbk);
  while (!in.AtEnd() && !in.At('}')) {
    if (!ReadChoice(in, syntax, choices)) return false;
    if (in.Take(',')) in.Hint("输入数值"_gbk);
  }
  in.Take('}');
  return !choices.IsEmpty() || in.Fail(syntax.emptyList);
}

// Fills one of the two.
bool ReadNumberOrChoices(CodeScanner& in, const ChoiceSyntax& syntax, int& number, CNumberEntrySet& choices) {
  in.Hint("输入数值或者'{'"_gbk);
  if (in.Take('{')) return ReadChoices(in, syntax, choices);
  if (!in.AtDigit()) return in.Fail(syntax.missing);
  number = *in.TakeNumber();
  return true;
}

// After the "(".
bool ReadRepeat(CodeScanner& in, CRulePickStep& step) {
  in.Hint("输入重复操作次数"_gbk);
  if (!in.AtDigit()) return in.Fail("期待重复操作倍数数值"_gbk);
  in.Hint("输入')'"_gbk);
  step.repeatCount = std::max(*in.TakeNumber(), 1);
  if (!in.Expect(')', "期待符号')'"_gbk)) return false;
  in.Hint("需要调整结果选球输入'+','-', 如果调整的是选取顺序号则必须先输入'#'"_gbk);
  return true;
}

bool ReadAdjustment(CodeScanner& in, CRulePickStep& step) {
  step.adjustTakeOrder = in.Take('#');
  in.Hint("需要调整结果选球输入'+','-'"_gbk);
  const std::optional<int> sign = TakeSign(in);
  // "#" only marks the adjustment that follows it, so a sign must come next.
  if (!sign) return !step.adjustTakeOrder || in.Fail("期待符号'+'或'-'"_gbk);
  int size = 1;
  const bool read = ReadNumberOrChoices(in, AdjustmentSyntax(), size, step.adjustChoices);
  if (read) step.resultAdjust = *sign * size;
  return read;
}

}  // namespace

bool ReadTake(CodeScanner& in, CRulePickStep& step) {
  step.takeOperation = in.At('+')   ? TakeOperation::Forward
                       : in.At('-') ? TakeOperation::Backward
                                    : TakeOperation::Random;
  in.Advance(1);
  if (!ReadNumberOrChoices(in, TakeOrderSyntax(), step.takeOrder, step.takeOrderChoices)) return false;
  in.Hint("需要重复操作输入'(N)'; 需要调整结果选球输入'+','-', 如果调整的是选取顺序号则必须先输入'#'"_gbk);
  if (in.Take('(') && !ReadRepeat(in, step)) return false;
  return in.AtEnd() || ReadAdjustment(in, step);
}

}  // namespace zorvane
