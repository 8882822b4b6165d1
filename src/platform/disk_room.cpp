#include "platform/disk_room.h"

#include <cerrno>
#include <mutex>

namespace zorvane {
namespace {

struct LastFullDisk {
  std::mutex mutex;
  std::uint64_t count = 0;  // Of the writes that found their disk full.
  std::filesystem::path folder;
  std::uint64_t refusedCount = 0;  // Of the writes that the system did not allow.
  RefusedAccess refused;
};

LastFullDisk& Last() {
  static LastFullDisk last;
  return last;
}

void NoteRefusal(const std::filesystem::path& file, int error, bool reading) {
  LastFullDisk& last = Last();
  const std::lock_guard lock(last.mutex);
  ++last.refusedCount;
  last.refused = {file, error, reading};
}

}  // namespace

void NoteWriteError(const std::filesystem::path& file, int error) {
  const bool full = error == ENOSPC || error == EDQUOT;
  // A file that the system holds in place, as a mount point, cannot be replaced either.
  const bool refused = error == EACCES || error == EPERM || error == EROFS || error == EBUSY;
  if (refused) return NoteRefusal(file, error, false);
  if (!full) return;
  LastFullDisk& last = Last();
  const std::lock_guard lock(last.mutex);
  ++last.count;
  last.folder = file.parent_path();
}

void NoteReadError(const std::filesystem::path& file, int error) {
  if (error == EACCES || error == EPERM) NoteRefusal(file, error, true);
}

FullDiskWatch::FullDiskWatch() {
  LastFullDisk& last = Last();
  const std::lock_guard lock(last.mutex);
  start_ = last.count;
  refusedStart_ = last.refusedCount;
}

std::optional<std::filesystem::path> FullDiskWatch::FullFolder() const {
  LastFullDisk& last = Last();
  const std::lock_guard lock(last.mutex);
  if (last.count == start_) return std::nullopt;
  return last.folder;
}

std::optional<RefusedAccess> FullDiskWatch::RefusedFile() const {
  LastFullDisk& last = Last();
  const std::lock_guard lock(last.mutex);
  if (last.refusedCount == refusedStart_) return std::nullopt;
  return last.refused;
}

}  // namespace zorvane
