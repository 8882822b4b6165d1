#pragma once

#include <cstdint>
#include <span>

namespace zorvane {

// A random number from 0 to `highest`, both included. Every random choice of the program comes from here;
// there is no seed, and any thread may call it.
std::uint32_t GuidRandom(std::uint32_t highest);

// One of the numbers, which must not be empty, each as likely.
int AnyNumberOf(std::span<const int> numbers);

// From 0.0 to 1.0, both included, in steps of 1/32767.
double RandomFraction();

}  // namespace zorvane
