#include "support/small_disk.h"

#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "support/paths.h"

namespace zorvane::test {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kBallast = ".ballast";

std::string Reason(std::string_view what) { return std::string(what) + ": " + std::strerror(errno); }

[[noreturn]] void Fail(std::string_view what) { throw std::runtime_error(Reason(what)); }

bool WriteProcFile(const char* name, const std::string& text) {
  std::ofstream file(name);
  return static_cast<bool>(file << text << std::flush);
}

// Maps the user and the group onto themselves, so that files keep their owners and the program sees its own
// user. The process that made the namespace holds every right inside it until it runs another program.
bool MapOwnIds(uid_t uid, gid_t gid) {
  return WriteProcFile("/proc/self/setgroups", "deny") &&
         WriteProcFile("/proc/self/uid_map", std::to_string(uid) + ' ' + std::to_string(uid) + " 1") &&
         WriteProcFile("/proc/self/gid_map", std::to_string(gid) + ' ' + std::to_string(gid) + " 1");
}

// False in a chroot whose folder is not a mount point: the kernel lists only the mounts below the root, and
// so none at the root itself.
bool RootIsAMountPoint() {
  std::ifstream mounts("/proc/self/mountinfo");
  if (!mounts) return true;  // Nothing to tell by.
  for (std::string line; std::getline(mounts, line);) {
    std::istringstream fields(line);
    std::string id, parent, device, root, point;
    if (fields >> id >> parent >> device >> root >> point && point == "/") return true;
  }
  return false;
}

struct MountsProblem {
  std::string cause;
  std::string mend;
};

// Where the kernel's refusal does not tell the cause, the state of the root does.
MountsProblem Explain(std::string refusal) {
  if (RootIsAMountPoint()) {
    return {std::move(refusal),
            "run the tests as root, or allow user namespaces (user.max_user_namespaces above 0, "
            "kernel.unprivileged_userns_clone=1 where it exists, and not in a chroot)"};
  }
  const std::string bind = "mount --rbind DIR DIR before chroot DIR";
  return {"the root folder is not a mount point, as in a chroot entered without making it one; " + refusal,
          geteuid() == 0
              ? "make the chroot's folder a mount point: " + bind
              : "run the tests there as root, with the chroot's folder made a mount point: " + bind};
}

// None once the process may mount in a namespace of its own. The kernel lets only a process with a single
// thread enter a user namespace, so this runs before main.
std::optional<MountsProblem> EnterOwnMounts() {
  if (unshare(CLONE_NEWNS) != 0) {
    const uid_t uid = geteuid();
    const gid_t gid = getegid();
    if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return Explain(Reason("cannot enter a user namespace"));
    if (!MapOwnIds(uid, gid)) return Explain(Reason("cannot map the user into its namespace"));
  }
  // What is mounted here must not reach the namespace that the process came from.
  if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
    return Explain(Reason("cannot make the mounts private"));
  return std::nullopt;
}

const std::optional<MountsProblem> kOwnMountsProblem = EnterOwnMounts();

}  // namespace

void RequireOwnMounts(std::string_view what) {
  if (!kOwnMountsProblem) return;
  throw std::runtime_error("cannot " + std::string(what) + " (" + kOwnMountsProblem->cause +
                           "): " + kOwnMountsProblem->mend);
}

SmallDisk::SmallDisk(fs::path folder, std::string size)
    : folder_(std::move(folder)), options_("size=" + size) {
  RequireOwnMounts("mount a small disk");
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
