#pragma once

#include <memory>
#include <vector>

#include "model/expression/filter_value.h"
#include "model/expression/number_sets.h"

namespace zorvane {

// What the evaluations and the built-in functions on one context keep from one call to the next, so that
// judging a candidate allocates next to nothing. One thread uses it; a copy starts empty, as it may serve
// another.
class EvaluationSpares {
 public:
  EvaluationSpares() = default;
  EvaluationSpares(const EvaluationSpares&) {}
  EvaluationSpares& operator=(const EvaluationSpares&) { return *this; }

  // An empty stack for one evaluation, which hands it back when it is done. Evaluations may nest, and hand
  // their stacks back in the opposite order.
  std::vector<FilterValue>& TakeStack();
  void GiveBack(std::vector<FilterValue>& stack);

  SpareNumberSets sets;
  std::vector<int> numbers;  // For a function to read numbers into.
  // Evaluations under way that were told not to use what is cached; while there are any, nothing read
  // earlier is used again.
  int uncachedEvaluations = 0;

 private:
  // Each at its own address, so that growing the list moves no stack in use; the first `stacksInUse_` are.
  std::vector<std::unique_ptr<std::vector<FilterValue>>> stacks_;
  std::size_t stacksInUse_ = 0;
};

}  // namespace zorvane
