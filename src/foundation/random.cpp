#include "foundation/random.h"

#include "platform/guid.h"

namespace zorvane {

std::uint32_t GuidRandom(std::uint32_t highest) {
  const std::uint32_t choices = highest + 1;
  return choices == 0 ? RandomBits() : RandomBits() % choices;
}

int AnyNumberOf(std::span<const int> numbers) {
  return numbers[GuidRandom(static_cast<std::uint32_t>(numbers.size() - 1))];
}

double RandomFraction() {
  constexpr std::uint32_t kSteps = 32767;
  return static_cast<double>(GuidRandom(kSteps)) / kSteps;
}

}  // namespace zorvane
