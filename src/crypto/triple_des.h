#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zorvane {

// Triple DES (enciphering under the first key, deciphering under the second, enciphering under the third) in
// cipher-block chaining, with a last block padded by as many bytes as it lacks, each holding that count.
class TripleDesCbc {
 public:
  static constexpr std::size_t kBlockSize = 8;
  static constexpr std::size_t kKeySize = 24;
  enum class Direction { Decipher, Encipher };

  // `key` has kKeySize bytes and `start` kBlockSize.
  TripleDesCbc(Direction direction, std::string_view key, std::string_view start);

  // What the blocks that `bytes` completes turn into. Deciphering keeps the last whole block back for Finish.
  std::string Update(std::string_view bytes);
  // The last block, padded, or the last plain bytes, without the padding. None when what was deciphered
  // does not end in a whole block with a sound padding.
  std::optional<std::string> Finish();

 private:
  using RoundKeys = std::array<std::uint64_t, 16>;

  std::uint64_t Transform(std::uint64_t block) const;
  std::uint64_t Chain(std::uint64_t block);

  Direction direction_;
  std::array<RoundKeys, 3> keys_;  // In the order of use.
  std::uint64_t chain_;
  std::string pending_;
};

}  // namespace zorvane
