/*
 * Maps each int to a ten-digit key by shifting it up by 2^31, so that byte order equals number
 * order, and recognises such keys among the names of items.
 */
#include "foundation/core_item.h"

#include <algorithm>
#include <cstdint>

#include "platform/number_text.h"
#include "platform/text.h"

namespace zorvane {
namespace {

constexpr std::uint32_t kKeyOffset = 0x80000000;
constexpr std::size_t kKeyLength = 10;

// At equal length the text comparison is numeric, so digits beyond the 32-bit range are no key.
bool IsItemKey(std::string_view name) {
  return name.size() == kKeyLength && std::all_of(name.begin(), name.end(), IsAsciiDigit) &&
         name <= "4294967295";
}

}  // namespace

std::string ItemKey(int number) {
  std::string key(kKeyLength, '0');
  // The lowest int gives 0000000000, -1 gives 2147483647 and 0 gives 2147483648.
  std::uint32_t value = static_cast<std::uint32_t>(number) + kKeyOffset;
  for (auto digit = key.rbegin(); value != 0; ++digit, value /= 10)
    *digit = static_cast<char>('0' + value % 10);
  return key;
}

int ItemKeyNumber(std::string_view key) {
  return static_cast<int>(static_cast<std::uint32_t>(ToInt64(key)) - kKeyOffset);
}

CCoreItem::CCoreItem(int id, std::string_view name) : id_(id), name_(name) {
  if (IsItemKey(name)) nameNumber_ = ItemKeyNumber(name);
}

}  // namespace zorvane
