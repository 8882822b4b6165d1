// The tests that mount disks of their own, run where they cannot: in a chroot whose folder is not a mount
// point, as debootstrap and chroot leave one.

#include <fcntl.h>
#include <gmock/gmock.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "support/paths.h"
#include "support/small_disk.h"

namespace zorvane::test {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::Not;

constexpr char kDiskTests[] =
    "--gtest_filter=MainWindowTest.AnEditThatTheFileRefusedIsSavedOnceTheFileCanBeWritten:"
    "MainWindowTest.AFullDiskRefusesASaveAndSavesItWhenThereIsRoomAgain";

// The machine's top folders, each to be bound onto its namesake below `root`; its links are copied there.
std::vector<std::pair<std::string, std::string>> LayOutTree(const fs::path& root) {
  std::vector<std::pair<std::string, std::string>> binds;
  for (const fs::directory_entry& entry : fs::directory_iterator("/")) {
    const fs::path name = entry.path().filename();
    if (entry.is_symlink()) {
      fs::create_symlink(fs::read_symlink(entry.path()), root / name);
    } else if (entry.is_directory() && name != "lost+found") {
      fs::create_directory(root / name);
      binds.emplace_back(entry.path(), root / name);
    }
  }
  return binds;
}

// Calls only the kernel, since the test's process has threads. The binds stay in a mount namespace of the
// child's own, so the scratch folder holds nothing but empty folders for everybody else. The program runs
// from its open file: once the process has mounts of its own, the path that the kernel gives for it is the
// one from the machine's root, which is wrong where these tests run in a chroot already.
[[noreturn]] void RunInChroot(const std::vector<std::pair<std::string, std::string>>& binds, const char* root,
                              int output, int program, char* const* arguments) {
  if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
    _exit(126);
  for (const auto& [from, to] : binds) mount(from.c_str(), to.c_str(), nullptr, MS_BIND | MS_REC, nullptr);
  if (chroot(root) != 0 || chdir("/") != 0 || dup2(output, STDOUT_FILENO) < 0 ||
      dup2(output, STDERR_FILENO) < 0)
    _exit(126);
  fexecve(program, arguments, environ);
  _exit(127);
}

// What the child writes until it closes its end, or two minutes have passed.
std::string ReadUntilClosed(int input) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
  std::string output;
  pollfd waiting{.fd = input, .events = POLLIN, .revents = 0};
  while (std::chrono::steady_clock::now() < deadline && poll(&waiting, 1, 1000) >= 0) {
    char piece[4096];
    const ssize_t read = waiting.revents != 0 ? ::read(input, piece, sizeof piece) : 1;
    if (read <= 0) break;
    if (waiting.revents != 0) output.append(piece, static_cast<std::size_t>(read));
  }
  return output;
}

int Count(const std::string& text, const std::string& part) {
  int count = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}

TEST(AChroot, FailsTheTestsThatNeedADiskWithTheCauseAndItsMendAndGoesOn) {
  RequireOwnMounts("make a chroot");
  const ScratchFolder root;
  const auto binds = LayOutTree(root.Path());
  const int program = open("/proc/self/exe", O_RDONLY | O_CLOEXEC);
  ASSERT_GE(program, 0);
  std::string name = "app_tests";
  std::string filter = kDiskTests;
  const std::vector<char*> arguments{name.data(), filter.data(), nullptr};
  int channel[2];
  ASSERT_EQ(pipe2(channel, O_CLOEXEC), 0);
  const pid_t child = fork();
  if (child == 0) RunInChroot(binds, root.Path().c_str(), channel[1], program, arguments.data());
  close(channel[1]);
  const std::string output = ReadUntilClosed(channel[0]);
  close(channel[0]);
  close(program);
  kill(child, SIGKILL);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);

  ASSERT_TRUE(WIFEXITED(status)) << output;
  EXPECT_EQ(WEXITSTATUS(status), 1) << output;
  EXPECT_THAT(output, HasSubstr("[  FAILED  ] 2 tests"));
  EXPECT_EQ(Count(output, "the root folder is not a mount point"), 2) << output;
  EXPECT_EQ(Count(output, "mount --rbind DIR DIR before chroot DIR"), 2) << output;
  EXPECT_THAT(output, Not(HasSubstr("allow user namespaces")));
}

}  // namespace
}  // namespace zorvane::test
