/*
 * Holds pictures as shared QImage data and does the pixel work on them: building, reading, cutting
 * and masking. Wrap brings whatever comes in to one 32-bit format, which lets the other methods
 * walk the pixels as a plain QRgb array. Sizes and points are in logical units, while a surface
 * for a dense screen holds more pixels than that, so readers convert by the device pixel ratio.
 */
#include "ui/image.h"

#include <QGuiApplication>
#include <QImage>
#include <cmath>

#include "ui/qt/bridge.h"

namespace zorvane::ui {

struct Image::Data {
  QImage pixels;
};

namespace {

constexpr auto kFormat = QImage::Format_ARGB32_Premultiplied;

QRgb RgbOf(Color color) { return qRgb(RedOf(color), GreenOf(color), BlueOf(color)); }

}  // namespace

Image ImageAccess::Wrap(const QImage& pixels) {
  Image image;
  if (!pixels.isNull())
    image.data_ = std::make_shared<Image::Data>(Image::Data{pixels.convertToFormat(kFormat)});
  return image;
}

const QImage& ImageAccess::Read(const Image& image) {
  static const QImage none;
  return image.data_ ? image.data_->pixels : none;
}

// Images share their data until one is written: with two owners the pixels are copied first, so
// the other keeps its picture. The image must already hold data.
QImage& ImageAccess::Write(Image& image) {
  if (image.data_.use_count() > 1) image.data_ = std::make_shared<Image::Data>(*image.data_);
  return image.data_->pixels;
}

const QImage& ToQt(const Image& image) { return ImageAccess::Read(image); }
Image FromQt(const QImage& image) { return ImageAccess::Wrap(image); }

bool SavePng(const Image& image, const std::filesystem::path& file) {
  return !image.IsEmpty() && ToQt(image).save(QString::fromStdString(file.string()), "PNG");
}

Image::Image(Size size, Color fill) {
  QImage pixels(size.width, size.height, kFormat);
  pixels.fill(RgbOf(fill));
  *this = FromQt(pixels);
}

Image::Image(Size size, std::span<const Color> colors) {
  if (size.IsEmpty() || colors.size() != static_cast<std::size_t>(size.width) * size.height) return;
  QImage pixels(size.width, size.height, kFormat);
  if (pixels.isNull()) return;
  // Rows of a 32-bit QImage have no padding, so the colours can be written in one run.
  std::transform(colors.begin(), colors.end(), reinterpret_cast<QRgb*>(pixels.bits()), RgbOf);
  *this = FromQt(pixels);
}

Image Image::Surface(Size size) {
  // Rounded up to a whole factor: at a ratio of 1.25 a 100 by 50 surface gets 200 by 100 pixels,
  // and Extent still gives 100 by 50.
  const int scale = static_cast<int>(std::ceil(qGuiApp->devicePixelRatio()));
  QImage pixels(size.width * scale, size.height * scale, kFormat);
  pixels.setDevicePixelRatio(scale);
  pixels.fill(Qt::transparent);
  return FromQt(pixels);
}

Size Image::Extent() const {
  const QSize size = ToQt(*this).deviceIndependentSize().toSize();
  return {size.width(), size.height()};
}

Color Image::PixelAt(Point point) const {
  if (!Rect::At({}, Extent()).Contains(point)) return kBlack;
  const double scale = data_->pixels.devicePixelRatio();
  // Half a unit is added to hit the middle: at scale 2, x = 3 reads column 7.
  const QRgb pixel = data_->pixels.pixel(static_cast<int>((point.x + 0.5) * scale),
                                         static_cast<int>((point.y + 0.5) * scale));
  return Rgb(qRed(pixel), qGreen(pixel), qBlue(pixel));
}

std::vector<Color> Image::Pixels() const {
  if (IsEmpty()) return {};
  const Size size = Extent();
  const QImage plain = data_->pixels.scaled(size.width, size.height);
  const auto* first = reinterpret_cast<const QRgb*>(plain.constBits());
  std::vector<Color> colors(static_cast<std::size_t>(size.width) * size.height);
  std::transform(first, first + colors.size(), colors.begin(),
                 [](QRgb pixel) { return Rgb(qRed(pixel), qGreen(pixel), qBlue(pixel)); });
  return colors;
}

Image Image::Part(const Rect& area) const {
  const Rect inside = area.Intersection(Rect::At({}, Extent()));
  if (inside.IsEmpty()) return {};
  const double scale = data_->pixels.devicePixelRatio();
  const QRect logical = ToQt(inside);
  // At scale 2, an area of 20 by 10 at (10, 5) is cut as 40 by 20 pixels at (20, 10).
  return FromQt(data_->pixels.copy(QRect(logical.topLeft() * scale, logical.size() * scale)));
}

Image Image::Masked(Color mask) const {
  QImage pixels = ToQt(*this);
  auto* first = reinterpret_cast<QRgb*>(pixels.bits());
  // RgbOf gives full alpha, so only opaque pixels of exactly this colour become transparent.
  // Calling bits() has detached the copy, so this image keeps its own pixels.
  std::replace(first, first + pixels.sizeInBytes() / sizeof(QRgb), RgbOf(mask), QRgb{0});
  return FromQt(pixels);
}

}  // namespace zorvane::ui
