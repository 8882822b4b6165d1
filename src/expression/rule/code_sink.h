#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/lottery/ball_model.h"
#include "model/schema/table_schema.h"

namespace zorvane {

struct CodeError {
  std::string column;
  int stage = 0;  // Both from 1 in a rule's group column, else 0.
  int step = 0;
  int position = 0;  // In bytes: from the step's start where there is a step, else from the column's.
  int length = 0;    // Of the offending token, where the message is about one.
  std::string text;
};

// Where the error lies, by the title of its column in `table` or the name of its ball group, and what it is;
// for a message to the user.
std::string DescribeCodeError(const CTableSchema& table, const CLotteryBall& balls, const CodeError& error);

// Of the rules that a question is about when they are not only the one being edited: how many a pick run
// could not use, and the name of the first, whose fault the question names.
struct UnusableRules {
  int count = 1;
  std::string_view firstName;
};

// The question before rules that a pick run could not use are stored, which 是 answers with going back to the
// fault and 否 with storing them as they are.
std::string UnusableRuleQuestion(const CTableSchema& table, const CLotteryBall& balls, const CodeError& fault,
                                 std::optional<UnusableRules> among = std::nullopt);

// What an editor learns from a parse of rule or scheme code.
struct CodeReport {
  // A row that cannot be read at all, for lack of a column say, fails without an error text.
  bool ok = true;
  CodeError error;   // The first one.
  std::string hint;  // What may be typed at the caret.
};

// Collects the report of one interactive parse. Loaders run the same parsers without one.
class CodeSink {
 public:
  static constexpr int kNoCaret = -1;

  // Hints are given only for `hintColumn`, and none when that is empty. `caret` is a byte offset in it.
  CodeSink(std::string_view hintColumn, int caret) : hintColumn_(hintColumn), caret_(caret) {}

  // Later errors and hints are about this column, and about no step of it until EnterStep.
  void EnterColumn(std::string_view column);
  void EnterStep(int stage, int step, std::size_t start);

  // The hint for the column as a whole, wherever the caret is.
  void ColumnHint(std::string_view text);
  // The hint from that offset on; it replaces earlier ones if the caret has come so far.
  void Hint(std::size_t offset, std::string_view text);
  // Only the first error is kept.
  void Error(std::size_t offset, std::size_t length, std::string_view text);
  void FailSilently() { report_.ok = false; }

  const CodeReport& Report() const { return report_; }

 private:
  std::string hintColumn_;
  int caret_;
  CodeError place_;  // Column, stage and step of the text being read.
  std::size_t stepStart_ = 0;
  CodeReport report_;
};

}  // namespace zorvane
