#include "commands.h"

#include <stdexcept>

#include "crypto/package.h"
#include "crypto/scrambler.h"
#include "crypto/sealed_text.h"
#include "platform/files.h"
#include "platform/gbk.h"
#include "platform/settings.h"

namespace zorvane::pack {
namespace {

std::string Require(std::optional<std::string> result, const std::string& failure) {
  if (!result) throw std::runtime_error(failure);
  return std::move(*result);
}

}  // namespace

std::string ReadInput(const std::filesystem::path& path) {
  return Require(ReadWholeFile(path), "cannot read " + path.string());
}

std::string ReadInputAsGbk(const std::filesystem::path& path) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  std::string text = ReadInput(path);
  if (text.starts_with(kByteOrderMark)) text.erase(0, kByteOrderMark.size());
  const std::string gbk =
      Require(Utf8ToGbkExact(text), path.string() + " is not UTF-8, or has a character that GBK lacks");
  // A GBK character may end in the byte of a backslash, which a reader of the document would take for an
  // escape of the byte behind it; a backslash before that byte keeps the character whole.
  std::string escaped;
  for (std::size_t offset = 0, length = 0; offset < gbk.size(); offset += length) {
    length = GbkCharLength(gbk, offset);
    if (length == 2 && gbk[offset + 1] == '\\') {
      escaped.append({gbk[offset], '\\', '\\'});
    } else {
      escaped.append(gbk, offset, length);
    }
  }
  return escaped;
}

void WriteOutput(const std::filesystem::path& path, std::string_view bytes) {
  if (!ReplaceFile(path, bytes)) throw std::runtime_error("cannot write " + path.string());
}

void Protect(const Arguments& arguments) {
  const std::string& input = arguments[0];
  const std::string text = ReadInputAsGbk(input);
  WriteOutput(arguments[1], Require(ProtectText(text, settings::kProductKeyText), input + " is empty"));
}

void Sign(const Arguments& arguments) {
  const std::string& key = arguments[0];
  const std::string file = ReadInput(arguments[1]);
  WriteOutput(arguments[2], Require(MakePackage(file, ReadInput(key)), "cannot sign with " + key));
}

void Scramble(const Arguments& arguments) {
  WriteOutput(arguments[1], ScrambleToHex(ReadInputAsGbk(arguments[0])));
}

}  // namespace zorvane::pack
