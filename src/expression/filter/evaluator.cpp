#include "expression/filter/evaluator.h"

#include <vector>

#include "expression/filter/builtin_function.h"
#include "expression/filter/evaluation_spares.h"
#include "expression/filter/operators.h"
#include "expression/filter/printer.h"
#include "expression/filter/result_cache.h"
#include "expression/filter/type_check.h"
#include "model/lottery/feature_catalog.h"

namespace zorvane {
namespace {

using Arguments = std::span<const FilterValue>;

// A call can be cached only while the sets it was given are cached results themselves. So a set that goes
// into a cached call is taken from the cache even when it would be quicker to make it again.
enum class Purpose { Value, CachedArgument };

CExpressionNode MakeCall(const CFunctionEntry& function, Arguments arguments) {
  CExpressionNode call(FilterTokenKind::Call);
  call.function = &function;
  call.functionName = function.GetCode();
  call.valueType = function.returnClass;
  for (const FilterValue& argument : arguments) call.AddArgument(argument);
  return call;
}

// The filter function of that name, if it takes those arguments.
const CFunctionEntry* FindFunction(const FilterLanguage& language, std::string_view name,
                                   Arguments arguments) {
  const CFunctionEntry* function = language.features.Functions(FunctionListKind::Filter).FindByCode(name);
  if (!function) return nullptr;
  CExpressionNode call = MakeCall(*function, arguments);
  return TypeFunctionCall(language, call) ? function : nullptr;
}

std::string_view SetOperatorFunction(FilterTokenKind op) {
  if (op == FilterTokenKind::Plus) return "FunAddCollection";
  return op == FilterTokenKind::Minus ? "FunSubCollection" : "FunMulCollection";
}

// One evaluation. Its values lie on one stack: an expression's slots, above them the arguments of the call
// being made, above those their slots. Whatever is pushed leaves just its result on top.
class Evaluation {
 public:
  Evaluation(IFilterContext& context, UseCache useCache)
      : context_(context),
        useCache_(useCache),
        cache_(useCache == UseCache::Yes ? context.GetResultCache() : nullptr),
        spares_(context.GetSpares()),
        stack_(spares_ ? spares_->TakeStack() : ownStack_) {
    if (spares_ && useCache == UseCache::No) ++spares_->uncachedEvaluations;
    constexpr std::size_t kUsualHeight = 16;
    stack_.reserve(kUsualHeight);
  }
  Evaluation(const Evaluation&) = delete;
  Evaluation& operator=(const Evaluation&) = delete;
  ~Evaluation() {
    if (!spares_) return;
    spares_->GiveBack(stack_);
    if (useCache_ == UseCache::No) --spares_->uncachedEvaluations;
  }

  FilterValue Pop() {
    FilterValue top = std::move(stack_.back());
    stack_.pop_back();
    return top;
  }

  bool PushExpression(const CExpression& expression, Purpose purpose) {
    if (expression.steps.empty()) return PushConstant(expression.value);
    if (expression.steps.size() == 1)
      return PushOperand(expression.tokens[expression.steps[0].token], purpose);
    const std::size_t base = stack_.size();
    stack_.resize(base + expression.slotCount);
    for (const EvaluationStep& step : expression.steps) {
      if (!PerformStep(step.action, expression.tokens[step.token], base + step.slot, purpose)) return false;
    }
    stack_.resize(base + 1);
    return true;
  }

  bool PushCall(const CExpressionNode& call, Purpose purpose) {
    if (call.kind != FilterTokenKind::Call || !call.function || call.valueType == FilterValueType::Unknown) {
      return false;
    }
    const std::size_t base = stack_.size();
    const bool cached = IsCached(*call.function, purpose);
    for (const CExpression& argument : call.arguments) {
      const bool keyed = cached && argument.valueType == FilterValueType::Object;
      if (!PushExpression(argument, keyed ? Purpose::CachedArgument : Purpose::Value)) return false;
    }
    std::optional<FilterValue> result = Invoke(*call.function, Arguments(stack_).subspan(base), purpose);
    stack_.resize(base);
    if (result) stack_.push_back(std::move(*result));
    return result.has_value();
  }

  std::optional<FilterValue> Invoke(const CFunctionEntry& function, Arguments arguments, Purpose purpose) {
    if (!IsCached(function, purpose)) return Execute(function, arguments);
    CallKey key = FormatCallKey(function.GetCode(), arguments);
    const FilterValue* known = cache_->Find(key.text);
    if (known && known->Type() == function.returnClass) return *known;
    std::optional<FilterValue> result = Execute(function, arguments);
    if (result) {
      cache_->Add(std::move(key.text), {.value = *result,
                                        .reliantOnChoose = function.reliantOnChoose > 0,
                                        .reliantOnHistory = function.reliantOnHistory > 0,
                                        .dependsOn = std::move(key.dependsOn)});
    }
    return result;
  }

