#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "expression/rule/code_sink.h"

namespace zorvane {

// A piece of the text being scanned.
struct CodeToken {
  std::string_view text;
  std::size_t offset = 0;
};

// A cursor over the code of one column, which passes hints and errors on to a sink if there is one.
// Whatever takes a token also takes the blanks after it, so the cursor always stands at the next token.
class CodeScanner {
 public:
  enum class Blanks { Skip, Keep };

  // The text and the sink are borrowed.
  CodeScanner(std::string_view text, CodeSink* sink, Blanks blanks = Blanks::Skip);

  std::size_t Offset() const { return offset_; }
  std::string_view Rest() const { return text_.substr(offset_); }
  // From that offset up to the last token taken.
  std::string_view TextFrom(std::size_t start) const;
  bool AtEnd() const { return offset_ == text_.size(); }
  bool At(char byte) const { return !AtEnd() && text_[offset_] == byte; }
  bool AtAnyOf(std::string_view bytes) const { return !AtEnd() && bytes.find(text_[offset_]) != bytes.npos; }
  bool AtDigit() const { return AtAnyOf("0123456789"); }

  CodeToken Advance(std::size_t length);
  // Takes the byte if it is next.
  bool Take(char byte);
  // Both may be empty. A name ends at a blank or a delimiter.
  CodeToken TakeDigits();
  CodeToken TakeName();
  // Digits without a sign; too large a value saturates.
  std::optional<int> TakeNumber();
  // The text before the next `byte`, which is taken too. None, with nothing taken, when there is no such
  // byte.
  std::optional<CodeToken> TakeUpTo(char byte);

  void Hint(std::string_view text) const { HintAt(offset_, text); }
  void HintAt(std::size_t offset, std::string_view text) const;
  // These answer false, for the parser to return.
  bool Fail(std::string_view text) const { return Fail({{}, offset_}, text); }
  bool FailAtEnd(std::string_view text) const { return Fail({{}, text_.size()}, text); }
  bool Fail(CodeToken token, std::string_view text) const;
  // Takes the byte or fails.
  bool Expect(char byte, std::string_view error) { return Take(byte) || Fail(error); }

 private:
  std::string_view text_;
  CodeSink* sink_;
  Blanks blanks_;
  std::size_t offset_ = 0;
  std::size_t tokenEnd_ = 0;
};

// Whether TakeName would read all of the text.
bool IsCodeName(std::string_view text);

// Code that could not be read, as a writer gives it back: without a closing separator, since more may follow.
std::string UnreadCode(std::string_view text);

// Trimmed, and with every space removed: how the "class", "om" and "ra" columns are read.
std::string WithoutSpaces(std::string_view text);

}  // namespace zorvane
