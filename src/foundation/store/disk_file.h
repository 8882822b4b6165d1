#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string_view>

#include "platform/files.h"
#include "platform/lock.h"
#include "zorvane/es_object.h"

namespace zorvane {

enum class DiskResult {
  Ok = 0,
  Refused = 1,  // The file is closed, there is nothing to move, or the position does not allow it.
  Failed = 2,   // The system moved fewer bytes than asked, or the gap to fill is too wide.
  CannotOpen = 3,
  CannotExtend = 5,
};

// One unbuffered file with a position that never lies beyond its end.
class IDiskFile : public IEsObject {
 public:
  static constexpr Guid kIid = MakeGuid("8F388ED7-60C1-4B01-87F4-FB09F2AFC245");
  static constexpr std::uint64_t kMaxGap = 0x7FFFFFFF;

  // None while the file is closed.
  virtual std::optional<std::uint64_t> GetPosition() const = 0;
  // A position beyond the end extends the file with zeros, at most kMaxGap of them.
  virtual DiskResult SetPosition(std::uint64_t position) = 0;
  virtual std::optional<std::uint64_t> GetSize() const = 0;
  // Reads as much of `buffer` as the file still has. The position advances by `done`, also on failure.
  virtual DiskResult Read(std::span<char> buffer, std::size_t& done) = 0;
  virtual DiskResult Write(std::string_view bytes, std::size_t& done) = 0;
  // Waits until everything written is on the disk.
  virtual DiskResult Sync() = 0;
};

enum class IfMissing { Create, StayClosed };

// Opens for reading and widens the access when it first has to write, so that a read-only file can be read.
// Any thread may call it.
class CDiskFile : public EsObject<IDiskFile> {
 public:
  enum class Mode { Read = 0, Write = 1, ReadWrite = 2 };

  // A file that cannot be opened shows in the results of the operations.
  explicit CDiskFile(std::filesystem::path path, IfMissing ifMissing = IfMissing::Create);

  // Closes the file and opens it again, at position 0.
  DiskResult Open(Mode mode);

  std::optional<std::uint64_t> GetPosition() const override;
  DiskResult SetPosition(std::uint64_t position) override;
  std::optional<std::uint64_t> GetSize() const override;
  DiskResult Read(std::span<char> buffer, std::size_t& done) override;
  DiskResult Write(std::string_view bytes, std::size_t& done) override;
  DiskResult Sync() override;

 private:
  DiskResult Reopen(Mode mode);
  DiskResult WidenFrom(Mode narrow);
  DiskResult ExtendTo(std::uint64_t size);

  const std::filesystem::path path_;
  const IfMissing ifMissing_;
  mutable RecursiveLock lock_;
  Descriptor handle_;
  Mode mode_ = Mode::Read;
  std::uint64_t size_ = 0;
  std::uint64_t position_ = 0;
  bool unsynced_ = false;
};

// How a store reaches its file.
using DiskFileOpener = std::function<RefPtr<IDiskFile>(const std::filesystem::path&, IfMissing)>;
RefPtr<IDiskFile> OpenDiskFile(const std::filesystem::path& path, IfMissing ifMissing);

// Move exactly these bytes or fail. Reading never extends the file.
[[nodiscard]] bool ReadAt(IDiskFile& file, std::uint64_t offset, std::span<char> buffer);
[[nodiscard]] bool WriteAt(IDiskFile& file, std::uint64_t offset, std::string_view bytes);

}  // namespace zorvane
