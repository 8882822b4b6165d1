/*
 * Cuts the code of a column into tokens. The cursor moves through Advance alone, which also keeps
 * the end of the last token. Hints and errors go to the sink with their offsets, and scanning
 * works the same without one.
 */
#include "expression/rule/code_scanner.h"

#include <algorithm>

#include "expression/filter/parser.h"
#include "platform/number_text.h"
#include "platform/text.h"

namespace zorvane {
namespace {

std::size_t LeadingCount(std::string_view text, bool (*belongs)(char)) {
  return std::ranges::find_if_not(text, belongs) - text.begin();
}

}  // namespace

CodeScanner::CodeScanner(std::string_view text, CodeSink* sink, Blanks blanks)
    : text_(text), sink_(sink), blanks_(blanks) {
  // Takes no token, but skips blanks in front of the first one.
  Advance(0);
}

std::string_view CodeScanner::TextFrom(std::size_t start) const {
  // A start beyond the last token gives an empty text, where the plain difference would wrap
  // around.
  return text_.substr(start, std::max(tokenEnd_, start) - start);
}

CodeToken CodeScanner::Advance(std::size_t length) {
  // substr cuts the length at the end of the text, so the cursor cannot run past it.
  const CodeToken token{text_.substr(offset_, length), offset_};
  offset_ += token.text.size();
  if (length != 0) tokenEnd_ = offset_;
  if (blanks_ == Blanks::Skip) offset_ += LeadingCount(Rest(), IsCodeBlank);
  return token;
}

bool CodeScanner::Take(char byte) {
  if (!At(byte)) return false;
  Advance(1);
  return true;
}

CodeToken CodeScanner::TakeDigits() { return Advance(LeadingCount(Rest(), IsAsciiDigit)); }

CodeToken CodeScanner::TakeName() { return Advance(LeadingCount(Rest(), IsNameByte)); }

std::optional<int> CodeScanner::TakeNumber() { return ScanInt(TakeDigits().text); }

std::optional<CodeToken> CodeScanner::TakeUpTo(char byte) {
  const std::size_t length = FindText(Rest(), {&byte, 1});
  if (length == std::string_view::npos) return std::nullopt;
  const CodeToken token = Advance(length);
  Advance(1);
  return token;
}

void CodeScanner::HintAt(std::size_t offset, std::string_view text) const {
  if (sink_) sink_->Hint(offset, text);
}

bool CodeScanner::Fail(CodeToken token, std::string_view text) const {
  if (sink_) sink_->Error(token.offset, token.text.size(), text);
  return false;
}

bool IsCodeName(std::string_view text) { return !text.empty() && std::ranges::all_of(text, IsNameByte); }

std::string UnreadCode(std::string_view text) {
  // "1,2; " gives "1,2". For a text of nothing but separators npos + 1 is 0, so the result is
  // empty.
  return std::string(text.substr(0, text.find_last_not_of(",; ") + 1));
}

std::string WithoutSpaces(std::string_view text) {
  std::string result(Trim(text));
  std::erase(result, ' ');
  return result;
}

}  // namespace zorvane
