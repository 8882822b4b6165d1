#pragma once

#include <optional>
#include <string>
#include <string_view>

// Install files: a header text, then named entries, each enciphered with its own name as the key text.
// Results that are views point into the file's bytes.
namespace zorvane {

// None when the header has no end.
std::optional<std::string_view> InstallFileHeader(std::string_view file);

// The stored content of the first entry of exactly that name. An empty or cut-off entry ends the search.
std::optional<std::string_view> FindInstallEntry(std::string_view file, std::string_view name);

// An entry found and deciphered; none when either fails. The caller compares the digest.
std::optional<std::string> ReadInstalledFile(std::string_view file, std::string_view name);
std::optional<std::string> ReadInstalledScript(std::string_view file, std::string_view name);

// The header and the names must hold no zero byte.
class InstallFileWriter {
 public:
  explicit InstallFileWriter(std::string_view header);

  // A library or a help file.
  void AddFile(std::string_view name, std::string_view plain);
  void AddScript(std::string_view name, std::string_view text);

  const std::string& Bytes() const { return bytes_; }

 private:
  void AddEntry(std::string_view name, std::string_view content);

  std::string bytes_;
};

}  // namespace zorvane
