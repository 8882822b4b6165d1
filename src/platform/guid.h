#pragma once

#include <cstdint>
#include <string>

#include "zorvane/object.h"

namespace zorvane {

// From the system's random source, which each thread reads in large blocks.
std::uint32_t RandomBits();
Guid NewGuid();

// 32 upper-case hex digits, without braces or dashes.
std::string GuidText(const Guid& guid);

}  // namespace zorvane
