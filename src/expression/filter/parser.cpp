/*
 * Reads text in one pass by recursive descent and turns it into a flat list of tokens in written
 * order, with parentheses kept as tokens and no precedence applied. Each argument of a call
 * becomes an expression with a list of its own. The readers share one position, one nesting depth
 * and the first fault, and a false result travels straight up to the entry function. The entry
 * functions parse into a local object and move it to the caller only on success, so the readers
 * may leave half-built tokens behind when they fail.
 */
#include "expression/filter/parser.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "expression/filter/type_check.h"
#include "model/expression/number_sets.h"
#include "model/lottery/ball_model.h"
#include "model/lottery/feature_catalog.h"
#include "platform/number_text.h"
#include "platform/text.h"

namespace zorvane {
namespace {

using enum FilterTokenKind;
using Wanted = ParseFault::Wanted;
using Tokens = std::vector<CExpressionNode>;

// The reference points into the vector and holds only until the next token is added.
CExpressionNode& AddConstant(Tokens& tokens, FilterValue value) {
  tokens.emplace_back(Constant).SetValue(std::move(value));
  return tokens.back();
}

// Every Read starts at a byte that is no blank. A NUL ends the text.
class Parser {
 public:
  // The text, the group name and the language are borrowed and must outlive the parser.
  Parser(const FilterLanguage& language, std::string_view text, std::string_view defaultGroup,
         bool checkTypes)
      : language_(language), text_(text), defaultGroup_(defaultGroup), checkTypes_(checkTypes) {
    // Sets up the rule above for the first read; later, the readers skip the blanks themselves.
    SkipBlanks();
  }

  std::size_t Position() const { return position_; }
  // The first reason to stop, where there was one.
  const std::optional<ParseFault>& Fault() const { return fault_; }

  bool ReadExpression(CExpression& expression, FilterValueType expectedType) {
    const std::size_t start = position_;
    if (!ReadTokens(expression.tokens)) return false;
    if (!checkTypes_ || TypeCheckExpression(language_, expression, expectedType)) return true;
    // A type fault belongs to no single byte, so it is reported at the start of the expression.
    return FailAt(start, Wanted::FittingTypes);
  }

  // Leaves the blanks after the call.
  bool ReadCall(CExpressionNode& call, FunctionListKind list) {
    const std::size_t start = position_;
    if (!TakeSign(':')) return Fail(Wanted::Call);
    const std::size_t nameStart = position_;
    call.functionName = TakeName();
    // The list matters for this call only, since ReadOperand looks up nested calls among the
    // filter functions.
    call.function = language_.features.Functions(list).FindByCode(call.functionName);
    if (!call.function) return FailAt(nameStart, Wanted::KnownFunction, call.functionName);
    if (!TakeSign('(')) return Fail(Wanted::OpenArguments);
    // Testing for ")" at the top lets a call have no arguments, and ends ":f(1,)" with one
    // argument.
    while (Peek() != ')') {
      // An argument may have any type at this point; TypeFunctionCall judges the arguments
      // together once all are read.
      if (!ReadExpression(call.arguments.emplace_back(), FilterValueType::Unknown)) return false;
      if (!TakeSign(',')) break;
    }
    if (!Take(')')) return Fail(Wanted::NextArgument);
    return !checkTypes_ || TypeFunctionCall(language_, call) || FailAt(start, Wanted::FittingTypes);
  }

  // Notes the first reason only: the ones after it come of giving up.
  bool FailAt(std::size_t position, Wanted wanted, std::string_view name = {}) {
    // Always answers false, so that a reader can return it directly or put it after "||".
    if (!fault_) fault_ = ParseFault{.position = position, .wanted = wanted, .name = std::string(name)};
    return false;
  }
  bool Fail(Wanted wanted) { return FailAt(position_, wanted); }

 private:
  // The end of the text and a NUL byte look the same to every reader, so none needs a bounds check
  // of its own.
  char Peek() const { return position_ < text_.size() ? text_[position_] : '\0'; }

  bool Take(char wanted) {
    if (Peek() != wanted) return false;
    ++position_;
    return true;
  }

  // The test for NUL is needed because IsCodeBlank accepts NUL: without it, skipping blanks at the
  // end of the text would never stop.
  std::string_view TakeWhile(bool (*belongs)(char)) {
    const std::size_t start = position_;
    while (Peek() != '\0' && belongs(Peek())) ++position_;
    return text_.substr(start, position_ - start);
  }

  void SkipBlanks() { TakeWhile(IsCodeBlank); }

  // These two take the blanks that follow as well.
  bool TakeSign(char wanted) {
    if (!Take(wanted)) return false;
    SkipBlanks();
    return true;
  }
  std::string_view TakeName() {
    const std::string_view name = TakeWhile(IsNameByte);
    SkipBlanks();
    return name;
  }

