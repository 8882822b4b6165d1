#include "platform/disk_room.h"

#include <cerrno>
#include <mutex>

namespace zorvane {
namespace {

struct LastFullDisk {
  std::mutex mutex;
  std::uint64_t count = 0;  // Of the writes that found their disk full.
  std::filesystem::path folder;
};

LastFullDisk& Last() {
  static LastFullDisk last;
  return last;
}

}  // namespace

void NoteWriteError(const std::filesystem::path& file, int error) {
  if (error != ENOSPC && error != EDQUOT) return;
  LastFullDisk& last = Last();
  const std::lock_guard lock(last.mutex);
  ++last.count;
  last.folder = file.parent_path();
}

FullDiskWatch::FullDiskWatch() {
  LastFullDisk& last = Last();
  const std::lock_guard lock(last.mutex);
  start_ = last.count;
}

std::optional<std::filesystem::path> FullDiskWatch::FullFolder() const {
  LastFullDisk& last = Last();
  const std::lock_guard lock(last.mutex);
  if (last.count == start_) return std::nullopt;
  return last.folder;
}

}  // namespace zorvane
