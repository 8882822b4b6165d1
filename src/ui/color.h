#pragma once

#include <cstdint>

namespace zorvane::ui {

// 0xBBGGRR, as colours are stored in the lottery definition.
using Color = std::uint32_t;

constexpr Color Rgb(int red, int green, int blue) {
  return static_cast<Color>(red | green << 8 | blue << 16);
}
constexpr int RedOf(Color color) { return color & 0xFF; }
constexpr int GreenOf(Color color) { return color >> 8 & 0xFF; }
constexpr int BlueOf(Color color) { return color >> 16 & 0xFF; }

inline constexpr Color kBlack = 0x000000;
inline constexpr Color kWhite = 0xFFFFFF;
inline constexpr Color kGray = 0x808080;
inline constexpr Color kSilver = 0xC0C0C0;
inline constexpr Color kRed = Rgb(255, 0, 0);
inline constexpr Color kBlue = Rgb(0, 0, 255);

// The program's own "system" colours. They do not follow the desktop's theme, because much of what the
// program paints has fixed colours that need a light ground.
inline constexpr Color kButtonFace = Rgb(240, 239, 235);
inline constexpr Color kHighlight = Rgb(49, 106, 197);
inline constexpr Color kDisabledText = Rgb(150, 150, 150);
inline constexpr Color kBorderColor = Rgb(171, 171, 168);
inline constexpr Color kToolTipFace = Rgb(255, 255, 231);

}  // namespace zorvane::ui
