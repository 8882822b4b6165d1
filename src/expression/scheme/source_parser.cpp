/*
 * Reads a group's column from left to right: an optional repeat part, then sources, each with a
 * head, a ball list and filter calls. The methods of SourceParser share one scanner, and each
 * takes its own part, sets the editor's hints on the way and returns false at the first thing that
 * does not fit. Results go straight into the caller's settings, which is why a failed parse leaves
 * the part before the error. Positions that a source names are struck from a shared list, and what
 * is left of it is dealt out once the whole text is read.
 */
#include "expression/scheme/source_parser.h"

#include <numeric>

#include "expression/filter/parser.h"
#include "expression/filter/printer.h"
#include "expression/rule/code_scanner.h"
#include "expression/scheme/scheme_code.h"
#include "platform/gbk.h"
#include "platform/number_text.h"

namespace zorvane {
namespace {

// None for a run of digits that an int cannot hold: such a number is refused where it stands, as one below
// the lowest that the place allows is.
std::optional<int> ValueOf(const CodeToken& digits) { return ParseInt(digits.text); }

// Serves one text only: the free positions and the refusal flag are never reset.
class SourceParser {
 public:
  SourceParser(const FilterLanguage& language, const CBallGroup& group, std::string_view text,
               CNumberSourceSettings& settings, CodeSink* sink)
      : language_(language),
        group_(group),
        settings_(settings),
        in_(text, sink),
        free_(group.GetChooseBallCount()) {
    // A group that picks 5 balls starts with the free positions 1 to 5.
    std::iota(free_.begin(), free_.end(), 1);
  }

  // Whether a failed parse named no error.
  bool Refused() const { return refused_; }

  bool Parse() {
    in_.HintAt(0, "输入'R'或者'D','T'"_gbk);
    // The repeat part counts only at the very start. An R further on reaches ReadSource, which
    // accepts nothing but D or T.
    if (in_.Offset() > 0 || !Take('R', "输入'{',随后输入号码及其最大重复数定义列表"_gbk)) {
      in_.HintAt(0, SourceHint());
    } else if (!ReadRepeatLimits()) {
      return false;
    }
    // ReadSource either takes at least one byte or fails, so this loop ends.
    while (!in_.AtEnd()) {
      if (!ReadSource()) return false;
    }
    return AssignFreePositions();
  }

 private:
  static const std::string& SourceHint() { return "输入'D'或'T',随后输入'['; 或者结束"_gbk; }

  // Takes the byte if it is next; the hint then holds from just behind it.
  bool Take(char byte, std::string_view hint) {
    if (!in_.At(byte)) return false;
    in_.HintAt(in_.Offset() + 1, hint);
    return in_.Take(byte);
  }
  bool Expect(char byte, std::string_view hint, std::string_view error) {
    return Take(byte, hint) || in_.Fail(error);
  }

  bool ReadBall(int& number, std::string_view noNumberError) {
    if (!in_.AtDigit()) return in_.Fail(noNumberError);
    const CodeToken digits = in_.TakeDigits();
    // A number too large for an int becomes kNoNumber, so that the lookup below turns it down with
    // the same error as an unknown ball.
    number = ValueOf(digits).value_or(kNoNumber);
    return group_.FindBallByNumber(number) || in_.Fail(digits, "期待输入有效号码"_gbk);
  }

  bool ReadAtLeast(int lowest, int& value, std::string_view noNumberError, std::string_view tooLowError) {
    if (!in_.AtDigit()) return in_.Fail(noNumberError);
    const CodeToken digits = in_.TakeDigits();
    const std::optional<int> number = ValueOf(digits);
    if (!number || *number < lowest) return in_.Fail(digits, tooLowError);
    // Written on success only: after a bad weight the ball still has the weight it was appended
    // with.
    value = *number;
    return true;
  }

  bool ReadRepeatLimits() {
    const std::string& entryHint = "输入号码及其最大重复数,随后输入','或者'}'"_gbk;
    if (!Expect('{', entryHint, "期待输入'{'"_gbk)) return false;
    do {
      // Testing for the brace before each entry lets both R{} and a comma before the closing brace
      // pass.
      if (!in_.At('}') && !ReadRepeatLimit()) return false;
    } while (Take(',', entryHint));
    return Expect('}', SourceHint(), "期待输入','或者'}'"_gbk);
  }

