#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace zorvane {

// Owns a file descriptor.
class Descriptor {
 public:
  Descriptor() = default;
  explicit Descriptor(int number) : number_(number) {}
  Descriptor(Descriptor&& other) noexcept : number_(std::exchange(other.number_, -1)) {}
  Descriptor& operator=(Descriptor other) noexcept {
    std::swap(number_, other.number_);
    return *this;
  }
  ~Descriptor();

  int Get() const { return number_; }
  explicit operator bool() const { return number_ >= 0; }

 private:
  int number_ = -1;
};

// Writes all of it, or fails.
[[nodiscard]] bool WriteAll(const Descriptor& file, std::string_view bytes);

// True only when nothing has that name. A file that cannot be reached or read is not missing.
bool IsMissing(const std::filesystem::path& path);
// True for a plain file, or a link to one, that this user may read.
bool IsReadableFile(const std::filesystem::path& path);

// None when the file cannot be read to its end or is longer than `maxBytes`.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path,
                                         std::size_t maxBytes = std::string::npos);

// The same, with what stopped it for those who tell the user.
struct WholeFile {
  std::optional<std::string> bytes;
  int error = 0;          // The system's, when the file could not be opened or read.
  bool tooLarge = false;  // It holds more than was asked for.
};
WholeFile ReadWholeFileOrWhy(const std::filesystem::path& path, std::size_t maxBytes = std::string::npos);

// Writes a temporary file, syncs it and renames it, so that `path` holds the old bytes or the new ones
// whatever happens. Without `mode` a file keeps its permissions and a new one gets the usual ones.
[[nodiscard]] bool ReplaceFile(const std::filesystem::path& path, std::string_view bytes,
                               std::optional<std::filesystem::perms> mode = std::nullopt);

// The same for a file that the program alone makes: whatever stands at `path`, a symbolic link included, is
// replaced, and nothing is ever written through a link.
[[nodiscard]] bool ReplaceOwnFile(const std::filesystem::path& path, std::string_view bytes,
                                  std::optional<std::filesystem::perms> mode = std::nullopt);

// The name under which a file is written before it takes the name of `path`: hidden, beside it, and ending in
// ".tmp", as ReplaceFile's own are.
std::filesystem::path TemporaryPathFor(const std::filesystem::path& path);
// Where a file that takes shape in many writes, such as a new store, is built before it is renamed to `path`.
std::filesystem::path DraftPathFor(const std::filesystem::path& path);
// Removes what writers that were killed before their rename left in `folder` under such names, and the drafts
// of files that were being built under them. Only for a folder that no other program writes in at the same
// time.
void RemoveTemporaryFiles(const std::filesystem::path& folder);

// Copies the bytes and the permissions of `from` to `to`, which is made or emptied first. When it fails,
// `why` tells the cause for the failure log; a disk that was full is noted as NoteWriteError says.
[[nodiscard]] bool CopyWholeFile(const std::filesystem::path& from, const std::filesystem::path& to,
                                 std::string& why);

// False when this user may not write the file that is there: the refusal is noted for a FullDiskWatch and
// logged. For work that replaces the file by a copy, which would take over the file's mode.
[[nodiscard]] bool MayBeWritten(const std::filesystem::path& file);

// Renames a finished, synced file over `to` and makes the new name durable.
[[nodiscard]] bool RenameDurably(const std::filesystem::path& from, const std::filesystem::path& to);

// Creates the folder and its parents; true when it exists afterwards.
[[nodiscard]] bool MakeFolders(const std::filesystem::path& path);
// The same, and when it fails, `why` tells the cause for the failure log.
[[nodiscard]] bool MakeFolders(const std::filesystem::path& path, std::string& why);

// Whether a GBK name from outside names a file inside a folder: not empty, "." or "..", and without
// separators or control characters.
bool IsPlainFileName(std::string_view name);

std::filesystem::path PathFromGbk(std::string_view text);

// The running program's file; empty when the system does not tell.
std::filesystem::path ProgramPath();

// $ZORVANE_ROOT, else "zorvane" in the user's data folder, else the program's folder. It may not exist yet.
std::filesystem::path DefaultInstallRoot();

}  // namespace zorvane
