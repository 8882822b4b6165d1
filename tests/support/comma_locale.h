#pragma once

#include <locale>

#include "support/paths.h"

namespace zorvane::test {

// While it lives, the C and C++ locales of the process are German in Latin-1: decimals have a comma,
// thousands a point, and many GBK bytes pass for letters. Throws when that locale cannot be compiled.
class CommaLocale {
 public:
  CommaLocale();
  ~CommaLocale();
  CommaLocale(const CommaLocale&) = delete;
  CommaLocale& operator=(const CommaLocale&) = delete;

 private:
  ScratchFolder folder_;
  std::locale earlier_;
};

}  // namespace zorvane::test
