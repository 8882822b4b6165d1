/*
 * Reads, copies and replaces files through POSIX calls, and works out where the program and its
 * data live. A replacement is written in full under a hidden name in the target's own folder,
 * synced, and only then renamed over the target. Names of that pattern are also what
 * RemoveTemporaryFiles looks for, so the suffixes and the leading dot must stay the same in both
 * places. Several writers hand errno to NoteWriteError before they answer false.
 */
#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/disk_room.h"
#include "platform/failure_log.h"
#include "platform/gbk.h"
#include "platform/guid.h"
#include "platform/text.h"

namespace zorvane {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view kTemporarySuffix = ".tmp";
constexpr std::string_view kDraftSuffix = ".new";

// Replacing a symbolic link means replacing the file that it points to.
fs::path FollowLinks(const fs::path& path) {
  // canonical fails for a file that does not exist yet; the path is then used as it was given.
  std::error_code error;
  fs::path target = fs::canonical(path, error);
  return error ? path : target;
}

constexpr std::size_t kCopyChunk = 1 << 20;

bool WriteNewFile(const fs::path& path, std::string_view bytes, std::optional<fs::perms> mode) {
  // With a mode, the file starts as 0600, so that no one else can open it before fchmod sets the
  // final permissions. Without one, the umask cuts 0666 down as usual.
  const Descriptor file(open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode ? 0600 : 0666));
  if (!file || !WriteAll(file, bytes)) {
    NoteWriteError(path, errno);
    return false;
  }
  // File systems without permissions refuse this; the file then stays as private as they allow.
  if (mode) fchmod(file.Get(), static_cast<mode_t>(*mode));
  // The bytes must be on the disk before the rename, or a crash could leave the new name on a file
  // without its content.
  if (fsync(file.Get()) == 0) return true;
  NoteWriteError(path, errno);
  return false;
}

// Where the file system cannot copy by itself, the bytes pass through the program.
bool CopyThroughBuffer(const Descriptor& in, const Descriptor& out) {
  std::string buffer(kCopyChunk, '\0');
  for (;;) {
    const ssize_t count = TEMP_FAILURE_RETRY(read(in.Get(), buffer.data(), buffer.size()));
    if (count <= 0) return count == 0;
    if (!WriteAll(out, std::string_view(buffer.data(), count))) return false;
  }
}

bool CopyBytes(const Descriptor& in, const Descriptor& out) {
  // The null offsets make the system advance both descriptors' own positions, so each turn goes on
  // where the last one ended. Only a refusal of the very first call leads to the buffer; after
  // that, the same error ends the copy as failed.
  for (bool first = true;; first = false) {
    const ssize_t copied =
        TEMP_FAILURE_RETRY(copy_file_range(in.Get(), nullptr, out.Get(), nullptr, kCopyChunk, 0));
    if (copied == 0) return true;
    if (copied > 0) continue;
    const bool unsupported = errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP;
    return first && unsupported && CopyThroughBuffer(in, out);
  }
}

// An unset variable gives the same empty text as one set to nothing, so callers test only for
// empty.
std::string_view Environment(const char* name) {
  const char* value = std::getenv(name);
  return Trim(value ? value : "");
}

}  // namespace

Descriptor::~Descriptor() {
  // A Descriptor that was moved from, or whose open failed, holds a negative number and has
  // nothing to close.
  if (number_ >= 0) close(number_);
}

bool WriteAll(const Descriptor& file, std::string_view bytes) {
  // One write may take only a part: of 10 bytes with 4 written, the next turn offers the other 6.
  // Empty input succeeds without a call.
  while (!bytes.empty()) {
    const ssize_t written = TEMP_FAILURE_RETRY(write(file.Get(), bytes.data(), bytes.size()));
    if (written <= 0) return false;
    bytes.remove_prefix(written);
  }
  return true;
}

bool IsMissing(const fs::path& path) {
  struct stat status;
  // lstat does not follow links, so a link that leads nowhere still counts as present.
  return lstat(path.c_str(), &status) != 0 && errno == ENOENT;
}

bool IsReadableFile(const fs::path& path) {
  struct stat status;
  return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) && access(path.c_str(), R_OK) == 0;
}

std::optional<std::string> ReadWholeFile(const fs::path& path, std::size_t maxBytes) {
  return ReadWholeFileOrWhy(path, maxBytes).bytes;
}

WholeFile ReadWholeFileOrWhy(const fs::path& path, std::size_t maxBytes) {
  const Descriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!file) return {.error = errno};
  std::string bytes;
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t count = TEMP_FAILURE_RETRY(read(file.Get(), buffer, sizeof buffer));
    if (count == 0) return {.bytes = std::move(bytes)};
    if (count < 0) return {.error = errno};
    // The size read so far never exceeds maxBytes, so this subtraction cannot wrap, while a sum
    // could when maxBytes is npos. With a limit of 100000 and 65536 bytes read, 34464 more still
    // fit and 34465 do not.
    if (static_cast<std::size_t>(count) > maxBytes - bytes.size()) return {.tooLarge = true};
    bytes.append(buffer, count);
  }
}

bool ReplaceFile(const fs::path& path, std::string_view bytes, std::optional<fs::perms> mode) {
  return ReplaceOwnFile(FollowLinks(path), bytes, mode);
}

