#include "foundation/store/write_behind_file.h"

#include <algorithm>
#include <cstring>

#include "platform/failure_log.h"

namespace zorvane {

WriteBehindFile::WriteBehindFile(RefPtr<IDiskFile> file, std::size_t heldBytes)
    : file_(std::move(file)), heldPages_(std::max<std::size_t>(1, heldBytes / kPageBytes)) {
  fileSize_ = file_->GetSize();
  size_ = fileSize_.value_or(0);
}

WriteBehindFile::~WriteBehindFile() {
  const std::lock_guard locked(lock_);
  Flush();
}

std::optional<std::uint64_t> WriteBehindFile::GetPosition() const {
  const std::lock_guard locked(lock_);
  return IsOpen() ? std::optional(position_) : std::nullopt;
}

std::optional<std::uint64_t> WriteBehindFile::GetSize() const {
  const std::lock_guard locked(lock_);
  return IsOpen() ? std::optional(size_) : std::nullopt;
}

// The gap reads as zeros now and is written with the next run.
DiskResult WriteBehindFile::SetPosition(std::uint64_t position) {
  const std::lock_guard locked(lock_);
  if (!IsOpen()) return DiskResult::Refused;
  if (position > size_) {
    if (position - size_ > kMaxGap) return DiskResult::Failed;
    size_ = position;
  }
  position_ = position;
  return DiskResult::Ok;
}

DiskResult WriteBehindFile::Read(std::span<char> buffer, std::size_t& done) {
  const std::lock_guard locked(lock_);
  done = 0;
  if (!IsOpen() || buffer.empty() || position_ >= size_) return DiskResult::Refused;
  const std::size_t count = std::min<std::uint64_t>(buffer.size(), size_ - position_);
  // What lies between held pages comes from the file in one read.
  while (done < count) {
    const std::uint64_t index = position_ / kPageBytes;
    const std::size_t within = position_ % kPageBytes;
    const auto held = pages_.lower_bound(index);
    std::span<char> part;
    if (held != pages_.end() && held->first == index) {
      part = buffer.subspan(done, std::min(count - done, kPageBytes - within));
      std::memcpy(part.data(), held->second.data() + within, part.size());
    } else {
      const std::uint64_t next = held == pages_.end() ? size_ : held->first * kPageBytes;
      part = buffer.subspan(done, std::min<std::uint64_t>(count - done, next - position_));
      if (!ReadFromFile(position_, part)) return DiskResult::Failed;
    }
    done += part.size();
    position_ += part.size();
  }
  return DiskResult::Ok;
}

DiskResult WriteBehindFile::Write(std::string_view bytes, std::size_t& done) {
  const std::lock_guard locked(lock_);
  done = 0;
  if (!IsOpen() || bytes.empty()) return DiskResult::Refused;
  if (failed_) return DiskResult::Failed;
  while (done < bytes.size()) {
    const std::size_t within = position_ % kPageBytes;
    std::string* page = Page(position_ / kPageBytes);
    if (!page) return DiskResult::Failed;
    const std::size_t count = std::min(bytes.size() - done, kPageBytes - within);
    bytes.substr(done, count).copy(page->data() + within, count);
    done += count;
    position_ += count;
  }
  size_ = std::max(size_, position_);
  return pages_.size() < heldPages_ || Flush() ? DiskResult::Ok : DiskResult::Failed;
}

DiskResult WriteBehindFile::Sync() {
  const std::lock_guard locked(lock_);
  if (!IsOpen()) return DiskResult::Refused;
  return Flush() ? file_->Sync() : DiskResult::Failed;
}

std::string* WriteBehindFile::Page(std::uint64_t index) {
  const auto [page, added] = pages_.try_emplace(index);
  if (!added) return &page->second;
  page->second.assign(kPageBytes, '\0');
  if (ReadFromFile(index * kPageBytes, page->second)) return &page->second;
  pages_.erase(page);
  return nullptr;
}

bool WriteBehindFile::ReadFromFile(std::uint64_t offset, std::span<char> buffer) const {
  const std::uint64_t stored = fileSize_.value_or(0);
  const std::size_t fromFile = offset < stored ? std::min<std::uint64_t>(buffer.size(), stored - offset) : 0;
  std::fill(buffer.begin() + static_cast<std::ptrdiff_t>(fromFile), buffer.end(), '\0');
  return fromFile == 0 || ReadAt(*file_, offset, buffer.first(fromFile));
}

// Pages that follow each other go in one write, each cut at the end of the file. A gap past the file's end
// that no page covers is filled by the file itself.
bool WriteBehindFile::Flush() {
  if (failed_ || !IsOpen()) return !failed_;
  for (auto first = pages_.begin(); first != pages_.end() && !failed_;) {
    auto end = std::next(first);
    while (end != pages_.end() && end->first == std::prev(end)->first + 1) ++end;
    std::string run;
    for (auto page = first; page != end; ++page) run += page->second;
    const std::uint64_t offset = first->first * kPageBytes;
    run.resize(std::min<std::uint64_t>(run.size(), size_ - offset));
    failed_ = !WriteAt(*file_, offset, run);
    first = end;
  }
  if (!failed_ && file_->GetSize().value_or(0) < size_) failed_ = file_->SetPosition(size_) != DiskResult::Ok;
  pages_.clear();
  fileSize_ = file_->GetSize();
  if (failed_) LogFailure("disk", "the file did not take what was written to it");
  return !failed_;
}

DiskFileOpener WriteBehind(DiskFileOpener opener) {
  return [opener = std::move(opener)](const std::filesystem::path& path,
                                      IfMissing ifMissing) -> RefPtr<IDiskFile> {
    return MakeRef<WriteBehindFile>(opener(path, ifMissing));
  };
}

}  // namespace zorvane