  // Appends operands, each after its prefixes, with operators between them. "!(1+2)*3" becomes
  // Not, Open, 1, Plus, 2, Close, Times, 3.
  bool ReadTokens(Tokens& tokens) {
    // The outermost expression enters at depth 0, so 64 levels fit inside it and the 65th fails. A
    // failed read leaves the depth raised, so a parser must not be used again after a failure.
    if (depth_ > kMaxExpressionDepth) return Fail(Wanted::ShallowerNesting);
    ++depth_;
    while (true) {
      ReadPrefixes(tokens);
      if (!ReadOperand(tokens)) return false;
      // Needed because calls, strings, numbers, sets and closing parentheses leave the blanks
      // after them.
      SkipBlanks();
      const std::size_t operatorStart = position_;
      const std::optional<FilterTokenKind> op = ReadOperator();
      if (!op) return FailAt(operatorStart, Wanted::Operator);
      // A ")" or "," also ends the list here, and the caller that opened the parenthesis or call
      // then checks for it.
      if (*op == None) break;
      tokens.emplace_back(*op);
    }
    --depth_;
    return true;
  }

  void ReadPrefixes(Tokens& tokens) {
    while (true) {
      // Takes one sign per turn, in written order. A prefix has the same kind as the binary
      // operator, so "1 - -2" gives 1, Minus, Minus, 2 and only the place in the list tells them
      // apart.
      const FilterTokenKind prefix = TakeSign('!')   ? Not
                                     : TakeSign('+') ? Plus
                                     : TakeSign('-') ? Minus
                                                     : None;
      if (prefix == None) return;
      tokens.emplace_back(prefix);
    }
  }

  // None where the expression ends; no value for half an operator.
  std::optional<FilterTokenKind> ReadOperator() {
    const auto onlyIf = [](bool whole, FilterTokenKind op) {
      return whole ? std::optional(op) : std::nullopt;
    };
    if (TakeSign('+')) return Plus;
    if (TakeSign('-')) return Minus;
    if (TakeSign('*')) return Times;
    if (TakeSign('/')) return Divide;
    if (TakeSign('%')) return Remainder;
    // TakeSign skips blanks between the two bytes, so "< =" is LessOrEqual as well.
    if (TakeSign('<')) return TakeSign('=') ? LessOrEqual : Less;
    if (TakeSign('>')) return TakeSign('=') ? GreaterOrEqual : Greater;
    if (TakeSign('!')) return onlyIf(TakeSign('='), NotEqual);
    if (TakeSign('&')) return onlyIf(TakeSign('&'), And);
    if (TakeSign('|')) return onlyIf(TakeSign('|'), Or);
    // Take keeps the first letter tied to the second: "i n" is half an operator and fails.
    if (Take('i') || Take('I')) return onlyIf(TakeSign('n') || TakeSign('N'), In);
    if (!TakeSign('=')) return None;
    // The second "=" is optional, so "=" and "==" mean the same.
    TakeSign('=');
    return Equal;
  }

  bool ReadOperand(Tokens& tokens) {
    const char first = Peek();
    // The reference to the new token stays valid while the call is read, because nested reads
    // append to the lists of its arguments and not to this one.
    if (first == ':') return ReadCall(tokens.emplace_back(Call), FunctionListKind::Filter);
    if (TakeSign('(')) return ReadParenthesised(tokens);
    if (TakeSign('{')) return ReadLiteralSet(tokens);
    // Take, unlike TakeSign, leaves blanks after the opening quote for the string itself.
    if (Take('"') || Take('\'')) return ReadString(tokens, first);
    // Kept for the fault, since ReadKeyword does not go back when it refuses a name.
    const std::size_t start = position_;
    if (IsAsciiLetter(first) ? ReadRegion(tokens, defaultGroup_) || ReadKeyword(tokens)
                             // A group's code may start with a digit or "_", and its regions are printed
                             // with it.
                             : ReadRegion(tokens, {}) || ReadNumber(tokens))
      return true;
    return FailAt(start, Wanted::Operand);
  }

  bool ReadParenthesised(Tokens& tokens) {
    tokens.emplace_back(Open);
    // Writes into the same list, so the inner tokens stand between Open and Close.
    if (!ReadTokens(tokens)) return false;
    tokens.emplace_back(Close);
    return Take(')') || Fail(Wanted::CloseParenthesis);
  }

  bool ReadLiteralSet(Tokens& tokens) {
    std::vector<int> numbers;
    // "{}" gives an empty set and "{1,2,}" gives 1 and 2. A sign or a missing comma, as in "{-1}"
    // or "{1 2}", ends the loop and fails at the "}" test.
    while (IsAsciiDigit(Peek())) {
      numbers.push_back(ToInt(TakeWhile(IsAsciiDigit)));
      SkipBlanks();
      if (!TakeSign(',')) break;
    }
    auto set = MakeRef<CMMLEBalls>(std::move(numbers));
    set->SetObjectCode(set->ObjectId().c_str());
    AddConstant(tokens, FilterValue::OfObject(std::move(set)));
    return Take('}') || Fail(Wanted::CloseSet);
  }

  bool ReadString(Tokens& tokens, char quote) {
    std::string body;
    // The position is just after the opening quote and moves to the closing one, or to the end of
    // the text, where the Take below fails.
    position_ += ScanQuotedText(text_.substr(position_), quote, body);
    AddConstant(tokens, FilterValue::OfString(std::move(body)));
    return Take(quote) || Fail(Wanted::CloseQuote);
  }

