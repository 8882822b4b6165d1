/*
 * Turns the bytes of a BMP file into rows of colours from the top down, and can frame or tint the
 * result. ReadHeaders checks the sizes and offsets and returns a description whose data still
 * points into the caller's bytes, so these must outlive the decoding. DecodePixels then chooses
 * the plain or the run-length decoder, and both write through PictureRow and Pixel.
 */
#include "controls/pictures/bitmap_file.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>

#include "platform/little_endian.h"

namespace zorvane {
namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kInfoHeaderSize = 40;
constexpr std::size_t kPaletteStart = kFileHeaderSize + kInfoHeaderSize;
constexpr std::size_t kPaletteEntries = 256;
constexpr std::size_t kPaletteEntrySize = 4;
constexpr ui::Size kLargest{800, 600};
constexpr ui::Point kFrame{20, 16};

// A field's offset in the file and its length.
struct Field {
  std::size_t offset;
  std::size_t length;
};
constexpr Field kFileSize{2, 4};
constexpr Field kPixelOffset{10, 4};
constexpr Field kHeaderSize{14, 4};
constexpr Field kWidth{18, 4};
constexpr Field kHeight{22, 4};
constexpr Field kBitCount{28, 2};
constexpr Field kCompression{30, 4};
constexpr Field kImageSize{34, 4};

// Other values from a file can be held too; DecodePixels refuses them.
enum class Compression : std::uint32_t { None = 0, Runs8 = 1, Runs4 = 2 };

// Builds the value from the last byte down, as the lowest byte is stored first: 0x20 0x03 becomes
// 0x0320, or 800. The caller has to make sure that the field lies within the bytes.
std::uint32_t Read(std::string_view bytes, Field field) {
  std::uint32_t value = 0;
  for (std::size_t i = field.length; i-- > 0;) {
    value = value << 8 | static_cast<unsigned char>(bytes[field.offset + i]);
  }
  return value;
}

int ByteAt(std::string_view bytes, std::size_t offset) { return static_cast<int>(Read(bytes, {offset, 1})); }

// Stored as blue, green, red.
ui::Color ColourAt(std::string_view bytes, std::size_t offset) {
  return ui::Rgb(ByteAt(bytes, offset + 2), ByteAt(bytes, offset + 1), ByteAt(bytes, offset));
}

struct BitmapFile {
  ui::Size size;
  bool topDown = false;
  int bitCount = 0;
  Compression compression = Compression::None;
  std::array<ui::Color, kPaletteEntries> palette{};
  std::string_view data;

  // Rows are normally stored from the bottom up: in a picture 100 high, stored row 0 is row 99.
  int PictureRow(int storedRow) const { return topDown ? storedRow : size.height - 1 - storedRow; }

