#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "expression/filter/language.h"
#include "model/expression/expression.h"
#include "model/rule/code_delimiter.h"

// Reads filter expressions and function calls from the start of a text, which may go on after them. A parse
// answers how many bytes it took, or none, and then leaves its output as it was and, when asked, says where
// and why it stopped. With a null output it checks the syntax and the names only, not the types.
namespace zorvane {

// Why a parse stopped: what it wanted at the byte where it did.
struct ParseFault {
  enum class Wanted {
    Operand,   // A number, region, call, parenthesis, set, text or keyword.
    Operator,  // An operator, or the end of the expression.
    CloseParenthesis,
    CloseSet,  // A number, a comma or "}".
    CloseQuote,
    Call,           // ":" and a function's name.
    KnownFunction,  // `name` is no function of the list.
    OpenArguments,
    NextArgument,  // "," or ")".
    FittingTypes,  // Whatever the byte: the parts do not fit together.
    ShallowerNesting,
    End,  // Nothing more after a whole call.
  };
  std::size_t position = 0;
  Wanted wanted = Wanted::Operand;
  std::string name;
};

// How deep parentheses and calls may be nested.
inline constexpr int kMaxExpressionDepth = 64;

// What is skipped between tokens: controls, the space and every byte that is not ASCII.
constexpr bool IsCodeBlank(char byte) { return static_cast<signed char>(byte) <= ' '; }
constexpr bool IsNameByte(char byte) { return !IsCodeBlank(byte) && !IsCodeDelimiter(byte); }

struct ExpressionOptions {
  // Unknown takes any type. Filter items expect Bool.
  FilterValueType expectedType = FilterValueType::Unknown;
  // The ball group of a region that is written without one.
  std::string_view defaultGroup;
};

// The expression ends before the first byte that cannot continue it; the blanks before that byte are taken.
std::optional<std::size_t> ParseFilterExpression(const FilterLanguage& language, std::string_view text,
                                                 CExpression* expression,
                                                 const ExpressionOptions& options = {},
                                                 ParseFault* fault = nullptr);

// One call, ":name(arguments)", of a function of that list. It ends just after the ")". Calls inside an
// expression, such as an argument, are always of filter functions.
std::optional<std::size_t> ParseFunctionCall(const FilterLanguage& language, std::string_view text,
                                             CExpressionNode* call, FunctionListKind list,
                                             std::string_view defaultGroup = {}, ParseFault* fault = nullptr);

// For the prize conditions of a lottery definition, which may have any type. Null when the text is not valid.
std::shared_ptr<const CExpression> ParsePrizeCondition(const FilterLanguage& language, std::string_view text);

// `text` starts just after the opening quote. A backslash makes the next byte stand for itself. Answers the
// offset of the closing quote, or that of the end when there is none.
std::size_t ScanQuotedText(std::string_view text, char quote, std::string& body);

}  // namespace zorvane
