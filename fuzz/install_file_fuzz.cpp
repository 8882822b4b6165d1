// Links: crypto
#include <cstdint>
#include <cstdlib>

#include "crypto/install_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zorvane;
  const std::string_view file(reinterpret_cast<const char*>(data), size);
  InstallFileHeader(file);
  for (const char* name : {"", "library", "script"}) {
    const auto content = FindInstallEntry(file, name);
    // A found entry must be a non-empty view into the input itself: an empty one, or one that ends
    // past the last input byte, ends the run.
    if (content && (content->empty() || content->data() + content->size() > file.data() + size)) std::abort();
    ReadInstalledFile(file, name);
    ReadInstalledScript(file, name);
  }
  return 0;
}
