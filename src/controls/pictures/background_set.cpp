/*
 * Chooses one background picture, from an archive if possible and otherwise drawn by the program,
 * and tints it on demand. A pick ends in Show, which swaps the picture and its tint table and
 * empties the cache that GetBrush fills. A pointer from GetBrush is therefore good only until the
 * next pick.
 */
#include "controls/pictures/background_set.h"

#include <array>
#include <cstdint>
#include <iterator>
#include <string_view>
#include <utility>

#include "controls/pictures/bitmap_file.h"
#include "controls/pictures/built_in_pictures.h"
#include "foundation/random.h"
#include "foundation/store/file_store.h"

namespace zorvane {
namespace {

constexpr std::string_view kArchiveTag = "MMIL";
constexpr std::string_view kArchiveFolder = "\\WorldCurrency";
constexpr std::uint64_t kLargestPictureFile = 0x600000;

using Tints = CBackgroundSet::Tints;

constexpr Tints kArchiveTints = {{{0xD8E9EC},
                                  {0xFFFFFF},
                                  {0x713400, 68},
                                  {0xFFECEC, 38},
                                  {0x99FFFF},
                                  {0x99CC99},
                                  {0xFFCC99},
                                  {0xFFCCFF},
                                  {0x99FF99},
                                  {0xCCFFFF}}};

// The built-in pictures are mostly white, so the dark variant needs more of its colour.
constexpr Tints kBuiltInTints = [] {
  // Variants count from 1 and the table from 0, hence the - 1. Variant 3 goes from 68 to 86
  // percent here.
  Tints tints = kArchiveTints;
  tints[kSelectedBackground - 1].percent = 86;
  tints[kBodyBackground - 1] = {ui::kWhite, 76};
  return tints;
}();

}  // namespace

CBackgroundSet::CBackgroundSet(const std::filesystem::path& installRoot) {
  if (!installRoot.empty()) archivePath_ = installRoot / "Dll" / "wc.data";
}

void CBackgroundSet::PickBackgroundPicture(int step) {
  if (PickFromArchive(step)) return;
  currentPicture_ = NextPicture(step, kBuiltInPictureCount);
  Show(DrawBuiltInPicture(currentPicture_), kBuiltInTints);
}

void CBackgroundSet::Show(Bitmap picture, const Tints& tints) {
  picture_ = std::move(picture);
  // Only the address is kept, so the table has to outlive this object, as the two constant tables
  // do.
  tints_ = &tints;
  for (auto& variant : variants_) variant.reset();
}

const CBackgroundVariant* CBackgroundSet::GetBrush(int index) const {
  if (!tints_ || index < 1 || index > std::ssize(variants_)) return nullptr;
  auto& variant = variants_[index - 1];
  if (!variant) {
    const auto& [colour, percent] = (*tints_)[index - 1];
    // TintBitmap works on a copy, which leaves the picture untinted for the other variants.
    variant =
        CBackgroundVariant{ui::Image(picture_.size, TintBitmap(picture_, colour, percent).pixels), colour};
  }
  return &*variant;
}

// Needs a count of at least 1. The added count keeps steps backwards in range: from 0 by -1 among
// 4 gives -1, then 3. A result equal to the current picture moves on by one, though a single
// picture can only follow itself.
int CBackgroundSet::NextPicture(int step, int count) const {
  const int next = step == 0 ? static_cast<int>(GuidRandom(count - 1))
                             : ((currentPicture_ + step % count) % count + count) % count;
  return next == currentPicture_ ? (next + 1) % count : next;
}

// Changes no member until a picture is fully loaded, so after a failure the built-in choice still
// starts from the old position.
bool CBackgroundSet::PickFromArchive(int step) {
  FileStore archive(kLargeBlocks);
  if (archivePath_.empty() || archive.Open(archivePath_, kArchiveTag) != StoreResult::Ok) return false;

  const auto folder = archive.GetEntryInfo(EntryKind::Directory, kArchiveFolder);
  // An empty folder must stop here, because NextPicture divides by the count.
  if (!folder || folder->subdirectoryCount != 0 || folder->fileCount == 0) return false;

  const int next = NextPicture(step, static_cast<int>(folder->fileCount));
  const auto entry = archive.GetChildAt(kArchiveFolder, next);
  if (!entry) return false;
  const auto bytes = archive.GetFile(kArchiveFolder, entry->name, kLargestPictureFile);
  if (!bytes) return false;
  const auto picture = LoadFramedBitmap(*bytes);
  if (!picture) return false;

  currentPicture_ = next;
  Show(std::move(*picture), kArchiveTints);
  return true;
}

}  // namespace zorvane
