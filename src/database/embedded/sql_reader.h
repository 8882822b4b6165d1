#pragma once

#include <string>
#include <string_view>

namespace zorvane {

// Reads the words, signs and literals of a statement. Blanks come before any of them: the control
// characters, the space and every byte from 0x80 up. A word ends at a blank or at one of its `stops`.
//
// The first thing that is required and missing fails the reader for good. It then finds nothing more, so a
// grammar can be written straight down and ask once, at its end.
class SqlReader {
 public:
  explicit SqlReader(std::string_view text) : rest_(text) {}

  void Require(bool condition);

  bool Sees(char sign);
  // The Take operations move on only when they answer true.
  bool Take(char sign);
  void Expect(char sign) { Require(Take(sign)); }
  // `keyword` is in lower case, and matches a word of any case.
  bool TakeKeyword(std::string_view keyword, std::string_view stops = {});
  void ExpectKeyword(std::string_view keyword, std::string_view stops = {}) {
    Require(TakeKeyword(keyword, stops));
  }

  // As written; it may be empty.
  std::string_view Word(std::string_view stops = {});
  // A word that is not empty, in lower case.
  std::string Name(std::string_view stops = {});
  // What stands between two apostrophes, where a backslash takes the next byte as it is.
  std::string Literal();

  // Whether nothing has failed and only an optional ";" is left.
  [[nodiscard]] bool Finish();

 private:
  void SkipBlanks();

  std::string_view rest_;
  bool failed_ = false;
};

}  // namespace zorvane