  bool ReadNumber(Tokens& tokens) {
    std::string digits(TakeWhile(IsAsciiDigit));
    if (digits.empty()) return false;
    // "12." is a Float too, while ".5" is no number because a digit must come first. A value too
    // large for a double becomes the largest finite one.
    if (Take('.')) {
      (digits += '.') += TakeWhile(IsAsciiDigit);
      AddConstant(tokens,
                  FilterValue::OfFloat(std::min(ToDouble(digits), std::numeric_limits<double>::max())));
    } else {
      AddConstant(tokens, FilterValue::OfInt(ToInt(digits)));
    }
    return true;
  }

  bool ReadKeyword(Tokens& tokens) {
    const std::string name = ToLower(TakeName());
    // A "." after the name means a region that was not found, so "true.x" fails as an operand and
    // is not read as true.
    if (Peek() == '.' || (name != "true" && name != "false" && name != "null")) return false;
    AddConstant(tokens,
                name == "null" ? FilterValue::OfObject(nullptr) : FilterValue::OfBool(name == "true"));
    return true;
  }

  // Takes nothing unless a known region stands here.
  bool ReadRegion(Tokens& tokens, std::string_view defaultGroup) {
    constexpr std::size_t kFullName = 3;
    const std::size_t start = position_;
    std::vector<std::string> codes{std::string(TakeName())};
    while (codes.size() < kFullName && TakeSign('.')) codes.emplace_back(TakeName());
    // With the default group "g", "a.b" becomes "g", "a", "b". A single code grows to two only and
    // is refused by the size test below.
    if (codes.size() < kFullName) codes.emplace(codes.begin(), defaultGroup);

    const CBallGroup* group =
        codes.size() == kFullName ? language_.lottery.FindGroupByCode(codes[0]) : nullptr;
    const CBallRegions* regions = group ? group->FindRegionSetByCode(codes[1]) : nullptr;
    const CBallRegion* region = regions ? regions->FindRegionByCode(codes[2]) : nullptr;
    if (!region) {
      // Going back lets ReadOperand try a keyword or a number on the same bytes.
      position_ = start;
      return false;
    }
    // The name has the group even where the text left it out, and has no blanks.
    const std::string name = Join(codes, ".");
    auto set = MakeRef<CMMLEBalls>(region->Numbers());
    set->SetObjectCode(name.c_str());
    AddConstant(tokens, FilterValue::OfObject(std::move(set))).name = name;
    return true;
  }

  const FilterLanguage& language_;
  const std::string_view text_;
  const std::string_view defaultGroup_;
  const bool checkTypes_;
  std::size_t position_ = 0;
  // Counts the ReadTokens calls that are still running.
  int depth_ = 0;
  std::optional<ParseFault> fault_;
};

}  // namespace

std::optional<std::size_t> ParseFilterExpression(const FilterLanguage& language, std::string_view text,
                                                 CExpression* expression, const ExpressionOptions& options,
                                                 ParseFault* fault) {
  // Without an output the parse still builds tokens in the local object, but they are dropped and
  // types are not checked.
  Parser parser(language, text, options.defaultGroup, expression != nullptr);
  CExpression parsed;
  if (!parser.ReadExpression(parsed, options.expectedType)) {
    if (fault && parser.Fault()) *fault = *parser.Fault();
    return std::nullopt;
  }
  if (expression) *expression = std::move(parsed);
  return parser.Position();
}

std::optional<std::size_t> ParseFunctionCall(const FilterLanguage& language, std::string_view text,
                                             CExpressionNode* call, FunctionListKind list,
                                             std::string_view defaultGroup, ParseFault* fault) {
  Parser parser(language, text, defaultGroup, call != nullptr);
  // The node gets its kind here, because ReadCall fills in only the name, the function and the
  // arguments.
  CExpressionNode parsed(Call);
  if (!parser.ReadCall(parsed, list)) {
    if (fault && parser.Fault()) *fault = *parser.Fault();
    return std::nullopt;
  }
  if (call) *call = std::move(parsed);
  return parser.Position();
}

std::shared_ptr<const CExpression> ParsePrizeCondition(const FilterLanguage& language,
                                                       std::string_view text) {
  auto expression = std::make_shared<CExpression>();
  // Passing an output turns the type check on, and the default options accept any result type.
  return ParseFilterExpression(language, text, expression.get()) ? expression : nullptr;
}

std::size_t ScanQuotedText(std::string_view text, char quote, std::string& body) {
  // A NUL counts as the end here as it does in Peek, so the offset never goes past one.
  const auto hasByte = [text](std::size_t offset) { return offset < text.size() && text[offset] != '\0'; };
  body.clear();
  std::size_t offset = 0;
  while (hasByte(offset) && text[offset] != quote) {
    // Steps over the backslash, so the byte after it is added even if it is the quote: a\"b" gives
    // a"b and offset 4. A backslash with nothing after it is dropped.
    if (text[offset] == '\\' && !hasByte(++offset)) break;
    body += text[offset++];
  }
  return offset;
}

}  // namespace zorvane
