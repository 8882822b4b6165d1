#pragma once

#include <filesystem>
#include <memory>
#include <span>
#include <vector>

#include "ui/color.h"
#include "ui/geometry.h"

// The bodies are in qt/image.cpp.
namespace zorvane::ui {

// A picture in memory; draw on it with a Canvas. Copies are cheap and independent.
class Image {
 public:
  Image() = default;
  // One stored pixel for each logical one: for pixel data.
  Image(Size size, Color fill);
  // `pixels` holds the rows from the top down. Empty unless their number fits the size.
  Image(Size size, std::span<const Color> pixels);
  // Transparent, and as fine as the display: for drawings that are kept and must stay sharp.
  static Image Surface(Size size);

  bool IsEmpty() const { return data_ == nullptr; }
  Size Extent() const;
  // Black outside the picture.
  Color PixelAt(Point point) const;
  // One for each logical pixel, rows from the top down.
  std::vector<Color> Pixels() const;

  Image Part(const Rect& area) const;
  // The pixels of that colour become transparent.
  Image Masked(Color mask) const;

  struct Data;

 private:
  friend struct ImageAccess;
  std::shared_ptr<Data> data_;
};

// Writes the picture as a PNG file, at the resolution it is stored in; false when that fails.
[[nodiscard]] bool SavePng(const Image& image, const std::filesystem::path& file);

}  // namespace zorvane::ui
