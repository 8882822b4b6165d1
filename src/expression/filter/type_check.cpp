/*
 * Checks an expression's types and turns its infix tokens into steps that work on numbered slots.
 * Planner does both in one pass, with a stack of operands and a stack of operators. A call among
 * the tokens is typed through TypeFunctionCall, which checks the call's arguments as expressions
 * of their own, so the two public functions recurse through nested calls. The type Unknown stands
 * for failure and ends the pass.
 */
#include "expression/filter/type_check.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "expression/filter/builtin_function.h"
#include "expression/filter/operators.h"
#include "model/lottery/feature_catalog.h"

namespace zorvane {
namespace {

using enum FilterTokenKind;
using Action = EvaluationStep::Action;
using Type = FilterValueType;

// Of two operators on one level the earlier goes first. A sign is on the level of the binary "+" and "-".
int Precedence(FilterTokenKind op) {
  // Each row spans the kinds from its first to its last, so the table relies on the order of the
  // enumerators. Levels run from 1 for Or to 7 for Not, and 0 is left for other kinds, such as an
  // open parenthesis.
  constexpr FilterTokenKind kByLevel[][2] = {{Or, Or},           {And, And}, {Less, NotEqual}, {Plus, Minus},
                                             {Times, Remainder}, {In, In},   {Not, Not}};
  const auto level =
      std::ranges::find_if(kByLevel, [op](auto& kinds) { return op >= kinds[0] && op <= kinds[1]; });
  return level == std::end(kByLevel) ? 0 : static_cast<int>(level - kByLevel) + 1;
}

// Reduces the tokens by operator precedence and notes each reduction as a step. An operand's slot is its
// place on the stack. It is loaded only when its operator is applied, which fixes the order in which
// functions run.
class Planner {
 public:
  Planner(const FilterLanguage& language, std::vector<CExpressionNode>& tokens)
      : language_(language), tokens_(tokens) {}

  // The type of the whole, or Unknown.
  Type Plan() {
    // Operands and operators must alternate, and wantsOperand_ says which is due.
    for (std::uint32_t index = 0; index < tokens_.size(); ++index) {
      if (!(wantsOperand_ ? ShiftOperand(index) : ShiftOperator(index))) return Type::Unknown;
    }
    // An operand still due means an empty expression or one that ends in an operator. An operator
    // left over is a parenthesis that was not closed.
    if (wantsOperand_ || !ReduceDownTo(1) || !operators_.empty()) return Type::Unknown;
    // Needed for "5" or "(5)", where no operator has loaded the only operand.
    Load(0);
    return operands_.front().type;
  }

  std::vector<EvaluationStep> steps;
  std::uint32_t slotCount = 0;

 private:
  struct Operand {
    Type type;
    std::optional<std::uint32_t> tokenToLoad;
  };
  struct Operator {
    std::uint32_t token;
    Action action;
  };

  FilterTokenKind LastOperator() const { return tokens_[operators_.back().token].kind; }

  bool ShiftOperand(std::uint32_t index) {
    CExpressionNode& token = tokens_[index];
    if (token.kind == Constant || token.kind == Call) {
      if (token.valueType == Type::Unknown && !TypeFunctionCall(language_, token)) return false;
      operands_.push_back({token.valueType, index});
      slotCount = std::max(slotCount, static_cast<std::uint32_t>(operands_.size()));
      wantsOperand_ = false;
      return true;
    }
    // A prefix cannot follow a binary operator: "1 - -2" has to be written "1 - (-2)".
    const bool afterBinary = !operators_.empty() && operators_.back().action == Action::Binary;
    const bool isPrefix = token.kind == Plus || token.kind == Minus || token.kind == Not;
    operators_.push_back({index, Action::Prefix});
    // A closing parenthesis or a binary operator where an operand is due is refused here, as in
    // "()".
    return token.kind == Open || (isPrefix && !afterBinary);
  }

  bool ShiftOperator(std::uint32_t index) {
    const FilterTokenKind kind = tokens_[index].kind;
    if (kind == Close) {
      if (!ReduceDownTo(1) || operators_.empty()) return false;
      // wantsOperand_ stays false, since the closed parenthesis counts as a finished operand.
      operators_.pop_back();
      return true;
    }
    // Equal levels are reduced too, so "8 - 3 - 2" takes 3 from 8 first. In "-2 * 3" the sign is
    // on the lower level and is applied to the product.
    if (kind < Plus || kind > In || !ReduceDownTo(Precedence(kind))) return false;
    operators_.push_back({index, Action::Binary});
    wantsOperand_ = true;
    return true;
  }

  // Stops at an open parenthesis, whose precedence is 0.
  bool ReduceDownTo(int precedence) {
    while (!operators_.empty() && Precedence(LastOperator()) >= precedence) {
      if (!Reduce()) return false;
    }
    return true;
  }

  bool Reduce() {
    const auto [token, action] = operators_.back();
    // The result replaces the leftmost operand. In "1 + 2 * 3" slots 1 and 2 are loaded and
    // multiplied into slot 1, then slot 0 is loaded and the sum goes there, so a call in place of
    // the 1 would run after those in place of 2 and 3.
    const auto slot = static_cast<std::uint32_t>(operands_.size() - (action == Action::Binary ? 2 : 1));
    Type& type = operands_[slot].type;
    Load(slot);
    if (action == Action::Binary) {
      Load(slot + 1);
      type = TypeBinary(LastOperator(), type, operands_.back().type);
      operands_.pop_back();
    } else {
      type = TypeUnary(LastOperator(), type);
    }
    operators_.pop_back();
    steps.push_back({action, token, slot});
    return type != Type::Unknown;
  }

  void Load(std::uint32_t slot) {
    // Emptied by the first load, so a slot that already holds a result is not loaded over.
    if (const auto token = std::exchange(operands_[slot].tokenToLoad, std::nullopt)) {
      steps.push_back({Action::Load, *token, slot});
    }
  }

  const FilterLanguage& language_;
  std::vector<CExpressionNode>& tokens_;
  std::vector<Operand> operands_;
  std::vector<Operator> operators_;
  bool wantsOperand_ = true;
};

bool TakesArguments(const FilterLanguage& language, CExpressionNode& call) {
  if (const BuiltinFunction* builtin = call.function->builtin) return builtin->Accepts(call);
  // An installed function could change what it is shown.
  CExpressionNode copy = call;
  copy.valueType = call.function->returnClass;
  return language.installedFunctions && language.installedFunctions->CheckParameters(copy);
}

}  // namespace

bool TypeCheckExpression(const FilterLanguage& language, CExpression& expression, Type expectedType) {
  Planner planner(language, expression.tokens);
  const Type type = planner.Plan();
  if (type == Type::Unknown || (expectedType != Type::Unknown && type != expectedType)) return false;
  // A refused expression has kept its old type and steps up to here, though calls inside it may
  // already have been typed.
  expression.valueType = type;
  expression.steps = std::move(planner.steps);
  expression.slotCount = planner.slotCount;
  return true;
}

bool TypeFunctionCall(const FilterLanguage& language, CExpressionNode& call) {
  if (call.kind != Call || !call.function || call.function->returnClass == Type::Unknown) return false;
  for (CExpression& argument : call.arguments) {
    if (argument.valueType == Type::Unknown && !TypeCheckExpression(language, argument)) return false;
  }
  if (!TakesArguments(language, call)) return false;
  // Set after the function has taken the arguments, since a known type makes later checks skip the
  // call.
  call.valueType = call.function->returnClass;
  return true;
}

}  // namespace zorvane
