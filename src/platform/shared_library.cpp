#include "platform/shared_library.h"

#include <dlfcn.h>
#include <sys/mman.h>
#include <unistd.h>

#include <fmt/core.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <string>

#include "platform/failure_log.h"

namespace zorvane {
namespace {

constexpr std::string_view kWhere = "module";

// Writes the image to a file that lives in memory only, and loads it through that file's descriptor. The
// descriptor stays open: the loader knows a library by its path, so a later module must not get the same one.
void* LoadFromMemory(std::string_view module, std::string_view image) {
  const int file = memfd_create(std::string(module).c_str(), MFD_CLOEXEC);
  if (file < 0) {
    LogFailure(kWhere, "{}: no file in memory: {}", module, std::strerror(errno));
    return nullptr;
  }
  std::size_t written = 0;
  while (written < image.size()) {
    const ssize_t count = write(file, image.data() + written, image.size() - written);
    if (count <= 0) break;
    written += static_cast<std::size_t>(count);
  }
  void* handle = nullptr;
  if (written < image.size()) {
    LogFailure(kWhere, "{}: cannot be written out: {}", module, std::strerror(errno));
  } else {
    handle = dlopen(fmt::format("/proc/self/fd/{}", file).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) LogFailure(kWhere, "{}: {}", module, dlerror());
  }
  if (!handle) close(file);
  return handle;
}

}  // namespace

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

void* FindModuleEntry(std::string_view module, std::string_view image, const char* entry) {
  static std::mutex lock;
  static std::map<std::string, void*, std::less<>>
      loaded;  // Null for one that failed, which is not tried again.
  const std::scoped_lock locked(lock);
  auto found = loaded.find(module);
  const bool tried = found != loaded.end();
  if (!tried) found = loaded.emplace(module, LoadFromMemory(module, image)).first;
  void* const handle = found->second;
  if (!handle) {
    if (tried) LogFailure(kWhere, "{} is not loaded", module);
    return nullptr;
  }
  void* const address = dlsym(handle, entry);
  if (!address) LogFailure(kWhere, "{} has no {}", module, entry);
  return address;
}

}  // namespace zorvane