 private:
  bool IsCached(const CFunctionEntry& function, Purpose purpose) const {
    if (!cache_ || !function.IsCacheable()) return false;
    return !function.builtin || function.builtin->worthCaching || purpose == Purpose::CachedArgument;
  }

  std::optional<FilterValue> Execute(const CFunctionEntry& function, Arguments arguments) {
    if (function.builtin) return function.builtin->execute(arguments, context_);
    CExpressionNode call = MakeCall(function, arguments);
    std::optional<FilterValue> result = context_.ExecuteInstalledFunction(call);
    return result && result->Type() == function.returnClass ? result : std::nullopt;
  }

  // The expression outlives its evaluation, so its constants are pushed without copies or references.
  bool PushConstant(const FilterValue& value) {
    stack_.push_back(FilterValue::Borrow(value));
    return value.IsPresent();
  }

  bool PushOperand(const CExpressionNode& token, Purpose purpose) {
    return token.kind == FilterTokenKind::Call ? PushCall(token, purpose) : PushConstant(token.value);
  }

  bool PerformStep(EvaluationStep::Action action, const CExpressionNode& token, std::size_t slot,
                   Purpose purpose) {
    if (action == EvaluationStep::Action::Load) {
      if (!PushOperand(token, purpose)) return false;
      stack_[slot] = std::move(stack_.back());
      stack_.pop_back();
    } else if (action == EvaluationStep::Action::Prefix) {
      stack_[slot] = EvalUnary(token.kind, stack_[slot]);
    } else {
      std::optional<FilterValue> result = Combine(token.kind, Arguments(stack_).subspan(slot, 2), purpose);
      if (!result) return false;
      stack_[slot] = std::move(*result);
    }
    return true;
  }

  std::optional<FilterValue> Combine(FilterTokenKind op, Arguments operands, Purpose purpose) {
    if (op == FilterTokenKind::In || operands[0].Type() != FilterValueType::Object) {
      return EvalBinary(op, operands[0], operands[1]);
    }
    // Arithmetic on sets goes by name, because an installed function may have replaced the built-in one.
    const FilterLanguage& language = context_.GetLanguage();
    const std::string_view name = SetOperatorFunction(op);
    const CFunctionEntry* function = language.features.Functions(FunctionListKind::Filter).FindByCode(name);
    if (function && !function->builtin) function = FindFunction(language, name, operands);
    if (!function || function->returnClass != FilterValueType::Object) return std::nullopt;
    return Invoke(*function, operands, purpose);
  }

  IFilterContext& context_;
  const UseCache useCache_;
  CResultCache* const cache_;
  EvaluationSpares* const spares_;
  std::vector<FilterValue> ownStack_;  // Without spares.
  std::vector<FilterValue>& stack_;
};

}  // namespace

std::optional<FilterValue> EvaluateExpression(const CExpression& expression, IFilterContext& context,
                                              UseCache useCache) {
  Evaluation evaluation(context, useCache);
  if (!evaluation.PushExpression(expression, Purpose::Value)) return std::nullopt;
  return FilterValue::Keep(evaluation.Pop());
}

std::optional<FilterValue> EvaluateFunctionCall(const CExpressionNode& call, IFilterContext& context,
                                                UseCache useCache) {
  Evaluation evaluation(context, useCache);
  if (!evaluation.PushCall(call, Purpose::Value)) return std::nullopt;
  return FilterValue::Keep(evaluation.Pop());
}

std::optional<FilterValue> CallFunction(std::string_view name, Arguments arguments, IFilterContext& context,
                                        UseCache useCache) {
  const CFunctionEntry* function = FindFunction(context.GetLanguage(), name, arguments);
  if (!function) return std::nullopt;
  return Evaluation(context, useCache).Invoke(*function, arguments, Purpose::Value);
}

std::optional<FilterOutcome> EvaluateFilters(const FilterSettings& filters, IFilterContext& context) {
  if (CResultCache* cache = context.GetResultCache()) cache->InvalidateFirstKind();
  // One evaluation judges every item, so that its stack is taken and given back once a candidate.
  Evaluation evaluation(context, UseCache::Yes);
  FilterOutcome outcome;
  for (const CFilterItem& item : filters.items) {
    if (!evaluation.PushExpression(item.expression, Purpose::Value)) return std::nullopt;
    outcome.Record(item, evaluation.Pop().Bool());
  }
  return outcome;
}

}  // namespace zorvane
