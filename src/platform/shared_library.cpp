#include "platform/shared_library.h"

#include <dlfcn.h>

namespace zorvane {

// A name without a folder would be looked up on the system's library path.
ExtractedLibrary::ExtractedLibrary(const std::filesystem::path& file)
    : file_(file.has_parent_path() ? file : "." / file),
      handle_(dlopen(file_.c_str(), RTLD_NOW | RTLD_LOCAL)) {}

ExtractedLibrary::~ExtractedLibrary() {
  if (handle_) dlclose(handle_);
  std::error_code ignored;
  std::filesystem::remove(file_, ignored);
}

void* ExtractedLibrary::FindSymbol(const char* name) const {
  return handle_ ? dlsym(handle_, name) : nullptr;
}

}  // namespace zorvane
