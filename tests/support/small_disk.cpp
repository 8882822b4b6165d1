#include "support/small_disk.h"

#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>

#include "support/paths.h"

namespace zorvane::test {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kBallast = ".ballast";

[[noreturn]] void Fail(std::string_view what) {
  throw std::runtime_error(std::string(what) + ": " + std::strerror(errno));
}

}  // namespace

SmallDisk::SmallDisk(fs::path folder, std::string size)
    : folder_(std::move(folder)), options_("size=" + size) {
  const ScratchFolder held;
  fs::create_directories(folder_);
  fs::copy(folder_, held.Path(), fs::copy_options::recursive);
  if (mount("small", folder_.c_str(), "tmpfs", 0, options_.c_str()) != 0) Fail("cannot mount a small disk");
  fs::copy(held.Path(), folder_, fs::copy_options::recursive);
}

SmallDisk::~SmallDisk() { umount2(folder_.c_str(), MNT_DETACH); }

void SmallDisk::Fill(std::uintmax_t room) {
  const fs::space_info space = fs::space(folder_);
  std::ofstream ballast(folder_ / kBallast, std::ios::binary | std::ios::app);
  const std::string block(4096, 'x');
  for (std::uintmax_t written = 0; written + room < space.available && ballast; written += block.size()) {
    ballast.write(block.data(), static_cast<std::streamsize>(block.size()));
  }
}

void SmallDisk::Empty() { fs::remove(folder_ / kBallast); }

void SmallDisk::SetReadOnly(bool readOnly) {
  const unsigned long flags = MS_REMOUNT | (readOnly ? MS_RDONLY : 0);
  if (mount(nullptr, folder_.c_str(), nullptr, flags, options_.c_str()) != 0)
    Fail("cannot remount the small disk");
}

}  // namespace zorvane::test
