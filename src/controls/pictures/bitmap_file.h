#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "ui/color.h"
#include "ui/geometry.h"

namespace zorvane {

struct Bitmap {
  ui::Size size;
  std::vector<ui::Color> pixels;  // Rows from the top down.

  ui::Color& At(int x, int y) { return pixels[static_cast<std::size_t>(y) * size.width + x]; }
};

// The picture in the bytes of a BMP file: plain with 1 to 32 bits a pixel, or run-length coded. None for a
// damaged file and for one beyond 800 by 600 pixels.
std::optional<Bitmap> DecodeBitmapFile(std::string_view bytes);

// The same on a white frame, 20 pixels wide at the sides and 16 above and below.
std::optional<Bitmap> LoadFramedBitmap(std::string_view bytes);

// Mixes `percent` of the colour, 0 to 100, into every pixel.
Bitmap TintBitmap(Bitmap bitmap, ui::Color colour, int percent);

}  // namespace zorvane
