/*
 * Collects what a parser reports and words it for the user. Columns and steps have to be entered
 * before anything in them is reported, since hints and errors are tied to the place entered last.
 * DescribeCodeError turns a stored error into a line of text, which UnusableRuleQuestion puts into
 * a question.
 */
#include "expression/rule/code_sink.h"

#include <fmt/printf.h>

#include <utility>

#include "model/texts/text_ids.h"
#include "model/texts/text_table.h"

namespace zorvane {

void CodeSink::EnterColumn(std::string_view column) {
  place_.column = column;
  // Step 0 stands for the column as a whole, and DescribeCodeError then names no step.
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
  // A later hint at or before the caret replaces the earlier one: with the caret at 5, hints sent
  // for 0, 4 and 7 leave the one for 4.
  if (std::cmp_greater_equal(caret_, offset)) ColumnHint(text);
}

void CodeSink::Error(std::size_t offset, std::size_t length, std::string_view text) {
  // The first error clears `ok` and is kept; later ones return here.
  if (!std::exchange(report_.ok, false)) return;
  report_.error = place_;
  // Counted from the start of the step, so offset 12 in a step that starts at 10 gives 2.
  report_.error.position = static_cast<int>(offset - stepStart_);
  report_.error.length = static_cast<int>(length);
  report_.error.text = text;
}

std::string DescribeCodeError(const CTableSchema& table, const CLotteryBall& balls, const CodeError& error) {
  if (error.text.empty()) return CTextTable::GetText(texts::kRuleFaultUnread);
  const CFieldSchema* field = table.FindField(error.column);
  const CBallGroup* group = balls.FindGroupByCode(error.column);
  std::string place = field && !field->title.empty() ? field->title
                      : group                        ? group->GetResultName()
                                                     : error.column;
  if (error.step > 0)
    place = fmt::sprintf(CTextTable::GetText(texts::kRuleFaultStep), place, error.stage, error.step);
  return place + ": " + error.text;
}

std::string UnusableRuleQuestion(const CTableSchema& table, const CLotteryBall& balls, const CodeError& fault,
                                 std::optional<UnusableRules> among) {
  const std::string described = DescribeCodeError(table, balls, fault);
  if (!among) return fmt::sprintf(CTextTable::GetText(texts::kUnusableRuleQuestion), described);
  if (among->count == 1)
    return fmt::sprintf(CTextTable::GetText(texts::kUnusableRuleSaveQuestion), among->firstName, described);
  return fmt::sprintf(CTextTable::GetText(texts::kUnusableRulesSaveQuestion), among->count, among->firstName,
                      described);
}

}  // namespace zorvane
