/*
 * Cuts a statement into words, signs and literals by shortening rest_ from the front. A failure
 * empties rest_ as well as setting failed_, so later reads find nothing and loops that wait for a
 * comma end.
 */
#include "database/embedded/sql_reader.h"

#include <algorithm>

#include "platform/text.h"

namespace zorvane {
namespace {

// The cast makes bytes from 0x80 up negative, and so blank, even where char is unsigned.
bool IsBlank(char byte) { return static_cast<signed char>(byte) <= ' '; }

}  // namespace

void SqlReader::Require(bool condition) {
  if (condition) return;
  failed_ = true;
  rest_ = {};
}

void SqlReader::SkipBlanks() {
  while (!rest_.empty() && IsBlank(rest_.front())) rest_.remove_prefix(1);
}

bool SqlReader::Sees(char sign) {
  SkipBlanks();
  return rest_.starts_with(sign);
}

bool SqlReader::Take(char sign) {
  if (!Sees(sign)) return false;
  rest_.remove_prefix(1);
  return true;
}

bool SqlReader::TakeKeyword(std::string_view keyword, std::string_view stops) {
  // The whole word is compared, so "orders" doesn't match "order"; a mismatch puts back the blanks
  // too.
  const std::string_view before = rest_;
  if (EqualsNoCase(Word(stops), keyword)) return true;
  rest_ = before;
  return false;
}

std::string_view SqlReader::Word(std::string_view stops) {
  SkipBlanks();
  const auto end = std::ranges::find_if(
      rest_, [stops](char byte) { return IsBlank(byte) || std::ranges::find(stops, byte) != stops.end(); });
  const std::string_view word(rest_.begin(), end);
  rest_.remove_prefix(word.size());
  return word;
}

std::string SqlReader::Name(std::string_view stops) {
  const std::string_view word = Word(stops);
  Require(!word.empty());
  return ToLower(word);
}

std::string SqlReader::Literal() {
  Expect('\'');
  std::string value;
  for (std::size_t i = 0; i < rest_.size(); ++i) {
    if (rest_[i] == '\'') {
      rest_.remove_prefix(i + 1);
      return value;
    }
    // The increment steps onto the escaped byte, so 'it\'s' gives it's. A backslash at the very
    // end has nothing to escape and fails.
    if (rest_[i] == '\\' && ++i == rest_.size()) break;
    value += rest_[i];
  }
  Require(false);
  return {};
}

bool SqlReader::Finish() {
  Take(';');
  SkipBlanks();
  return !failed_ && rest_.empty();
}

}  // namespace zorvane
