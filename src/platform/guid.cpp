/*
 * Hands out random numbers from a block that each thread fills with getrandom, and builds GUIDs
 * from four of them. RandomBits takes words from the end of the block and refills it when `left`
 * reaches 0.
 */
#include "platform/guid.h"

#include <fmt/format.h>
#include <pthread.h>
#include <sys/random.h>

#include <array>
#include <bit>
#include <cerrno>
#include <span>
#include <system_error>

namespace zorvane {
namespace {

struct RandomBlock {
  std::array<std::uint32_t, 1024> words;
  std::size_t left;
};

constinit thread_local RandomBlock block{};

void Refill() {
  // A forked child must not repeat the numbers that its parent has yet to use.
  [[maybe_unused]] static const int registered = pthread_atfork(nullptr, nullptr, [] { block.left = 0; });

  // getrandom may deliver less than was asked for or be interrupted by a signal, so the loop asks
  // for the rest. `left` is set only after it, so a throw leaves the block empty.
  for (std::span<std::byte> rest = std::as_writable_bytes(std::span(block.words)); !rest.empty();) {
    const ssize_t count = getrandom(rest.data(), rest.size(), 0);
    if (count < 0 && errno != EINTR) throw std::system_error(errno, std::generic_category(), "getrandom");
    if (count > 0) rest = rest.subspan(count);
  }
  block.left = block.words.size();
}

}  // namespace

std::uint32_t RandomBits() {
  if (block.left == 0) Refill();
  return block.words[--block.left];
}

Guid NewGuid() {
  auto guid = std::bit_cast<Guid>(std::array{RandomBits(), RandomBits(), RandomBits(), RandomBits()});
  // For example, 0xABCD becomes 0x4BCD.
  guid.data3 = (guid.data3 & 0x0FFF) | 0x4000;    // Version 4: random.
  guid.data4[0] = (guid.data4[0] & 0x3F) | 0x80;  // The standard variant.
  return guid;
}

std::string GuidText(const Guid& guid) {
  return fmt::format("{:08X}{:04X}{:04X}{:02X}", guid.data1, guid.data2, guid.data3,
                     fmt::join(guid.data4, ""));
}

}  // namespace zorvane
