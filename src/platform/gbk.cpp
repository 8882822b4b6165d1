/*
 * Converts text between GBK and UTF-8 with iconv and shortens GBK text without splitting a
 * character. Each direction has one Converter per thread, which converts as far as it can; the
 * public functions then decide what becomes of the character it stopped at: a substitute, or no
 * result at all.
 */
#include "platform/gbk.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

namespace zorvane {
namespace {

class Converter {
 public:
  Converter(const char* to, const char* from) : handle_(iconv_open(to, from)) {
    if (handle_ == reinterpret_cast<iconv_t>(-1))
      throw std::system_error(errno, std::generic_category(), "GBK");
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  ~Converter() { iconv_close(handle_); }

  // Moves text from `in` to `out` up to the first character that cannot be converted; true when none is left.
  bool ConvertWhilePossible(std::string_view& in, std::string& out) {
    char buffer[1024];
    while (!in.empty()) {
      char* source = const_cast<char*>(in.data());
      std::size_t sourceLeft = in.size();
      char* target = buffer;
      std::size_t targetLeft = sizeof buffer;
      // E2BIG only means that the buffer is full, so the loop empties it and goes on. Any other
      // error leaves `in` at the offending character.
      const bool stuck =
          iconv(handle_, &source, &sourceLeft, &target, &targetLeft) == static_cast<std::size_t>(-1) &&
          errno != E2BIG;
      out.append(buffer, target);
      in.remove_prefix(in.size() - sourceLeft);
      if (stuck) return false;
    }
    return true;
  }

 private:
  iconv_t handle_;
};

// An iconv handle carries state and must not be used by two threads at once, hence one for each
// thread.
Converter& FromGbk() {
  thread_local Converter converter("UTF-8", "GBK");
  return converter;
}

Converter& ToGbk() {
  thread_local Converter converter("GBK", "UTF-8");
  return converter;
}

bool IsAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](unsigned char byte) { return byte < 0x80; });
}

bool IsUtf8Continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

std::string GbkToUtf8(std::string_view gbk) {
  // Bytes below 0x80 mean the same in both encodings, so plain ASCII needs no iconv.
  if (IsAscii(gbk)) return std::string(gbk);
  constexpr unsigned char kLowestTrailByte = 0x40;
  std::string utf8;
  while (!FromGbk().ConvertWhilePossible(gbk, utf8)) {
    utf8 += "\uFFFD";
    // The second byte is dropped only if it could belong to the pair: for 0x81 0x20 just 0x81
    // goes, and the space is kept.
    const bool pair = GbkCharLength(gbk, 0) == 2 && static_cast<unsigned char>(gbk[1]) >= kLowestTrailByte;
    gbk.remove_prefix(pair ? 2 : 1);
  }
  return utf8;
}

std::string Utf8ToGbk(std::string_view utf8) {
  if (IsAscii(utf8)) return std::string(utf8);
  std::string gbk;
  while (!ToGbk().ConvertWhilePossible(utf8, gbk)) {
    gbk += '?';
    // Skipping the continuation bytes too makes a four-byte character one "?" instead of four.
    do {
      utf8.remove_prefix(1);
    } while (!utf8.empty() && IsUtf8Continuation(utf8.front()));
  }
  return gbk;
}

std::optional<std::string> Utf8ToGbkExact(std::string_view utf8) {
  if (IsAscii(utf8)) return std::string(utf8);
  std::string gbk;
  if (!ToGbk().ConvertWhilePossible(utf8, gbk)) return std::nullopt;
  return gbk;
}

std::string_view CutGbk(std::string_view text, std::size_t maxBytes) {
  // The scan below must start at the front, since a second byte can look like a lead byte. Three
  // two-byte characters cut to 5 bytes leave 4.
  if (text.size() <= maxBytes) return text;
  std::size_t end = 0;
  while (end + GbkCharLength(text, end) <= maxBytes) end += GbkCharLength(text, end);
  return text.substr(0, end);
}

std::string_view WithoutLastChar(std::string_view text) {
  return text.empty() ? text : CutGbk(text, text.size() - 1);
}

}  // namespace zorvane
