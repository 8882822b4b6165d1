#pragma once

#include <filesystem>
#include <optional>

namespace zorvane {

// Starts a program in a session of its own, with this one's environment and working folder. Answers its id.
std::optional<int> StartProgram(const std::filesystem::path& program);

// False also for one that has ended but was not waited for.
bool IsProcessRunning(int processId);
// The file that it runs; empty when that cannot be told.
std::filesystem::path ProgramOfProcess(int processId);

}  // namespace zorvane
