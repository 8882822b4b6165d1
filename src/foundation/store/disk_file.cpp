#include "foundation/store/disk_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <string>

#include "platform/disk_room.h"
#include "platform/failure_log.h"

namespace zorvane {
namespace {

constexpr std::uint64_t kZeroChunk = 256 * 1024;
constexpr mode_t kNewFilePermissions = 0666;

int AccessFlags(CDiskFile::Mode mode) {
  if (mode == CDiskFile::Mode::Read) return O_RDONLY;
  return mode == CDiskFile::Mode::Write ? O_WRONLY : O_RDWR;
}

// Repeats pread or pwrite until `count` bytes have moved or it moves nothing, and answers how many did.
template <class Call, class Byte>
std::size_t Transfer(Call call, const Descriptor& file, Byte* bytes, std::size_t count,
                     std::uint64_t offset) {
  std::size_t done = 0;
  while (done < count) {
    const ssize_t moved = call(file.Get(), bytes + done, count - done, static_cast<off_t>(offset + done));
    if (moved < 0 && errno == EINTR) continue;
    if (moved <= 0) break;
    done += moved;
  }
  return done;
}

}  // namespace

CDiskFile::CDiskFile(std::filesystem::path path, IfMissing ifMissing)
    : path_(std::move(path)), ifMissing_(ifMissing) {
  Open(Mode::Read);
}

DiskResult CDiskFile::Open(Mode mode) {
  ScopedLock lock(lock_);
  handle_ = Descriptor();
  mode_ = Mode::Read;
  size_ = 0;
  position_ = 0;
  return Reopen(mode);
}

// A file that cannot be opened in the new way stays open in the old one, so that a write refused now can be
// tried again later.
DiskResult CDiskFile::Reopen(Mode mode) {
  if (path_.empty()) return DiskResult::Refused;
  const int flags = AccessFlags(mode) | O_CLOEXEC | (ifMissing_ == IfMissing::Create ? O_CREAT : 0);
  Descriptor opened(::open(path_.c_str(), flags, kNewFilePermissions));
  struct stat status {};
  if (!opened && mode == Mode::Read) {
    const int error = errno;
    NoteReadError(path_, error);
    // A missing file is the caller's to tell; a refused one is known only here.
    if (error == EACCES || error == EPERM)
      LogFailure("disk", "opening {} for reading: {}", path_.string(), std::strerror(error));
  }
  if (!opened && mode != Mode::Read)
    NoteWriteError(path_, errno);  // A new file may find no room for its name.
  if (!opened || ::fstat(opened.Get(), &status) != 0 || !S_ISREG(status.st_mode))
    return DiskResult::CannotOpen;
  handle_ = std::move(opened);
  mode_ = mode;
  size_ = status.st_size;
  position_ = 0;
  return DiskResult::Ok;
}

std::optional<std::uint64_t> CDiskFile::GetPosition() const {
  ScopedLock lock(lock_);
  return handle_ ? std::optional(position_) : std::nullopt;
}

std::optional<std::uint64_t> CDiskFile::GetSize() const {
  ScopedLock lock(lock_);
  return handle_ ? std::optional(size_) : std::nullopt;
}

DiskResult CDiskFile::SetPosition(std::uint64_t position) {
  ScopedLock lock(lock_);
  if (!handle_ || position > std::uint64_t{std::numeric_limits<off_t>::max()}) return DiskResult::Refused;
  if (position > size_) return ExtendTo(position);
  position_ = position;
  return DiskResult::Ok;
}

DiskResult CDiskFile::Read(std::span<char> buffer, std::size_t& done) {
  ScopedLock lock(lock_);
  done = 0;
  if (!handle_ || buffer.empty() || position_ >= size_) return DiskResult::Refused;
  if (const DiskResult widened = WidenFrom(Mode::Write); widened != DiskResult::Ok) return widened;
  const std::size_t count = std::min<std::uint64_t>(buffer.size(), size_ - position_);
  done = Transfer(::pread, handle_, buffer.data(), count, position_);
  position_ += done;
  return done == count ? DiskResult::Ok : DiskResult::Failed;
}

DiskResult CDiskFile::Write(std::string_view bytes, std::size_t& done) {
  ScopedLock lock(lock_);
  done = 0;
  if (!handle_ || bytes.empty()) return DiskResult::Refused;
  if (const DiskResult widened = WidenFrom(Mode::Read); widened != DiskResult::Ok) return widened;
  unsynced_ = true;
  done = Transfer(::pwrite, handle_, bytes.data(), bytes.size(), position_);
  const std::uint64_t start = position_;
  position_ += done;
  size_ = std::max(size_, position_);
  if (done == bytes.size()) return DiskResult::Ok;
  const int error = errno;
  NoteWriteError(path_, error);
  LogFailure("disk", "writing {} bytes at {} of {}: {}", bytes.size(), start, path_.string(),
             std::strerror(error));
  return DiskResult::Failed;
}

DiskResult CDiskFile::Sync() {
  ScopedLock lock(lock_);
  if (!handle_) return DiskResult::Refused;
  if (unsynced_ && ::fdatasync(handle_.Get()) != 0) {
    const int error = errno;
    NoteWriteError(path_, error);
    LogFailure("disk", "syncing {}: {}", path_.string(), std::strerror(error));
    return DiskResult::Failed;
  }
  unsynced_ = false;
  return DiskResult::Ok;
}

DiskResult CDiskFile::WidenFrom(Mode narrow) {
  if (mode_ != narrow) return DiskResult::Ok;
  const std::uint64_t position = position_;
  const DiskResult opened = Reopen(Mode::ReadWrite);
  if (opened == DiskResult::Ok) return SetPosition(position);
  LogFailure("disk", "opening {} for writing: {}", path_.string(), std::strerror(errno));
  return opened;
}

// The zeros are really written, so that a full disk shows now and not at a later write into the gap.
DiskResult CDiskFile::ExtendTo(std::uint64_t size) {
  if (size - size_ > kMaxGap) return DiskResult::Failed;
  if (const DiskResult widened = WidenFrom(Mode::Read); widened != DiskResult::Ok) return widened;
  const std::string zeros(kZeroChunk, '\0');
  position_ = std::min(size_, size);
  while (position_ < size) {
    std::size_t done = 0;
    if (Write(std::string_view(zeros).substr(0, size - position_), done) != DiskResult::Ok) {
      return DiskResult::CannotExtend;
    }
  }
  return DiskResult::Ok;
}

RefPtr<IDiskFile> OpenDiskFile(const std::filesystem::path& path, IfMissing ifMissing) {
  return MakeRef<CDiskFile>(path, ifMissing);
}

bool ReadAt(IDiskFile& file, std::uint64_t offset, std::span<char> buffer) {
  std::size_t done = 0;
  return offset < file.GetSize().value_or(0) && file.SetPosition(offset) == DiskResult::Ok &&
         file.Read(buffer, done) == DiskResult::Ok && done == buffer.size();
}

bool WriteAt(IDiskFile& file, std::uint64_t offset, std::string_view bytes) {
  std::size_t done = 0;
  return file.SetPosition(offset) == DiskResult::Ok && file.Write(bytes, done) == DiskResult::Ok;
}

}  // namespace zorvane
