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
  RefusedWrite refused;
};

LastFullDisk& Last() {
  static LastFullDisk last;
  return last;
}

}  // namespace

void NoteWriteError(const std::filesystem::path& file, int error) {
  const bool full = error == ENOSPC || error == EDQUOT;
  const bool refused = error == EACCES || error == EPERM || error == EROFS;
  if (!full && !refused) return;
  LastFullDisk& last = Last();
  const std::lock_guard lock(last.mutex);
  if (full) {
    ++last.count;
    last.folder = file.parent_path();
  } else {
    ++last.refusedCount;
    last.refused = {file, error};
  }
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

std::optional<RefusedWrite> FullDiskWatch::RefusedFile() const {
  LastFullDisk& last = Last();
  const std::lock_guard lock(last.mutex);
  if (last.refusedCount == refusedStart_) return std::nullopt;
  return last.refused;
}

}  // namespace zorvane
