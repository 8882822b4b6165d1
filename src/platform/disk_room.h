#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

// Which disk a write last found full. Whoever writes a file tells here when the system refused it for want of
// room, so that a command that failed can tell the user to make room on that disk, rather than only that its
// data could not be stored. Any thread may call both.
namespace zorvane {

// Notes the folder of `file` when `error`, an errno value, says that its disk, or the user's share of it, is
// full, and `file` itself when the system would not let it be written: no rights, a read-only disk, or a file
// set unchangeable or held in place. Any other value is passed over.
void NoteWriteError(const std::filesystem::path& file, int error);
// Notes `file` when `error` says that the system would not let it be read: no rights, or a file that the
// system keeps from this user. Any other value is passed over, since a missing or damaged file is told by
// whoever asked for it.
void NoteReadError(const std::filesystem::path& file, int error);

// A file that the system would not let be read or written, and its errno value: EACCES, EPERM, EROFS or
// EBUSY.
struct RefusedAccess {
  std::filesystem::path file;
  int error = 0;
  bool reading = false;  // Else writing.
};

// Made before a command, it tells afterwards whether a write meanwhile found its disk full.
class FullDiskWatch {
 public:
  FullDiskWatch();

  // The folder of the last file that found its disk full since the watch was made; none when none did.
  std::optional<std::filesystem::path> FullFolder() const;
  // The last file that the system would not let be read or written since the watch was made; none when none
  // was.
  std::optional<RefusedAccess> RefusedFile() const;

 private:
  std::uint64_t start_;
  std::uint64_t refusedStart_;
};

}  // namespace zorvane
