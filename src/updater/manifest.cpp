#include "updater/manifest.h"

#include <set>

#include "crypto/hex.h"
#include "crypto/package.h"
#include "foundation/esxml.h"
#include "platform/files.h"
#include "platform/number_text.h"
#include "platform/text.h"

namespace zorvane {
namespace {

std::optional<std::filesystem::path> RelativePath(std::string_view id) {
  std::filesystem::path path;
  const std::string withSlashes = ReplaceAll(id, "\\", "/");
  for (const std::string_view name : Split(withSlashes, '/')) {
    if (!IsPlainFileName(name)) return std::nullopt;
    path /= PathFromGbk(name);
  }
  return path;
}

std::optional<ManifestEntry> ReadEntry(const EsXmlNode& element) {
  const std::string_view id = Trim(element.Text("id")), fp = element.Text("fp"),
                         url = element.Text("download");
  const auto path = RelativePath(id);
  const std::int64_t size = ToInt64(element.Text("size"));
  if (element.GetName() != "file" || !path || fp.empty() || url.empty() || size < 1) return std::nullopt;
  return ManifestEntry{std::string(id), *path, std::string(fp), std::string(url),
                       static_cast<std::uint64_t>(size)};
}

}  // namespace

std::string ManifestEntry::Key() const { return ToLower(id); }
std::string ManifestEntry::PackageName() const { return BytesToHex(Md5OfString(Key())) + ".udd"; }

std::optional<Manifest> ValidateManifest(std::string_view text) {
  CEsXmlDocument document;
  if (!document.ParseUnique(text) || document.Children().empty()) return std::nullopt;
  Manifest manifest;
  std::set<std::string> ids, fingerprints, urls;
  for (const EsXmlNode& element : document.Children()) {
    auto entry = ReadEntry(element);
    if (!entry || !ids.insert(entry->Key()).second || !fingerprints.insert(entry->fp).second ||
        !urls.insert(ToLower(entry->download)).second) {
      return std::nullopt;
    }
    manifest.push_back(std::move(*entry));
  }
  return manifest;
}

std::optional<Manifest> DecodeManifest(std::string_view package, const PublicKey& key) {
  const auto text = OpenPackage(package, key);
  return text ? ValidateManifest(*text) : std::nullopt;
}

}  // namespace zorvane