  bool ReadRepeatLimit() {
    int number = 0;
    if (!ReadBall(number, "期待输入号码及其最大重复数或者'}'"_gbk)) return false;
    in_.Hint("输入'(',随后输入最大重复数"_gbk);
    if (!Expect('(', "输入最大重复数,随后输入')'"_gbk, "期待输入'('"_gbk)) return false;
    if (!in_.AtDigit()) return in_.Fail("期待输入号码最大重复数"_gbk);
    const CodeToken digits = in_.TakeDigits();
    const std::optional<int> count = ValueOf(digits);
    if (!count) return in_.Fail(digits, "期待输入号码最大重复数"_gbk);
    // A limit that is too high is lowered, not refused: where HighestRepeatLimit gives 3, the
    // entry 7(9) is stored as 7 with limit 3.
    const int limit = std::clamp(*count, 0, HighestRepeatLimit(group_));
    in_.Hint("输入')',随后输入','或者'}'"_gbk);
    if (!Expect(')', "输入',',随后输入下一个号码及其最大重复数;或者'}',随后输入'D'或'T'"_gbk,
                "期待输入')'"_gbk)) {
      return false;
    }
    // In R{3(2),3(1)} the second entry is turned down. No error is given to the scanner, so the
    // flag is what lets ParseNumberSources tell this from a fault in the text.
    refused_ = !settings_.AddRepeatLimit(number, limit);
    return !refused_;
  }

  bool ReadSource() {
    in_.Hint(SourceHint());
    // Any byte but D takes the T branch, where a mismatch gives the one error that names both
    // letters.
    const bool fixed = in_.At('D');
    if (!Expect(fixed ? 'D' : 'T', "输入'[',随后输入选号数"_gbk, "期待输入'D'或者'T'"_gbk) ||
        !Expect('[', "输入选号数,随后输入']',或者';'"_gbk, "期待输入'['"_gbk)) {
      return false;
    }
    int count = 0;
    // The count must be at least 1, since ReadPositions appends a position before it compares
    // their number with the count.
    if (!ReadAtLeast(1, count, in_.AtEnd() ? "期待输入数量值"_gbk : "期待输入数量值(>0)"_gbk,
                     "期待输入有效数量值(>0)"_gbk))
      return false;

    // The source is stored before the rest of it is read, so an error further on leaves it half
    // filled in the settings. The reference stays good because no other source is added until this
    // one is done.
    settings_.sources.push_back({.kind = fixed ? SourceKind::Fixed : SourceKind::Weighted, .count = count});
    CChooseSource& source = settings_.sources.back();
    if (!ReadRestOfHead(source) || !ReadBalls(source) || !ReadSourceFilters(source)) return false;
    // This is the canonical spelling, not the typed one: {1(1),4} shows as {1,4}. Without the head
    // it does not depend on the positions, which may still be assigned later.
    source.displayText = WriteNumberSource(source, true);
    return true;
  }

  bool ReadRestOfHead(CChooseSource& source) {
    in_.Hint("输入']',随后输入'{'; 或者';',随后输入位置列表"_gbk);
    if (in_.AtEnd()) return in_.Fail("期待输入']'或者';'"_gbk);
    if (Take(';', "输入位置列表或者';',随后输入']'"_gbk)) {
      if (in_.AtEnd()) return in_.Fail("期待输入']'或者位置列表"_gbk);
      // D[2] and D[2;] mean the same: no position is named, and AssignFreePositions supplies both.
      if (!in_.At(']') && !ReadPositions(source)) return false;
    }
    return Expect(']', "输入'{',随后输入号码列表"_gbk, "期待输入']'"_gbk);
  }

