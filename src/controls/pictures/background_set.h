#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <vector>

#include "controls/pictures/bitmap_file.h"
#include "ui/color.h"
#include "ui/image.h"

namespace zorvane {

// The variants that every data window uses. Those from 5 to 10 colour the rows of a pick.
inline constexpr int kPanelBackground = 1;
inline constexpr int kCellBackground = 2;
inline constexpr int kSelectedBackground = 3;  // Dark, for white text.
inline constexpr int kBodyBackground = 4;

struct CBackgroundVariant {
  ui::Image bitmap;
  ui::Color colour = ui::kWhite;
};

// The decorative picture behind the data windows, in ten tints. The application owns one and lends it to the
// windows, which paint with `DrawShape`. UI thread only.
class CBackgroundSet {
 public:
  // The pictures come from the archive "Dll/wc.data" under that root, if there is one.
  explicit CBackgroundSet(const std::filesystem::path& installRoot = {});

  // While false the windows show their own plain colours.
  bool shown = true;

  // Chooses at random for a `step` of 0, else moves that far, and avoids the current picture. Without an
  // archive, and whenever the chosen picture in it cannot be used, one of the built-in pictures is taken.
  void PickBackgroundPicture(int step = 0);

  // Its place from 0 in the archive or among the built-in pictures; -1 before the first choice.
  int GetCurrentPicture() const { return currentPicture_; }
  // Variant 1 to 10; null for any other, and before the first choice. Each is tinted when first asked for.
  const CBackgroundVariant* GetBrush(int index) const;

  struct Tint {
    ui::Color colour;
    int percent = 86;
  };
  using Tints = std::array<Tint, 10>;

 private:
  int NextPicture(int step, int count) const;
  bool PickFromArchive(int step);
  void Show(Bitmap picture, const Tints& tints);

  std::filesystem::path archivePath_;
  Bitmap picture_;
  const Tints* tints_ = nullptr;
  mutable std::array<std::optional<CBackgroundVariant>, std::tuple_size_v<Tints>> variants_;
  int currentPicture_ = -1;
};

}  // namespace zorvane
