// Links: controls
// A picture that decodes has a pixel for every place, and its frame adds only the border.
#include <cstdint>
#include <cstdlib>

#include "controls/pictures/bitmap_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zorvane;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto picture = DecodeBitmapFile(bytes);
  const auto framed = LoadFramedBitmap(bytes);
  if (picture.has_value() != framed.has_value()) std::abort();
  if (!picture) return 0;
  const auto [width, height] = picture->size;
  if (width <= 0 || height <= 0 || width > 800 || height > 600 ||
      picture->pixels.size() != static_cast<std::size_t>(width) * height) {
    std::abort();
  }
  if (framed->size.width != width + 40 || framed->size.height != height + 32 ||
      framed->pixels.size() != static_cast<std::size_t>(framed->size.width) * framed->size.height) {
    std::abort();
  }
  return 0;
}
