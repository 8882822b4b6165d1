#pragma once

#include <cstdint>

#include "platform/files.h"

namespace zorvane::test {

// A socket that listens on the loopback address, at a port that the system chose.
struct LoopbackListener {
  Descriptor socket;
  std::uint16_t port = 0;
};

LoopbackListener ListenOnLoopback();

}  // namespace zorvane::test
