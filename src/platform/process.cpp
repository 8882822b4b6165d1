#include "platform/process.h"

#include <malloc.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

#include "platform/files.h"

namespace zorvane {
namespace {

std::filesystem::path ProcessFolder(int processId) { return "/proc/" + std::to_string(processId); }

}  // namespace

std::optional<int> StartProgram(const std::filesystem::path& program) {
  std::string name = program;
  char* const arguments[] = {name.data(), nullptr};
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
  pid_t id = 0;
  const int error = posix_spawn(&id, program.c_str(), nullptr, &attributes, arguments, environ);
  posix_spawnattr_destroy(&attributes);
  return error == 0 ? std::optional(id) : std::nullopt;
}

std::error_code StartWatchedProgram(const std::string& name, const std::vector<std::string>& arguments,
                                    std::function<void(const ProgramEnd&)> ended) {
  std::vector<std::string> words{name};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
  pid_t id = 0;
  const int error = posix_spawnp(&id, name.c_str(), nullptr, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  if (error != 0) return {error, std::generic_category()};
  // Nothing joins the waiter: it ends with the program, or with this process.
  std::thread([id, ended = std::move(ended)] {
    int status = 0;
    while (waitpid(id, &status, 0) < 0) {
      if (errno != EINTR)
        return ended({.how = "it could not be waited for: " + std::generic_category().message(errno)});
    }
    if (WIFEXITED(status)) {
      const int code = WEXITSTATUS(status);
      return ended({.exitStatus = code, .how = "it exited with status " + std::to_string(code)});
    }
    ended({.how = "signal " + std::to_string(WTERMSIG(status)) + " ended it"});
  }).detach();
  return {};
}

bool IsProcessRunning(int processId) {
  const auto status = ReadWholeFile(ProcessFolder(processId) / "status");
  return status && status->find("\nState:\tZ") == std::string::npos;
}

std::filesystem::path ProgramOfProcess(int processId) {
  std::error_code error;
  return std::filesystem::read_symlink(ProcessFolder(processId) / "exe", error);
}

std::optional<FileIdentity> IdentityOfFile(const std::filesystem::path& path) {
  struct stat status;
  if (stat(path.c_str(), &status) != 0) return std::nullopt;
  return FileIdentity{status.st_dev, status.st_ino};
}

std::optional<FileIdentity> IdentityOfProgram(int processId) {
  return IdentityOfFile(ProcessFolder(processId) / "exe");
}

// Without it a small block freed beyond the few that each size keeps at hand waits apart from its neighbours
// until some large request merges all such blocks at once. After the rows of a large select are freed that is
// tens of thousands of blocks that have long left the processor's caches; merged as each is freed, they are
// still in them.
void TuneHeap() { mallopt(M_MXFAST, 0); }

#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer keeps freed blocks in a quarantine of its own, which malloc_trim cannot reach.
extern "C" void __sanitizer_purge_allocator();
#endif

void ReturnFreeMemory() {
#if defined(__SANITIZE_ADDRESS__)
  __sanitizer_purge_allocator();
#endif
  malloc_trim(0);
}

}  // namespace zorvane
