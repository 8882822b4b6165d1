/*
 * Compiles a German locale into a scratch folder, makes it the global one for the life of the
 * object, and then puts back the locale that `earlier_` copied before the constructor's body ran.
 */
#include "support/comma_locale.h"

#include <clocale>
#include <cstdlib>
#include <stdexcept>

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

#include "support/child_process.h"

namespace zorvane::test {

CommaLocale::CommaLocale() {
  constexpr char kName[] = "de_DE.ISO-8859-1";
  ChildProcess({"localedef", "-i", "de_DE", "-f", "ISO-8859-1", (folder_ / kName).string()}).Wait();
  // The C library looks for locales in this folder, so it must be set before the locale is created
  // by name.
  setenv("LOCPATH", folder_.Path().c_str(), /*overwrite=*/1);
#ifdef __SANITIZE_ADDRESS__
  const __lsan::ScopedDisabler unchecked;  // The C library never frees its copy of LOCPATH.
#endif
  std::locale::global(std::locale(kName));
  if (*std::localeconv()->decimal_point != ',') throw std::runtime_error("The locale has no decimal comma");
}

CommaLocale::~CommaLocale() {
  std::locale::global(earlier_);
  unsetenv("LOCPATH");
}

}  // namespace zorvane::test
