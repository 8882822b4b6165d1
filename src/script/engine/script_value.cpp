/*
 * Turns script numbers into ints in two ways, and colours into text and back. Both colour routines
 * go through SwapRedAndBlue, which undoes itself on the low 24 bits.
 */
#include "script/engine/script_value.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace zorvane {
namespace {

std::uint32_t SwapRedAndBlue(std::uint32_t colour) {
  return (colour & 0xFF) << 16 | (colour & 0xFF00) | (colour >> 16 & 0xFF);
}

}  // namespace

int TruncateScriptNumber(double number) {
  using Limits = std::numeric_limits<int>;
  // The upper bound is 2147483648.0, so that 2147483647.9 still gives the largest int. NaN fails
  // both comparisons and takes the fallback.
  return number > Limits::min() && number < Limits::max() + 1.0 ? static_cast<int>(number) : Limits::min();
}

ScriptWhole ClampScriptNumber(double number, int argument) {
  if (std::isnan(number)) throw ScriptFailure{fmt::format("argument {} is not a number", argument)};
  using Limits = std::numeric_limits<int>;
  // Clamping comes before the cast, which is undefined for a double that no int can hold.
  return {static_cast<int>(std::clamp(std::trunc(number), double{Limits::min()}, double{Limits::max()}))};
}

std::string ScriptColourText(std::uint32_t colour) { return fmt::format("{:06X}", SwapRedAndBlue(colour)); }

std::uint32_t ScriptColourOf(std::string_view text) {
  return SwapRedAndBlue(static_cast<std::uint32_t>(std::strtoull(std::string(text).c_str(), nullptr, 16)));
}

}  // namespace zorvane
