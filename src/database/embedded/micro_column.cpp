#include "database/embedded/micro_column.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "platform/number_text.h"
#include "platform/text.h"

namespace zorvane {
namespace {

constexpr int kDateTimeWidth = 19;
constexpr int kDateWidth = 10;
constexpr int kTimeWidth = 8;

bool Exceeds64Bits(std::string_view text) {
  text = TrimLeft(text);
  if (text.starts_with('+')) text.remove_prefix(1);
  std::int64_t value = 0;
  return std::from_chars(text.data(), text.data() + text.size(), value).ec == std::errc::result_out_of_range;
}

}  // namespace

std::string CMicroColumn::NormalizeValue(std::string_view text) const {
  if (valueClass == ValueClass::Text) return std::string(text);
  return Trim(text).empty() ? std::string() : NormalForm(text, valueClass);
}

int CMicroColumn::KeyWidth() const {
  if (!key) return 0;
  switch (valueClass) {
    case ValueClass::DateTime:
      return kDateTimeWidth;
    case ValueClass::Date:
      return kDateWidth;
    case ValueClass::Time:
      return kTimeWidth;
    default:
      return std::max(keyLength, 0);
  }
}

std::optional<std::string> CMicroColumn::EncodeKeyPart(std::string_view text) const {
  const int width = KeyWidth();
  if (width == 0) return std::string();
  std::string part = KeyPart(text, valueClass, width);
  if (std::ssize(part) != width) return std::nullopt;
  if (valueClass == ValueClass::Integer && (Exceeds64Bits(text) || IntegerOfKeyPart(part) != ToInt64(text))) {
    return std::nullopt;
  }
  return part;
}

std::string CMicroColumn::DecodeKeyPart(std::string_view part) const {
  if (valueClass == ValueClass::Text) return std::string(part.substr(0, part.find(kKeyPadding)));
  if (valueClass == ValueClass::Integer) return std::to_string(IntegerOfKeyPart(part));
  return NormalForm(part, valueClass);
}

}  // namespace zorvane
