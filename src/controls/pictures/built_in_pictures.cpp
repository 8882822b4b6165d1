#include "controls/pictures/built_in_pictures.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zorvane {
namespace {

constexpr double kTurn = 2 * std::numbers::pi;

// How much ink a pixel gets that lies `distance` from the middle of a thin line.
double Stroke(double distance) { return std::clamp(1.1 - std::abs(distance), 0.0, 1.0); }

// The same for lines that repeat every `spacing` pixels.
double Strokes(double offset, double spacing) { return Stroke(std::remainder(offset, spacing)); }

// Two families of waves that cross each other.
double Waves(double x, double y) {
  const double swing = 12 * std::sin(kTurn * x / 120);
  return std::max(Strokes(y + swing, 20), 0.6 * Strokes(y - swing + 10, 20));
}

// Staggered balls, each a ring around a shaded disc.
double Balls(double x, double y) {
  const double distance = std::min(std::hypot(std::remainder(x, 80), std::remainder(y, 50)),
                                   std::hypot(std::remainder(x - 40, 80), std::remainder(y - 25, 50)));
  return std::max(Stroke(distance - 15), 0.4 * std::clamp(9 - distance, 0.0, 1.0));
}

// Rosettes of interlaced petals.
double Rosettes(double x, double y) {
  const double dx = std::remainder(x - 68.5, 137);
  const double dy = y - 67.5;
  const double distance = std::hypot(dx, dy);
  const double petal = std::sin(9 * std::atan2(dy, dx));
  double ink = 0;
  for (const double radius : {18.0, 36.0, 54.0}) {
    const double swing = petal * radius / 8;
    ink =
        std::max({ink, Stroke((distance - radius - swing) * 0.8), Stroke((distance - radius + swing) * 0.8)});
  }
  return ink;
}

// A lattice of lozenges with a dot in each.
double Lattice(double x, double y) {
  const double u = std::remainder(x / 274 * 8 + y / 135 * 4, 1) * 24;
  const double v = std::remainder(x / 274 * 8 - y / 135 * 4, 1) * 24;
  const double dot = std::clamp(2.5 - std::hypot(12 - std::abs(u), 12 - std::abs(v)), 0.0, 1.0);
  return std::max({0.7 * Stroke(u), 0.7 * Stroke(v), dot});
}

struct Pattern {
  ui::Size size;
  ui::Color ink;
  double (*inkAt)(double x, double y);
};

constexpr Pattern kPatterns[kBuiltInPictureCount] = {{{240, 100}, ui::Rgb(90, 130, 190), Waves},
                                                     {{240, 100}, ui::Rgb(200, 110, 100), Balls},
                                                     {{274, 135}, ui::Rgb(90, 150, 120), Rosettes},
                                                     {{274, 135}, ui::Rgb(170, 135, 70), Lattice}};

}  // namespace

Bitmap DrawBuiltInPicture(int index) {
  const Pattern& pattern = kPatterns[index];
  Bitmap picture{pattern.size, {}};
  for (int y = 0; y < pattern.size.height; ++y) {
    for (int x = 0; x < pattern.size.width; ++x) {
      const double ink = pattern.inkAt(x, y);
      const auto onWhite = [ink](int channel) { return static_cast<int>(255 - (255 - channel) * ink); };
      picture.pixels.push_back(ui::Rgb(onWhite(ui::RedOf(pattern.ink)), onWhite(ui::GreenOf(pattern.ink)),
                                       onWhite(ui::BlueOf(pattern.ink))));
    }
  }
  return picture;
}

}  // namespace zorvane
