/*
 * Turns expressions and function calls into text, in two forms. The canonical spelling comes from
 * AppendExpression, AppendToken and AppendCall, which call one another down through nested
 * arguments. A call key is built from argument values that are already computed, and writes a set
 * as its code or id instead of its numbers. Both forms share the spelling of plain values, but
 * each passes its own set of characters to escape.
 */
#include "expression/filter/printer.h"

#include <array>
#include <charconv>

#include "platform/number_text.h"

namespace zorvane {
namespace {

// By token kind.
constexpr std::array<std::string_view, 17> kSpellings = {
    "+", "-", "*", "/", "%", "<", ">", "=", "<=", ">=", "!=", " && ", " || ", " in ", "(", ")", "!"};

// Six decimals, or as many more as it takes to read the same number back.
std::string FormatFloat(double number) {
  // 0.5 becomes "0.500000" and reads back equal. 0.1234567 would become "0.123457", so it goes on
  // to the shortest fixed form that restores it.
  std::string text = FormatFixed(number);
  if (ToDouble(text) == number) return text;
  std::array<char, 400> digits;  // The smallest double has 324 decimals.
  return {digits.data(), std::to_chars(digits.begin(), digits.end(), number, std::chars_format::fixed).ptr};
}

// Byte by byte, as the parser reads it, so the second byte of a Chinese character can get a backslash too.
void AppendQuoted(std::string_view body, std::string_view escaped, std::string& out) {
  out += '"';
  for (const char byte : body) {
    // The backslash is in both escape sets used here, so one that belongs to the body can be told
    // from one added as an escape.
    if (escaped.find(byte) != std::string_view::npos) out += '\\';
    out += byte;
  }
  out += '"';
}

// Anything but a set that is there.
void AppendPlainValue(const FilterValue& value, std::string_view escaped, std::string& out) {
  switch (value.Type()) {
    case FilterValueType::Bool:
      out += value.Bool() ? "TRUE" : "FALSE";
      break;
    case FilterValueType::Int:
      out += std::to_string(value.Int());
      break;
    case FilterValueType::Float:
      out += FormatFloat(value.Float());
      break;
    case FilterValueType::String:
      AppendQuoted(value.String(), escaped, out);
      break;
    case FilterValueType::Object:
      out += "NULL";
      break;
    case FilterValueType::Unknown:
      out += '?';
      break;
  }
}

std::string GetText(IFilterObject& object, bool (IFilterObject::*getter)(char**)) {
  ReceivedText text;
  (object.*getter)(text.Out());
  return std::string(text.View());
}

void AppendSet(IFilterObject& object, const std::string& regionName, std::string& out) {
  const auto set = Query<IBallSet>(&object);
  if (!set || GetText(object, &IFilterObject::GetClassName) != kBallsKind) {
    out += "{?}";
  } else if (!regionName.empty()) {
    // A token that carries a region's name prints that name, and its balls are not spelled out.
    out += regionName;
  } else {
    out += '{';
    for (int position = 1; position <= set->GetBallCount(); ++position) {
      if (position > 1) out += ',';
      out += std::to_string(set->GetBall(position));
    }
    out += '}';
  }
}

void AppendToken(const CExpressionNode& token, std::string& out);

void AppendExpression(const CExpression& expression, std::string& out) {
  for (const CExpressionNode& token : expression.tokens) AppendToken(token, out);
}

void AppendCall(const CExpressionNode& call, std::string& out) {
  out += ':' + call.functionName + '(';
  for (const CExpression& argument : call.arguments) {
    // Compared by address, since equal arguments may repeat. With no arguments the loop does not
    // run, so front() is not called on an empty list.
    if (&argument != &call.arguments.front()) out += ',';
    AppendExpression(argument, out);
  }
  out += ')';
}

void AppendToken(const CExpressionNode& token, std::string& out) {
  if (token.kind == FilterTokenKind::Call) {
    AppendCall(token, out);
  } else if (token.kind != FilterTokenKind::Constant) {
    // The table follows the order of the token kinds, so a change to that order has to be made in
    // both places.
    const auto index = static_cast<std::size_t>(token.kind);
    out += index < kSpellings.size() ? kSpellings[index] : "?";
  } else if (IFilterObject* object = token.value.Object()) {
    AppendSet(*object, token.name, out);
  } else {
    AppendPlainValue(token.value, R"(\'")", out);
  }
}

void AppendSetToKey(IFilterObject& object, CallKey& key) {
  // Without a code the set's id goes into the key and into dependsOn alike, so the cache can drop
  // the result once no entry defines that id.
  const std::string code = GetText(object, &IFilterObject::GetObjectCode);
  key.text += code.empty() ? key.dependsOn.emplace_back(GetText(object, &IFilterObject::GetObjectId)) : code;
}

}  // namespace

std::string FormatExpression(const CExpression& expression) {
  std::string text;
  AppendExpression(expression, text);
  return text;
}

std::string FormatFunctionCall(const CExpressionNode& call) {
  std::string text;
  AppendToken(call, text);
  return text;
}

CallKey FormatCallKey(std::string_view functionName, std::span<const FilterValue> arguments) {
  constexpr std::size_t kUsualLength = 96;
  CallKey key;
  key.text.reserve(kUsualLength);
  // A function F called with 1, 1.0 and the string "1" gives F(1,1.000000,"1"), so equal-looking
  // values of different types get different keys.
  key.text.append(functionName) += '(';
  for (const FilterValue& argument : arguments) {
    if (&argument != &arguments.front()) key.text += ',';
    if (IFilterObject* object = argument.Object()) {
      AppendSetToKey(*object, key);
    } else {
      AppendPlainValue(argument, R"(\")", key.text);
    }
  }
  key.text += ')';
  return key;
}

std::string GetObjectText(IFilterObject& object) {
  // The same routine writes the arguments of a call key, so the text that a cached set without a
  // code defines is the one that later keys list in dependsOn.
  CallKey key;
  AppendSetToKey(object, key);
  return key.text;
}

}  // namespace zorvane
