#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>

#include "foundation/store/disk_file.h"

namespace zorvane {

// Gathers what is written to a file in memory and hands it on in long runs: once it passes `heldBytes`, at
// Sync, and when the last reference goes. Reads see what was written. A store makes thousands of small writes
// for a few thousand rows, and this makes them a few large ones.
//
// For a file that nothing else reads before it has been synced, such as one that takes another's name only
// once it is complete: what a kill cuts off is lost, and a write that the file refuses shows at a later call,
// at Sync at the latest.
class WriteBehindFile : public EsObject<IDiskFile> {
 public:
  static constexpr std::size_t kPageBytes = 4096;
  static constexpr std::size_t kHeldBytes = 8 * 1024 * 1024;

  explicit WriteBehindFile(RefPtr<IDiskFile> file, std::size_t heldBytes = kHeldBytes);
  ~WriteBehindFile() override;

  std::optional<std::uint64_t> GetPosition() const override;
  DiskResult SetPosition(std::uint64_t position) override;
  std::optional<std::uint64_t> GetSize() const override;
  DiskResult Read(std::span<char> buffer, std::size_t& done) override;
  DiskResult Write(std::string_view bytes, std::size_t& done) override;
  DiskResult Sync() override;

 private:
  // These need `lock_`.
  bool IsOpen() const { return fileSize_.has_value(); }
  // The page as the file will hold it, read from the file the first time.
  std::string* Page(std::uint64_t index);
  // Copies what the file holds there now, zeros past its end.
  bool ReadFromFile(std::uint64_t offset, std::span<char> buffer) const;
  bool Flush();

  const RefPtr<IDiskFile> file_;
  const std::size_t heldPages_;
  mutable std::mutex lock_;
  std::optional<std::uint64_t> fileSize_;  // What the file itself holds; none while it is closed.
  std::uint64_t size_ = 0;                 // With what is held.
  std::uint64_t position_ = 0;
  std::map<std::uint64_t, std::string> pages_;  // Written and not yet handed on, by index.
  bool failed_ = false;                         // A run was refused: the file is no longer what was written.
};

// Opens through `opener` and gathers the writes as above.
DiskFileOpener WriteBehind(DiskFileOpener opener);

}  // namespace zorvane