  ui::Color Pixel(std::string_view row, std::size_t x) const {
    const std::size_t bit = x * bitCount;
    // The leftmost pixel sits in the highest bits. With 4 bits, pixel 3 starts at bit 12, so byte
    // 1 is shifted by 8 - 4 - 4 = 0 and masked with 15. The index stays below 256, the size of the
    // palette.
    if (bitCount <= 8)
      return palette[ByteAt(row, bit / 8) >> (8 - bitCount - bit % 8) & ((1 << bitCount) - 1)];
    if (bitCount > 16) return ColourAt(row, bit / 8);
    const std::uint32_t packed = Read(row, {bit / 8, 2});
    // Five bits a channel are stretched to 0 to 255: 31 gives 255 and 16 gives 131. The top bit is
    // ignored.
    const auto channel = [packed](int shift) { return static_cast<int>(packed >> shift & 31) * 255 / 31; };
    return ui::Rgb(channel(10), channel(5), channel(0));
  }
};

std::optional<BitmapFile> ReadHeaders(std::string_view bytes) {
  // The length is checked first, since the reads below reach into these 54 bytes without a check
  // of their own.
  if (bytes.size() < kPaletteStart || !bytes.starts_with("BM")) return std::nullopt;
  if (Read(bytes, kHeaderSize) != kInfoHeaderSize) return std::nullopt;

  const std::size_t start = Read(bytes, kPixelOffset);
  const std::size_t length = Read(bytes, kImageSize);
  // Pixel data may start from 54 to 1078, which limits the palette loop below to 256 entries.
  if (start < kPaletteStart || start > kPaletteStart + kPaletteEntries * kPaletteEntrySize)
    return std::nullopt;
  if (length == 0 || start + length > std::min<std::size_t>(Read(bytes, kFileSize), bytes.size())) {
    return std::nullopt;
  }

  const auto width = static_cast<std::int32_t>(Read(bytes, kWidth));
  const auto height = static_cast<std::int32_t>(Read(bytes, kHeight));
  if (width < 1 || width > kLargest.width) return std::nullopt;
  // A negative height marks rows stored from the top down. The range is checked before std::abs,
  // which could not represent the lowest 32-bit value.
  if (height == 0 || height < -kLargest.height || height > kLargest.height) return std::nullopt;

  BitmapFile file{.size = {width, std::abs(height)},
                  .topDown = height < 0,
                  .bitCount = static_cast<int>(Read(bytes, kBitCount)),
                  .compression = static_cast<Compression>(Read(bytes, kCompression)),
                  .data = bytes.substr(start, length)};
  // The space between headers and pixels tells the number of colours: a start at 118 gives 64 / 4
  // = 16. Entries beyond that keep their initial value.
  for (std::size_t i = 0; i < (start - kPaletteStart) / kPaletteEntrySize; ++i) {
    file.palette[i] = ColourAt(bytes, kPaletteStart + i * kPaletteEntrySize);
  }
  return file;
}

bool DecodePlain(const BitmapFile& file, Bitmap& bitmap) {
  constexpr int kBitCounts[] = {1, 4, 8, 16, 24, 32};
  if (std::ranges::count(kBitCounts, file.bitCount) == 0) return false;
  // Rows are padded to a multiple of 4 bytes: 10 pixels of 24 bits take 30 bytes and are stored in
  // 32.
  const std::size_t rowLength = (file.size.width * file.bitCount + 31) / 32 * 4;
  std::string_view data = file.data;
  for (int y = 0; y < file.size.height; ++y) {
    const auto row = TakeBytes(data, rowLength);
    if (!row) return false;
    for (int x = 0; x < file.size.width; ++x) bitmap.At(x, file.PictureRow(y)) = file.Pixel(*row, x);
  }
  return true;
}

// Pairs of a count and the pixels to repeat. After a count of 0 comes a command, or the number of pixels that
// follow as they are.
bool DecodeRuns(const BitmapFile& file, Bitmap& bitmap) {
  enum { kEndOfRow = 0, kEndOfPicture = 1, kSkip = 2 };
  std::string_view data = file.data;
  ui::Point at;
  const auto put = [&](std::string_view pixels, int count) {
    // One byte holds one pixel of 8 bits or two of 4, which then alternate: a count of 5 with 0x12
    // draws 1, 2, 1, 2, 1. Pixels past the right edge are dropped, not wrapped.
    const std::size_t period = pixels.size() * 8 / file.bitCount;
    for (int i = 0; i < count && at.x < file.size.width; ++i) {
      bitmap.At(at.x++, file.PictureRow(at.y)) = file.Pixel(pixels, i % period);
    }
  };

  while (at.y < file.size.height) {
    const auto pair = TakeBytes(data, 2);
    // Data that runs out before the last row or an end mark fails the whole picture.
    if (!pair) return false;
    const int code = ByteAt(*pair, 1);
    if (const int count = ByteAt(*pair, 0)) {
      put(pair->substr(1), count);
    } else if (code == kEndOfRow) {
      at = {0, at.y + 1};
    } else if (code == kEndOfPicture) {
      break;
    } else if (const auto operand =
                   TakeBytes(data, code == kSkip ? 2 : (code * file.bitCount + 15) / 16 * 2)) {
      if (code == kSkip) {
        // A skip may lead below the last row, which ends the loop with success.
        at = {std::min(at.x + ByteAt(*operand, 0), file.size.width), at.y + ByteAt(*operand, 1)};
      } else {
        put(*operand, code);
      }
    } else {
      return false;
    }
  }
  return true;
}

bool DecodePixels(const BitmapFile& file, Bitmap& bitmap) {
  switch (file.compression) {
    case Compression::None:
      return DecodePlain(file, bitmap);
    case Compression::Runs8:
      return file.bitCount == 8 && DecodeRuns(file, bitmap);
    case Compression::Runs4:
      return file.bitCount == 4 && DecodeRuns(file, bitmap);
  }
  return false;
}

Bitmap Filled(ui::Size size, ui::Color colour) {
  return {size, std::vector<ui::Color>(static_cast<std::size_t>(size.width) * size.height, colour)};
}

}  // namespace

std::optional<Bitmap> DecodeBitmapFile(std::string_view bytes) {
  const auto file = ReadHeaders(bytes);
  if (!file) return std::nullopt;
  // Pixels that a run-length coded file skips stay black.
  Bitmap bitmap = Filled(file->size, ui::kBlack);
  if (!DecodePixels(*file, bitmap)) return std::nullopt;
  return bitmap;
}

std::optional<Bitmap> LoadFramedBitmap(std::string_view bytes) {
  auto picture = DecodeBitmapFile(bytes);
  if (!picture) return std::nullopt;
  const auto [width, height] = picture->size;
  Bitmap framed = Filled({width + 2 * kFrame.x, height + 2 * kFrame.y}, ui::kWhite);
  // Copied row by row because the framed rows are 40 pixels longer.
  for (int y = 0; y < height; ++y) std::copy_n(&picture->At(0, y), width, &framed.At(kFrame.x, kFrame.y + y));
  return framed;
}

Bitmap TintBitmap(Bitmap bitmap, ui::Color colour, int percent) {
  percent = std::clamp(percent, 0, 100);
  const auto mix = [percent](int tint, int old) {
    // Each product is cut to a whole number by itself, so the sum cannot pass 255: white into
    // white at 86 percent gives 219 + 35 = 254.
    return percent * tint / 100 + (100 - percent) * old / 100;
  };
  for (ui::Color& pixel : bitmap.pixels) {
    pixel = ui::Rgb(mix(ui::RedOf(colour), ui::RedOf(pixel)), mix(ui::GreenOf(colour), ui::GreenOf(pixel)),
                    mix(ui::BlueOf(colour), ui::BlueOf(pixel)));
  }
  return bitmap;
}

}  // namespace zorvane
