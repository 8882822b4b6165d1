#include "crypto/install_file.h"

#include "crypto/cipher.h"
#include "platform/little_endian.h"

namespace zorvane {

std::optional<std::string_view> InstallFileHeader(std::string_view file) { return TakeTerminatedText(file); }

std::optional<std::string_view> FindInstallEntry(std::string_view file, std::string_view name) {
  if (!TakeTerminatedText(file)) return std::nullopt;
  while (const auto entryName = TakeTerminatedText(file)) {
    const auto content = TakeBytes(file, TakeUint32(file).value_or(0));
    if (!content || content->empty()) break;
    if (entryName == name) return content;
  }
  return std::nullopt;
}

std::optional<std::string> ReadInstalledFile(std::string_view file, std::string_view name) {
  const auto content = FindInstallEntry(file, name);
  return content ? DecryptBuffer(*content, name) : std::nullopt;
}

std::optional<std::string> ReadInstalledScript(std::string_view file, std::string_view name) {
  auto content = FindInstallEntry(file, name);
  return content && TakeUint32(*content) ? DecryptText(*content, name) : std::nullopt;
}

InstallFileWriter::InstallFileWriter(std::string_view header) : bytes_(std::string(header) + '\0') {}

void InstallFileWriter::AddFile(std::string_view name, std::string_view plain) {
  AddEntry(name, EncryptBuffer(plain, name));
}

void InstallFileWriter::AddScript(std::string_view name, std::string_view text) {
  const std::string cipherForm = EncryptBuffer(text, name);
  std::string content;
  AppendUint32(content, cipherForm.size());
  AddEntry(name, content + cipherForm);
}

void InstallFileWriter::AddEntry(std::string_view name, std::string_view content) {
  bytes_.append(name).push_back('\0');
  AppendUint32(bytes_, content.size());
  bytes_ += content;
}

}  // namespace zorvane
