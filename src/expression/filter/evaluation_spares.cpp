#include "expression/filter/evaluation_spares.h"

namespace zorvane {

std::vector<FilterValue> EvaluationSpares::TakeStack() {
  if (stacks_.empty()) return {};
  std::vector<FilterValue> stack = std::move(stacks_.back());
  stacks_.pop_back();
  return stack;
}

void EvaluationSpares::GiveBack(std::vector<FilterValue> stack) {
  stack.clear();
  stacks_.push_back(std::move(stack));
}

}  // namespace zorvane
