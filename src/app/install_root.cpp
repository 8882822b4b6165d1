#include "app/install_root.h"

#include <fmt/printf.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "model/texts/text_ids.h"
#include "model/texts/text_table.h"
#include "platform/failure_log.h"
#include "platform/gbk.h"

namespace zorvane {
namespace {

namespace fs = std::filesystem;

// The folders below the root that the program writes into at once: its settings and its data.
constexpr const char* kWrittenFolders[] = {"Config", "Data"};

struct Refusal {
  fs::path folder;  // The root or the folder below it that cannot be used.
  std::error_code error;
};

// Makes the folder when it is missing and checks that this user may write in it. The error is the system's.
std::error_code MakeWritable(const fs::path& folder) {
  std::error_code error;
  fs::create_directories(folder, error);
  std::error_code unused;
  if (!fs::is_directory(folder, unused))
    return error ? error : std::make_error_code(std::errc::not_a_directory);
  if (access(folder.c_str(), W_OK | X_OK) != 0) return {errno, std::generic_category()};
  return {};
}

std::optional<Refusal> FindRefusal(const fs::path& root) {
  if (const std::error_code error = MakeWritable(root)) return Refusal{root, error};
  for (const char* name : kWrittenFolders) {
    if (const std::error_code error = MakeWritable(root / name)) return Refusal{root / name, error};
  }
  return std::nullopt;
}

// The folder that refused to be written: the one itself when it is there, else the nearest one above it.
fs::path RefusingFolder(fs::path folder) {
  std::error_code unused;
  while (!fs::exists(folder, unused) && folder.has_relative_path()) folder = folder.parent_path();
  return folder;
}

// What went wrong, for the failure log.
std::string CauseForLog(const Refusal& refusal) {
  std::error_code unused;
  const fs::path& folder = refusal.folder;
  if (fs::is_symlink(fs::symlink_status(folder, unused)) && !fs::exists(folder, unused))
    return "it is a link to " + fs::read_symlink(folder, unused).string() + ", which does not exist";
  if (refusal.error == std::errc::permission_denied || refusal.error == std::errc::operation_not_permitted)
    return refusal.error.message() + " (writing in " + RefusingFolder(folder).string() + ")";
  return refusal.error.message();
}

// The same in the user's words.
std::string CauseForUser(const Refusal& refusal) {
  std::error_code unused;
  const fs::path& folder = refusal.folder;
  if (fs::is_symlink(fs::symlink_status(folder, unused)) && !fs::exists(folder, unused)) {
    return fmt::sprintf(CTextTable::GetText(texts::kRootIsDanglingLink),
                        Utf8ToGbk(fs::read_symlink(folder, unused).string()));
  }
  if (fs::exists(folder, unused) && !fs::is_directory(folder, unused))
    return CTextTable::GetText(texts::kRootIsAFile);
  switch (refusal.error.value()) {
    case EACCES:
    case EPERM:
      return fmt::sprintf(CTextTable::GetText(texts::kRootNoWriteRights),
                          Utf8ToGbk(RefusingFolder(folder).string()));
    case EROFS:
      return CTextTable::GetText(texts::kRootOnReadOnlyDisk);
    case ENOSPC:
    case EDQUOT:
      return CTextTable::GetText(texts::kRootOnFullDisk);
    case ENOENT:
    case ENOTDIR:
    case ELOOP:
      return CTextTable::GetText(texts::kRootPathBroken);
    default:
      return Utf8ToGbk(refusal.error.message());
  }
}

}  // namespace

std::optional<std::string> MakeInstallRoot(const fs::path& root) {
  const std::optional<Refusal> refusal = FindRefusal(root);
  if (!refusal) return std::nullopt;
  return TellUnusableRoot(root, refusal->folder, refusal->error);
}

std::string TellUnusableRoot(const fs::path& root, const fs::path& folder, std::error_code error) {
  const Refusal refusal{folder, error};
  const std::string where = folder == root ? "" : folder.string() + ": ";
  LogFailure("root", "cannot use the installation root {}: {}{}", root.string(), where, CauseForLog(refusal));
  return fmt::sprintf(CTextTable::GetText(texts::kRootNotMade), Utf8ToGbk(folder.string()),
                      CauseForUser(refusal));
}

}  // namespace zorvane