  // A list has to name exactly as many positions as the count says. D[2;1] fails at the bracket,
  // where a comma is expected, and D[2;1,2,3] fails at the second comma, where ReadRestOfHead
  // expects the bracket.
  bool ReadPositions(CChooseSource& source) {
    for (;;) {
      if (!in_.AtDigit()) return in_.Fail("期待输入位置值"_gbk);
      const CodeToken digits = in_.TakeDigits();
      const int position = ValueOf(digits).value_or(kNoNumber);
      // Striking the position from the free list checks two things at once: nothing is erased for
      // a position outside the group's range, nor for one that this or an earlier source has
      // taken.
      if (std::erase(free_, position) == 0)
        return in_.Fail(digits, "期待输入有效位置值(1~号组结果选号总数,不能重复)"_gbk);
      source.positions.Append(position);
      in_.Hint("输入',',随后输入下一个位置值; 或者']',随后输入'{'"_gbk);
      if (in_.AtEnd()) return in_.Fail("期待输入','或者']'"_gbk);
      if (source.positions.GetCount() == source.count) return true;
      if (!Expect(',', "输入下一个位置值,随后输入','或者']'"_gbk, "期待输入','"_gbk)) return false;
    }
  }

  bool ReadBalls(CChooseSource& source) {
    const bool fixed = source.kind == SourceKind::Fixed;
    if (!Expect('{', "输入号码列表,随后输入'}'"_gbk, "期待输入'{'"_gbk)) return false;
    do {
      in_.Hint("输入号码,随后输入','或者'}'"_gbk);
      // Reached before every entry, so {} and {1,} are both complete lists.
      if (Take('}', "输入'>>',随后输入号源过滤表达式(函数); 或者开始下一个'D...'或'T...'; 或者结束"_gbk))
        return true;
      if (!ReadListEntry(source)) return false;
    } while (Take(',', fixed ? "输入下一个号码,随后输入',','}'"_gbk : "输入下一个号码,随后输入','或'}'"_gbk));
    return Expect('}', "输入'>>',随后输入号源过滤表达式(函数); 或者'D...','T...'; 或者结束"_gbk,
                  fixed ? "期待输入',','}'"_gbk : "期待输入','或者'}'"_gbk);
  }

  bool ReadListEntry(CChooseSource& source) {
    const bool weighted = source.kind != SourceKind::Fixed;
    int number = 0;
    if (!ReadBall(number, "期待输入号码或者'}'"_gbk)) return false;
    // A bare number in a T list has weight 1, the same as when (1) is written behind it. Balls of
    // a D list have no weight and get 0.
    source.balls.Append({.number = number, .p0 = weighted ? 1 : 0});
    in_.Hint(
        "输入',',随后输入下一个号码; 或者'}',随后输入'>>','D','T'或结束; 或者'('(仅当使用T时),随后输入权值"_gbk);
    if (in_.AtEnd()) return in_.Fail("期待输入',','}'或者'('(仅当使用T时)"_gbk);
    // A bracket behind a ball of a D list is left unread, and ReadBalls then fails on it.
    if (!weighted || !Take('(', "输入权值,随后输入'+','-'或者')'"_gbk)) return true;
    // GetAt counts from 1, so the count itself addresses the last ball.
    return ReadWeight(*source.balls.GetAt(source.balls.GetCount()));
  }

  bool ReadWeight(CSourceBall& ball) {
    if (!ReadAtLeast(0, ball.p0, "期待输入权值"_gbk, "期待输入有效权值(>=0)"_gbk)) return false;
    in_.Hint("输入'+','-',随后输入权值增减量值; 或者')',随后输入','或'}'"_gbk);
    if (in_.AtEnd()) return in_.Fail("期待输入'+','-'或者')'"_gbk);
    if (in_.AtAnyOf("+-") && !ReadWeightChange(ball)) return false;
    in_.Hint("输入')',随后输入','或'}'"_gbk);
    return Expect(')', "输入',',随后输入下一个号码; 或者'}',随后输入'>>','D...','T...',或结束"_gbk,
                  "期待输入')'"_gbk);
  }

