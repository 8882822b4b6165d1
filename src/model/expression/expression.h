#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "model/expression/filter_value.h"
#include "zorvane/es_object.h"
#include "zorvane/expression.h"

// A parsed filter expression. Expressions and tokens are values: a copy is deep, but shares the number sets
// and the function entries. Evaluating changes neither, so threads may evaluate one expression side by side.
namespace zorvane {

class CExpressionNode;
class CFunctionEntry;

// What an expression and a token have in common: a type and perhaps a value. Their owner decides how long
// they live, so AddRef and Release count nothing and answer 0.
template <class Interface>
class ValueHolder : public UncountedObject<Interface> {
 public:
  // Sets the type too.
  void SetValue(FilterValue newValue) {
    valueType = newValue.Type();
    value = std::move(newValue);
  }

  bool GetValuePresent() override { return value.IsPresent(); }
  FilterValueType GetValueType() override { return valueType; }
  bool GetBoolValue() override { return value.Bool(); }
  int GetIntValue() override { return value.Int(); }
  double GetFloatValue() override { return value.Float(); }
  bool GetStringValue(char** out) override { return GiveText(value.String(), out); }
  IFilterObject* GetObjectValue() override { return value.Object(); }

  // Known from the type check on, before there is a value.
  FilterValueType valueType = FilterValueType::Unknown;
  FilterValue value;
  // The text that an editor shows; kept by whoever prints it.
  std::string text;
};

// One step in the evaluation of an expression. Its values lie in numbered slots; the result ends in slot 0.
struct EvaluationStep {
  enum class Action : std::uint8_t {
    Load,    // slot = the constant or call `token`
    Prefix,  // slot = token slot
    Binary,  // slot = slot token (slot + 1)
  };

  Action action;
  std::uint32_t token;  // index into CExpression::tokens
  std::uint32_t slot;
};

// A whole filter expression, or one argument of a call.
class CExpression : public ValueHolder<IExpressionValue> {
 public:
  // An argument that is already evaluated.
  explicit CExpression(FilterValue argument);
  // The usual ones, defined where a token is a complete type.
  CExpression();
  CExpression(const CExpression&);
  CExpression(CExpression&&) noexcept;
  CExpression& operator=(const CExpression&);
  CExpression& operator=(CExpression&&) noexcept;
  ~CExpression() override;

  int GetTokenCount() override;
  IExpressionToken* GetTokenAt(int index) override;

  // In written order, parentheses included.
  std::vector<CExpressionNode> tokens;
  // The order of evaluation, worked out by the type check; empty before it.
  std::vector<EvaluationStep> steps;
  std::uint32_t slotCount = 0;
};

// One token: an operator, a parenthesis, a constant, or a function call with its arguments.
class CExpressionNode : public ValueHolder<IExpressionToken> {
 public:
  CExpressionNode() = default;
  explicit CExpressionNode(FilterTokenKind tokenKind) : kind(tokenKind) {}

  QueryResult QueryInterface(const Guid& iid, void** out) override;

  int GetArgumentCount() override { return static_cast<int>(arguments.size()); }
  IExpressionValue* GetArgument(int index) override { return GetArgumentAt(index); }
  void ClearArguments() override { arguments.clear(); }
  bool AddBoolArgument(bool argument) override { return AddArgument(FilterValue::OfBool(argument)); }
  bool AddIntArgument(int argument) override { return AddArgument(FilterValue::OfInt(argument)); }
  bool AddFloatArgument(double argument) override { return AddArgument(FilterValue::OfFloat(argument)); }
  bool AddStringArgument(const char* argument) override;
  bool AddObjectArgument(IFilterObject* argument) override;
  bool RemoveArgumentAt(int index) override;
  FilterTokenKind GetKind() override { return kind; }
  bool GetName(char** out) override { return GiveText(name, out); }
  bool GetFunctionName(char** out) override { return GiveText(functionName, out); }

  bool AddArgument(FilterValue argument);
  // Counts from 1; null outside the list.
  CExpression* GetArgumentAt(int index);

  FilterTokenKind kind = FilterTokenKind::None;
  // "group.regionset.region" for a constant written as a region.
  std::string name;
  std::string functionName;
  // Owned by its function list, which must outlive every evaluation of the call.
  const CFunctionEntry* function = nullptr;
  // A list, so that an argument handed to a plug-in stays where it is while others come and go.
  std::list<CExpression> arguments;
};

// An empty call token for a plug-in to fill. Unlike other tokens it lives as long as references to it.
RefPtr<IValueList> MakeCountedCallNode();

// The value of an argument that came through the interface; none while it has no value.
FilterValue ReadValue(IExpressionValue& argument);

}  // namespace zorvane
