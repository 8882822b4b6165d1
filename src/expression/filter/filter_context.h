#pragma once

#include <optional>
#include <span>
#include <vector>

#include "expression/filter/language.h"
#include "model/expression/expression.h"

namespace zorvane {

class CBallGroup;
class CResultCache;
class EvaluationSpares;

// The moment of a pick run at which an expression is evaluated: all that the evaluator and the built-in
// functions can see and change. One context serves one thread.
//
// Numbers come in position order, with kNoBall for an empty cell; what is not there comes as no numbers.
class IFilterContext {
 public:
  virtual ~IFilterContext() = default;

  virtual const FilterLanguage& GetLanguage() const = 0;
  // May be null.
  virtual CResultCache* GetResultCache() const = 0;

  // The pick being judged; in mid-pick, the numbers so far. Appends them to `numbers`.
  virtual void GetCandidateNumbers(const CBallGroup& group, std::vector<int>& numbers) const = 0;
  // The reference draws count from 1, the newest first.
  virtual int GetHistoryCount() const = 0;
  virtual std::vector<int> GetHistoryNumbers(int draw, const CBallGroup& group) const = 0;
  virtual std::vector<int> GetTargetNumbers(const CBallGroup& group) const = 0;
  // The stored pick that is being checked for prizes.
  virtual std::vector<int> GetCheckedPickNumbers(const CBallGroup& group) const = 0;

  // Change the number source that is being filtered; false when there is none.
  virtual bool AddSourceNumbers(std::span<const int> numbers) = 0;
  virtual bool KillSourceNumbers(std::span<const int> numbers) = 0;

  // What evaluations keep for the next; null when they keep nothing.
  virtual EvaluationSpares* GetSpares() { return nullptr; }

  // Runs a script or a plug-in. `call` is bound to its function entry and lives for this call only; its
  // arguments have values. The function may evaluate further calls against this context.
  virtual std::optional<FilterValue> ExecuteInstalledFunction(CExpressionNode& call) = 0;
};

}  // namespace zorvane
