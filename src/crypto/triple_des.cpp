#include "crypto/triple_des.h"

#include <algorithm>
#include <utility>

namespace zorvane {
namespace {

using Table = std::initializer_list<int>;

// Bits are numbered from 1, the most significant first, as the tables of the standard number them.
constexpr Table kInitial = {58, 50, 42, 34, 26, 18, 10, 2, 60, 52, 44, 36, 28, 20, 12, 4,
                            62, 54, 46, 38, 30, 22, 14, 6, 64, 56, 48, 40, 32, 24, 16, 8,
                            57, 49, 41, 33, 25, 17, 9,  1, 59, 51, 43, 35, 27, 19, 11, 3,
                            61, 53, 45, 37, 29, 21, 13, 5, 63, 55, 47, 39, 31, 23, 15, 7};
constexpr Table kFinal = {40, 8, 48, 16, 56, 24, 64, 32, 39, 7, 47, 15, 55, 23, 63, 31,
                          38, 6, 46, 14, 54, 22, 62, 30, 37, 5, 45, 13, 53, 21, 61, 29,
                          36, 4, 44, 12, 52, 20, 60, 28, 35, 3, 43, 11, 51, 19, 59, 27,
                          34, 2, 42, 10, 50, 18, 58, 26, 33, 1, 41, 9,  49, 17, 57, 25};
constexpr Table kRoundPermutation = {16, 7, 20, 21, 29, 12, 28, 17, 1,  15, 23, 26, 5,  18, 31, 10,
                                     2,  8, 24, 14, 32, 27, 3,  9,  19, 13, 30, 6,  22, 11, 4,  25};
constexpr Table kKeyChoice = {57, 49, 41, 33, 25, 17, 9,  1,  58, 50, 42, 34, 26, 18, 10, 2,  59, 51, 43,
                              35, 27, 19, 11, 3,  60, 52, 44, 36, 63, 55, 47, 39, 31, 23, 15, 7,  62, 54,
                              46, 38, 30, 22, 14, 6,  61, 53, 45, 37, 29, 21, 13, 5,  28, 20, 12, 4};
constexpr Table kRoundKeyChoice = {14, 17, 11, 24, 1,  5,  3,  28, 15, 6,  21, 10, 23, 19, 12, 4,
                                   26, 8,  16, 7,  27, 20, 13, 2,  41, 52, 31, 37, 47, 55, 30, 40,
                                   51, 45, 33, 48, 44, 49, 39, 56, 34, 53, 46, 42, 50, 36, 29, 32};
constexpr std::array<int, 16> kKeyTurns = {1, 1, 2, 2, 2, 2, 2, 2, 1, 2, 2, 2, 2, 2, 2, 1};
constexpr std::uint8_t kBoxes[8][64] = {
    {14, 4,  13, 1, 2,  15, 11, 8, 3, 10, 6, 12, 5,  9,  0,  7,  0,  15, 7,  4,  14, 2,
     13, 1,  10, 6, 12, 11, 9,  5, 3, 8,  4, 1,  14, 8,  13, 6,  2,  11, 15, 12, 9,  7,
     3,  10, 5,  0, 15, 12, 8,  2, 4, 9,  1, 7,  5,  11, 3,  14, 10, 0,  6,  13},
    {15, 1,  8,  14, 6,  11, 3,  4, 9,  7,  2, 13, 12, 0,  5,  10, 3,  13, 4,  7, 15, 2,
     8,  14, 12, 0,  1,  10, 6,  9, 11, 5,  0, 14, 7,  11, 10, 4,  13, 1,  5,  8, 12, 6,
     9,  3,  2,  15, 13, 8,  10, 1, 3,  15, 4, 2,  11, 6,  7,  12, 0,  5,  14, 9},
    {10, 0,  9,  14, 6, 3,  15, 5,  1,  13, 12, 7, 11, 4,  2,  8,  13, 7, 0,  9, 3, 4,
     6,  10, 2,  8,  5, 14, 12, 11, 15, 1,  13, 6, 4,  9,  8,  15, 3,  0, 11, 1, 2, 12,
     5,  10, 14, 7,  1, 10, 13, 0,  6,  9,  8,  7, 4,  15, 14, 3,  11, 5, 2,  12},
    {7, 13, 14, 3, 0, 6,  9, 10, 1,  2, 8,  5, 11, 12, 4,  15, 13, 8,  11, 5, 6, 15,
     0, 3,  4,  7, 2, 12, 1, 10, 14, 9, 10, 6, 9,  0,  12, 11, 7,  13, 15, 1, 3, 14,
     5, 2,  8,  4, 3, 15, 0, 6,  10, 1, 13, 8, 9,  4,  5,  11, 12, 7,  2,  14},
    {2,  12, 4, 1,  7,  10, 11, 6, 8, 5,  3, 15, 13, 0,  14, 9,  14, 11, 2,  12, 4,  7,
     13, 1,  5, 0,  15, 10, 3,  9, 8, 6,  4, 2,  1,  11, 10, 13, 7,  8,  15, 9,  12, 5,
     6,  3,  0, 14, 11, 8,  12, 7, 1, 14, 2, 13, 6,  15, 0,  9,  10, 4,  5,  3},
    {12, 1,  10, 15, 9,  2,  6, 8,  0, 13, 3,  4,  14, 7,  5, 11, 10, 15, 4, 2, 7, 12,
     9,  5,  6,  1,  13, 14, 0, 11, 3, 8,  9,  14, 15, 5,  2, 8,  12, 3,  7, 0, 4, 10,
     1,  13, 11, 6,  4,  3,  2, 12, 9, 5,  15, 10, 11, 14, 1, 7,  6,  0,  8, 13},
    {4, 11, 2,  14, 15, 0,  8,  13, 3, 12, 9,  7, 5,  10, 6,  1,  13, 0,  11, 7,  4, 9,
     1, 10, 14, 3,  5,  12, 2,  15, 8, 6,  1,  4, 11, 13, 12, 3,  7,  14, 10, 15, 6, 8,
     0, 5,  9,  2,  6,  11, 13, 8,  1, 4,  10, 7, 9,  5,  0,  15, 14, 2,  3,  12},
    {13, 2, 8,  4, 6, 15, 11, 1,  10, 9,  3, 14, 5,  0,  12, 7,  1,  15, 13, 8, 10, 3,
     7,  4, 12, 5, 6, 11, 0,  14, 9,  2,  7, 11, 4,  1,  9,  12, 14, 2,  0,  6, 10, 13,
     15, 3, 5,  8, 2, 1,  14, 7,  4,  10, 8, 13, 15, 12, 9,  0,  3,  5,  6,  11}};

std::uint64_t Permute(std::uint64_t input, int inputBits, Table table) {
  std::uint64_t output = 0;
  for (const int bit : table) output = output << 1 | (input >> (inputBits - bit) & 1);
  return output;
}

// The permutations of a block, one table of 256 for each of its bytes, and each S-box followed by the
// round's permutation, as tables of the 64 values that a box takes.
struct Tables {
  Tables() {
    for (int byte = 0; byte < 8; ++byte) {
      for (std::uint64_t value = 0; value < 256; ++value) {
        const std::uint64_t placed = value << (56 - 8 * byte);
        initial[byte][value] = Permute(placed, 64, kInitial);
        final[byte][value] = Permute(placed, 64, kFinal);
      }
    }
    for (int box = 0; box < 8; ++box) {
      for (int value = 0; value < 64; ++value) {
        const int row = (value >> 4 & 2) | (value & 1), column = value >> 1 & 0xF;
        const std::uint64_t output = static_cast<std::uint64_t>(kBoxes[box][16 * row + column])
                                     << (28 - 4 * box);
        boxes[box][value] = static_cast<std::uint32_t>(Permute(output, 32, kRoundPermutation));
      }
    }
  }

