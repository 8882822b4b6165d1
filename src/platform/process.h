#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace zorvane {

// Starts a program in a session of its own, with this one's environment and working folder. Answers its id.
std::optional<int> StartProgram(const std::filesystem::path& program);

// How a watched program ended.
struct ProgramEnd {
  std::optional<int> exitStatus;  // Missing when it did not exit by itself or could not be waited for.
  std::string how;                // For the failure log, as "it exited with status 3".

  bool Succeeded() const { return exitStatus == 0; }
};

// Starts a program that the search path finds, with these arguments, in a session of its own, and waits for
// it on a thread of its own, where `ended` then runs with how it ended. Answers the error that kept it from
// starting, and then there is no call; none when it started. The program may outlive this one.
std::error_code StartWatchedProgram(const std::string& name, const std::vector<std::string>& arguments,
                                    std::function<void(const ProgramEnd&)> ended);

// False also for one that has ended but was not waited for.
bool IsProcessRunning(int processId);
// The file that it runs; empty when that cannot be told.
std::filesystem::path ProgramOfProcess(int processId);

// Tells one file from every other, whatever its names: a copy or a file put in its place is another.
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  bool operator==(const FileIdentity&) const = default;
};
std::optional<FileIdentity> IdentityOfFile(const std::filesystem::path& path);
// The file that the process runs, even after it was renamed, removed or replaced.
std::optional<FileIdentity> IdentityOfProgram(int processId);

// How this process's heap takes memory back. The program sets it first thing; a benchmark, which runs our
// code in a process of its own, sets it too, so as to measure what the program does.
void TuneHeap();
// Gives the system back the pages that the heap holds free, once a large piece of work is over: the heap
// keeps the blocks it freed between those still in use, and the process would stay as large as at its peak.
void ReturnFreeMemory();

}  // namespace zorvane
