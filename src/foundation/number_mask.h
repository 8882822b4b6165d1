#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <span>

namespace zorvane {

// Which of the small numbers, 0 to kLimit - 1, a collection holds: a bit each. Ball numbers are small,
// so a test, a count or a meet of two collections costs a few instructions whatever their size.
class NumberMask {
 public:
  static constexpr int kLimit = 128;

  static bool Covers(int number) { return number >= 0 && number < kLimit; }

  // These take covered numbers only.
  bool Has(int number) const { return (words_[Word(number)] >> Bit(number) & 1) != 0; }
  void Set(int number) { words_[Word(number)] |= std::uint64_t{1} << Bit(number); }
  void Reset(int number) { words_[Word(number)] &= ~(std::uint64_t{1} << Bit(number)); }
  // How many numbers below this one it holds.
  int CountBelow(int number) const {
    int count = std::popcount(words_[Word(number)] & ((std::uint64_t{1} << Bit(number)) - 1));
    for (int word = 0; word < Word(number); ++word) count += std::popcount(words_[word]);
    return count;
  }

  int Count() const {
    int count = 0;
    for (const std::uint64_t word : words_) count += std::popcount(word);
    return count;
  }

  // The number with `index` numbers below it; the mask must hold more than `index` numbers.
  int NumberAt(int index) const {
    for (std::size_t word = 0;; ++word) {
      std::uint64_t bits = words_[word];
      const int here = std::popcount(bits);
      if (index < here) {
        for (; index > 0; --index) bits &= bits - 1;
        return static_cast<int>(word) * kWordBits + std::countr_zero(bits);
      }
      index -= here;
    }
  }

  void Clear() { words_ = {}; }
  void RemoveAll(const NumberMask& other) {
    for (std::size_t word = 0; word < words_.size(); ++word) words_[word] &= ~other.words_[word];
  }
  void KeepCommon(const NumberMask& other) {
    for (std::size_t word = 0; word < words_.size(); ++word) words_[word] &= other.words_[word];
  }
  int CountCommon(const NumberMask& other) const {
    int count = 0;
    for (std::size_t word = 0; word < words_.size(); ++word)
      count += std::popcount(words_[word] & other.words_[word]);
    return count;
  }

  // Writes the numbers it holds in ascending order, and answers where it stopped.
  int* WriteAscending(int* out) const {
    for (std::size_t word = 0; word < words_.size(); ++word) {
      for (std::uint64_t bits = words_[word]; bits != 0; bits &= bits - 1) {
        *out++ = static_cast<int>(word) * kWordBits + std::countr_zero(bits);
      }
    }
    return out;
  }

  friend bool operator==(const NumberMask&, const NumberMask&) = default;

 private:
  static constexpr int kWordBits = 64;
  static int Word(int number) { return number / kWordBits; }
  static int Bit(int number) { return number % kWordBits; }

  std::array<std::uint64_t, kLimit / kWordBits> words_{};
};

// Distinct small numbers go by a mask, as random ones cost a sort most of its time in wrong guesses.
inline void SortNumbers(std::span<int> numbers) {
  NumberMask mask;
  for (const int number : numbers) {
    if (!NumberMask::Covers(number) || mask.Has(number)) {
      std::sort(numbers.begin(), numbers.end());
      return;
    }
    mask.Set(number);
  }
  mask.WriteAscending(numbers.data());
}

}  // namespace zorvane
