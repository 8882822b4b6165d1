#include "expression/filter/evaluation_spares.h"

namespace zorvane {

std::vector<FilterValue>& EvaluationSpares::TakeStack() {
  if (stacksInUse_ == stacks_.size()) stacks_.push_back(std::make_unique<std::vector<FilterValue>>());
  return *stacks_[stacksInUse_++];
}

void EvaluationSpares::GiveBack(std::vector<FilterValue>& stack) {
  stack.clear();
  --stacksInUse_;
}

}  // namespace zorvane
