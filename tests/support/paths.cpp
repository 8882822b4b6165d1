/*
 * Finds the trees through paths fixed at build time, and ties a temporary folder to a scope.
 */
#include "support/paths.h"

#include <cerrno>
#include <cstdlib>
#include <system_error>

namespace zorvane::test {

std::filesystem::path SourceFolder() { return ZORVANE_SOURCE_DIR; }
std::filesystem::path BuildFolder() { return ZORVANE_BINARY_DIR; }

std::filesystem::path FixturePath(const std::filesystem::path& name) {
  return SourceFolder() / "tests" / "fixtures" / name;
}

ScratchFolder::ScratchFolder() {
  std::string pattern = std::filesystem::temp_directory_path() / "zorvane-XXXXXX";
  // mkdtemp writes the name it chose over the X's in pattern.
  if (!mkdtemp(pattern.data())) throw std::system_error(errno, std::generic_category(), pattern);
  path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  // With an error code, a failed removal does not throw from the destructor.
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace zorvane::test
