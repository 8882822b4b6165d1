#include "platform/text.h"

#include "platform/gbk.h"

namespace zorvane {
namespace {

constexpr char kCaseBit = 0x20;

}  // namespace

std::string_view TrimLeft(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  return text;
}

std::string_view TrimRight(std::string_view text) {
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

std::string_view Trim(std::string_view text) { return TrimRight(TrimLeft(text)); }

std::string ToLower(std::string_view text) {
  std::string result(text);
  for (std::size_t i = 0; i < text.size(); i += GbkCharLength(text, i)) {
    if (IsAsciiLetter(text[i])) result[i] = static_cast<char>(text[i] | kCaseBit);
  }
  return result;
}

int CompareNoCase(std::string_view a, std::string_view b) { return ToLower(a).compare(ToLower(b)); }

bool EqualsNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && (a == b || CompareNoCase(a, b) == 0);
}

std::size_t FindText(std::string_view text, std::string_view wanted, std::size_t from) {
  for (std::size_t i = from; i < text.size(); i += GbkCharLength(text, i)) {
    if (text.substr(i).starts_with(wanted)) return i;
  }
  return std::string_view::npos;
}

std::string ReplaceAll(std::string_view text, std::string_view wanted, std::string_view replacement) {
  std::string result;
  for (std::size_t at; !wanted.empty() && (at = FindText(text, wanted)) != std::string_view::npos;) {
    result.append(text.substr(0, at)).append(replacement);
    text.remove_prefix(at + wanted.size());
  }
  return result.append(text);
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
  // A byte below "@" is never half of a character, even behind a stray lead byte.
  const bool couldBeTrailByte = static_cast<unsigned char>(separator) >= '@';
  std::vector<std::string_view> fields;
  for (;;) {
    const std::size_t at = couldBeTrailByte ? FindText(text, {&separator, 1}) : text.find(separator);
    fields.push_back(text.substr(0, at));
    if (at == std::string_view::npos) return fields;
    text.remove_prefix(at + 1);
  }
}

std::string Join(const std::vector<std::string>& fields, std::string_view separator) {
  std::string text;
  for (const std::string& field : fields) {
    if (&field != &fields.front()) text += separator;
    text += field;
  }
  return text;
}

}  // namespace zorvane
