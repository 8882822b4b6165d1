#include "expression/rule/filter_code.h"

#include <fmt/format.h>

#include "expression/filter/parser.h"
#include "expression/filter/printer.h"
#include "expression/rule/code_scanner.h"
#include "platform/gbk.h"
#include "platform/text.h"

namespace zorvane {
namespace {

// The column is a row of punctuation marks and numbers, and each hint names the next two of them:
// "输入A,随后输入B". Each error names the one that is missing: "期待输入A".
std::string Mark(char mark) { return {'\'', mark, '\''}; }

std::string Enter(std::string_view first, std::string_view second) {
  return fmt::format("{}{}{}{}", "输入"_gbk, first, ",随后输入"_gbk, second);
}

std::string Missing(std::string_view what) { return "期待输入"_gbk + std::string(what); }

// Takes the mark, after which `next` is due.
bool ReadMark(CodeScanner& in, char mark, std::string_view next) {
  in.Hint(Enter(Mark(mark), next));
  return in.Expect(mark, Missing(Mark(mark)));
}

// Takes the number called `name` and the mark that ends it, after which `next` is due.
bool ReadField(CodeScanner& in, std::string_view name, int& value, char mark, std::string_view next) {
  const std::size_t start = in.Offset();
  in.Hint(Enter(name, Mark(mark)));
  const std::optional<int> number = in.TakeNumber();
  if (!number) return in.Fail(Missing(name));
  value = *number;
  in.HintAt(start, Enter(Mark(mark), next));
  return in.Expect(mark, Missing(Mark(mark)));
}

bool ReadRanges(CodeScanner& in, FilterSettings& filters) {
  const struct {
    const std::string& name;
    int& value;
    char mark;
  } fields[] = {{"所要求过滤结果分值范围最小值"_gbk, filters.filterScore.min, ','},
                {"所要求过滤结果分值范围最大值"_gbk, filters.filterScore.max, ';'},
                {"所要求结果容错数量范围最小值"_gbk, filters.toleratedCount.min, ','},
                {"所要求结果容错数量范围最大值"_gbk, filters.toleratedCount.max, ';'},
                {"所要求结果容错分值范围最小值"_gbk, filters.toleratedScore.min, ','},
                {"所要求结果容错分值范围最大值"_gbk, filters.toleratedScore.max, '}'}};
  in.HintAt(0, Enter(Mark('{'), fields[0].name));
  if (!in.Take('{')) return in.Fail({}, "期待符号'{'"_gbk);
  for (std::size_t i = 0; i < std::size(fields); ++i) {
    const std::string next = i + 1 < std::size(fields) ? fields[i + 1].name : Mark(':');
    if (!ReadField(in, fields[i].name, fields[i].value, fields[i].mark, next)) return false;
  }
  return ReadMark(in, ':', "过滤项目"_gbk);
}

// What could not be read, from the item's "[" on, is kept as it stands, so that writing the column back
// loses nothing.
bool KeepUnread(std::string_view code, CFilterItem& item) {
  item = {};
  item.expression.text = code;
  item.unread = true;
  return false;
}

bool ReadItem(CodeScanner& in, const FilterLanguage& language, std::vector<CFilterItem>& items) {
  const std::string_view code = in.Rest();
  const std::string& scoreName = "过滤项目分值"_gbk;
  const std::string& tolerantName = "过滤项目是否容错(0:错误不可接受;1:错误可以接受)"_gbk;
  const std::string& expressionName = "过滤表达式"_gbk;
  int score = 0;
  int tolerant = 0;
  if (!ReadMark(in, '[', scoreName) || !ReadField(in, scoreName, score, ',', tolerantName) ||
      !ReadField(in, tolerantName, tolerant, ']', expressionName)) {
    return KeepUnread(code, items.emplace_back());
  }
  in.Hint(Enter(expressionName, Mark(';')));
  if (in.AtEnd()) {
    in.Fail(Missing(expressionName));
    return KeepUnread(code, items.emplace_back());
  }

  CExpression& expression = items.emplace_back(CFilterItem{score, tolerant != 0}).expression;
  const auto length = ParseFilterExpression(language, in.Rest(), &expression, {FilterValueType::Bool});
  expression.text = length ? FormatExpression(expression) : std::string(in.Rest());
  if (!length) return in.Fail("过滤表达式错误"_gbk);
  in.Advance(*length);
  return true;
}

}  // namespace

bool ParseFilters(const FilterLanguage& language, std::string_view text, PickPlan& plan, CodeSink* sink) {
  if (sink) sink->ColumnHint("输入过滤设置: {..."_gbk);
  plan.filters = {};
  if (text.empty()) return true;

  CodeScanner in(text, sink);
  // With the ranges unread, where the items begin is not known: the whole column is kept, as one item.
  if (!ReadRanges(in, plan.filters)) return KeepUnread(text, plan.filters.items.emplace_back());
  in.Hint("输入过滤项目: [..."_gbk);
  while (!in.AtEnd()) {
    const std::string_view code = in.Rest();
    if (!ReadItem(in, language, plan.filters.items)) return false;
    in.Hint("结束; 或者输入';',随后输入下一个过滤项目"_gbk);
    if (in.AtEnd()) break;
    if (!in.Expect(';', Missing(Mark(';')))) return KeepUnread(code, plan.filters.items.back());
    in.Hint("结束; 或者输入下一个过滤项目"_gbk);
  }
  return true;
}

std::string WriteRuleFilters(const PickPlan& plan) {
  const auto& [score, toleratedCount, toleratedScore, items] = plan.filters;
  std::vector<std::string> texts;
  for (const CFilterItem& item : items) {
    const CExpression& expression = item.expression;
    const std::string code =
        expression.tokens.empty() ? UnreadCode(expression.text) : FormatExpression(expression);
    texts.push_back(item.unread ? code : fmt::format("[{},{:d}]{}", item.score, item.tolerant, code));
  }
  return fmt::format("{{{},{};{},{};{},{}}}:{}", score.min, score.max, toleratedCount.min, toleratedCount.max,
                     toleratedScore.min, toleratedScore.max, Join(texts, ";"));
}

}  // namespace zorvane