  static std::uint64_t Apply(const std::uint64_t (&table)[8][256], std::uint64_t block) {
    std::uint64_t output = 0;
    for (int byte = 0; byte < 8; ++byte) output |= table[byte][block >> (56 - 8 * byte) & 0xFF];
    return output;
  }

  std::uint64_t initial[8][256];
  std::uint64_t final[8][256];
  std::uint32_t boxes[8][64];
};

const Tables& TheTables() {
  static const Tables tables;
  return tables;
}

std::array<std::uint64_t, 16> RoundKeysOf(std::uint64_t key, bool reversed) {
  constexpr std::uint32_t kHalf = (1u << 28) - 1;
  const std::uint64_t chosen = Permute(key, 64, kKeyChoice);
  std::uint32_t left = chosen >> 28 & kHalf, right = chosen & kHalf;
  std::array<std::uint64_t, 16> keys{};
  for (std::size_t round = 0; round < keys.size(); ++round) {
    const int turn = kKeyTurns[round];
    left = (left << turn | left >> (28 - turn)) & kHalf;
    right = (right << turn | right >> (28 - turn)) & kHalf;
    keys[round] = Permute(static_cast<std::uint64_t>(left) << 28 | right, 56, kRoundKeyChoice);
  }
  if (reversed) std::reverse(keys.begin(), keys.end());
  return keys;
}

// The groups of six, each through its box, with shifts that the compiler knows.
template <std::size_t... kBox>
std::uint32_t ThroughBoxes(const Tables& tables, std::uint64_t wrapped, std::uint64_t key,
                           std::index_sequence<kBox...>) {
  return (tables.boxes[kBox][(wrapped >> (28 - 4 * kBox) ^ key >> (42 - 6 * kBox)) & 0x3F] | ...);
}

std::uint32_t RoundFunction(const Tables& tables, std::uint32_t right, std::uint64_t key) {
  // The half, widened to 48 bits: each group of six is four bits with the bit on either side.
  const std::uint64_t wrapped =
      static_cast<std::uint64_t>(right & 1) << 33 | static_cast<std::uint64_t>(right) << 1 | right >> 31;
  return ThroughBoxes(tables, wrapped, key, std::make_index_sequence<8>());
}

std::uint64_t BlockAt(std::string_view bytes) {
  std::uint64_t block = 0;
  for (std::size_t byte = 0; byte < TripleDesCbc::kBlockSize; ++byte) {
    block = block << 8 | static_cast<unsigned char>(bytes[byte]);
  }
  return block;
}

void AppendBlock(std::string& bytes, std::uint64_t block) {
  char written[TripleDesCbc::kBlockSize];
  for (std::size_t byte = 0; byte < sizeof written; ++byte)
    written[byte] = static_cast<char>(block >> (56 - 8 * byte));
  bytes.append(written, sizeof written);
}

}  // namespace

TripleDesCbc::TripleDesCbc(Direction direction, std::string_view key, std::string_view start)
    : direction_(direction), chain_(BlockAt(start)) {
  const bool enciphering = direction == Direction::Encipher;
  for (std::size_t stage = 0; stage < keys_.size(); ++stage) {
    // Deciphering undoes the three stages in the opposite order.
    const std::size_t part = enciphering ? stage : keys_.size() - 1 - stage;
    const bool reversed = enciphering == (stage == 1);
    keys_[stage] = RoundKeysOf(BlockAt(key.substr(kBlockSize * part)), reversed);
  }
}

// Each of the three ends by swapping its halves and permuting them with the inverse of the permutation that
// the next begins with, so only the first and the last permutation are made.
std::uint64_t TripleDesCbc::Transform(std::uint64_t block) const {
  const Tables& tables = TheTables();
  const std::uint64_t permuted = Tables::Apply(tables.initial, block);
  std::uint32_t left = permuted >> 32, right = permuted & 0xFFFFFFFF;
  for (const RoundKeys& keys : keys_) {
    for (const std::uint64_t key : keys) {
      const std::uint32_t next = left ^ RoundFunction(tables, right, key);
      left = right;
      right = next;
    }
    std::swap(left, right);
  }
  return Tables::Apply(tables.final, static_cast<std::uint64_t>(left) << 32 | right);
}

std::uint64_t TripleDesCbc::Chain(std::uint64_t block) {
  if (direction_ == Direction::Encipher) return chain_ = Transform(block ^ chain_);
  const std::uint64_t plain = Transform(block) ^ chain_;
  chain_ = block;
  return plain;
}

std::string TripleDesCbc::Update(std::string_view bytes) {
  pending_ += bytes;
  // Deciphering needs more than a block, so that the last one stays.
  const std::size_t least = kBlockSize + (direction_ == Direction::Decipher ? 1 : 0);
  std::string output;
  output.reserve(pending_.size());
  std::size_t done = 0;
  for (; pending_.size() - done >= least; done += kBlockSize) {
    AppendBlock(output, Chain(BlockAt(std::string_view(pending_).substr(done))));
  }
  pending_.erase(0, done);
  return output;
}

std::optional<std::string> TripleDesCbc::Finish() {
  std::string output;
  if (direction_ == Direction::Encipher) {
    const std::size_t padding = kBlockSize - pending_.size();
    pending_.append(padding, static_cast<char>(padding));
    AppendBlock(output, Chain(BlockAt(pending_)));
    pending_.clear();
    return output;
  }
  if (pending_.size() != kBlockSize) return std::nullopt;
  AppendBlock(output, Chain(BlockAt(pending_)));
  pending_.clear();
  const auto padding = static_cast<unsigned char>(output.back());
  if (padding == 0 || padding > kBlockSize ||
      !std::all_of(output.end() - padding, output.end(),
                   [padding](char byte) { return byte == static_cast<char>(padding); })) {
    return std::nullopt;
  }
  output.resize(kBlockSize - padding);
  return output;
}

}  // namespace zorvane
