/*
 * Starts a command through setpriv and env, collects its standard output in a memory file and
 * polls for its end. IsRunning alone calls waitpid and keeps the status; Wait and Kill go through
 * it, so the process is reaped once. The output stays readable after the process has ended.
 */
#include "support/child_process.h"

#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <stdexcept>
#include <thread>

#include "platform/clock.h"

namespace zorvane::test {

bool Eventually(const std::function<bool()>& done) {
  const auto deadline = SteadyClock::now() + std::chrono::minutes(1);
  while (!done()) {
    if (SteadyClock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

ChildProcess::ChildProcess(const std::vector<std::string>& command,
                           const std::vector<std::string>& environment)
    : output_(memfd_create("output", MFD_CLOEXEC)) {
  std::vector<std::string> words = {"setpriv", "--pdeathsig", "KILL", "env"};
  for (const std::string& entry : environment) {
    const bool removed = entry.find('=') == std::string::npos;
    // env wants its options before the assignments, so removals go in at index 4, right after
    // "env", and settings at the end: {"A=1", "B"} gives `env --unset=B A=1` and then the command.
    words.insert(removed ? words.begin() + 4 : words.end(), removed ? "--unset=" + entry : entry);
  }
  words.insert(words.end(), command.begin(), command.end());
  std::vector<char*> arguments;
  for (std::string& word : words) arguments.push_back(word.data());
  arguments.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, output_.Get(), STDOUT_FILENO);
  const int error = posix_spawnp(&id_, arguments[0], &actions, nullptr, arguments.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // This covers a failure to start setpriv; a command that env cannot find shows as an exit code
  // instead.
  if (error != 0) throw std::runtime_error("cannot start " + command.front());
}

bool ChildProcess::IsRunning() {
  // After the process is reaped its id may pass to another one, so a stored status rules out a
  // further waitpid.
  if (int status = 0; !status_ && waitpid(id_, &status, WNOHANG) == id_) status_ = status;
  return !status_;
}

std::optional<int> ChildProcess::Wait() {
  if (!Eventually([this] { return !IsRunning(); }) || !WIFEXITED(*status_)) return std::nullopt;
  return WEXITSTATUS(*status_);
}

void ChildProcess::Kill() {
  if (!IsRunning()) return;
  kill(id_, SIGKILL);
  Wait();
}

std::string ChildProcess::Output() const {
  // Opening the path anew gives a separate read position, so reading does not move the place where
  // the child writes next.
  return ReadWholeFile("/proc/self/fd/" + std::to_string(output_.Get())).value_or("");
}

}  // namespace zorvane::test
