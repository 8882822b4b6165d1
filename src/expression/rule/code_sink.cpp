#include "expression/rule/code_sink.h"

#include <utility>

namespace zorvane {

void CodeSink::EnterColumn(std::string_view column) {
  place_.column = column;
  EnterStep(0, 0, 0);
}

void CodeSink::EnterStep(int stage, int step, std::size_t start) {
  place_.stage = stage;
  place_.step = step;
  stepStart_ = start;
}

void CodeSink::ColumnHint(std::string_view text) {
  if (place_.column == hintColumn_) report_.hint = text;
}

void CodeSink::Hint(std::size_t offset, std::string_view text) {
  if (std::cmp_greater_equal(caret_, offset)) ColumnHint(text);
}

void CodeSink::Error(std::size_t offset, std::size_t length, std::string_view text) {
  if (!std::exchange(report_.ok, false)) return;
  report_.error = place_;
  report_.error.position = static_cast<int>(offset - stepStart_);
  report_.error.length = static_cast<int>(length);
  report_.error.text = text;
}

}  // namespace zorvane
