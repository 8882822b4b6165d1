#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// What the main program and the updater say to each other over the updater's local socket.
namespace zorvane {

inline constexpr std::string_view kUpdaterName = "UpdaterCHZR{F758EAD2-B644-49d7-99BE-DB2AE9DF6E5B}";

enum class UpdateCommand : std::uint32_t {
  Identify = 193,  // The reply is the updater's path.
  Terminate = 194,
  QueryUpdate = 195,  // Whether a verified update is waiting.
  DoUpdate = 196,     // Apply it once the sender has ended, and start the sender again.
  Update = 197,       // Look for one in the background.
  State = 198,        // The reply is the seconds until the next look is due; 0 while one is under way.
};

// "OK:TERMINATE", "0:QUERYUPDATE" and the like; empty for the commands that have other replies.
std::string UpdateReply(UpdateCommand command, bool accepted);

struct UpdateRequest {
  // The command as four bytes, then each text with a zero byte after it.
  std::string Write() const;
  // A text that is missing or not ended is empty.
  static std::optional<UpdateRequest> Read(std::string_view bytes);

  UpdateCommand command;
  std::string mainProgramPath{};
  std::string mainProgramName{};
  std::string manifestUrl{};
};

// The socket of the updater that runs in that folder. The updater also holds a FileLock on the folder.
std::filesystem::path UpdaterSocketPath(const std::filesystem::path& updaterFolder);

}  // namespace zorvane