  // The first sign decides what the errors call the amount.
  bool ReadWeightChange(CSourceBall& ball) {
    const std::string& amountHint = "输入权值增减量值,随后输入')'"_gbk;
    const bool plus = in_.At('+');
    Take(plus ? '+' : '-', amountHint);
    if (in_.AtEnd())
      return in_.Fail(plus ? "期待输入权值增量值或者'-'"_gbk : "期待输入权值减量值或者'+'"_gbk);
    // One sign of each kind may stand before the amount, in either order: 5+-2 and 5-+2 both set a
    // and s. A doubled sign such as 5++2 fails, because the second plus is not a digit.
    const bool both = Take(plus ? '-' : '+', amountHint);
    if (in_.AtEnd()) return in_.Fail("期待输入权值增减量值"_gbk);
    ball.a = plus || both;
    ball.s = !plus || both;
    return plus ? ReadAtLeast(0, ball.p1, "期待输入权值增量值"_gbk, "期待输入有效权值增量值(>=0)"_gbk)
                : ReadAtLeast(0, ball.p1, "期待输入权值减量值"_gbk, "期待输入有效权值减量值(>=0)"_gbk);
  }

  bool ReadSourceFilters(CChooseSource& source) {
    while (in_.At('>')) {
      const std::size_t start = in_.Offset();
      // Taken before the scanner moves on, so that it includes the ">>" and everything after it.
      const std::string_view rest = in_.Rest();
      in_.HintAt(start + 1, "输入'>',随后输入号源过滤表达式(函数)"_gbk);
      if (!rest.starts_with(">>")) return in_.Fail({{}, start + 1}, "期待输入'>'"_gbk);
      in_.Advance(2);
      in_.HintAt(start + 2, "输入号源过滤表达式(函数),随后输入'>>'或'D...','T...'或结束"_gbk);
      if (in_.AtEnd()) return in_.Fail("期待输入号源过滤表达式(函数)"_gbk);

      CExpressionNode call;
      const auto length =
          ParseFunctionCall(language_, in_.Rest(), &call, FunctionListKind::SchemeSource, group_.GetCode());
      // A length of 0 counts as a failure too, just like no length at all.
      if (length.value_or(0) == 0) {
        // Kept so that WriteNumberSource can put the unread tail back behind the filters that were
        // read.
        source.unreadCode = rest;
        return in_.Fail("期待输入有效号源过滤表达式(函数)"_gbk);
      }
      in_.HintAt(in_.Offset() + *length, "输入'>>'或'D...','T...'或结束"_gbk);
      in_.Advance(*length);
      call.text = FormatFunctionCall(call);
      source.sourceFilters.push_back(std::move(call));
    }
    return true;
  }

  // Runs last, because a later source may name a position that an earlier one would otherwise get.
  // With 5 picks, T[2]{1}D[1;1]{3} gives D position 1 and T positions 2 and 3.
  bool AssignFreePositions() {
    // Wider than int, since a single count may already be as large as an int can hold.
    std::int64_t total = 0;
    for (const CChooseSource& source : settings_.sources) total += source.count;
    if (total > group_.GetChooseBallCount()) return in_.Fail("定义选号数量超出号组所规定之选号总数"_gbk);
    auto next = free_.begin();
    for (CChooseSource& source : settings_.sources) {
      while (source.positions.GetCount() < source.count) source.positions.Append(*next++);
    }
    return true;
  }

  const FilterLanguage& language_;
  const CBallGroup& group_;
  CNumberSourceSettings& settings_;
  CodeScanner in_;
  std::vector<int> free_;  // The positions that no source has named, ascending.
  // Set by a repeated number in the repeat part alone; the other failures go through the scanner's
  // Fail.
  bool refused_ = false;
};

}  // namespace

SourceParse ParseNumberSources(const FilterLanguage& language, const CBallGroup& group, std::string_view text,
                               CNumberSourceSettings& settings, CodeSink* sink) {
  if (sink) sink->ColumnHint("输入号源设置: R..., D..., T..."_gbk);
  // Cleared before the test for an empty text, so that an emptied column also removes the old
  // settings.
  settings.repeatLimits.Clear();
  settings.sources.clear();
  if (text.empty()) return SourceParse::Read;
  SourceParser parser(language, group, text, settings, sink);
  if (parser.Parse()) return SourceParse::Read;
  return parser.Refused() ? SourceParse::Refused : SourceParse::Error;
}

}  // namespace zorvane
