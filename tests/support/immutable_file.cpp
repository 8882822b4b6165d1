#include "support/immutable_file.h"

#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

#include "support/small_disk.h"

namespace zorvane::test {

ImmutableFile::ImmutableFile(std::filesystem::path file) : file_(std::move(file)) {
  RequireOwnMounts("make a file read-only");
  const char* path = file_.c_str();
  if (mount(path, path, nullptr, MS_BIND, nullptr) != 0)
    throw std::runtime_error("cannot mount " + file_.string() + " over itself: " + std::strerror(errno));
  if (mount(nullptr, path, nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
    const std::string why = std::strerror(errno);
    umount2(path, MNT_DETACH);
    throw std::runtime_error("cannot make " + file_.string() + " read-only: " + why);
  }
}

// Detached, so that a descriptor that the program opened through the read-only view does not keep it.
void ImmutableFile::Release() {
  if (!file_.empty()) umount2(file_.c_str(), MNT_DETACH);
  file_.clear();
}

}  // namespace zorvane::test
