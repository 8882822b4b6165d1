#include "support/immutable_file.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

#include "platform/files.h"

namespace zorvane::test {
namespace {

// False when the flag could not be changed.
bool SetImmutable(const std::filesystem::path& file, bool immutable) {
  const Descriptor opened(open(file.c_str(), O_RDONLY | O_CLOEXEC));
  int flags = 0;
  if (!opened || ioctl(opened.Get(), FS_IOC_GETFLAGS, &flags) != 0) return false;
  flags = immutable ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
  return ioctl(opened.Get(), FS_IOC_SETFLAGS, &flags) == 0;
}

}  // namespace

ImmutableFile::ImmutableFile(std::filesystem::path file) : file_(std::move(file)) {
  if (!SetImmutable(file_, true))
    throw std::runtime_error("cannot make " + file_.string() + " immutable: " + std::strerror(errno));
}

void ImmutableFile::Release() {
  if (!file_.empty()) SetImmutable(file_, false);
  file_.clear();
}

}  // namespace zorvane::test