// The temporary is made with O_EXCL, which no link can redirect, and the rename replaces a link itself.
bool ReplaceOwnFile(const fs::path& path, std::string_view bytes, std::optional<fs::perms> mode) {
  std::error_code error;
  // symlink_status looks at the link itself. Folders, devices and the like are refused, and only a
  // regular file passes its permissions on.
  if (const fs::file_status old = fs::symlink_status(path, error); fs::exists(old)) {
    if (!fs::is_regular_file(old) && !fs::is_symlink(old)) return false;
    if (!mode && fs::is_regular_file(old)) mode = old.permissions();
  }
  // A rename cannot cross file systems, so the temporary lies in the target's folder. The new GUID
  // keeps writers that run at the same time apart.
  const fs::path temporary = path.parent_path() / ("." + GuidText(NewGuid()) + std::string(kTemporarySuffix));
  if (WriteNewFile(temporary, bytes, mode) && RenameDurably(temporary, path)) return true;
  fs::remove(temporary, error);
  return false;
}

fs::path TemporaryPathFor(const fs::path& path) {
  // "a/store" gives "a/.store.tmp", and the draft of that is "a/.store.tmp.new".
  return path.parent_path() / ("." + path.filename().string() + std::string(kTemporarySuffix));
}

fs::path DraftPathFor(const fs::path& path) { return path.native() + std::string(kDraftSuffix); }

void RemoveTemporaryFiles(const fs::path& folder) {
  std::error_code error;
  // A folder that cannot be opened gives the end iterator, so nothing is done then.
  for (fs::directory_iterator file(folder, error), end; file != end; file.increment(error)) {
    const std::string name = file->path().filename().string();
    // Both endings count, but only together with the leading dot: ".store.tmp.new" goes, while
    // "store.new" stays.
    const bool left =
        name.ends_with(kTemporarySuffix) || name.ends_with(std::string(kTemporarySuffix) += kDraftSuffix);
    if (name.starts_with('.') && left && file->is_regular_file(error)) fs::remove(file->path(), error);
  }
}

bool CopyWholeFile(const fs::path& from, const fs::path& to, std::string& why) {
  const auto fail = [&](const fs::path& file) {
    if (file == from) {
      NoteReadError(file, errno);
    } else {
      NoteWriteError(file, errno);
    }
    why = std::strerror(errno);
    return false;
  };
  const Descriptor in(open(from.c_str(), O_RDONLY | O_CLOEXEC));
  struct stat status;
  if (!in || fstat(in.Get(), &status) != 0) return fail(from);
  // A newly made copy is private until all the bytes are in it and fchmod gives it the permissions
  // of the source.
  const Descriptor out(open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
  if (!out) return fail(to);
  if (!CopyBytes(in, out) || fchmod(out.Get(), status.st_mode & 07777) != 0) return fail(to);
  return true;
}

bool MayBeWritten(const fs::path& file) {
  if (access(file.c_str(), W_OK) == 0) return true;
  // Kept at once, because the calls that follow may change errno.
  const int error = errno;
  NoteWriteError(file, error);
  LogFailure("disk", "{} cannot be written: {}", file.string(), std::strerror(error));
  return false;
}

bool RenameDurably(const fs::path& from, const fs::path& to) {
  if (std::rename(from.c_str(), to.c_str()) != 0) {
    const int error = errno;
    NoteWriteError(to, error);  // The file to be replaced may be one that the system keeps as it is.
    LogFailure("disk", "putting {} in the place of {}: {}", from.string(), to.string(), std::strerror(error));
    return false;
  }
  // The rename has happened whatever this answers, and some file systems cannot sync a folder.
  const Descriptor folder(open(to.has_parent_path() ? to.parent_path().c_str() : ".", O_RDONLY | O_CLOEXEC));
  // The new name is an entry in the folder, so the folder is what has to be synced. A bare file
  // name has no parent, and "." stands in for it.
  if (folder) fsync(folder.Get());
  return true;
}

bool MakeFolders(const fs::path& path) {
  std::string ignored;
  return MakeFolders(path, ignored);
}

bool MakeFolders(const fs::path& path, std::string& why) {
  std::error_code error;
  fs::create_directories(path, error);
  std::error_code unused;
  // What counts is whether the folder is there now, not whether this call made it.
  if (fs::is_directory(path, unused)) return true;
  if (error) NoteWriteError(path, error.value());
  // A link that leads nowhere would only be told as a file that exists.
  if (fs::is_symlink(fs::symlink_status(path, unused)) && !fs::exists(path, unused)) {
    why = "it is a link to " + fs::read_symlink(path, unused).string() + ", which does not exist";
  } else {
    why = error ? error.message() : "it is not a folder";
  }
  return false;
}

bool IsPlainFileName(std::string_view name) {
  // The second byte of a GBK character can be 0x5C, the code of a backslash. In UTF-8 all bytes of
  // such a character are 0x80 or higher, so only real separators are found.
  const std::string utf8 = GbkToUtf8(name);
  const auto forbidden = [](unsigned char c) { return c < ' ' || c == '/' || c == '\\'; };
  return !name.empty() && name != "." && name != ".." && std::none_of(utf8.begin(), utf8.end(), forbidden);
}

fs::path PathFromGbk(std::string_view text) { return GbkToUtf8(text); }

fs::path ProgramPath() {
  // Read once: after an update has replaced the file, the link no longer names it.
  static const fs::path path = [] {
    std::error_code error;
    return fs::read_symlink("/proc/self/exe", error);
  }();
  return path;
}

fs::path DefaultInstallRoot() {
  // A relative root is tied to the current folder here, so a later change of folder does not move
  // it.
  if (const auto root = Environment("ZORVANE_ROOT"); !root.empty()) {
    std::error_code error;
    return fs::absolute(root, error);
  }
  // A relative XDG_DATA_HOME is passed over, and HOME is tried next.
  if (const auto data = Environment("XDG_DATA_HOME"); data.starts_with('/'))
    return fs::path(data) / "zorvane";
  if (const auto home = Environment("HOME"); !home.empty()) return fs::path(home) / ".local/share/zorvane";
  return ProgramPath().parent_path();
}

}  // namespace zorvane
