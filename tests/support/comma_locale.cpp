#include "support/comma_locale.h"

#include <clocale>
#include <cstdlib>
#include <stdexcept>

#include "support/child_process.h"

namespace zorvane::test {

CommaLocale::CommaLocale() {
  constexpr char kName[] = "de_DE.ISO-8859-1";
  ChildProcess({"localedef", "-i", "de_DE", "-f", "ISO-8859-1", (folder_ / kName).string()}).Wait();
  setenv("LOCPATH", folder_.Path().c_str(), /*overwrite=*/1);
  std::locale::global(std::locale(kName));
  if (*std::localeconv()->decimal_point != ',') throw std::runtime_error("The locale has no decimal comma");
}

CommaLocale::~CommaLocale() {
  std::locale::global(earlier_);
  unsetenv("LOCPATH");
}

}  // namespace zorvane::test
