#include "crypto/md5.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "crypto/file_pieces.h"

namespace zorvane {
namespace {

constexpr std::array<std::uint32_t, 64> kSines = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};
// How far each step of a round turns its word, four steps to a round.
constexpr std::array<int, 16> kTurns = {7, 12, 17, 22, 5, 9, 14, 20, 4, 11, 16, 23, 6, 10, 15, 21};
constexpr std::size_t kLengthAt = Md5::kBlockSize - sizeof(std::uint64_t);

// The block's words are little-endian.
std::uint32_t WordAt(const std::uint8_t* bytes) {
  if constexpr (std::endian::native == std::endian::little) {
    std::uint32_t word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
  }
  return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

// The four rounds differ in how they mix three words and in the order in which they take the block's words.
template <int kRound>
void Round(std::array<std::uint32_t, 4>& words, const std::uint8_t* block) {
  auto& [a, b, c, d] = words;
#pragma GCC unroll 16
  for (int step = 16 * kRound; step < 16 * (kRound + 1); ++step) {
    std::uint32_t mixed;
    int word;
    if constexpr (kRound == 0) {
      mixed = (b & c) | (~b & d);
      word = step;
    } else if constexpr (kRound == 1) {
      mixed = (d & b) | (~d & c);
      word = (5 * step + 1) % 16;
    } else if constexpr (kRound == 2) {
      mixed = b ^ c ^ d;
      word = (3 * step + 5) % 16;
    } else {
      mixed = c ^ (b | ~d);
      word = (7 * step) % 16;
    }
    const std::uint32_t sum = a + mixed + kSines[step] + WordAt(block + 4 * word);
    a = d;
    d = c;
    c = b;
    b += std::rotl(sum, kTurns[4 * kRound + step % 4]);
  }
}

}  // namespace

void Md5::Mix(const std::uint8_t* block) {
  std::array<std::uint32_t, 4> words = state_;
  Round<0>(words, block);
  Round<1>(words, block);
  Round<2>(words, block);
  Round<3>(words, block);
  for (std::size_t word = 0; word < words.size(); ++word) state_[word] += words[word];
}

Md5& Md5::Add(std::string_view bytes) {
  length_ += bytes.size();
  while (!bytes.empty()) {
    const std::size_t taken = std::min(bytes.size(), kBlockSize - filled_);
    std::copy_n(bytes.data(), taken, block_.data() + filled_);
    filled_ += taken;
    bytes.remove_prefix(taken);
    if (filled_ == kBlockSize) {
      Mix(block_.data());
      filled_ = 0;
    }
  }
  return *this;
}

Md5Digest Md5::Finish() {
  const std::uint64_t bits = length_ * 8;
  block_[filled_++] = 0x80;
  if (filled_ > kLengthAt) {
    std::fill(block_.begin() + filled_, block_.end(), 0);
    Mix(block_.data());
    filled_ = 0;
  }
  std::fill(block_.begin() + filled_, block_.begin() + kLengthAt, 0);
  for (std::size_t byte = 0; byte < sizeof bits; ++byte) block_[kLengthAt + byte] = bits >> (8 * byte) & 0xFF;
  Mix(block_.data());
  Md5Digest digest{};
  for (std::size_t byte = 0; byte < digest.size(); ++byte)
    digest[byte] = state_[byte / 4] >> (8 * (byte % 4)) & 0xFF;
  return digest;
}

Md5Digest Md5OfBuffer(std::string_view bytes) { return Md5().Add(bytes).Finish(); }

Md5Digest Md5OfString(std::string_view text) { return Md5OfBuffer(text.substr(0, text.find('\0'))); }

std::optional<Md5Digest> Md5OfFile(const std::filesystem::path& path) { return SumOfFile(path, Md5()); }

}  // namespace zorvane
