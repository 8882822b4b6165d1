#pragma once

#include <optional>
#include <string>

#include "platform/disk_room.h"

namespace zorvane {

// What the user is told of a command that failed where a disk refused it since `watch` was made: a full disk
// by its folder, in the text `fullDiskTextId` ("%s" the folder); else a file that the system would not let be
// read or written, by its name and why, after the text `failedTextId`. None when the watch saw neither, and
// the caller then tells its failure as it would.
std::optional<std::string> DiskRefusalText(const FullDiskWatch& watch, int fullDiskTextId, int failedTextId);

// A file that the system would not let be read or written since `watch` was made, by its name and why, after
// the text `failedTextId`; none when no file was refused.
std::optional<std::string> RefusedFileText(const FullDiskWatch& watch, int failedTextId);

// Why a file could not be read, by the system's errno value: no rights, a folder in its place, or the
// system's own word.
std::string ReadErrorText(int error);

// The text of `fullDiskTextId` with the folder of the full disk filled in.
std::string FullDiskText(int fullDiskTextId, const std::filesystem::path& folder);

}  // namespace zorvane
