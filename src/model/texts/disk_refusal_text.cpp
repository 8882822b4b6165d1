/*
 * Turns a disk's refusal or an errno value into a message for the user, with wording from
 * CTextTable and blanks filled by fmt::sprintf. DiskRefusalText asks the watch for a full folder
 * first and only then falls back on RefusedFileText, which takes its reason from WhyRefused.
 */
#include "model/texts/disk_refusal_text.h"

#include <fmt/printf.h>

#include <cerrno>
#include <system_error>

#include "model/texts/text_ids.h"
#include "model/texts/text_table.h"
#include "platform/gbk.h"

namespace zorvane {
namespace {

// The errno value is looked at for writes only: EBUSY gives kFileNotChangeable, while EACCES falls
// to the default.
int WhyRefused(const RefusedAccess& refused) {
  if (refused.reading) return texts::kFileNoReadRights;
  switch (refused.error) {
    case EROFS:
      return texts::kRootOnReadOnlyDisk;
    case EPERM:
    case EBUSY:
      return texts::kFileNotChangeable;
    default:
      return texts::kFileNoWriteRights;
  }
}

}  // namespace

// EPERM counts as missing rights here, unlike in WhyRefused's switch.
std::string ReadErrorText(int error) {
  if (error == EACCES || error == EPERM) return CTextTable::GetText(texts::kFileNoReadRights);
  if (error == EISDIR) return CTextTable::GetText(texts::kConfigIsAFolder);
  return fmt::sprintf(CTextTable::GetText(texts::kConfigNotRead), std::generic_category().message(error));
}

std::string FullDiskText(int fullDiskTextId, const std::filesystem::path& folder) {
  return fmt::sprintf(CTextTable::GetText(fullDiskTextId), Utf8ToGbk(folder.string()));
}

std::optional<std::string> DiskRefusalText(const FullDiskWatch& watch, int fullDiskTextId, int failedTextId) {
  if (const std::optional<std::filesystem::path> folder = watch.FullFolder())
    return FullDiskText(fullDiskTextId, *folder);
  return RefusedFileText(watch, failedTextId);
}

std::optional<std::string> RefusedFileText(const FullDiskWatch& watch, int failedTextId) {
  const std::optional<RefusedAccess> refused = watch.RefusedFile();
  if (!refused) return std::nullopt;
  const int what = refused->reading ? texts::kFileNotRead : texts::kFileNotWritten;
  // The first text is joined on outside sprintf, so a percent sign in it is not read as a format.
  return CTextTable::GetText(failedTextId) + "\n" +
         fmt::sprintf(CTextTable::GetText(what), Utf8ToGbk(refused->file.string()),
                      CTextTable::GetText(WhyRefused(*refused)));
}

}  // namespace zorvane
